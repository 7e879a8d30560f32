// A page's call of a script function by name, as the rows of the name tables see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/data/json.h"
#include "foundation/foundation.h"

namespace tovi::services::ui::html {

// Ends a row without an answer, and without a line in the log.
struct MissingParameter {};

// A JSON object of parameters. A value of another type than the one asked for counts as missing.
class Parameters {
 public:
  // Throws a VCException for a text that is no JSON object.
  static Parameters Parse(const char* text);

  // These three throw MissingParameter.
  std::string Text(const char* key) const;
  bool Flag(const char* key) const;
  Parameters Object(const char* key) const;

  std::string TextOr(const char* key, const char* fallback) const;

 private:
  explicit Parameters(VCJSON::Members members) : m_members(std::move(members)) {}

  VCJSON::Members m_members;
};

struct ScriptCall {
  const char* engineId;
  const char* parameterText;
  const char* callbackId;  // Only of an asynchronous call.

  Parameters Parse() const { return Parameters::Parse(parameterText); }
};

using Answer = std::optional<std::string>;

// The answer {"result":value}.
std::string ResultObject(IVCType* value);
inline std::string ResultObject(bool value) { return ResultObject(Bool::ValueOf(value)); }

struct ScriptFunction {
  std::string_view name;
  Answer (*run)(const ScriptCall& call);
};

}  // namespace tovi::services::ui::html
