// stranger.exe, a program of its own that sends the library's window messages with tickets from 1 up, as any other
// process on the desktop could.
//
//   Stranger stranger;              // goes on until stopped
//   ASSERT_TRUE(PumpUntil([&] { return stranger.IsAtWork(); }));
//   ...
//   EXPECT_GT(stranger.Stop(), 0);
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace test {

class Stranger {
 public:
  // Starts it, for one round at least and then until `seconds` have passed, or, without them, until Stop.
  // Without `messages` it sends all of the library's, and without `classes`, to the library's hidden windows. Both are
  // lists such as L"1,2"; the class L"{uuid}" stands for the panels' content views.
  explicit Stranger(std::optional<double> seconds = {}, long tickets = 10000, const std::wstring& messages = {},
                    const std::wstring& classes = {});
  Stranger(const Stranger&) = delete;
  ~Stranger();

  // Whether a message of it has reached a window.
  bool IsAtWork() const;
  bool HasEnded() const;
  // Each waits for the end, without pumping, and answers the messages that it sent, or -1 when it did not end well.
  long long Finish();
  long long Stop();

 private:
  TempFolder m_folder;
  std::shared_ptr<void> m_process;
  DWORD m_threadId = 0;
};

}  // namespace test
