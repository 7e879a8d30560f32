#pragma once

#include "foundation/foundation.h"

namespace tovi {

// A new log, at ERROR, for ZAV6-<name>.log in the temporary folder. The file is replaced when the first line passes the
// level, and closed with the log's last release. While another log writes that file, in this process or another, this
// one writes ZAV6-<name>-<process id>.log instead. A full file (limits::kLogFileBytes) starts over, and the full one is
// kept beside it with ".old" before ".log". [any thread]
VCPtr<IVCLog> GetDelayedFileLogger(const IVCString* name);

}  // namespace tovi
