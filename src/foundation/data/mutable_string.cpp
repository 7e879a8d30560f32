#include "foundation/data/mutable_string.h"

#include <cwchar>

#include "foundation/base/exception.h"

namespace dovirederuro::data {

using impl::Units;
namespace VCCheck = base::VCCheck;

IVCMutableString* IVCMutableString::InsertUTF16Z(int position, const wchar_t* text) {
  return InsertUTF16(position, text, std::wcslen(base::NotNull(text)));
}

IVCMutableString* IVCMutableString::InsertSubstring(int position, const IVCString* string, int start, int count) {
  const Units units(string);
  VCCheck::Range({start, count}, units->size());
  return InsertUTF16(position, units->data() + start, count);
}

IVCMutableString* IVCMutableString::Insert(int position, const IVCString* string) {
  return Replace(position, 0, string);
}

int IVCMutableString::ReplaceAll(const IVCString* target, const IVCString* replacement) {
  const Units text(this), old(target), fresh(replacement);
  impl::UTF16BuilderT<255> result;
  std::wstring_view rest = *text;
  int count = 0;
  for (std::size_t at; !old->empty() && (at = rest.find(*old)) != rest.npos; ++count) {
    result.AppendUTF16(rest.data(), at);
    result.AppendUTF16(fresh->data(), fresh->size());
    rest.remove_prefix(at + old->size());
  }
  if (count > 0) Replace(0, text->size() - rest.size(), result.TakeString().get());
  return count;
}

IVCMutableString* MutableString::New(int capacity) {
  VCCheck::Size(capacity);
  auto string = Make<MutableString>();
  string->m_builder.ReserveCapacity(capacity);
  return string.AutoRelease();
}

IVCString* MutableString::Clone() const { return UTF16String::CreateRef(UTF16Pointer(), Length()).Detach(); }

IVCMutableString* MutableString::AppendBytes(const char* bytes, int count, const util::IVCEncoding* encoding) {
  m_builder.AppendBytes(bytes, count, encoding);
  return this;
}

IVCMutableString* MutableString::AppendFormatV(const char* format, util::FormatArguments arguments) {
  util::VCFormat::FormatV(m_builder, format, arguments);
  return this;
}

IVCMutableString* MutableString::InsertUTF16(int position, const wchar_t* units, int count) {
  VCCheck::Length(units, count);
  m_builder.Replace(position, 0, {units, static_cast<std::size_t>(count)});
  return this;
}

IVCMutableString* MutableString::Delete(int start, int count) {
  m_builder.Delete(start, count);
  return this;
}

IVCMutableString* MutableString::TrimInPlace() {
  m_builder.Trim();
  return this;
}

IVCMutableString* MutableString::Replace(int start, int count, const IVCString* string) {
  m_builder.Replace(start, count, *Units(string));
  return this;
}

}  // namespace dovirederuro::data
