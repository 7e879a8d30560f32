#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.h"
#include "script_host.h"

namespace engine {

// The command line's fields that this engine uses, by position.
enum Field { kPagePath = 1, kEngineId = 2, kLibraryProcessId = 3, kBackgroundColor = 13, kFieldCount = 15 };

// A running page. Its scripts have a thread of their own, so the engine keeps taking messages while one of them is
// blocked in a call to the library. What the scripts are given is in page_api.js.
class Page {
 public:
  Page(std::vector<std::string> commandLine, Canvas& canvas);

  // The page's thread: runs the page's scripts, tells the library that the page is ready, and then serves what is
  // posted. Throws when the library cannot be reached.
  [[noreturn]] void Run();

  // Has the page's thread call a global function of page_api.js. [any thread]
  void Post(std::string function, script::Arguments arguments, std::chrono::milliseconds delay = {});

 private:
  struct Call {
    std::string function;
    script::Arguments arguments;
  };

  void DefineNatives(script::Host& host);
  Call WaitForCall();
  void ShowingErrors(const std::function<void()>& work);

  const std::vector<std::string> m_commandLine;
  Canvas& m_canvas;
  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::multimap<std::chrono::steady_clock::time_point, Call> m_calls;
};

}  // namespace engine
