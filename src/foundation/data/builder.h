// Growable text buffers. The ...T forms keep short texts inside the object, off the heap. Not synchronised.
#pragma once

#include <string_view>

#include "foundation/data/string.h"

namespace dovirederuro::impl {

class UTF16Builder : public data::IVCStringAppender {
 public:
  UTF16Builder() : UTF16Builder(nullptr, 0) {}
  UTF16Builder(const UTF16Builder&) = delete;
  ~UTF16Builder() override;

  void AppendUTF16(const wchar_t* units, int count) override;
  void AppendString(const data::IVCString* string, int start, int count) override;
  void AppendBytes(const char* bytes, int count, const util::IVCEncoding* encoding) override;
  // Each byte becomes one unit by sign extension.
  void AppendASCII(const char* bytes, int count) override;

  int Length() const { return m_length; }
  int Capacity() const { return m_capacity; }
  // The units, followed by a zero; valid until the next change.
  std::wstring_view View() const;

  // Makes room for `count` units at `position` and answers where to write them.
  wchar_t* OpenGap(int count, int position);
  void Delete(int start, int count);
  void Replace(int start, int count, std::wstring_view units);
  void ReserveCapacity(int capacity);
  void Trim();

  // The text as an immutable string, without a copy when it is on the heap. The builder is empty afterwards.
  VCPtr<data::IVCString> TakeString();

 protected:
  // `storage` has room for `capacity` units and a zero.
  UTF16Builder(wchar_t* storage, int capacity)
      : m_buffer(storage), m_capacity(capacity), m_inline(storage), m_inlineCapacity(capacity) {}

 private:
  void* HeapBlock() const;

  wchar_t* m_buffer;
  int m_length = 0;
  int m_capacity;
  wchar_t* const m_inline;
  const int m_inlineCapacity;
};

template <int N>
class UTF16BuilderT final : public UTF16Builder {
 public:
  UTF16BuilderT() : UTF16Builder(m_storage, N) {}

 private:
  wchar_t m_storage[N + 1];
};

class UTF8Builder : public data::IVCStringAppender {
 public:
  UTF8Builder(const UTF8Builder&) = delete;
  ~UTF8Builder() override;

  void AppendUTF16(const wchar_t* units, int count) override;
  void AppendString(const data::IVCString* string, int start, int count) override;
  // ASCII characters are copied; any other bytes are decoded, so that what is ill-formed arrives as U+FFFD.
  void AppendBytes(const char* bytes, int count, const util::IVCEncoding* encoding) override;
  void AppendASCII(const char* bytes, int count) override;

  // The bytes, followed by a zero; valid until the next change.
  std::string_view View() const;

 protected:
  // `storage` has room for `capacity` bytes and a zero.
  UTF8Builder(char* storage, int capacity) : m_buffer(storage), m_capacity(capacity), m_inline(storage) {}

 private:
  char* Grow(int count);

  char* m_buffer;
  int m_length = 0;
  int m_capacity;
  char* const m_inline;
};

template <int N>
class UTF8BuilderT final : public UTF8Builder {
 public:
  UTF8BuilderT() : UTF8Builder(m_storage, N) {}

 private:
  char m_storage[N + 1];
};

// The units of any string, for as long as the string stays as it is: its own, or a copy of a literal's.
class Units {
 public:
  explicit Units(const data::IVCString* string);

  const std::wstring_view& operator*() const { return m_view; }
  const std::wstring_view* operator->() const { return &m_view; }

 private:
  UTF16BuilderT<63> m_copy;
  std::wstring_view m_view;
};

}  // namespace dovirederuro::impl
