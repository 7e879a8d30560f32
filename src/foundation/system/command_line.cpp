#include "foundation/system/command_line.h"

#include <algorithm>
#include <cwctype>

namespace dovirederuro::system {
namespace {

template <class Char>
std::basic_string<Char> Quote(std::basic_string_view<Char> text, Quoting quoting) {
  const auto needsQuotes = [](Char c) { return c == '"' || c == ' ' || (c >= '\t' && c <= '\r'); };
  if (quoting == Quoting::kWhereNeeded && !text.empty() && std::ranges::none_of(text, needsQuotes)) {
    return std::basic_string<Char>(text);
  }

  // Backslashes stand for themselves, except in a run before a quotation mark, where two stand for one.
  std::basic_string<Char> word(1, '"');
  std::size_t backslashes = 0;
  for (const Char c : text) {
    if (c == '"') word.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    word += c;
  }
  word.append(backslashes, '\\');
  word += '"';
  return word;
}

}  // namespace

std::wstring QuoteArgument(std::wstring_view text, Quoting quoting) { return Quote(text, quoting); }
std::string QuoteArgument(std::string_view text, Quoting quoting) { return Quote(text, quoting); }

bool IsBatchFile(std::wstring_view path) {
  const std::wstring_view extension = path.substr(path.size() - std::min<std::size_t>(path.size(), 4));
  const auto is = [&](std::wstring_view name) {
    return std::ranges::equal(extension, name, [](wchar_t a, wchar_t b) { return std::towlower(a) == b; });
  };
  return is(L".bat") || is(L".cmd");
}

std::optional<std::wstring> QuoteForCmd(std::wstring_view text) {
  // Quotation marks cannot be escaped inside quotes, and percent signs are expanded even there.
  if (text.find_first_of(std::wstring_view(L"\"%\r\n\0", 5)) != text.npos) return std::nullopt;
  if (!text.empty() && text.find_first_of(L" \t\v\f&|<>()[]{}^=;!'+,`~") == text.npos) return std::wstring(text);
  return L'"' + std::wstring(text) + L'"';
}

}  // namespace dovirederuro::system
