// The kinds of value that a manifest holds. Results are auto-released.
#pragma once

#include "extension/extension.h"
#include "foundation/foundation.h"

namespace tovi::extension {

// Begins with "./", cannot lead out of the bundle's folder, and names files and folders by their plain names only
// (VCPath::IsPlainName). Either slash separates.
bool IsValidRelativePath(const IVCString* text);
// Begins with a whole number that is not negative.
bool IsValidDimension(const IVCString* text);
bool IsValidBoolean(const IVCString* text);

// These two take valid texts, and answer null for null.
IVCString* MakeAbsolutePath(const IVCString* basePath, const IVCString* relativePath);
IExtension::ISize* MakeSize(const IVCString* height, const IVCString* width);

// The share of the desktop that two percentages give, cut to `maxSize` and then raised to `minSize`; either may be
// null. Null when a percentage is absent or does not give a size.
IExtension::ISize* MakeScreenPercentageSize(const IVCString* height, const IVCString* width,
                                            const IExtension::ISize* maxSize, const IExtension::ISize* minSize);

}  // namespace tovi::extension
