#pragma once

#include "platform/palette_library.h"

// What every call of the stand-in answers when it fails.
inline constexpr int kFailed = 1;

void RaiseVisibilityEvent(ZELWidget widget, bool visible);
