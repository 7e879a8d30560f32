#pragma once

#include "foundation/data/builder.h"
#include "foundation/data/string.h"

namespace dovirederuro::data {

// A string for one thread at a time. Clone gives an immutable copy. The operations answer the string itself.
class IVCMutableString : public IVCString {
 public:
  virtual IVCMutableString* AppendBytes(const char* bytes, int count, const util::IVCEncoding* encoding) = 0;
  virtual IVCMutableString* AppendFormatV(const char* format, util::FormatArguments arguments) = 0;
  virtual IVCMutableString* InsertUTF16(int position, const wchar_t* units, int count) = 0;
  virtual IVCMutableString* Delete(int start, int count) = 0;
  virtual IVCMutableString* TrimInPlace() = 0;
  virtual IVCMutableString* Replace(int start, int count, const IVCString* string) = 0;
  // The text as an immutable string. This one is empty afterwards.
  virtual VCPtr<IVCString> DetachString() = 0;

  IVCMutableString* InsertUTF16Z(int position, const wchar_t* text);
  IVCMutableString* InsertSubstring(int position, const IVCString* string, int start, int count);
  IVCMutableString* Insert(int position, const IVCString* string);
  IVCMutableString* Append(const IVCString* string) { return Insert(Length(), string); }
  IVCMutableString* AppendChar(wchar_t unit) { return InsertUTF16(Length(), &unit, 1); }
  IVCMutableString* AppendFormat(const char* format, const auto&... arguments) {
    return AppendFormatV(format, {arguments...});
  }
  IVCMutableString* Clear() { return Delete(0, Length()); }
  IVCMutableString* SetString(const IVCString* string) { return Replace(0, Length(), string); }

  // Answers the number of replacements. What was put in is not searched again.
  int ReplaceAll(const IVCString* target, const IVCString* replacement);
  // DetachString, auto-released.
  IVCString* ToString() { return DetachString().AutoRelease(); }
};

class MutableString final : public IVCMutableString {
 public:
  static IVCMutableString* New(int capacity = 0);

  [[nodiscard]] IVCString* Clone() const override;
  int Length() const override { return m_builder.Length(); }
  const wchar_t* UTF16Pointer() const override { return m_builder.View().data(); }

  IVCMutableString* AppendBytes(const char* bytes, int count, const util::IVCEncoding* encoding) override;
  IVCMutableString* AppendFormatV(const char* format, util::FormatArguments arguments) override;
  IVCMutableString* InsertUTF16(int position, const wchar_t* units, int count) override;
  IVCMutableString* Delete(int start, int count) override;
  IVCMutableString* TrimInPlace() override;
  IVCMutableString* Replace(int start, int count, const IVCString* string) override;
  VCPtr<IVCString> DetachString() override { return m_builder.TakeString(); }

 private:
  impl::UTF16BuilderT<255> m_builder;
};

}  // namespace dovirederuro::data
