// Paths and whole files, for any thread. Results are auto-released. A null path throws VCNullPtr; a failing call, a
// VCSysError such as VCFileNotFound.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/win32.h"
#include "foundation/data/bytes.h"
#include "foundation/data/list.h"
#include "foundation/data/string.h"
#include "foundation/system/sys_error.h"
#include "foundation/util/date.h"

namespace dovirederuro::io::VCPath {

data::IVCString* GetFullPath(const data::IVCString* path);
// A name that Windows takes for a file or folder of that very name. Not one: a device (CON, NUL, COM1 and the like,
// in any case and with any extension), a name with a slash, a drive or stream colon, a wildcard, a quote, a bar or a
// control character, one that ends in a dot or a blank (which Windows drops), and the empty name.
bool IsPlainName(std::wstring_view name);

// These two answer backslashes only, and throw VCException for a path that does not fit MAX_PATH.
data::IVCString* Combine(const data::IVCString* base, const data::IVCString* relative);
data::IVCString* Combine(const data::IVCString* base, std::wstring_view relative);
data::IVCString* GetDirectory(const data::IVCString* path);
// The last component, without a trailing separator.
data::IVCString* GetFileName(const data::IVCString* path);

bool Exists(const data::IVCString* path);
bool IsDirectory(const data::IVCString* path);
inline bool IsFile(const data::IVCString* path) { return Exists(path) && !IsDirectory(path); }
util::IVCDate* GetLastWriteTime(const data::IVCString* path);

// The names of the files and directories in it, in the file system's order.
data::IVCMutableList* ListDirectory(const data::IVCString* directory);
// With its missing parents. A directory that is there already is no failure.
void CreateDirectory(const data::IVCString* path);

// With `lock`, waits for a shared lock on the file and holds it while reading. A file larger than `maxBytes`, and one
// of 2 GB or more, throws VCException before anything is read. `lastWriteTime`, unless null, receives what
// GetLastWriteTime would answer, asked of the open file, which spares a second look-up of the path.
data::IVCMutableData* ReadFile(const data::IVCString* path, bool lock = false, int64_t maxBytes = INT32_MAX,
                               util::IVCDate** lastWriteTime = nullptr);

}  // namespace dovirederuro::io::VCPath
