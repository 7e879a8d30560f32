#include "foundation/system/command_line.h"

#include <algorithm>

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

}  // namespace dovirederuro::system
