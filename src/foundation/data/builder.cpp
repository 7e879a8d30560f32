#include "foundation/data/builder.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <functional>

#include "foundation/base/allocator.h"
#include "foundation/base/exception.h"

namespace dovirederuro::impl {
namespace {

using base::Malloc;
using base::NotNull;
using data::IVCString;
using util::IVCEncoding;
namespace VCCheck = base::VCCheck;

// A heap buffer of the UTF-16 builder has room in front for the string object that it may become.
constexpr int kHeaderUnits = sizeof(data::UTF16String) / sizeof(wchar_t);

// The next multiple of `step` above `needed`. Long texts grow by half instead, so that appending stays linear.
int BlockSize(int64_t needed, int capacity, int step) {
  constexpr int kLongText = 4096;
  if (needed > INT_MAX / 4) base::VCOutOfMemory::Throw();
  if (capacity > kLongText) needed = std::max<int64_t>(needed, capacity + capacity / 2);
  return (needed / step + 1) * step;
}

}  // namespace

UTF16Builder::~UTF16Builder() { Malloc::Instance()->Free(HeapBlock()); }

void* UTF16Builder::HeapBlock() const { return m_buffer == m_inline ? nullptr : m_buffer - kHeaderUnits; }

std::wstring_view UTF16Builder::View() const {
  if (!m_buffer) return L"";
  m_buffer[m_length] = L'\0';
  return {m_buffer, static_cast<std::size_t>(m_length)};
}

void UTF16Builder::ReserveCapacity(int capacity) {
  if (capacity <= m_capacity) return;
  const int size = BlockSize(int64_t{capacity} + kHeaderUnits, m_capacity, 256);
  void* const block = HeapBlock();
  wchar_t* buffer = static_cast<wchar_t*>(Malloc::Instance()->Reallocate(block, size * sizeof(wchar_t))) + kHeaderUnits;
  if (!block) std::copy_n(m_inline, m_length, buffer);
  m_buffer = buffer;
  m_capacity = size - kHeaderUnits - 1;
}

wchar_t* UTF16Builder::OpenGap(int count, int position) {
  VCCheck::Range({position, 0}, m_length);
  ReserveCapacity(std::min<int64_t>(int64_t{m_length} + count, INT_MAX));
  std::copy_backward(m_buffer + position, m_buffer + m_length, m_buffer + m_length + count);
  m_length += count;
  return m_buffer + position;
}

void UTF16Builder::Delete(int start, int count) {
  VCCheck::Range({start, count}, m_length);
  if (count > 0) std::copy(m_buffer + start + count, m_buffer + m_length, m_buffer + start);
  m_length -= count;
}

void UTF16Builder::Replace(int start, int count, std::wstring_view units) {
  VCCheck::Range({start, count}, m_length);
  // The builder's own units would move while they are being copied.
  std::wstring copy;
  if (std::less_equal()(m_buffer, units.data()) && std::less()(units.data(), m_buffer + m_length)) units = copy = units;

  const int growth = static_cast<int>(units.size()) - count;
  if (growth > 0) {
    OpenGap(growth, start);
  } else {
    Delete(start, -growth);
  }
  std::ranges::copy(units, m_buffer + start);
}

void UTF16Builder::Trim() {
  while (m_length > 0 && std::iswspace(m_buffer[m_length - 1])) --m_length;
  Delete(0, std::find_if_not(m_buffer, m_buffer + m_length, std::iswspace) - m_buffer);
}

void UTF16Builder::AppendUTF16(const wchar_t* units, int count) {
  VCCheck::Length(units, count);
  Replace(m_length, 0, {units, static_cast<std::size_t>(count)});
}

void UTF16Builder::AppendString(const IVCString* string, int start, int count) {
  VCCheck::Length(NotNull(string), count);
  VCCheck::Range({start, count}, string->Length());
  string->GetChars(OpenGap(count, m_length), start, count);
}

void UTF16Builder::AppendBytes(const char* bytes, int count, const IVCEncoding* encoding) {
  VCCheck::Length(bytes, count);
  int length = 0;
  const bool isCutShort = NotNull(encoding)->Decode(bytes, count, nullptr, INT_MAX, &length) < count;
  wchar_t* gap = OpenGap(length + isCutShort, m_length);
  encoding->Decode(bytes, count, gap, length, &length);
  if (isCutShort) gap[length] = 0xFFFD;
}

void UTF16Builder::AppendASCII(const char* bytes, int count) {
  VCCheck::Length(bytes, count);
  std::copy_n(reinterpret_cast<const signed char*>(bytes), count, OpenGap(count, m_length));
}

VCPtr<IVCString> UTF16Builder::TakeString() {
  VCPtr<IVCString> string;
  if (void* block = HeapBlock()) {
    block = Malloc::Instance()->Reallocate(block, (kHeaderUnits + m_length + 1) * sizeof(wchar_t));
    string = data::UTF16String::AdoptBlock(block, m_length);
  } else {
    string = data::UTF16String::CreateRef(m_buffer, m_length);
  }
  m_buffer = m_inline;
  m_capacity = m_inlineCapacity;
  m_length = 0;
  return string;
}

UTF8Builder::~UTF8Builder() {
  if (m_buffer != m_inline) Malloc::Instance()->Free(m_buffer);
}

std::string_view UTF8Builder::View() const {
  m_buffer[m_length] = '\0';
  return {m_buffer, static_cast<std::size_t>(m_length)};
}

char* UTF8Builder::Grow(int count) {
  if (count > m_capacity - m_length) {
    const int size = BlockSize(int64_t{m_length} + count, m_capacity, 512);
    const bool wasInline = m_buffer == m_inline;
    m_buffer = static_cast<char*>(Malloc::Instance()->Reallocate(wasInline ? nullptr : m_buffer, size));
    if (wasInline) std::copy_n(m_inline, m_length, m_buffer);
    m_capacity = size - 1;
  }
  return m_buffer + std::exchange(m_length, m_length + count);
}

void UTF8Builder::AppendUTF16(const wchar_t* units, int count) {
  VCCheck::Length(units, count);
  const IVCEncoding* utf8 = util::UTF8::Instance();
  int size = utf8->EncodedSize(units, count, 0);
  utf8->Encode(units, count, 0, Grow(size), size, &size);
}

void UTF8Builder::AppendString(const IVCString* string, int start, int count) {
  VCCheck::Length(NotNull(string), count);
  int size = 0;
  string->GetBytes(start, count, util::UTF8::Instance(), 0, nullptr, 0, &size);
  string->GetBytes(start, count, util::UTF8::Instance(), 0, Grow(size), size, &size);
}

void UTF8Builder::AppendBytes(const char* bytes, int count, const IVCEncoding* encoding) {
  VCCheck::Length(bytes, count);
  if (NotNull(encoding)->ReadsAsASCII({bytes, static_cast<size_t>(count)})) return AppendASCII(bytes, count);
  UTF16BuilderT<255> decoded;
  decoded.AppendBytes(bytes, count, encoding);
  AppendUTF16(decoded.View().data(), decoded.Length());
}

void UTF8Builder::AppendASCII(const char* bytes, int count) {
  VCCheck::Length(bytes, count);
  std::copy_n(bytes, count, Grow(count));
}

Units::Units(const IVCString* string) {
  if (const wchar_t* units = NotNull(string)->UTF16Pointer()) {
    m_view = {units, static_cast<std::size_t>(string->Length())};
  } else {
    m_copy.Append(string);
    m_view = m_copy.View();
  }
}

}  // namespace dovirederuro::impl
