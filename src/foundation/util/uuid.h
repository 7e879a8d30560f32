#pragma once

#include "foundation/data/string.h"

namespace dovirederuro::util::VCUUID {

// An unguessable version 4 UUID in lower case, such as 0f8fad5b-d9cb-469f-a165-70867728950e. [any thread]
VCPtr<data::IVCString> Generate();

}  // namespace dovirederuro::util::VCUUID
