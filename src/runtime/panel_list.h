// The panels that a host lists itself. A list replaces the earlier one of its kind, and both kinds share one menu.
// `menuPosition` may be null. [UI thread, inside a pool]
#pragma once

#include "runtime/runtime.h"

namespace tovi::internal {

int SetDervanePanelList(IVantrell& runtime, const char* menuPosition, const VantrellDervanePanelItem* list);
int SetHtmlPanelList(IVantrell& runtime, const char* menuPosition, const VantrellHtmlPanelItem* list);

}  // namespace tovi::internal
