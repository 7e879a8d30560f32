// A page in a real engine process that does what the test tells it. Orders and answers travel outside the library.
//
//   host.Install(PageManifest("com.example.a").Type("Modeless"));
//   ASSERT_EQ(host.Setup(), 0);
//   Page page = Page::Open("com.example.a");
//   EXPECT_EQ(page.Run("vantrell.invokeSync('getBundleId')"), "com.example.a");
//   page.Run("vantrell.evalScript('1 + 1', note)");
//   EXPECT_THAT(page.WaitForNotes(1), ElementsAre("1 + 1"));
//
// Scripts have all of standins/engine/page_api.js, and note(value); a variable that is to outlast its script is
// assigned without "var". Every wait pumps the thread's messages and throws when it lasts longer than kPatience.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/engine_processes.h"
#include "support/host_windows.h"
#include "support/manifest_builder.h"

namespace test {

// The HTML of such a page. It runs `script` as it loads, before its panel is shown.
std::string PageHtml(const std::string& script = {});
// A bundle whose extensions, visible from the start unless the test says otherwise, show that page.
Manifest PageManifest(const std::string& id, const std::string& script = {});

class Page {
 public:
  // Loads the extension. Both wait until its panel has been given its content.
  static Page Open(const std::string& extensionId);
  // For an extension that something else loads.
  static Page Await(const std::string& extensionId);

  // The value of `script`: a text as it is, anything else as JSON ("undefined" too), a failure as "threw <message>".
  std::string Run(const std::string& script);
  // The same in two steps. Start neither waits nor pumps, and answers what Finish takes.
  int Start(const std::string& script);
  std::string Finish(int order) const;
  bool HasFinished(int order) const;

  // What the page has passed to note(), written like Run's values. They can still be read when the engine has ended.
  std::vector<std::string> Notes() const;
  std::vector<std::string> WaitForNotes(size_t count) const;
  // The window messages that the library has posted to the engine since the last call.
  std::vector<WindowMessage> TakeMessages();

  const std::string& EngineId() const { return m_engineId; }
  HWND ContentView() const { return m_contentView; }
  HWND EngineWindow() const { return m_engineWindow; }
  HANDLE Process() const { return m_process.get(); }

  bool HasEnded() const;
  // Returns when the engine has ended, without pumping.
  void Kill();
  // Stops the engine from taking messages, until Resume.
  void Hang();
  void Resume();

 private:
  Page() = default;
  // The lines of the page's report that begin with `tag` and a blank.
  std::vector<std::string> Lines(const std::string& tag) const;

  std::filesystem::path m_folder;
  mutable std::vector<std::string> m_report;  // As far as it has been read.
  std::string m_engineId;
  HWND m_contentView = nullptr;
  HWND m_engineWindow = nullptr;
  std::shared_ptr<void> m_process;
};

}  // namespace test
