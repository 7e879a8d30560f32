#pragma once

#include <optional>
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

// A batch file, .bat or .cmd in any case, which only cmd.exe runs.
bool IsBatchFile(std::wstring_view path);
// `text` as one word of a command line that cmd.exe reads with delayed expansion off, quoted where cmd.exe would
// otherwise split it or act on it; none when cmd.exe cannot be made to read it literally: it holds a quotation mark,
// a percent sign, a line break or a zero.
std::optional<std::wstring> QuoteForCmd(std::wstring_view text);

}  // namespace dovirederuro::system
