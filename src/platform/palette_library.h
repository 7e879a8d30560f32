// The calls of the host's palette library, CorloZel.dll, that the native windows use. All of them belong to the UI
// thread and answer 0 on success.
#pragma once

#include <cstdint>

#include "foundation/base/win32.h"

#ifdef ZEL_BUILDING_LIBRARY
#define ZEL_API extern "C" __declspec(dllexport)
#else
#define ZEL_API extern "C" __declspec(dllimport)
#endif

// A palette, a dock or the workspace. A palette's handle is also its window handle.
using ZELWidget = HWND;
using ZELHostEventTarget = struct ZELOpaqueHostEventTarget*;
using ZELDictionary = const struct ZELOpaqueDictionary*;

// Sizes and origins are in unscaled units.
struct ZELSize {
  float width;
  float height;
};

struct ZELPoint {
  float x;
  float y;
};

// Four characters, the first in the most significant byte.
using ZELCode = uint32_t;

consteval ZELCode MakeZELCode(const char (&text)[5]) { return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3]; }

static_assert(MakeZELCode("wevc") == 0x77657663);

// The dictionary of this event holds one byte under kZELKeyVisible, of type kZELTypeBool.
inline constexpr ZELCode kZELEventVisibilityChanged = MakeZELCode("wevc");
inline constexpr ZELCode kZELEventBoundsChanged = MakeZELCode("wobc");
inline constexpr ZELCode kZELWorkspaceEvents[] = {MakeZELCode("mdst"), MakeZELCode("mdcp"), MakeZELCode("irnd"),
                                                  MakeZELCode("wlcp")};
inline constexpr ZELCode kZELKeyVisible = MakeZELCode("visb");
inline constexpr ZELCode kZELTypeBool = MakeZELCode("bool");

// The anchor of a dock that stands at its preferred origin.
inline constexpr int kZELDockAnchorFloating = 4;

// What a host-event callback answers. An event that is not handled goes on to the target's other handlers.
inline constexpr int kZELEventHandled = 0;
inline constexpr int kZELEventUnreadable = 1;
inline constexpr int kZELEventNotHandled = -9874;

using ZELHostEventCallback = int (*)(ZELCode event, void* reserved, void* userData, ZELDictionary dictionary);

ZEL_API int ZELPaletteShow(ZELWidget palette, int activate);
ZEL_API int ZELPaletteGetSize(ZELWidget palette, ZELSize* size);
ZEL_API int ZELPaletteGetMinimumSize(ZELWidget palette, ZELSize* size);
ZEL_API int ZELPaletteGetMaximumSize(ZELWidget palette, ZELSize* size);
// A request only: read the size back to learn what the palette made of it.
ZEL_API int ZELPaletteChangePreferredSizes(ZELWidget palette, const ZELSize* size);

// A palette has the labels 0 and 1. The caller frees a copy with SysFreeString.
ZEL_API int ZELPaletteCopyLabel(ZELWidget palette, int index, wchar_t** label);
ZEL_API int ZELPaletteChangeLabel(ZELWidget palette, int index, const wchar_t* label);

ZEL_API int ZELWidgetGetEffectiveVisibility(ZELWidget widget, uint8_t* visible);
ZEL_API int ZELWidgetGetParent(ZELWidget widget, ZELWidget* parent);
ZEL_API int ZELWidgetGetHostEventTarget(ZELWidget widget, ZELHostEventTarget* target);

// Both fail when the host has none.
ZEL_API int ZELGetWorkspaceTarget(ZELWidget* workspace);
ZEL_API int ZELWorkspaceGetWelcomeScreen(ZELWidget* widget);

ZEL_API int ZELDockGetAnchor(ZELWidget dock, int* anchor);
ZEL_API int ZELDockGetPreferredOrigin(ZELWidget dock, ZELPoint* origin);

ZEL_API int ZELHostEventInstallHandler(ZELHostEventTarget target, void* userData, ZELHostEventCallback callback,
                                       int count, const ZELCode* events);
ZEL_API int ZELHostEventRemoveHandler(ZELHostEventTarget target, void* userData, ZELHostEventCallback callback);

// Reads `count` values of the given type, starting at `index`.
ZEL_API int ZELDictionaryGetValue(ZELDictionary dictionary, ZELCode key, ZELCode type, int count, int index,
                                  void* value);

// Tells the host whether its own user interface takes input, which it does not while a modal dialog is up.
ZEL_API int ZELUIChangeIsActive(int active);
