#pragma once

#include <string>
#include <vector>

#include "support/private_profile.h"

namespace test {

// Keeps a test away from the real browser: while it lives, no program is registered for any kind of address.
class DefaultBrowser {
 public:
  // Registers a command for http, https and mailto.
  void SetCommand(const std::wstring& command) const;
  // Registers a browser that only records its arguments, of which `arguments` is the pattern.
  void Record(const std::wstring& arguments = L" \"%1\"") const;
  // Pumps messages until that browser has run, and answers its arguments, each in square brackets.
  std::string TakeArguments() const;
  // Registers a browser that keeps a record of every run, and answers the arguments of the runs recorded since the last
  // call, each run's in square brackets, without waiting.
  void RecordEveryRun() const;
  std::vector<std::string> TakeRuns() const;

 private:
  void RecordInto(const std::wstring& record, const std::wstring& arguments) const;

  TempFolder m_folder;
  PrivateRegistry m_classes{HKEY_CLASSES_ROOT};
};

}  // namespace test
