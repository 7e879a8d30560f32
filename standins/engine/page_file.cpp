#include "page_file.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "utf.h"

namespace engine {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + script::Narrow(path.native()));
  std::ostringstream content;
  content << file.rdbuf();
  const std::string text = std::move(content).str();
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// Takes everything up to the end of `mark`, in either case, off `text` and returns what stood before the mark.
std::optional<std::string_view> TakeUntil(std::string_view& text, std::string_view mark) {
  const auto found = std::ranges::search(text, mark, {}, [](unsigned char c) { return std::tolower(c); });
  if (found.empty()) return std::nullopt;
  const std::string_view before(text.begin(), found.begin());
  text = {found.end(), text.end()};
  return before;
}

}  // namespace

PageFile ReadPageFile(const std::filesystem::path& path) {
  const std::string html = ReadText(path);
  PageFile page;
  if (std::string_view rest = html; TakeUntil(rest, "<title>")) page.title = TakeUntil(rest, "</title>").value_or("");
  for (std::string_view rest = html; TakeUntil(rest, "<script");) {
    std::string_view attributes = TakeUntil(rest, ">").value_or("");
    const std::string_view body = TakeUntil(rest, "</script>").value_or("");
    if (TakeUntil(attributes, "src=") && !attributes.empty()) {
      const std::string_view source = attributes.substr(1, attributes.find(attributes.front(), 1) - 1);
      page.scripts.push_back(ReadText(path.parent_path() / script::Widen(source)));
    } else {
      page.scripts.emplace_back(body);
    }
  }
  return page;
}

}  // namespace engine
