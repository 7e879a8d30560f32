#include "signing/unzip.h"

#include <zip.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/host/conversions.h"
#include "foundation/system/win32_calls.h"

// libzip's own, which zip.h does not declare: where an entry's data begins, and where it ends with its descriptor.
// Zero for an error.
extern "C" zip_uint64_t _zip_file_get_offset(const zip_t* archive, zip_uint64_t index, zip_error_t* error);
extern "C" zip_uint64_t _zip_file_get_end(const zip_t* archive, zip_uint64_t index, zip_error_t* error);

namespace tovi::signing {
namespace {

using Archive = Owned<zip_t, zip_discard>;

// Every local header must agree with the central directory.
Archive OpenArchive(const fs::path& path) {
  Owned<zip_source_t, zip_source_free> source(zip_source_win32w_create(path.c_str(), 0, -1, nullptr));
  Archive archive(source ? zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr) : nullptr);
  if (archive) source.release();
  return archive;
}

// The entries' sizes by index, when they are few and small enough and no two share a byte of the archive.
std::optional<std::vector<uint64_t>> SizesWithin(zip_t* archive, const UnpackLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count <= 0 || static_cast<uint64_t>(count) > limits.entries) return std::nullopt;

  std::vector<uint64_t> sizes;
  std::vector<std::pair<zip_uint64_t, zip_uint64_t>> spans;
  uint64_t total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_error_t error;
    zip_error_init(&error);
    const Finally clear([&] { zip_error_fini(&error); });
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return std::nullopt;
    total += std::min(stat.size, limits.bytes + 1);
    if (total > limits.bytes) return std::nullopt;
    const zip_uint64_t begin = _zip_file_get_offset(archive, index, &error);
    const zip_uint64_t end = begin ? _zip_file_get_end(archive, index, &error) : 0;
    if (!end) return std::nullopt;
    sizes.push_back(stat.size);
    spans.emplace_back(begin, end);
  }
  std::ranges::sort(spans);
  for (size_t index = 1; index < spans.size(); ++index)
    if (spans[index].first < spans[index - 1].second) return std::nullopt;
  return sizes;
}

// No more than the entry says it holds.
bool ExtractFile(zip_t* archive, zip_int64_t index, uint64_t size, const fs::path& path) {
  const Owned<zip_file_t, zip_fclose> entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  fs::create_directories(path.parent_path());
  const OwnedHandle file = VCWin32::CreateFile(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);

  std::vector<char> block(64 * 1024);
  for (uint64_t written = 0;;) {
    const zip_int64_t read = zip_fread(entry.get(), block.data(), block.size());
    if (read <= 0) return read == 0 && written == size;
    written += read;
    if (written > size || VCWin32::WriteFile(file.get(), block.data(), read) != read) return false;
  }
}

bool ExtractEntry(zip_t* archive, zip_int64_t index, uint64_t size, const fs::path& folder) {
  const char* utf8Name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
  if (!utf8Name) return false;
  const std::wstring name = Utf8ToWide(utf8Name);
  if (name == L"./") return true;

  // The limit also keeps the tree shallow enough to be removed by recursion.
  const std::optional<fs::path> relative = name.size() < MAX_PATH ? PlainRelativePath(name) : std::nullopt;
  if (!relative) return false;
  if (!name.ends_with(L'/') && !name.ends_with(L'\\')) return ExtractFile(archive, index, size, folder / *relative);
  fs::create_directories(folder / *relative);
  return true;
}

}  // namespace

bool UnzipPackage(const fs::path& package, const fs::path& folder, const UnpackLimits& limits) noexcept {
  try {
    const Archive archive = OpenArchive(package);
    const std::optional<std::vector<uint64_t>> sizes = archive ? SizesWithin(archive.get(), limits) : std::nullopt;
    if (!sizes) return false;
    for (size_t index = 0; index < sizes->size(); ++index)
      if (!ExtractEntry(archive.get(), index, (*sizes)[index], folder)) return false;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tovi::signing
