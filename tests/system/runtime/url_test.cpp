#include <gmock/gmock.h>

#include "support/test_host.h"

namespace test {
namespace {

using namespace testing;

int Request(const std::string& url) {
  static int stream;
  return VantrellRequestUrl(url.c_str(), &stream);
}

TEST(RequestUrl, StreamsAFileInChunksAndClosesOnce) {
  TestHost host;
  std::string content(150'000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  host.folder.Write("My Panel/\u00e9+100%", content);
  ASSERT_EQ(host.Setup(), 0);

  for (const char* scheme : {"app://", "file:///"}) {
    host.streamed.clear();
    host.StreamWrite.calls.clear();
    EXPECT_EQ(Request(scheme + host.folder.Path() + "/My%20Panel/%c3%A9+100%?x=1?y"), VantrellUrlResult_Streamed);
    EXPECT_TRUE(host.streamed == content) << scheme;
    EXPECT_THAT(host.StreamWrite.calls, ElementsAre("65536", "65536", "18928"));
  }
  EXPECT_THAT(host.CloseStream.calls, ElementsAre("1", "1"));
}

TEST(RequestUrl, LeavesOtherAddressesAndTheirStreamsToTheHost) {
  TestHost host;
  const std::string file = host.folder.Write("a.txt", "a");
  ASSERT_EQ(host.Setup(), 0);

  for (const std::string& url : {"http://" + file, "x-app://" + file, "app://" + file + ".missing", file,
                                 "app://" + file + "%e2", std::string("app://")}) {
    EXPECT_EQ(Request(url), VantrellUrlResult_NotHandled) << url;
  }
  EXPECT_EQ(VantrellRequestUrl(nullptr, &host), VantrellUrlResult_Failed);
  EXPECT_EQ(VantrellRequestUrl(("app://" + file).c_str(), nullptr), VantrellUrlResult_Failed);
  EXPECT_THAT(host.CloseStream.calls, IsEmpty());
}

TEST(RequestUrl, EveryFailureClosesTheStreamAsFailed) {
  TestHost host;
  const std::string url = "app://" + host.folder.Write("a.txt", std::string(100'000, 'a'));
  EXPECT_EQ(Request(url), VantrellUrlResult_Failed) << "before set-up";
  ASSERT_EQ(host.Setup(), 0);

  EXPECT_EQ(Request("app://" + host.folder.Path()), VantrellUrlResult_Failed) << "a folder cannot be read";
  host.StreamWrite.Answer(5);
  EXPECT_EQ(Request(url), VantrellUrlResult_Failed);

  EXPECT_THAT(host.StreamWrite.calls, SizeIs(1));
  EXPECT_THAT(host.CloseStream.calls, ElementsAre("0", "0"));
}

}  // namespace
}  // namespace test
