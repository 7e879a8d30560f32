// The window that an HTML panel shows its content view in. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "core/host/application_callbacks.h"
#include "ui/window/geometry.h"
#include "vantrell/vantrell.h"

namespace tovi::services::ui::window {

struct WindowDescriptor {
  std::string windowId;  // the extension's id
  int32_t unloadOnClose = 0;
  Bounds geometry;
  bool resizable = true;
};

// Sizes are in unscaled units unless an operation says otherwise; texts are UTF-8. Operations need an open pool.
class INativeWindow {
 public:
  virtual ~INativeWindow() = default;

  // Makes the hidden frame, or borrows the host's window. After false the object is only good for dropping.
  [[nodiscard]] virtual bool Create(const WindowDescriptor& descriptor) = 0;
  // Non-zero: closing the frame unloads the extension. Zero: it only hides the frame.
  virtual int32_t GetUnloadOnClose() const = 0;
  // The frame of a dialog. Null for the kinds that live in a window of the host.
  virtual HWND GetHwnd() const = 0;
  // Names the content view before it is moved in, so that a frame can be closed while its engine has not connected.
  virtual void ExpectContentWindow(HWND content) = 0;
  // Moves the content view, which stays the caller's, into this window.
  virtual void SetContentWindow(HWND content) = 0;
  // Destroys the frame, or hands the host its window back. NativeWindowPtr calls it.
  virtual void CloseWindow() = 0;
  // In screen pixels, or for a palette in its own units.
  virtual Bounds GetBounds() const = 0;
  virtual void SetBounds(const Bounds& bounds) = 0;
  // The limits of the whole frame, borders included.
  virtual void SetMaximumSize(Size size) = 0;
  virtual void SetMinimumSize(Size size) = 0;
  // Shows the window and its content and brings it to the front.
  virtual void Activate() = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual std::string GetTitle() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The first sizing of the content. A frame is cut to the primary monitor.
  virtual void SetContentSize(Size size) = 0;
  // Centres a frame that still has its unscaled size.
  virtual void CenterWindow() = 0;
  // Empty without an owner.
  virtual std::string GetOwnerWindowClassName() const = 0;
  virtual void SetScaleFactor(float factor) = 0;
  // A page's own request for a size.
  virtual void ResizeContent(Size size) = 0;
  virtual DWORD GetWindowStyle(bool resizable) const = 0;
  virtual DWORD GetExtendedWindowStyle() const = 0;
};

struct NativeWindowCloser {
  void operator()(INativeWindow* window) const noexcept;
};

// Dropping it closes the window, then deletes the object.
using NativeWindowPtr = std::unique_ptr<INativeWindow, NativeWindowCloser>;

// Null for a type that has no window class, such as the tooltip. The window retains `callbacks`.
NativeWindowPtr CreateNativeWindow(IApplicationCallbacks* callbacks, VantrellWindowType type);

}  // namespace tovi::services::ui::window
