// The host's side of the stand-in palette library: making palettes and raising their events. UI thread only.
#pragma once

#include "platform/palette_library.h"

// Makes a hidden palette of the given size under a strip that shows its label. It is docked at x, y inside `parent`,
// or floats at that place on the screen when `parent` is null. One unit is one pixel. Null on failure.
ZEL_API ZELWidget ZELHostCreatePalette(HWND parent, int x, int y, int width, int height);
ZEL_API void ZELHostDestroyPalette(ZELWidget palette);

// Bounds every later size request.
ZEL_API void ZELHostSetPaletteLimits(ZELWidget palette, ZELSize minimum, ZELSize maximum);

// Shows or hides a palette, or any other window, and raises the visibility event when that is a change.
ZEL_API void ZELHostSetVisible(ZELWidget widget, bool visible);

// Names the window that stands for the workspace and the palette that is its welcome screen. Either may be null.
ZEL_API void ZELHostSetWorkspace(HWND workspace, ZELWidget welcomeScreen);

// Offers an event with an empty dictionary to the widget's handlers, newest first, and answers with the first result
// other than kZELEventNotHandled. A workspace event goes to every handler.
ZEL_API int ZELHostRaiseEvent(ZELWidget widget, ZELCode event);

// How many of the widget's handlers take `event`. They go when its window does.
ZEL_API int ZELHostCountHandlers(ZELWidget widget, ZELCode event);

// What ZELUIChangeIsActive was last told; true at first.
ZEL_API bool ZELHostIsUIActive();
