// The host's font and colours.
#pragma once

#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi {

// Its type and its antialias level are known ones.
bool IsColorValid(const VantrellUIColor& color);
// It is no gradient, or a linear one.
bool IsGradientValid(const VantrellUIColor& color);
// Both colours of the RGB pair are valid or, when that pair is incomplete, both of the sRGB pair. False for null.
bool IsSkinInfoValid(const VantrellSkinInfo* skin);

// Frees a record made by CopySkinInfo, with all that it points to. Accepts null.
void FreeSkinInfo(VantrellSkinInfo* skin);
using OwnedSkinInfo = Owned<VantrellSkinInfo, FreeSkinInfo>;

// A deep copy. A colour that is given in one form only, RGB or sRGB, fills both. The font family is never null.
OwnedSkinInfo CopySkinInfo(const VantrellSkinInfo& skin);

// Components from 0 to 255, and an alpha of 0.
VantrellRGBColor GetSystemHighlightColor();

}  // namespace tovi
