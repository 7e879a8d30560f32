// What the extension-call front end does before any function runs, which the system's calls do not show: it drops the
// protocol's two leading arguments only when asked to.
#include "commands/calls/extension_call_factory.h"
#include "commands/command_fixture.h"
#include "support/extension_calls.h"

namespace tovi::services::extensioncalls {
namespace {

using namespace test;

class ExtensionCallFactory : public CommandFixture {
 protected:
  std::pair<int, std::string> Call(bool keepsLeadingArguments, const std::vector<std::string>& arguments) {
    IVCMutableString* response = MutableString::New();
    const IVCString* request = VCString::FromUTF8(CallRequest("VantrellGetNetworkPreferences", arguments));
    const int code = keepsLeadingArguments ? m_factory->RunCall("a"_s, request, response)
                                           : m_factory->RunCallWithoutLeadingArgs("a"_s, request, response);
    return {code, Text(response)};
  }

  IExtensionCallCommandFactory* const m_factory = Register(CreateExtensionCallCommandFactory());
};

TEST_F(ExtensionCallFactory, DropsTheLeadingArgumentsOnlyWhenAsked) {
  const std::string failed =
      R"(<object><property id="status"><string>VantrellRequestFailed</string></property></object>)";

  EXPECT_EQ(Call(false, {"Version 2.0", "x"}).first, VantrellErrorCode_success);
  EXPECT_EQ(Call(true, {"Version 2.0", "x"}), std::make_pair(int{VantrellErrorCode_invalidParam}, failed));
  EXPECT_EQ(Call(true, {}).first, VantrellErrorCode_success);
  EXPECT_EQ(Call(false, {"Version 2.0"}), std::make_pair(int{VantrellErrorCode_invalidParam}, std::string()));
}

}  // namespace
}  // namespace tovi::services::extensioncalls
