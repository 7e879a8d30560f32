#pragma once

#include <algorithm>
#include <cstddef>

#include "foundation/data/string.h"

namespace dovirederuro {
namespace impl {

// A static string over ASCII bytes that live as long as the library.
class VCLiteral final : public data::IVCString {
 public:
  // The one literal for a zero-terminated constant text. The cache holds 768 of them and one more ends the process, so
  // this is never called with a text made at run time: write "text"_s.
  static data::IVCString* Get(const char* text, int length);

  VCLiteral(const char* text, int length) : m_text(text), m_length(length) {}

  std::string_view Text() const { return {m_text, static_cast<std::size_t>(m_length)}; }

  int Length() const override { return m_length; }
  void GetChars(wchar_t* units, int start, int count) const override;
  const char* CString(const util::IVCEncoding* encoding) const override;
  const wchar_t* UTF16Pointer() const override { return nullptr; }
  int GetBytes(int start, int count, const util::IVCEncoding* encoding, char replacement, char* buffer, int size,
               int* written) const override;

 private:
  const char* const m_text;
  const int m_length;
};

template <std::size_t N>
struct ConstantText {
  constexpr ConstantText(const char (&text)[N]) { std::copy_n(text, N, m_text); }
  char m_text[N];
};

}  // namespace impl

// "text"_s is the static string for an ASCII constant. It needs no pool and no holder.
template <impl::ConstantText Constant>
data::IVCString* operator""_s() {
  static data::IVCString* const literal = impl::VCLiteral::Get(Constant.m_text, sizeof(Constant.m_text) - 1);
  return literal;
}

}  // namespace dovirederuro
