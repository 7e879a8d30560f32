// Script values and exceptions.

#include <sstream>

#include "player/player.h"

namespace player {
namespace {

int Store(PYMPlayer player, Value value, PYMAtom* outAtom) {
  *outAtom = player->Add(std::move(value));
  return 0;
}

template <class T>
int Read(PYMPlayer player, PYMAtom atom, T* outValue) {
  const T* value = player->FindAs<T>(atom);
  if (!value) return kFailed;
  *outValue = *value;
  return 0;
}

struct Describer {
  void Write(PYMAtom atom) {
    if (const Value* value = player->Find(atom)) {
      std::visit(*this, *value);
    } else {
      out << "nothing";
    }
  }

  void operator()(Undefined) { out << "undefined"; }
  void operator()(std::nullptr_t) { out << "null"; }
  void operator()(const std::string& text) { out << '\'' << text << '\''; }
  void operator()(auto scalar) { out << std::boolalpha << scalar; }

  void operator()(const Object& object) {
    out << object.className << '(';
    for (const char* separator = ""; const PYMAtom argument : object.arguments) {
      out << std::exchange(separator, ", ");
      Write(argument);
    }
    out << ')';
    for (const char* separator = "{"; const auto& [name, value] : object.properties) {
      out << std::exchange(separator, ", ") << name << ": ";
      Write(value);
    }
    if (!object.properties.empty()) out << '}';
  }

  PYMPlayer player;
  std::ostringstream out = {};
};

}  // namespace
}  // namespace player

using namespace player;

PYM_EXPORT int PYMAtomFromUTF8(PYMPlayer player, const char* text, uint32_t length, int32_t, PYMAtom* outAtom) {
  return Store(player, std::string(text, length), outAtom);
}

PYM_EXPORT int PYMAtomFromBool(PYMPlayer, bool value, PYMAtom* outAtom) {
  *outAtom = value ? kTrue : kFalse;
  return 0;
}

PYM_EXPORT int PYMAtomFromInt32(PYMPlayer player, int32_t value, PYMAtom* outAtom) {
  return Store(player, value, outAtom);
}

PYM_EXPORT int PYMAtomFromDouble(PYMPlayer player, double value, PYMAtom* outAtom) {
  return Store(player, value, outAtom);
}

PYM_EXPORT int PYMAtomGetCanonical(PYMPlayer, PYMCanonicalAtom id, PYMAtom* outAtom) {
  if (id != kPYMAtomUndefined && id != kPYMAtomNull) return kFailed;
  *outAtom = id == kPYMAtomNull ? kNull : kUndefined;
  return 0;
}

PYM_EXPORT int PYMAtomToUTF8(PYMPlayer player, PYMAtom atom, char* buffer, uint32_t size, uint32_t* outLength) {
  if (!player->Find(atom)) return kFailed;
  const std::string* string = player->FindAs<std::string>(atom);
  const std::string text = string ? *string : PYMHostDescribe(player, atom);
  *outLength = text.size();
  return !buffer || text.copy(buffer, size) == text.size() ? 0 : kFailed;
}

PYM_EXPORT int PYMAtomToBool(PYMPlayer player, PYMAtom atom, bool* outValue) { return Read(player, atom, outValue); }

PYM_EXPORT int PYMAtomToInt32(PYMPlayer player, PYMAtom atom, int32_t* outValue) {
  return Read(player, atom, outValue);
}

PYM_EXPORT int PYMAtomGetKind(PYMPlayer player, PYMAtom atom, int32_t* outKind) {
  *outKind = player->FindAs<int32_t>(atom) ? kPYMKindIndex : 0;
  return player->Find(atom) ? 0 : kFailed;
}

PYM_EXPORT int PYMObjectCreate(PYMPlayer player, PYMAtom className, int32_t count, const PYMAtom* arguments,
                               PYMAtom* outObject) {
  const std::string* name = player->FindAs<std::string>(className);
  return name ? Store(player, Object{*name, {arguments + 1, arguments + 1 + count}}, outObject) : kFailed;
}

PYM_EXPORT int PYMObjectPutProperty(PYMPlayer player, PYMAtom object, PYMAtom name, PYMAtom value) {
  Object* target = player->FindAs<Object>(object);
  const std::string* text = player->FindAs<std::string>(name);
  if (!target || !text) return kFailed;
  target->properties.emplace_back(*text, value);
  return 0;
}

PYM_EXPORT int PYMPlayerSetStandardException(PYMPlayer player, PYMAtom message, int32_t number,
                                             const char* errorClass) {
  return Store(player, Object{errorClass, {player->Add(number), message}}, &player->exception);
}

PYM_EXPORT int PYMPlayerRetrieveException(PYMPlayer player, PYMAtom* outException) {
  const PYMAtom exception = std::exchange(player->exception, 0);
  if (outException) *outException = exception;
  return exception != 0;
}

PYM_EXPORT const char* PYMHostDescribe(PYMPlayer player, PYMAtom atom) {
  Describer describer{player};
  describer.Write(atom);
  return player->FindAs<std::string>(player->Add(describer.out.str()))->c_str();
}
