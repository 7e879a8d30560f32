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
  // Pumps messages until it has run at least `count` times, and answers the arguments of every run so far.
  std::vector<std::string> TakeRuns(size_t count) const;

 private:
  TempFolder m_folder;
  PrivateRegistry m_classes{HKEY_CLASSES_ROOT};
};

}  // namespace test
