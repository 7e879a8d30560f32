#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace script {

// What crosses between a script and C++: the UTF-8 text of a value, or nothing for null and undefined.
using Value = std::optional<std::string>;
using Arguments = std::vector<Value>;

// A std::exception that leaves it becomes an error in the calling script.
using Function = std::function<Value(const Arguments&)>;

// A script did not compile, or threw.
class Error : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One instance of Windows' JScript engine, with its own globals. It belongs to the thread that constructs it, and
// initialises COM there.
class Host {
 public:
  Host();
  ~Host();

  // Gives the scripts a global function.
  void Define(const std::string& name, Function function);

  // Runs `source` and returns the value of its last expression. Throws Error.
  Value Evaluate(const std::string& source);

  // Calls a global function that a script has declared. Throws Error.
  Value Call(const std::string& name, const Arguments& arguments);

 private:
  struct Engine;
  std::unique_ptr<Engine> m_engine;
};

}  // namespace script
