// The library's printf. Beside the usual conversions, %@ writes an object's description (an exception's message) and
// %& its class name; %s takes UTF-8 and %S UTF-16; null prints "(null)". A line feed of the format becomes CR LF, and
// numbers never follow the locale.
//
// Arguments carry their types, so holders, standard strings, enums and exceptions are passed as they are. A directive
// that is malformed, has no argument or does not suit it throws VCIllegalArgument.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "foundation/base/ptr.h"

namespace dovirederuro {

namespace base {
class IVCException;
}

namespace util {

// One argument. It borrows what it is made from.
class FormatArgument {
 public:
  enum class Kind { kPointer, kInteger, kDouble, kText, kWideText, kObject };

  FormatArgument(std::nullptr_t) {}
  FormatArgument(const void* pointer) : m_pointer(pointer) {}
  FormatArgument(double value) : m_kind(Kind::kDouble), m_double(value) {}
  FormatArgument(const char* text) : m_kind(Kind::kText), m_pointer(text) {}
  FormatArgument(const wchar_t* text) : m_kind(Kind::kWideText), m_pointer(text) {}
  FormatArgument(std::string_view text)
      : m_kind(Kind::kText), m_pointer(text.empty() ? "" : text.data()), m_length(text.size()) {}
  FormatArgument(std::wstring_view text)
      : m_kind(Kind::kWideText), m_pointer(text.empty() ? L"" : text.data()), m_length(text.size()) {}
  FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
  FormatArgument(const std::wstring& text) : FormatArgument(std::wstring_view(text)) {}
  FormatArgument(const IVCType* object) : m_kind(Kind::kObject), m_pointer(object) {}
  FormatArgument(const base::IVCException& exception);
  FormatArgument(const std::exception& exception)
      : m_kind(Kind::kText), m_pointer(exception.what()), m_type(&typeid(exception)) {}
  template <class T>
  FormatArgument(const VCPtr<T>& holder) : FormatArgument(static_cast<const IVCType*>(holder.get())) {}
  template <class T, class = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
  FormatArgument(T value) : m_kind(Kind::kInteger), m_integer(static_cast<int64_t>(value)) {}

  Kind m_kind = Kind::kPointer;
  union {
    const void* m_pointer = nullptr;
    int64_t m_integer;
    double m_double;
  };
  std::size_t m_length = std::string_view::npos;  // Of a text; npos when a zero ends it.
  const std::type_info* m_type = nullptr;         // Of an exception.
};

using FormatArguments = std::initializer_list<FormatArgument>;

namespace VCFormat {

void FormatV(data::IVCStringAppender& out, const char* format, FormatArguments arguments);
void Format(data::IVCStringAppender& out, const char* format, const auto&... arguments) {
  FormatV(out, format, {arguments...});
}

// The qualified name of a class, such as dovirederuro::data::UTF16String.
void AppendClassName(const std::type_info& type, data::IVCStringAppender& out);
data::IVCString* ClassNameOf(const std::type_info& type);

}  // namespace VCFormat
}  // namespace util
}  // namespace dovirederuro
