#pragma once

#include "vantrell/vantrell.h"

namespace tovi::internal {

// Serves a local file to the host's player through the host's stream callbacks. The stream is closed unless the URL is
// left to the host. Throws, with the stream untouched, for a URL that is not UTF-8. [UI thread, inside a pool]
VantrellUrlResult RequestUrl(const char* url, VantrellStreamRef stream);

}  // namespace tovi::internal
