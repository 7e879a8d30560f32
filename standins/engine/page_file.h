#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// All that this engine takes from an HTML file.
struct PageFile {
  std::string title;
  std::vector<std::string> scripts;  // In document order, inline or from the file that "src" names.
};

// Throws std::runtime_error when the page or one of its script files cannot be read.
PageFile ReadPageFile(const std::filesystem::path& path);

}  // namespace engine
