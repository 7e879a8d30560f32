#pragma once

#include "vantrell/vantrell.h"

namespace tovi {

// A copy of the record in which every field that its version does not know is zero. The texts are still the host's.
VantrellHostData CopyKnownFields(const VantrellHostData& hostData);

// For a flag that a host has written: it may use any byte but zero for true, which a C++ bool must not hold.
inline bool IsSet(const bool& flag) { return reinterpret_cast<const unsigned char&>(flag) != 0; }

}  // namespace tovi
