#include "support/page.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/html_engine.h"
#include "support/message_loop.h"

namespace test {
namespace {

// The page reports in the temporary folder: in a folder named with its engine id, one numbered file for each line
// "tag text", since an open file cannot be read. Texts are percent-encoded, and the first line names the extension.
constexpr char kReporter[] = R"(
var note, testMessages = [];
(function () {
  var files = new ActiveXObject("Scripting.FileSystemObject");
  var path = files.GetSpecialFolder(2).Path + "\\" + engine.id, count = 0;
  files.CreateFolder(path + ".page");
  function report(tag, value) {
    var file = files.CreateTextFile(path + ".page\\" + count++);
    file.Write(tag + " " + encodeURIComponent(typeof value == "string" ? value : JSON.stringify(value)) + "\n");
    file.Close();
  }
  note = function (value) { report("note", value); };
  engine.onwindowmessage = function (number, wParam, lParam) { testMessages.push(number, wParam, lParam); };
  engine.callbacks.test = function (order) {
    var blank = order.indexOf(" "), value;
    try {
      value = testEvaluate(order.substring(blank + 1));
    } catch (error) {
      value = "threw " + (error.message || error);
    }
    report(order.substring(0, blank), value);
  };
  report("extension", engine.commandLine[6]);
})();
function testEvaluate(testScript) { return eval(testScript); }
)";

void WaitFor(const std::string& what, const std::function<bool()>& condition) {
  if (!PumpUntil(condition)) throw std::runtime_error("Waited in vain for " + what);
}

std::string PercentDecoded(const std::string& code) {
  std::string text;
  for (size_t i = 0; i < code.size(); i += code[i] == '%' ? 3 : 1)
    text += code[i] == '%' ? static_cast<char>(std::stoi(code.substr(i + 1, 2), nullptr, 16)) : code[i];
  return text;
}

// A content view starts at the top and is then moved into its panel's window.
HWND FindWindowAnywhere(HWND parent, const std::string& className) {
  if (const HWND found = FindWindowExA(parent, nullptr, className.c_str(), nullptr)) return found;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (const HWND found = FindWindowAnywhere(child, className)) return found;
  return nullptr;
}

}  // namespace

std::string PageHtml(const std::string& script) {
  return std::string("<html><head><title>Test page</title><script>") + kReporter + "</script><script>" + script +
         "</script></head></html>";
}

Manifest PageManifest(const std::string& id, const std::string& script) {
  return Manifest(id).AutoVisible("true").File("index.html", PageHtml(script));
}

Page Page::Open(const std::string& extensionId) {
  if (const int code = VantrellLoadExtension(extensionId.c_str()))
    throw std::runtime_error("Loading " + extensionId + " answered " + std::to_string(code));
  return Await(extensionId);
}

Page Page::Await(const std::string& extensionId) {
  Page page;
  WaitFor("the page of " + extensionId, [&] {
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
      if (file.path().extension() != ".page") continue;
      page.m_folder = file.path();
      page.m_report.clear();
      page.m_engineId = file.path().stem().string();
      if (page.Lines("extension") != std::vector{extensionId}) continue;
      page.m_contentView = FindWindowAnywhere(GetDesktopWindow(), page.m_engineId);
      if (page.m_contentView) return true;
    }
    return false;
  });
  page.m_engineWindow = FindWindowA((kEngineMessageWindowClassPrefix + page.m_engineId).c_str(), nullptr);
  DWORD processId = 0;
  GetWindowThreadProcessId(page.m_engineWindow, &processId);
  page.m_process.reset(OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId), CloseHandle);

  // The engine takes orders only once it has asked for its content to be shown.
  page.Run("");
  PumpPending();
  return page;
}

std::string Page::Run(const std::string& script) { return Finish(Start(script)); }

int Page::Start(const std::string& script) {
  static int s_lastOrder = 0;
  std::string text = "test&&&" + std::to_string(++s_lastOrder) + ' ' + script;
  COPYDATASTRUCT data{0, static_cast<DWORD>(text.size() + 1), text.data()};
  if (!SendMessageTimeoutW(m_engineWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK,
                           kPatience.count(), nullptr))
    throw std::runtime_error("The engine did not take: " + script);
  return s_lastOrder;
}

std::string Page::Finish(int order) const {
  WaitFor("a script's value", [&] { return HasFinished(order) || HasEnded(); });
  if (!HasFinished(order)) throw std::runtime_error("The engine ended before its script");
  return Lines(std::to_string(order)).front();
}

bool Page::HasFinished(int order) const { return !Lines(std::to_string(order)).empty(); }

std::vector<std::string> Page::Notes() const { return Lines("note"); }

std::vector<std::string> Page::WaitForNotes(size_t count) const {
  WaitFor(std::to_string(count) + " notes", [&] { return Notes().size() >= count; });
  return Notes();
}

std::vector<WindowMessage> Page::TakeMessages() {
  // Orders are sent, and overtake what was posted. So the marker is posted too.
  constexpr UINT kMarker = WM_APP + 1;
  PumpPending();
  PostMessageW(m_engineWindow, kMarker, 0, 0);
  std::vector<WindowMessage> messages;
  for (;;) {
    std::istringstream numbers(Run("testMessages.splice(0, testMessages.length).join(' ')"));
    for (WindowMessage message{}; numbers >> message.number >> message.wParam >> message.lParam;) {
      if (message.number == kMarker) return messages;
      messages.push_back(message);
    }
  }
}

bool Page::HasEnded() const { return WaitForSingleObject(Process(), 0) == WAIT_OBJECT_0; }

void Page::Kill() {
  TerminateProcess(Process(), 9);
  WaitForSingleObject(Process(), kPatience.count());
}

namespace {

// The thread that takes the engine's messages.
std::shared_ptr<void> MessageThread(HWND engineWindow) {
  const DWORD threadId = GetWindowThreadProcessId(engineWindow, nullptr);
  return {OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId), CloseHandle};
}

}  // namespace

void Page::Hang() {
  if (SuspendThread(MessageThread(m_engineWindow).get()) != 0)
    throw std::runtime_error("The engine could not be suspended");
}

void Page::Resume() {
  if (ResumeThread(MessageThread(m_engineWindow).get()) != 1)
    throw std::runtime_error("The engine could not be resumed");
}

std::vector<std::string> Page::Lines(const std::string& tag) const {
  for (std::string line;; m_report.push_back(line)) {
    std::ifstream file(m_folder / std::to_string(m_report.size()));
    // A line without its end is still being written.
    if (!std::getline(file, line) || file.eof()) break;
  }
  std::vector<std::string> lines;
  for (const std::string& line : m_report)
    if (line.starts_with(tag + ' ')) lines.push_back(PercentDecoded(line.substr(tag.size() + 1)));
  return lines;
}

}  // namespace test
