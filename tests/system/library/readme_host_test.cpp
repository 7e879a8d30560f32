// The README's smallest host, compiled from the README's text (bin/readme_host.exe), run as the README says.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/manifest_builder.h"
#include "support/message_loop.h"
#include "support/temp_folder.h"

namespace {

TEST(ReadmeHost, ListsTheExtensionsOfTheFolderItIsGivenAndEnds) {
  const test::TempFolder folder;
  test::Manifest("com.example.hello").Host("MYHOST").Menu("Hello").WriteTo(folder.Path("extensions\\hello"));
  test::Manifest("com.example.other").Host("ANOTHER").Menu("Other").WriteTo(folder.Path("extensions\\other"));

  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  const std::shared_ptr<void> output(CreateFileW(folder.WidePath("output").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                                 &inherited, CREATE_ALWAYS, 0, nullptr),
                                     CloseHandle);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = output.get();
  std::wstring command =
      L"\"Z:" VANTRELL_BINARY_DIR L"/bin/readme_host.exe\" \"" + folder.WidePath("extensions") + L"\"";
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started));
  CloseHandle(started.hThread);
  const std::shared_ptr<void> process(started.hProcess, CloseHandle);

  const bool ended = WaitForSingleObject(process.get(), test::kPatience.count()) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.get(), 1);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.get(), &exitCode);
  std::string printed = folder.Read("output");
  std::erase(printed, '\r');
  ASSERT_TRUE(ended) << printed;
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(printed, "extension com.example.hello, \"Hello\"\nmenu: Hello\n");
}

}  // namespace
