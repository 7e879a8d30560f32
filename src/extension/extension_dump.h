#pragma once

#include "extension/extension.h"

namespace tovi::extension {

// Logs every value of the extension, at DEBUG.
void DumpExtension(const IExtension* extension);

}  // namespace tovi::extension
