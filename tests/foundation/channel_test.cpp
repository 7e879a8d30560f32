#include "foundation/io/channel.h"

#include <regex>
#include <thread>

#include "foundation/io/buffered_reader.h"
#include "foundation/io/text_reader.h"
#include "foundation/util/std_stream_log.h"
#include "support/foundation_support.h"
#include "support/temp_folder.h"

namespace tovi {
namespace {

using namespace std::string_literals;
using namespace test;
using namespace testing;
using enum Win32FileChannel::Mode;
using Encoding = UnicodeReader::Encoding;

std::string Read(IVCChannel* channel, int count) {
  std::string bytes(count, '\0');
  bytes.resize(channel->Read(bytes.data(), count));
  return bytes;
}

struct Channel : PooledTest {
  IVCFileChannel* Open(const char* name, int mode) { return Win32FileChannel::Open(Str(folder.Path(name)), mode); }
  IVCFileChannel* FileOf(std::string_view bytes) {
    return Win32FileChannel::OpenForReading(Str(folder.Write(std::to_string(++files), bytes)));
  }

  TempFolder folder;
  int files = 0;
};

TEST_F(Channel, TheModeSaysWhatBecomesOfAnExistingFile) {
  const std::pair<int, const char*> kCases[] = {
      {kWrite, "Xld"},           {kWrite | kCreate, "Xld"},           {kWrite | kAppend, "oldX"},
      {kWrite | kTruncate, "X"}, {kWrite | kCreate | kTruncate, "X"},
  };
  for (const auto& [mode, content] : kCases) {
    folder.Write("file", "old");
    IVCChannel* file = Open("file", mode);
    EXPECT_EQ(file->Write("X", 1), 1);
    file->Close();
    file->Close();
    EXPECT_EQ(folder.Read("file"), content) << mode;
  }
  EXPECT_THAT([&] { Open("file", kWrite | kCreate | kExclusive); }, Raises<VCFileExists>());
  EXPECT_THAT([&] { Open("missing", kWrite | kTruncate); }, Raises<VCFileNotFound>());
  EXPECT_THAT([&] { Open("file", kRead)->Write("X", 1); }, Raises<VCAccessDenied>(StartsWith("WriteFile() failed")));
}

TEST_F(Channel, SeeksAndTruncatesWithoutLosingItsPlace) {
  IVCFileChannel* file = Open("file", kRead | kWrite | kCreate);
  file->Write("0123456789", 10);
  EXPECT_EQ(Read(file->Seek(-3, IVCFileChannel::Origin::kEnd), 9), "789");
  EXPECT_EQ(Read(file->Seek(1)->Seek(1, IVCFileChannel::Origin::kCurrent), 1), "2");
  file->Truncate(5);
  EXPECT_EQ(file->Position(), 3);
  EXPECT_EQ(file->Size(), 5);
}

TEST_F(Channel, ADuplicateLeavesTheOriginalHandleOpen) {
  IVCFileChannel* file = FileOf("abcd");
  IVCChannel* duplicate = win32::WinChannel::FromHandle(file->Handle(), true);
  EXPECT_EQ(Read(duplicate, 2), "ab");
  duplicate->Close();
  EXPECT_EQ(duplicate->Handle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Read(file, 9), "cd");
}

TEST_F(Channel, TheDefaultLogWritesToStandardErrorIfThereIsOne) {
  const Finally restore([handle = GetStdHandle(STD_ERROR_HANDLE)] { SetStdHandle(STD_ERROR_HANDLE, handle); });
  SetStdHandle(STD_ERROR_HANDLE, nullptr);
  EXPECT_EQ(StdStream::Err()->Write("lost", 4), 0);

  folder.Write("stderr", "earlier ");
  SetStdHandle(STD_ERROR_HANDLE, Open("stderr", kWrite)->Handle());
  VCLog::CreateDefaultLog()->Logf(LogLevel::kInfo, "hello");
  EXPECT_THAT(folder.Read("stderr"), AllOf(StartsWith("earlier 2"), EndsWith(" : INFO  hello\r\n")));
}

TEST_F(Channel, ABufferedReaderGivesTheSameBytesWhateverItsSize) {
  for (const int size : {0, 4, 100, 8192}) {
    IVCChannel* file = FileOf("0123456789");
    IVCChannel* reader = BufferedReader::New(file, size);
    EXPECT_EQ(Read(reader, 1), "0");
    EXPECT_EQ(Read(reader, 8), "12345678");
    EXPECT_EQ(Read(reader, 8), "9");
    EXPECT_EQ(Read(reader, 8), "");
    EXPECT_THAT([&] { reader->Write("x", 1); }, Raises<VCUnsupportedOperation>("Write() not supported"));
    reader->Close();
    EXPECT_EQ(file->Handle(), INVALID_HANDLE_VALUE);
    EXPECT_THAT([&] { Read(reader, 1); }, Raises<VCIllegalState>("Channel Closed"));
  }
}

struct TextReader : Channel {
  std::vector<std::string> LinesOf(std::string_view bytes, Encoding encoding = Encoding::kUTF8) {
    IVCTextReader* reader = UnicodeReader::New(FileOf(bytes), encoding);
    std::vector<std::string> lines;
    for (IVCMutableString* line = MutableString::New(); reader->ReadLine(line);) lines.push_back(Text(line));
    return lines;
  }
};

TEST_F(TextReader, DetectsTheEncoding) {
  const std::pair<std::string, Encoding> kCases[] = {
      {"A\xC3\xA9", Encoding::kUTF8},
      {"A\xE9", Encoding::kSingleByte},
      {"\xEF\xBB\xBF"
       "A\xC3\xA9",
       Encoding::kSingleByte},
      {"\xFF\xFE"
       "A\0\xE9\0"s,
       Encoding::kUTF8},
      {"\xFE\xFF\0A\0\xE9"s, Encoding::kUTF8},
      {"A\0\xE9\0"s, Encoding::kUTF8},
      {"\0A\0\xE9"s, Encoding::kUTF16},
  };
  for (const auto& [bytes, encoding] : kCases)
    EXPECT_THAT(LinesOf(bytes, encoding), ElementsAre("Aé")) << PrintToString(bytes);
  EXPECT_THAT(LinesOf("\x2D\x4E\x87\x65", Encoding::kUTF16), ElementsAre("中文"));
  EXPECT_THAT(LinesOf("A\0"s), ElementsAre("A"));
  EXPECT_THAT(LinesOf("\xFF\xFE"), IsEmpty());
}

TEST_F(TextReader, EndsLinesAtEveryKindOfBreak) {
  EXPECT_THAT(LinesOf("A\r\nB\nC\r\rD\r\n\nE"), ElementsAre("A", "B", "C", "", "D", "", "E"));
  EXPECT_THAT(LinesOf("A\r\n"), ElementsAre("A"));
  EXPECT_THAT(LinesOf(""), IsEmpty());
}

TEST_F(TextReader, KeepsEveryCharacterAtTheEndAndAcrossItsBuffer) {
  for (const char* text : {"é", "éa", "café", "éé€", "a😀", "é😀é", "€abc"}) {
    EXPECT_THAT(LinesOf(text), ElementsAre(text));
    const std::string straddling = std::string(4094, 'x') + text;
    EXPECT_THAT(LinesOf(straddling + "\n" + text), ElementsAre(straddling, text)) << text;
  }
}

TEST_F(TextReader, GoesOnPastWhatItCannotDecode) {
  const std::string straddling = std::string(4095, 'x') + "\xE2\x82";
  EXPECT_THAT(LinesOf("Caf\xE9\nnext\n\xF0\x9F\n" + straddling + "\nlast\xE2\x82"),
              ElementsAre("Caf\uFFFD", "next", "\uFFFD", std::string(4095, 'x') + "\uFFFD", "last\uFFFD"));
  EXPECT_THAT(LinesOf("\xFF\xFE"
                      "A\0B"s),
              ElementsAre("A\uFFFD"));
  EXPECT_THAT(LinesOf("\0A\0"s, Encoding::kUTF16BigEndian), ElementsAre("A\uFFFD"));
}

TEST_F(TextReader, ReadsAsWindows1252OnlyTheBytesThatAreNoWholeUtf8Character) {
  const auto linesOf = [&](const std::string& bytes) { return LinesOf(bytes, Encoding::kUTF8OrWindows1252); };
  const std::string distant(5000, 'x');
  EXPECT_THAT(
      linesOf("\xE6\x97\xA5\xE6\x9C\xAC\nCaf\xC3\xA9\nx\x80y\n" + distant + "cl\xE9\x9F\xFF\x80\x81\xF0\x9F\x98\x80"),
      ElementsAre("日本", "Café", "x€y", distant + "cléŸÿ€\u0081😀"));
  // A character that straddles the reader's buffer stays whole; a stray byte beside a whole character stays apart.
  const std::string straddling = std::string(4095, 'x') + "\xC3\xA9";
  EXPECT_THAT(linesOf(straddling + "\xE9\xC3\xC3\xA9"), ElementsAre(straddling + "éÃé"));
  // Overlong, a surrogate, above U+10FFFF, cut short.
  const std::pair<const char*, const char*> kNotUtf8[] = {
      {"\xC0\xAF", "À¯"}, {"\xED\xA0\x80", "í\u00A0€"}, {"\xF4\x90\x80\x80", "ô\u0090€€"}, {"\xE2\x82", "â‚"}};
  for (const auto& [bytes, text] : kNotUtf8) EXPECT_THAT(linesOf(bytes), ElementsAre(text)) << PrintToString(bytes);
  EXPECT_THAT(linesOf("\xEF\xBB\xBF"
                      "cl\xE9"),
              ElementsAre("cl\uFFFD"));
  EXPECT_THAT(linesOf("\xFF\xFE\xE9\0"s), ElementsAre("é"));
  EXPECT_THAT(linesOf(""), IsEmpty());
}

using StreamLog = Channel;

TEST_F(StreamLog, WritesStampedLinesThatPassItsLevelAfterOneByteOrderMarkWithControlsOfTheirTextsVisible) {
  IVCString* path = Str(folder.Write("log", "discarded"));
  const std::string longText(2000, 'x');
  IVCLog* log = StdStreamLog::New(path, false);
  log->Logf(LogLevel::kDebug, "hidden");
  log->Logf(LogLevel::kWarn, "%@\n%s|%S|%@", Str("é"), "a\nb\r2099", L"\x01\x7F\x85\u2028", Str("\t"));
  StdStreamLog::New(path, true)->Logf(LogLevel::kError, "%s", longText);

  const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3})");
  EXPECT_EQ(std::regex_replace(folder.Read("log"), stamp, "T"),
            "\xEF\xBB\xBFT : WARN  é\r\na\\nb\\r2099|\\x01\\x7F\\x85\\u2028|\\t\r\nT : ERROR " + longText + "\r\n");
}

TEST_F(StreamLog, LosesNoLineOfThreadsThatWriteAtOnce) {
  IVCLog* log = StdStreamLog::New(Str(folder.Path("log")), false);
  {
    std::jthread writers[4];
    for (std::jthread& writer : writers) {
      writer = std::jthread([&] {
        for (int i = 0; i < 25; ++i) log->Logf(LogLevel::kInfo, "line");
      });
    }
  }
  EXPECT_EQ(Str(folder.Read("log"))->Split(Str(" : INFO  line\r\n"))->Count(), 4 * 25 + 1);
}

}  // namespace
}  // namespace tovi
