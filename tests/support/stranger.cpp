#include "support/stranger.h"

#include "support/message_loop.h"

namespace test {

Stranger::Stranger(std::optional<double> seconds, long tickets, const std::wstring& messages,
                   const std::wstring& classes) {
  std::wstring command = L"\"Z:" VANTRELL_BINARY_DIR L"/bin/stranger.exe\" --tickets " + std::to_wstring(tickets);
  if (seconds) command += L" --seconds " + std::to_wstring(*seconds);
  if (!messages.empty()) command += L" --messages " + messages;
  if (!classes.empty()) command += L" --classes " + classes;

  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  const auto create = [&](const char* name) {
    return std::shared_ptr<void>(CreateFileW(m_folder.WidePath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                             &inherited, CREATE_ALWAYS, 0, nullptr),
                                 CloseHandle);
  };
  const std::shared_ptr<void> output = create("output"), errors = create("errors");
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output.get();
  startup.hStdError = errors.get();
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) return;
  CloseHandle(started.hThread);
  m_process.reset(started.hProcess, CloseHandle);
  m_threadId = started.dwThreadId;
}

Stranger::~Stranger() {
  if (m_process && WaitForSingleObject(m_process.get(), 0) != WAIT_OBJECT_0) TerminateProcess(m_process.get(), 1);
}

bool Stranger::IsAtWork() const { return !m_folder.Read("errors").empty(); }

bool Stranger::HasEnded() const { return !m_process || WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0; }

long long Stranger::Finish() {
  DWORD exitCode = 1;
  if (!m_process || WaitForSingleObject(m_process.get(), kPatience.count()) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(m_process.get(), &exitCode) || exitCode != 0)
    return -1;
  const std::string output = m_folder.Read("output");
  constexpr char kPrefix[] = "stranger: ";
  return output.starts_with(kPrefix) ? std::stoll(output.substr(sizeof(kPrefix) - 1)) : -1;
}

long long Stranger::Stop() {
  // Its queue may not exist yet.
  while (m_process && !PostThreadMessageW(m_threadId, WM_QUIT, 0, 0) &&
         WaitForSingleObject(m_process.get(), 10) == WAIT_TIMEOUT)
    continue;
  return Finish();
}

}  // namespace test
