#include "ui/rpc/script_call.h"

#include "commands/html/json_answers.h"
#include "foundation/data/json.h"

namespace tovi::services::ui::html {
namespace {

template <class T>
T Require(std::optional<T> value) {
  if (!value) throw MissingParameter();
  return *std::move(value);
}

}  // namespace

Parameters Parameters::Parse(const char* text) { return Parameters(VCJSON::Members::ParseUTF8(text ? text : "")); }

std::string Parameters::Text(const char* key) const { return Require(m_members.Text(key)); }

bool Parameters::Flag(const char* key) const { return Require(m_members.Flag(key)); }

Parameters Parameters::Object(const char* key) const { return Parameters(Require(m_members.Object(key))); }

std::string Parameters::TextOr(const char* key, const char* fallback) const {
  return m_members.Text(key).value_or(fallback);
}

std::string ResultObject(IVCType* value) { return VCJSON::Serialize(JsonObject({{"result"_s, value}}))->ToUTF8(); }

}  // namespace tovi::services::ui::html
