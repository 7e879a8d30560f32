// Extension records for the single files that a host lists as panels. [UI thread, inside a pool]
#pragma once

#include <memory>

#include "core/host/extension_record.h"

namespace tovi::internal {

// Each answers a record without ids or menu entry, or null for an item that names no usable file.
std::unique_ptr<ExtensionRecord> BuildDervanePanelExtensions(const VantrellDervanePanelItem& item, int hostDataVersion);
std::unique_ptr<ExtensionRecord> BuildHtmlPanelExtensions(const VantrellHtmlPanelItem& item);

}  // namespace tovi::internal
