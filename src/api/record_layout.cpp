// Hosts that are already built rely on these sizes and offsets.

#include <cstddef>

#include "vantrell/vantrell.h"

static_assert(sizeof(VantrellHostData) == 176);
static_assert(offsetof(VantrellHostData, supportedTypes) == 20);
static_assert(offsetof(VantrellHostData, RegisterExtension) == 32);
static_assert(offsetof(VantrellHostData, EvalScript) == 52);
static_assert(offsetof(VantrellHostData, StreamWrite) == 64);
static_assert(offsetof(VantrellHostData, UnregisterExtension) == 80);
static_assert(offsetof(VantrellHostData, UpdateMenuItem) == 92);
static_assert(offsetof(VantrellHostData, GetPanel) == 100);
static_assert(offsetof(VantrellHostData, unloadOnClose) == 112);
static_assert(offsetof(VantrellHostData, hostZAVHtmlEngineDirectory) == 120);
static_assert(offsetof(VantrellHostData, GetCurrentOLKUserId) == 132);
static_assert(offsetof(VantrellHostData, hostOption8) == 140);
static_assert(offsetof(VantrellHostData, scaleFactor) == 148);
static_assert(offsetof(VantrellHostData, SetWindowTitle) == 156);
static_assert(offsetof(VantrellHostData, hostOption13) == 168);
static_assert(sizeof(VantrellHostCapabilities) == 5);
static_assert(offsetof(VantrellHostCapabilities, SUPPORT_HTML_EXTENSIONS) == 3);
static_assert(sizeof(VantrellHtmlViewCallbacks) == 4);
static_assert(sizeof(VantrellPlayerOptions) == 4);

static_assert(sizeof(VantrellSkinInfo) == 24);
static_assert(offsetof(VantrellSkinInfo, appBarBackgroundColor) == 8);
static_assert(offsetof(VantrellSkinInfo, appBarBackgroundColorSRGB) == 16);
static_assert(sizeof(VantrellUIColor) == 28);
static_assert(offsetof(VantrellUIColor, color) == 8);
static_assert(sizeof(VantrellRGBColor) == 16);
static_assert(sizeof(VantrellGradient) == 20);
static_assert(offsetof(VantrellGradient, numStops) == 12);
static_assert(sizeof(VantrellGradientStop) == 20);

static_assert(sizeof(VantrellExtensionData) == 72);
static_assert(offsetof(VantrellExtensionData, windowType) == 20);
static_assert(offsetof(VantrellExtensionData, defaultGeometry) == 28);
static_assert(offsetof(VantrellExtensionData, iconPathDarkNormal) == 40);
static_assert(offsetof(VantrellExtensionData, menuUTF8Name) == 48);
static_assert(offsetof(VantrellExtensionData, extensionUTF8Id) == 52);
static_assert(offsetof(VantrellExtensionData, reserved) == 60);
static_assert(sizeof(VantrellExtensionVersion) == 16);
static_assert(sizeof(VantrellGeometry) == 16);
static_assert(sizeof(VantrellWindowGeometryEx) == 16);
static_assert(sizeof(VantrellMenuItem) == 24);
static_assert(offsetof(VantrellMenuItem, submenu) == 12);
static_assert(offsetof(VantrellMenuItem, isChecked) == 21);
static_assert(sizeof(VantrellDervanePanelItem) == 32);
static_assert(offsetof(VantrellDervanePanelItem, next) == 20);
static_assert(sizeof(VantrellHtmlPanelItem) == 80);
static_assert(offsetof(VantrellHtmlPanelItem, extensionData) == 8);

static_assert(sizeof(VantrellStateChangeData) == 12);
static_assert(offsetof(VantrellStateChangeData, skinInfo) == 8);
static_assert(sizeof(VantrellEvent) == 20);
static_assert(offsetof(VantrellEvent, scope) == 4);
static_assert(sizeof(VantrellJobInfo) == 20);
