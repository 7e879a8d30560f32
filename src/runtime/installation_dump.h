#pragma once

#include "core/host/info_dumper.h"

namespace tovi::services::infodumper {

// It looks up the services that it describes when a dump is asked for, so it can be registered before them.
VCPtr<IInfoDumper> CreateInfoDumper();

}  // namespace tovi::services::infodumper
