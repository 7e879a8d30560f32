/*
 * Registers the recording browser as the handler of web and mail links and reads back the
 * arguments it was started with. Record keeps one run, which TakeArguments waits for;
 * RecordEveryRun keeps a file for each process, which TakeRuns collects without waiting.
 */
#include "support/default_browser.h"

#include <filesystem>
#include <fstream>

#include "support/message_loop.h"

namespace test {
namespace {

constexpr char kRecord[] = "arguments";
constexpr char kRuns[] = "runs";

}  // namespace

void DefaultBrowser::SetCommand(const std::wstring& command) const {
  for (const std::wstring scheme : {L"http", L"https", L"mailto"}) {
    m_classes.Set(scheme, L"URL Protocol", L"");
    m_classes.Set(scheme + L"\\shell\\open\\command", L"", command);
  }
}

void DefaultBrowser::Record(const std::wstring& arguments) const { RecordInto(m_folder.WidePath(kRecord), arguments); }

// The folder must exist before the browser starts, because the browser tests for a folder to
// choose between the two ways of recording.
void DefaultBrowser::RecordEveryRun() const {
  m_folder.MakeFolder(kRuns);
  RecordInto(m_folder.WidePath(kRuns), L" \"%1\"");
}

// The arguments are appended as they are, so they must begin with their own space. The browser's
// program is expected beside the test's.
void DefaultBrowser::RecordInto(const std::wstring& record, const std::wstring& arguments) const {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring program = std::filesystem::path(self).replace_filename("recording_browser.exe");
  SetCommand(L'"' + program + L"\" \"" + record + L'"' + arguments);
}

std::string DefaultBrowser::TakeArguments() const {
  // The record appears a moment before the browser lets go of it, and cannot be opened until then.
  const std::filesystem::path record = m_folder.WidePath(kRecord);
  if (!PumpUntil([&] { return std::ifstream(record).is_open(); })) return "the browser did not run";
  std::string arguments = m_folder.Read(kRecord);
  // Removed so that the next call waits for a new run.
  std::filesystem::remove(record);
  return arguments;
}

// Returns what is complete so far, in no particular order, and leaves the rest for a later call.
std::vector<std::string> DefaultBrowser::TakeRuns() const {
  std::vector<std::string> runs;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder.WidePath(kRuns))) {
    if (entry.path().extension() == ".draft") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    if (!in.is_open()) continue;  // the browser has not let go of it yet
    runs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Windows would not remove the file while this stream has it open.
    in.close();
    std::filesystem::remove(entry.path());
  }
  return runs;
}

}  // namespace test
