#include "support/temp_folder.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test {
namespace {

namespace fs = std::filesystem;

fs::path FromUtf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())).make_preferred(); }

fs::path WithParents(const fs::path& path) {
  fs::create_directories(path.parent_path());
  return path;
}

}  // namespace

TempFolder::TempFolder() {
  static std::atomic<int> count;
  const std::string prefix = "vantrell-test-" + std::to_string(GetCurrentProcessId()) + "-";
  do {
    m_root = fs::temp_directory_path() / (prefix + std::to_string(++count));
  } while (!fs::create_directory(m_root));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(m_root, ignored);
}

std::string TempFolder::Path(std::string_view relative) const {
  const std::u8string path = fs::path(WidePath(relative)).u8string();
  return {path.begin(), path.end()};
}

std::wstring TempFolder::WidePath(std::string_view relative) const {
  return relative.empty() ? m_root : m_root + L'\\' + FromUtf8(relative).native();
}

std::string TempFolder::MakeFolder(std::string_view relative) const {
  fs::create_directories(WidePath(relative));
  return Path(relative);
}

std::string TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  std::ofstream file(WithParents(WidePath(relative)), std::ios::binary);
  if (!file.write(bytes.data(), bytes.size()).flush()) throw std::runtime_error("Cannot write " + Path(relative));
  return Path(relative);
}

std::string TempFolder::Copy(std::string_view source, std::string_view relative) const {
  fs::copy(FromUtf8(source), WithParents(WidePath(relative)), fs::copy_options::recursive);
  return Path(relative);
}

std::string TempFolder::Read(std::string_view relative) const {
  std::ifstream file(fs::path(WidePath(relative)), std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + Path(relative));
  return {std::istreambuf_iterator<char>(file), {}};
}

bool TempFolder::Exists(std::string_view relative) const { return fs::exists(WidePath(relative)); }

}  // namespace test
