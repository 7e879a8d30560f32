#include "foundation/system/win32_calls.h"

#include <cmath>

#include "foundation/system/lazy_function.h"
#include "foundation/system/local_allocator.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

using Win32Calls = PooledTest;

TEST_F(Win32Calls, AFailureNamesTheCallTheCodeAndTheSystemsText) {
  const std::string text = Text(VCSysError::Win32Message(ERROR_INVALID_HANDLE));
  EXPECT_THAT([] { VCWin32::CloseHandle(nullptr); }, Raises<VCSysError>("CloseHandle() failed <6: " + text + ">"));
}

template <class Exception>
void ExpectClass(std::initializer_list<int> win32Codes, std::initializer_list<int> posixCodes) {
  for (const int code : win32Codes) {
    EXPECT_THAT([&] { VCSysError::ThrowWin32(Str("text"), code); }, Raises<Exception>("text")) << code;
  }
  for (const int code : posixCodes) {
    EXPECT_THAT([&] { VCSysError::ThrowPosix(Str("text"), code); }, Raises<Exception>("text")) << code;
  }
}

TEST_F(Win32Calls, TheCodeChoosesTheClassOfTheException) {
  ExpectClass<VCFileNotFound>({2, 3, 15, 18, 53, 67, 161, 206}, {2, 20});
  ExpectClass<VCAccessDenied>({5}, {13});
  ExpectClass<VCFileExists>({80, 183}, {17});
  ExpectClass<VCDiskFull>({112}, {28});
  ExpectClass<VCTimeOut>({10060}, {});
  ExpectClass<VCSysError>({1, 13, 207}, {5, 22});
}

TEST_F(Win32Calls, ACodeWithoutATextReadsNotAvailable) {
  EXPECT_THAT([] { VCSysError::ThrowWin32Call("Call", 99999); }, Raises<VCSysError>("Call() failed <99999: N/A>"));
  EXPECT_THAT([] { VCSysError::ThrowPosixFormat(9999, "%s", "what"); }, Raises<VCSysError>("what <9999: N/A>"));
}

TEST_F(Win32Calls, ALazyFunctionThatCannotBeBoundThrows) {
  LazyLibrary missing(L"no-such-library.dll");
  EXPECT_THAT([&] { LazyFunction<int()>(missing, "Any")(); },
              Raises<VCSysError>(StartsWith("LoadLibraryEx('no-such-library.dll', 0) failed <126: ")));
  EXPECT_THAT([] { LazyFunction<int()>(LazyLibrary::s_shlwapi, "NoSuchEntry")(); },
              Raises<VCSysError>(StartsWith("GetProcAddress('NoSuchEntry') failed <127: ")));
}

TEST_F(Win32Calls, TimesAreConverted) {
  const std::pair<double, DWORD> kCases[] = {
      {0.0005, 0}, {1.5, 1500}, {2147483.647, 2147483647}, {2147483.648, INFINITE}, {-0.001, 0}, {NAN, 0},
  };
  for (const auto& [seconds, milliseconds] : kCases)
    EXPECT_EQ(VCWin32::SecondsToMillis(seconds), milliseconds) << seconds;
  EXPECT_EQ(VCWin32::FileTimeToSeconds(3577643008, 27111902), 0.0);
}

TEST_F(Win32Calls, TheLocalHeapKeepsABlocksBytesAndZeroesWhatItAdds) {
  constexpr int kLarge = 1 << 20;
  IVCAllocator* heap = win32::LocalAllocator::Instance();
  auto* block = static_cast<char*>(heap->Allocate(4));
  block[0] = 'x';
  block = static_cast<char*>(heap->Reallocate(block, kLarge));
  EXPECT_EQ(std::string_view(block, kLarge).find_last_not_of('\0'), 0u);
  heap->Free(block);
  EXPECT_THAT([&] { heap->Allocate(0xFFFF0000); }, Raises<VCOutOfMemory>());
}

}  // namespace
}  // namespace tovi
