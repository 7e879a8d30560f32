#include <windows.h>

#include <filesystem>
#include <memory>

#include "services_fixture.h"
#include "support/temp_folder.h"

namespace test {
namespace {

using Handle = std::shared_ptr<void>;

std::wstring BuiltFile(const char* name) {
  return (std::filesystem::path(VANTRELL_BINARY_DIR) / "bin" / name).make_preferred().wstring();
}

struct Started {
  Handle process, thread;
  DWORD id;
};

Started Start(std::wstring command, DWORD flags, HANDLE output = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
  }
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, output != nullptr, flags, nullptr, nullptr, &startup,
                      &started))
    throw std::runtime_error("Cannot start a helper");
  return {Handle(started.hProcess, CloseHandle), Handle(started.hThread, CloseHandle), started.dwProcessId};
}

// A stranger that serves the endpoint that the process will look for, until it goes.
Handle Squat(DWORD processId) {
  HANDLE reading = nullptr, writing = nullptr;
  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  CreatePipe(&reading, &writing, &inherited, 0);
  const Handle pipe(reading, CloseHandle);
  const Started stranger =
      Start(L'"' + BuiltFile("endpoint_stranger.exe") + L"\" " + std::to_wstring(processId), 0, writing);
  CloseHandle(writing);
  char ready[5] = {};
  DWORD read = 0;
  ReadFile(reading, ready, sizeof(ready), &read, nullptr);
  EXPECT_EQ(std::string(ready, read), "ready");
  return {stranger.process.get(), [process = stranger.process](HANDLE) {
            TerminateProcess(process.get(), 0);
            WaitForSingleObject(process.get(), INFINITE);
          }};
}

// What a host of its own reports, whose engine endpoint a stranger may have taken first.
std::string RunHost(bool withStranger) {
  const TempFolder folder;
  const Started host =
      Start(L'"' + BuiltFile("panel_host.exe") + L"\" \"" + folder.WidePath("report") + L'"', CREATE_SUSPENDED);
  const Handle stranger = withStranger ? Squat(host.id) : nullptr;
  ResumeThread(host.thread.get());
  EXPECT_EQ(WaitForSingleObject(host.process.get(), kPatience.count()), WAIT_OBJECT_0);
  return folder.Read("report");
}

TEST(EngineEndpoint, IsNotSharedWithAProcessThatServesItFirst) {
  EXPECT_THAT(RunHost(false), StartsWith("setup 0, load 0\n"));
  EXPECT_THAT(RunHost(true), AllOf(StartsWith("setup 0, load 38\n"),
                                   HasSubstr("Error creating RPC server: another process serves the endpoint")));
}

}  // namespace
}  // namespace test
