// The messages that travel from a native window through the content view to the engine.
#pragma once

#include "foundation/base/win32.h"

namespace tovi::services::ui::window {

// To the content view.
inline constexpr UINT kCloseRequestMessage = 2027;       // posted with a ticket, by ContentView::PostCloseRequest
inline constexpr UINT kVisibilityChangedMessage = 2028;  // sent with a ticket, by ContentView::SendVisibilityChange
inline constexpr UINT kWorkspaceEventMessage = 2029;     // sent

// The closing reasons that a close request carries.
inline constexpr WPARAM kClosedByEscape = 0;
inline constexpr WPARAM kClosedByFrame = 1;

// Posted to the engine's message window.
inline constexpr UINT kEngineLayoutChangedMessage = 3025;  // a dialog was moved or sized, or the workspace changed
inline constexpr UINT kEngineFocusThreadMessage = 3027;    // wParam is the UI thread's id; a focus message follows

// Touch and pen input since Windows 8, which windows.h declares only for programs that refuse to run on Windows 7.
inline constexpr UINT kNcPointerDownMessage = 0x0242;    // WM_NCPOINTERDOWN
inline constexpr UINT kNcPointerUpMessage = 0x0243;      // WM_NCPOINTERUP
inline constexpr UINT kPointerActivateMessage = 0x024B;  // WM_POINTERACTIVATE

}  // namespace tovi::services::ui::window
