#include "core/events/owned_window.h"

#include <memory_resource>
#include <mutex>
#include <unordered_map>

#include "foundation/base/token.h"
#include "foundation/thread/mutex.h"

namespace tovi {

// The requests on their way to one window. All mailboxes form a list under one lock. Neither has a destructor, so they
// still work while the library's statics are being destroyed. No request is released under the lock.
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

  // Answers the ticket, or 0 when the window has no mailbox or there is no ticket to be had; the request then stays
  // with the caller. `taken`, unless null, is set when the ticket is honoured.
  static LPARAM Put(HWND window, UINT message, Request& request, std::atomic<bool>* taken = nullptr) {
    const std::scoped_lock lock(s_lock);
    Mailbox* mailbox = Find(window);
    if (!mailbox) return 0;
    for (;;) {
      const std::optional<LPARAM> ticket = DrawTicket();
      if (!ticket) return 0;
      if (*ticket && mailbox->m_parcels.try_emplace(*ticket, message, std::move(request), taken).second) return *ticket;
    }
  }

  static std::optional<Request> Take(HWND window, UINT message, LPARAM ticket) {
    const std::scoped_lock lock(s_lock);
    Mailbox* mailbox = Find(window);
    if (!mailbox) return std::nullopt;
    const auto parcel = mailbox->m_parcels.find(ticket);
    if (parcel == mailbox->m_parcels.end() || parcel->second.message != message) return std::nullopt;
    if (parcel->second.taken) *parcel->second.taken = true;
    std::optional<Request> request = std::move(parcel->second.request);
    mailbox->m_parcels.erase(parcel);
    return request;
  }

 private:
  struct Parcel {
    UINT message;
    Request request;
    std::atomic<bool>* taken;
  };

  // From the system's random generator, a block at a time: one call of it costs about as much as the rest of a
  // hand-over. A ticket is wiped from the block when it is drawn. Nothing when the generator fails. [under s_lock]
  static std::optional<LPARAM> DrawTicket() {
    if (s_drawn == std::size(s_tickets)) {
      if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(s_tickets), sizeof s_tickets,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return std::nullopt;
      s_drawn = 0;
    }
    return static_cast<LPARAM>(std::exchange(s_tickets[s_drawn++], 0));
  }

  static Mailbox* Find(HWND window) {
    Mailbox* mailbox = s_first;
    while (mailbox && mailbox->m_window != window) mailbox = mailbox->m_next;
    return mailbox;
  }

  static inline constinit Mutex s_lock;
  static inline constinit Mailbox* s_first = nullptr;
  static inline constinit uint32_t s_tickets[64] = {};
  static inline constinit size_t s_drawn = std::size(s_tickets);

  const HWND m_window;
  Mailbox* m_next;
  // By ticket. A window may have thousands on their way; their nodes are used again rather than freed.
  std::pmr::unsynchronized_pool_resource m_nodes;
  std::pmr::unordered_map<LPARAM, Parcel> m_parcels{&m_nodes};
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

bool OwnedWindow::IsLost() const {
  const HWND window = m_window;
  return window && !IsWindow(window);
}

LRESULT CALLBACK HiddenWindowDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_CLOSE ? 0 : DefWindowProcW(window, message, wParam, lParam);
}

bool PostRequest(HWND window, UINT message, Request request) {
  const LPARAM ticket = Mailbox::Put(window, message, request);
  if (!ticket) return false;
  if (PostMessageW(window, message, 0, ticket)) return true;
  Mailbox::Take(window, message, ticket);
  return false;
}

bool SendRequest(HWND window, UINT message, Request request) {
  std::atomic<bool> taken = false;
  const LPARAM ticket = Mailbox::Put(window, message, request, &taken);
  if (!ticket) return false;
  SendMessageW(window, message, 0, ticket);
  // What the window has not taken comes back, to be released here; taking it back marks it as taken, too.
  const bool takenBack = !taken && Mailbox::Take(window, message, ticket).has_value();
  return taken && !takenBack;
}

std::optional<Request> TakeRequest(HWND window, UINT message, LPARAM ticket) {
  return Mailbox::Take(window, message, ticket);
}

}  // namespace tovi
