// The names of the host interface's enumerations, as logs and scripts see them. The texts are constants. [any thread]
#pragma once

#include "vantrell/vantrell.h"

namespace tovi {

// "VantrellErrorCode_unknown" for a code without a name.
const char* ErrorCodeName(int code);
// "VantrellRequestResultUnknown" for a result without a name.
const char* RequestStatusName(int result);

// For a value without a name these give the enumeration's name followed by "_lastValue".
const char* StateChangeName(int change);
const char* WindowTypeName(int type);
const char* GradientTypeName(int type);
const char* ColorTypeName(int type);
const char* AntialiasLevelName(int level);

// The comparison is exact. Null and any other text give the enumeration's last value.
VantrellStateChange StateChangeFromName(const char* name);
VantrellWindowType WindowTypeFromString(const char* name);

}  // namespace tovi
