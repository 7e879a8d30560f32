#include "signing/unzip.h"

#include <zip.h>

#include <vector>

#include "core/host/conversions.h"
#include "foundation/system/win32_calls.h"

namespace tovi::signing {
namespace {

using Archive = Owned<zip_t, zip_discard>;

Archive OpenArchive(const fs::path& path) {
  Owned<zip_source_t, zip_source_free> source(zip_source_win32w_create(path.c_str(), 0, -1, nullptr));
  Archive archive(source ? zip_open_from_source(source.get(), ZIP_RDONLY, nullptr) : nullptr);
  if (archive) source.release();
  return archive;
}

bool ExtractFile(zip_t* archive, zip_int64_t index, const fs::path& path) {
  const Owned<zip_file_t, zip_fclose> entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  fs::create_directories(path.parent_path());
  const OwnedHandle file = VCWin32::CreateFile(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);

  std::vector<char> block(64 * 1024);
  for (;;) {
    const zip_int64_t size = zip_fread(entry.get(), block.data(), block.size());
    if (size <= 0) return size == 0;
    if (VCWin32::WriteFile(file.get(), block.data(), size) != size) return false;
  }
}

bool ExtractEntry(zip_t* archive, zip_int64_t index, const fs::path& folder) {
  const char* utf8Name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
  if (!utf8Name) return false;
  const std::wstring name = Utf8ToWide(utf8Name);
  if (name == L"./") return true;

  // The limit also keeps the tree shallow enough to be removed by recursion.
  const std::optional<fs::path> relative = name.size() < MAX_PATH ? PlainRelativePath(name) : std::nullopt;
  if (!relative) return false;
  if (!name.ends_with(L'/') && !name.ends_with(L'\\')) return ExtractFile(archive, index, folder / *relative);
  fs::create_directories(folder / *relative);
  return true;
}

}  // namespace

bool UnzipPackage(const fs::path& package, const fs::path& folder) noexcept {
  try {
    const Archive archive = OpenArchive(package);
    const zip_int64_t count = archive ? zip_get_num_entries(archive.get(), 0) : 0;
    for (zip_int64_t index = 0; index < count; ++index)
      if (!ExtractEntry(archive.get(), index, folder)) return false;
    return count > 0;
  } catch (...) {
    return false;
  }
}

}  // namespace tovi::signing
