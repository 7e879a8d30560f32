#pragma once

#include "foundation/foundation.h"

namespace tovi {

// A new log, at ERROR, for ZAV6-<name>.log in the temporary folder. The file is replaced when the first line passes the
// level, and closed with the log's last release. [any thread]
VCPtr<IVCLog> GetDelayedFileLogger(const IVCString* name);

}  // namespace tovi
