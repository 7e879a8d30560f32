#include "foundation/util/format.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/base/exception.h"
#include "foundation/base/owned.h"
#include "foundation/data/builder.h"

namespace dovirederuro::util {

FormatArgument::FormatArgument(const base::IVCException& exception)
    : m_kind(Kind::kObject), m_pointer(static_cast<IVCType*>(exception.GetMessage())), m_type(&typeid(exception)) {}

namespace VCFormat {
namespace {

using base::VCIllegalArgument;
using data::IVCStringAppender;
using Kind = FormatArgument::Kind;

struct Directive {
  std::string_view text;  // From the % to the conversion.
  bool leftJustify = false;
  bool is64Bit = false;
  std::size_t width = 0;
  std::size_t precision = std::string_view::npos;
  char conversion = 0;
};

void Require(bool valid) {
  if (!valid) VCIllegalArgument::Throw("Invalid format spec");
}

// Takes from `cursor` the run of characters that are in `set`.
std::string_view TakeRun(const char*& cursor, const char* set) {
  const std::string_view run(cursor, std::strspn(cursor, set));
  cursor += run.size();
  return run;
}

std::size_t TakeNumber(const char*& cursor) {
  std::size_t number = 0;
  for (char digit : TakeRun(cursor, "0123456789")) number = number * 10 + (digit - '0');
  return number;
}

Directive TakeDirective(const char*& cursor) {
  constexpr std::size_t kMaxLength = 14;
  const char* const start = cursor++;
  Directive directive;
  directive.leftJustify = TakeRun(cursor, " #+-").find('-') != std::string_view::npos;
  if (*cursor == '*') VCIllegalArgument::Throw("'*' not supported as field width");
  directive.width = TakeNumber(cursor);
  if (*cursor == '.') {
    if (*++cursor == '*') VCIllegalArgument::Throw("'*' not supported as field precision");
    directive.precision = TakeNumber(cursor);
  }
  directive.is64Bit = TakeRun(cursor, "hl") == "ll";
  Require(*cursor != '\0');
  directive.conversion = *cursor++;
  directive.text = {start, cursor};
  Require(directive.text.size() <= kMaxLength);
  return directive;
}

void AppendText(IVCStringAppender& out, std::string_view text) {
  out.AppendBytes(text.data(), text.size(), UTF8::Instance());
}

void AppendText(IVCStringAppender& out, std::wstring_view text) { out.AppendUTF16(text.data(), text.size()); }

template <class Char>
void AppendPadded(IVCStringAppender& out, const Directive& directive, const FormatArgument& argument) {
  const auto* start = static_cast<const Char*>(argument.m_pointer);
  const std::size_t limit = std::min(argument.m_length, directive.precision);
  std::size_t length = 0;
  while (length < limit && start[length]) ++length;

  const std::string padding(std::max(directive.width, length) - length, ' ');
  if (!directive.leftJustify) out.AppendCString(padding.c_str());
  AppendText(out, {start, length});
  if (directive.leftJustify) out.AppendCString(padding.c_str());
}

// %@, %s and %S: the argument knows which of the three it is.
void AppendString(IVCStringAppender& out, const Directive& directive, const FormatArgument& argument) {
  if (argument.m_kind == Kind::kText) return AppendPadded<char>(out, directive, argument);
  if (argument.m_kind == Kind::kWideText) return AppendPadded<wchar_t>(out, directive, argument);
  Require(argument.m_kind == Kind::kObject);
  static_cast<const IVCType*>(argument.m_pointer)->Describe(out);
}

template <class Value>
void AppendPrinted(IVCStringAppender& out, const Directive& directive, Value value) {
  char buffer[256] = {};
  std::snprintf(buffer, sizeof buffer, std::string(directive.text).c_str(), value);
  std::string_view text = buffer;
  if constexpr (std::is_floating_point_v<Value>) {
    // The C runtime's locale belongs to the host.
    const std::string_view point = std::localeconv()->decimal_point;
    if (const std::size_t at = text.find(point); !point.empty() && at != text.npos) {
      out.AppendASCII(text.data(), at);
      out.AppendCString(".");
      text.remove_prefix(at + point.size());
    }
  }
  out.AppendASCII(text.data(), text.size());
}

void AppendNumber(IVCStringAppender& out, const Directive& directive, const FormatArgument& argument) {
  const bool isInteger = argument.m_kind == Kind::kInteger;
  if (std::strchr("eEfgG", directive.conversion)) {
    return AppendPrinted(out, directive, isInteger ? static_cast<double>(argument.m_integer) : argument.m_double);
  }
  Require(isInteger && std::strchr("cCdiouxX", directive.conversion));
  if (directive.conversion == 'c' || directive.conversion == 'C') {
    const wchar_t unit = argument.m_integer & (directive.conversion == 'c' ? 0xFF : 0xFFFF);
    return out.AppendUTF16(&unit, 1);
  }
  if (directive.is64Bit) return AppendPrinted(out, directive, argument.m_integer);
  AppendPrinted(out, directive, static_cast<int32_t>(argument.m_integer));
}

void Convert(IVCStringAppender& out, const Directive& directive, const FormatArgument& argument) {
  if (argument.m_kind == Kind::kInteger || argument.m_kind == Kind::kDouble)
    return AppendNumber(out, directive, argument);

  Require(std::strchr("@&sSp", directive.conversion));
  if (directive.conversion == '&' && argument.m_type) return AppendClassName(*argument.m_type, out);
  if (!argument.m_pointer) return out.AppendCString("(null)");
  if (directive.conversion == 'p') return AppendPrinted(out, directive, argument.m_pointer);
  if (directive.conversion != '&') return AppendString(out, directive, argument);
  Require(argument.m_kind == Kind::kObject);
  AppendClassName(typeid(*static_cast<const IVCType*>(argument.m_pointer)), out);
}

}  // namespace

void FormatV(IVCStringAppender& out, const char* format, FormatArguments arguments) {
  const FormatArgument* next = arguments.begin();
  for (const char* cursor = base::NotNull(format); *cursor;) {
    if (const std::size_t run = std::strcspn(cursor, "%\n")) {
      out.AppendASCII(std::exchange(cursor, cursor + run), run);
    } else if (*cursor == '\n') {
      out.AppendCString("\r\n");
      ++cursor;
    } else if (cursor[1] == '%') {
      out.AppendCString("%");
      cursor += 2;
    } else {
      const Directive directive = TakeDirective(cursor);
      Require(next != arguments.end());
      Convert(out, directive, *next++);
    }
  }
}

void AppendClassName(const std::type_info& type, IVCStringAppender& out) {
  const Owned<char, std::free> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr));
  out.AppendCString(name ? name.get() : type.name());
}

data::IVCString* ClassNameOf(const std::type_info& type) {
  impl::UTF16BuilderT<255> name;
  AppendClassName(type, name);
  return name.TakeString().AutoRelease();
}

}  // namespace VCFormat
}  // namespace dovirederuro::util
