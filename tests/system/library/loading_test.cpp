#include <gtest/gtest.h>
#include <vantrell/vantrell.h>
#include <windows.h>

#include <array>
#include <bit>

#include "support/extension_calls.h"
#include "support/fake_host.h"
#include "support/message_loop.h"

#define EXPORT_OF(library, name) std::bit_cast<decltype(&name)>(GetProcAddress(library, #name))

namespace {

TEST(Library, LoadsByNameTellsItsVersionAndUnloads) {
  const HMODULE library = LoadLibraryW(L"Vantrell.dll");
  ASSERT_NE(library, nullptr) << "error " << GetLastError();
  const auto getVersion = EXPORT_OF(library, VantrellGetVersion);
  ASSERT_NE(getVersion, nullptr);

  std::array version{-1, -1, -1};
  getVersion(&version[0], &version[1], &version[2]);
  EXPECT_EQ(version, (std::array{6, 1, 0}));

  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_EQ(GetModuleHandleW(L"Vantrell.dll"), nullptr);
}

TEST(Library, StaysLoadedFromSetUpToTerminate) {
  test::FakeHost host;
  HMODULE library = LoadLibraryW(L"Vantrell.dll");
  const auto setup = EXPORT_OF(library, VantrellSetup);
  const auto terminate = EXPORT_OF(library, VantrellTerminate);
  ASSERT_EQ(setup(&host.data, &host.skin, 0), 0);

  FreeLibrary(library);
  ASSERT_EQ(GetModuleHandleW(L"Vantrell.dll"), library);

  library = LoadLibraryW(L"Vantrell.dll");
  EXPECT_EQ(terminate(), 0);
  FreeLibrary(library);
  EXPECT_EQ(GetModuleHandleW(L"Vantrell.dll"), nullptr);
}

TEST(Library, StaysLoadedUntilAProgramThatOutlivesItsRunHasEnded) {
  test::FakeHost host;
  host.Install(test::MovieManifest("a").ExtensionData(
      test::Executable("tool", "Z:" VANTRELL_BINARY_DIR "/bin/child_program.exe")));
  const std::shared_ptr<void> mayEnd(CreateEventW(nullptr, TRUE, FALSE, L"ToolMayEnd"), CloseHandle);
  const HMODULE library = LoadLibraryW(L"Vantrell.dll");
  const auto setup = std::bit_cast<decltype(&VantrellSetup)>(GetProcAddress(library, "VantrellSetup"));
  const auto call = std::bit_cast<decltype(&VantrellExtensionCall)>(GetProcAddress(library, "VantrellExtensionCall"));
  const auto terminate = std::bit_cast<decltype(&VantrellTerminate)>(GetProcAddress(library, "VantrellTerminate"));
  const std::string request = test::CallRequest("VantrellExecute", {"Version 2.0", "a", "tool", "wait", "ToolMayEnd"});
  const char* answer = nullptr;
  ASSERT_EQ(setup(&host.data, &host.skin, 0), 0);
  EXPECT_EQ(call("a", request.c_str(), &answer), 0);

  EXPECT_EQ(terminate(), 0);
  FreeLibrary(library);
  EXPECT_EQ(GetModuleHandleW(L"Vantrell.dll"), library);

  SetEvent(mayEnd.get());
  EXPECT_TRUE(test::PumpUntil([] { return !GetModuleHandleW(L"Vantrell.dll"); }));
}

TEST(Library, ClosesTheLogOfAFailedSetUpWhenItIsUnloaded) {
  test::FakeHost host;
  host.Install(test::Manifest("a").Menu("A"));
  host.SetMenu.Answer(1);
  const HMODULE library = LoadLibraryW(L"Vantrell.dll");
  const auto setup = EXPORT_OF(library, VantrellSetup);
  ASSERT_EQ(setup(&host.data, &host.skin, 0), VantrellErrorCode_extensionMenuCreationFailed);

  FreeLibrary(library);

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const HANDLE log = CreateFileW((temp + std::wstring(L"ZAV6-TEST.log")).c_str(), GENERIC_READ, /*dwShareMode=*/0,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(log, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  CloseHandle(log);
}

// An exit handler left with the C runtime, which is the host's, would crash this program as it ends.
TEST(Library, UnloadsWhollyAfterVerifyingASignature) {
  test::FakeHost host;
  host.data.hostOption13 = false;
  host.folder.Copy(VANTRELL_BINARY_DIR "/fixtures/signed-bundle", "extensions/signed");
  host.folder.Write("extensions/signed/added.js", "");
  const HMODULE library = LoadLibraryW(L"Vantrell.dll");
  ASSERT_EQ(EXPORT_OF(library, VantrellSetup)(&host.data, &host.skin, 0), 0);
  EXPECT_EQ(EXPORT_OF(library, VantrellLoadExtension)("signed"), VantrellErrorCode_invalidSignature);
  EXPECT_EQ(EXPORT_OF(library, VantrellTerminate)(), 0);

  FreeLibrary(library);
  EXPECT_EQ(GetModuleHandleW(L"Vantrell.dll"), nullptr);
}

}  // namespace
