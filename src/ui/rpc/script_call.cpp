#include "ui/rpc/script_call.h"

#include "commands/html/json_answers.h"
#include "foundation/data/json.h"

namespace tovi::services::ui::html {
namespace {

template <class T>
T* Find(const IVCMap* values, const char* key) {
  return As<T>(values->Get(VCString::FromUTF8(key)));
}

template <class T>
T* Require(const IVCMap* values, const char* key) {
  if (T* value = Find<T>(values, key)) return value;
  throw MissingParameter();
}

}  // namespace

Parameters Parameters::Parse(const char* text) { return Parameters(Cast<IVCMap>(VCJSON::ParseUTF8(text ? text : ""))); }

std::string Parameters::Text(const char* key) const { return Require<IVCString>(m_values, key)->ToUTF8(); }

bool Parameters::Flag(const char* key) const { return Require<IVCBool>(m_values, key)->BoolValue(); }

Parameters Parameters::Object(const char* key) const { return Parameters(Require<IVCMap>(m_values, key)); }

std::string Parameters::TextOr(const char* key, const char* fallback) const {
  const IVCString* value = Find<IVCString>(m_values, key);
  return value ? value->ToUTF8() : fallback;
}

std::string ResultObject(IVCType* value) { return VCJSON::Serialize(JsonObject({{"result"_s, value}}))->ToUTF8(); }

}  // namespace tovi::services::ui::html
