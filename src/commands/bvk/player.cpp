#include "commands/bvk/player.h"

namespace MiniDOM {

template <class Result>
Result Player::Ask(const auto& function, const auto&... arguments) const {
  Result result{};
  ThrowIfFailed(function(m_handle, arguments..., &result));
  RethrowPlayerException();
  return result;
}

bool Player::AtomToBool(PYMAtom atom) const { return Ask<bool>(m_library->atomToBool, atom); }

int Player::AtomToInt32(PYMAtom atom) const { return Ask<int32_t>(m_library->atomToInt32, atom); }

std::string Player::AtomToString(PYMAtom atom) const {
  std::string text = AtomToUTF8(atom);
  RethrowPlayerException();
  return text;
}

tovi::IVCString* Player::AtomToVCString(PYMAtom atom) const { return tovi::VCString::FromUTF8(AtomToString(atom)); }

bool Player::IsIndex(PYMAtom atom) const { return Ask<int32_t>(m_library->atomGetKind, atom) == kPYMKindIndex; }

PYMAtom Player::AtomFromBool(bool value) const { return Ask<PYMAtom>(m_library->atomFromBool, value); }

PYMAtom Player::AtomFromInt32(int value) const { return Ask<PYMAtom>(m_library->atomFromInt32, value); }

PYMAtom Player::AtomFromDouble(double value) const { return Ask<PYMAtom>(m_library->atomFromDouble, value); }

PYMAtom Player::AtomFromUTF8(std::string_view text) const {
  return Ask<PYMAtom>(m_library->atomFromUTF8, text.data(), text.size(), 0);
}

PYMAtom Player::AtomFromString(const tovi::IVCString* text) const { return AtomFromUTF8(text ? text->ToUTF8() : ""); }

PYMAtom Player::UndefinedAtom() const { return Ask<PYMAtom>(m_library->atomGetCanonical, kPYMAtomUndefined); }

PYMAtom Player::NullAtom() const { return Ask<PYMAtom>(m_library->atomGetCanonical, kPYMAtomNull); }

PYMAtom Player::CreateObject(const char* className, std::vector<PYMAtom> arguments) const {
  const int32_t count = arguments.size();
  arguments.insert(arguments.begin(), 0);
  return Ask<PYMAtom>(m_library->objectCreate, AtomFromUTF8(className), count, arguments.data());
}

void Player::PutProperty(PYMAtom object, std::string_view name, PYMAtom value) const {
  ThrowIfFailed(m_library->objectPutProperty(m_handle, object, AtomFromUTF8(name), value));
  RethrowPlayerException();
}

void Player::SetException(const char* errorClass, int number, std::string_view message) const {
  DiscardException();
  ThrowIfFailed(m_library->setStandardException(m_handle, AtomFromUTF8(message), number, errorClass));
}

void Player::DiscardException() const { m_library->retrieveException(m_handle, nullptr); }

std::string Player::AtomToUTF8(PYMAtom atom) const {
  uint32_t length = 0;
  ThrowIfFailed(m_library->atomToUTF8(m_handle, atom, nullptr, 0, &length));
  std::string text(length, '\0');
  ThrowIfFailed(m_library->atomToUTF8(m_handle, atom, text.data(), text.size(), &length));
  return text;
}

void Player::RethrowPlayerException() const {
  PYMAtom exception = 0;
  if (m_library->retrieveException(m_handle, &exception)) throw asexception(AtomToUTF8(exception));
}

}  // namespace MiniDOM
