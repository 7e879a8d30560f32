#pragma once

#include "vantrell/vantrell.h"

namespace tovi {

// A copy of the record in which every field that its version does not know is zero. The texts are still the host's.
VantrellHostData CopyKnownFields(const VantrellHostData& hostData);

}  // namespace tovi
