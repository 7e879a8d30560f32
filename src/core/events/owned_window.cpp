#include "core/events/owned_window.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "foundation/base/token.h"
#include "foundation/thread/mutex.h"

namespace tovi {

// The objects on their way to one window. All mailboxes form a list under one lock. Neither has a destructor, so they
// still work while the library's statics are being destroyed. No object is released under the lock.
class Mailbox {
 public:
  explicit Mailbox(HWND window) : m_window(window) {
    const std::scoped_lock lock(s_lock);
    m_next = std::exchange(s_first, this);
  }

  Mailbox(const Mailbox&) = delete;

  // Nothing is put or taken afterwards. It must come before the destructor, which releases what is left.
  void Close() {
    const std::scoped_lock lock(s_lock);
    Mailbox** link = &s_first;
    while (*link != this) link = &(*link)->m_next;
    *link = m_next;
  }

  // Answers the ticket, or 0 when the window has no mailbox. `taken`, unless null, is set when the ticket is honoured.
  static LPARAM Put(HWND window, const VCPtr<IVCType>& object, bool* taken = nullptr) {
    const std::scoped_lock lock(s_lock);
    Mailbox* mailbox = Find(window);
    if (!mailbox) return 0;
    return mailbox->m_parcels.emplace_back(reinterpret_cast<LPARAM>(NewToken()), object, taken).ticket;
  }

  static VCPtr<IVCType> Take(HWND window, LPARAM ticket) {
    const std::scoped_lock lock(s_lock);
    Mailbox* mailbox = Find(window);
    if (!mailbox) return nullptr;
    // Messages arrive in order, so this is nearly always the first.
    const auto parcel = std::ranges::find(mailbox->m_parcels, ticket, &Parcel::ticket);
    if (parcel == mailbox->m_parcels.end()) return nullptr;
    if (parcel->taken) *parcel->taken = true;
    VCPtr<IVCType> object = std::move(parcel->object);
    mailbox->m_parcels.erase(parcel);
    return object;
  }

 private:
  struct Parcel {
    LPARAM ticket;
    VCPtr<IVCType> object;
    bool* taken;
  };

  static Mailbox* Find(HWND window) {
    Mailbox* mailbox = s_first;
    while (mailbox && mailbox->m_window != window) mailbox = mailbox->m_next;
    return mailbox;
  }

  static inline constinit Mutex s_lock;
  static inline constinit Mailbox* s_first = nullptr;

  const HWND m_window;
  Mailbox* m_next;
  std::deque<Parcel> m_parcels;
};

namespace {

HINSTANCE HostExecutable() { return GetModuleHandleW(nullptr); }

bool EnsureClass(const WindowOptions& options) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  if (WNDCLASSEXW known = windowClass; GetClassInfoExW(HostExecutable(), options.className, &known)) {
    if (known.lpfnWndProc == options.procedure) return true;
    // Left by an earlier load of the library, whose code is gone. While it has windows it stays, and registering fails.
    UnregisterClassW(options.className, HostExecutable());
  }
  windowClass.style = options.classStyle;
  windowClass.lpfnWndProc = options.procedure;
  windowClass.hInstance = HostExecutable();
  windowClass.hbrBackground = options.background;
  windowClass.lpszClassName = options.className;
  return RegisterClassExW(&windowClass) != 0;
}

// Answers the error code. A class that other windows still use is left to the last of them.
DWORD ReleaseClass(const std::wstring& name) {
  if (UnregisterClassW(name.c_str(), HostExecutable())) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_CLASS_HAS_WINDOWS ? 0 : error;
}

}  // namespace

OwnedWindow::OwnedWindow() = default;

OwnedWindow::~OwnedWindow() { Destroy(); }

bool OwnedWindow::Create(const WindowOptions& options) {
  Destroy();
  m_className = options.className;
  if (!EnsureClass(options)) return false;

  const HWND window =
      CreateWindowExW(options.extendedStyle, options.className, options.title, options.style, options.x, options.y,
                      options.width, options.height, options.parent, nullptr, HostExecutable(), options.creationData);
  if (!window) {
    const DWORD error = GetLastError();
    ReleaseClass(m_className);
    SetLastError(error);
    return false;
  }
  m_window = window;
  m_mailbox = std::make_unique<Mailbox>(window);
  return true;
}

OwnedWindow::Errors OwnedWindow::Destroy() {
  const HWND window = m_window.exchange(nullptr);
  if (!window) return {};
  // The window's last messages, or the last of its objects, may delete this owner.
  const std::wstring className = std::move(m_className);
  const std::unique_ptr<Mailbox> mailbox = std::move(m_mailbox);
  if (mailbox) mailbox->Close();

  Errors errors;
  if (!DestroyWindow(window)) errors.destroyWindow = GetLastError();
  errors.unregisterClass = ReleaseClass(className);
  return errors;
}

bool PostObject(HWND window, UINT message, VCPtr<IVCType> object) {
  const LPARAM ticket = Mailbox::Put(window, object);
  if (!ticket) return false;
  // From here on the window's thread has the only reference, so that is where the object ends.
  object.Reset();
  if (PostMessageW(window, message, 0, ticket)) return true;
  Mailbox::Take(window, ticket);
  return false;
}

bool SendObject(HWND window, UINT message, VCPtr<IVCType> object) {
  bool taken = false;
  const LPARAM ticket = Mailbox::Put(window, object, &taken);
  if (!ticket) return false;
  SendMessageW(window, message, 0, ticket);
  const bool takenBack = Mailbox::Take(window, ticket) != nullptr;
  return taken && !takenBack;
}

VCPtr<IVCType> TakeAnyObject(HWND window, LPARAM ticket) { return Mailbox::Take(window, ticket); }

}  // namespace tovi
