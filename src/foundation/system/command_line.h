#pragma once

#include <string>
#include <string_view>

namespace dovirederuro::system {

enum class Quoting {
  kAlways,
  kWhereNeeded,  // A text that is not empty and has no white space and no quotation mark stays as it is.
};

// `text` as one word of a Windows command line: the child reads exactly this text, whatever it holds.
std::wstring QuoteArgument(std::wstring_view text, Quoting quoting = Quoting::kAlways);
std::string QuoteArgument(std::string_view text, Quoting quoting = Quoting::kAlways);

}  // namespace dovirederuro::system
