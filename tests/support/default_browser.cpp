#include "support/default_browser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/message_loop.h"

namespace test {
namespace {

constexpr char kRuns[] = "runs";

// The records that are whole, oldest first. One appears a moment before the browser lets go of it, and cannot be
// opened until then.
std::vector<std::filesystem::path> Records(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> records;
  std::error_code noFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, noFolder))
    if (entry.path().extension() != ".draft" && std::ifstream(entry.path()).is_open()) records.push_back(entry.path());
  std::ranges::sort(records, {}, [](const auto& path) { return std::filesystem::last_write_time(path); });
  return records;
}

std::string Take(const std::filesystem::path& record) {
  std::ifstream in(record, std::ios::binary);
  std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(record);
  return arguments;
}

}  // namespace

void DefaultBrowser::SetCommand(const std::wstring& command) const {
  for (const std::wstring scheme : {L"http", L"https", L"mailto"}) {
    m_classes.Set(scheme, L"URL Protocol", L"");
    m_classes.Set(scheme + L"\\shell\\open\\command", L"", command);
  }
}

void DefaultBrowser::Record(const std::wstring& arguments) const {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring program = std::filesystem::path(self).replace_filename("recording_browser.exe");
  m_folder.MakeFolder(kRuns);
  SetCommand(L'"' + program + L"\" \"" + m_folder.WidePath(kRuns) + L'"' + arguments);
}

std::string DefaultBrowser::TakeArguments() const {
  const std::filesystem::path folder = m_folder.WidePath(kRuns);
  if (!PumpUntil([&] { return !Records(folder).empty(); })) return "the browser did not run";
  return Take(Records(folder).front());
}

std::vector<std::string> DefaultBrowser::TakeRuns(size_t count) const {
  const std::filesystem::path folder = m_folder.WidePath(kRuns);
  // Fewer runs show in the answer.
  static_cast<void>(PumpUntil([&] { return Records(folder).size() >= count; }));
  std::vector<std::string> runs;
  for (const std::filesystem::path& record : Records(folder)) runs.push_back(Take(record));
  return runs;
}

}  // namespace test
