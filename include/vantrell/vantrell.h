/* Vantrell's host interface: all that an application needs to embed the extension platform. C99 or C++.
 *
 * A host calls VantrellSetup once, keeps pumping its window messages, and calls VantrellTerminate before it unloads the
 * library. It may then set up again.
 *
 * Unless a comment says otherwise:
 * - Thread. The thread that calls VantrellSetup is the UI thread. Every function is called on it, and so is every
 *   callback. The library has no loop of its own: it works inside these calls and inside the host's message loop.
 *   The thread is not checked: a call from another thread races with the UI thread over state that has no lock, and
 *   can corrupt it.
 * - Ownership. A pointer that is passed in either direction is borrowed until the call returns. The receiver copies
 *   what it wants to keep, and neither side frees what the other has allocated.
 * - Texts are zero-terminated UTF-8. Functions and callbacks are cdecl (VANTRELL_CALL), whatever the host compiler's
 *   default; a host declares its callbacks with VANTRELL_CALL too. No exception may leave a callback.
 * - An `int` result is a VantrellErrorCode. It is VantrellErrorCode_internalError when the library is not running, and
 *   VantrellErrorCode_invalidParam when a required pointer is null.
 */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef VANTRELL_EXPORTS
#define VANTRELL_API __declspec(dllexport)
#else
#define VANTRELL_API
#endif

#ifdef _WIN32
#define VANTRELL_CALL __cdecl
#else
#define VANTRELL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes ---- */

/* Callbacks may answer with codes of their own, which are passed on unchanged. Some missing callbacks give codes
 * without a name; VantrellHostData lists them. */
typedef enum VantrellErrorCode {
  VantrellErrorCode_success = 0,
  VantrellErrorCode_registerExtCallbackNotFound = 1,
  VantrellErrorCode_extensionEventCallbackNotFound = 2,
  VantrellErrorCode_setMenuCallbackNotFound = 3,
  VantrellErrorCode_allocateEvalScriptEngineCallbackNotFound = 4,
  VantrellErrorCode_disposeEvalScriptEngineCallbackNotFound = 5,
  VantrellErrorCode_evalScriptCallbackNotFound = 6,
  VantrellErrorCode_requestStateChangeCallbackNotFound = 7,
  VantrellErrorCode_requestLoadExtensionCallbackNotFound = 8,
  VantrellErrorCode_evalScriptCallbackFailed = 9,
  VantrellErrorCode_streamWriteCallbackNotFound = 13,
  VantrellErrorCode_streamCloseCallbackNotFound = 14,
  VantrellErrorCode_updateMenuItemCallbackNotFound = 15,
  VantrellErrorCode_getHostCapabilitiesCallbackNotFound = 16,
  VantrellErrorCode_getPanelCallbackNotFound = 17,
  VantrellErrorCode_extensionRegistrationFailed = 20,
  VantrellErrorCode_multipleSetupCallsNotAllowed = 21,
  VantrellErrorCode_extensionNotFound = 22,
  VantrellErrorCode_extensionMenuCreationFailed = 23,
  VantrellErrorCode_invalidParam = 24,
  VantrellErrorCode_unexpectedValue = 25,
  VantrellErrorCode_scriptFileLoadFailure = 26,
  VantrellErrorCode_engineAllocationFailure = 27,
  VantrellErrorCode_extensionNotLoaded = 28,
  VantrellErrorCode_invalidApplicationName = 29,
  VantrellErrorCode_noExtensionFound = 30,
  VantrellErrorCode_invalidManifestFile = 31,
  VantrellErrorCode_modalDialogCantInvokeAnotherWindow = 33,
  VantrellErrorCode_cantInvokeAnOpenExtension = 34,
  VantrellErrorCode_engineUsedForMultipleIDs = 35,
  VantrellErrorCode_engineRefcountIncreased = 36,
  VantrellErrorCode_engineRefcountDecreased = 37,
  VantrellErrorCode_internalError = 38,
  VantrellErrorCode_systemError = 39,
  VantrellErrorCode_unknown = 40, /* a failure that has no code of its own */
  VantrellErrorCode_PlayerAllocationFailed = 41,
  VantrellErrorCode_needToClosePreviousDervanePanels = 42,
  VantrellErrorCode_incompatibleVersion = 46,
  VantrellErrorCode_unregisterExtCallbackNotFound = 47,
  VantrellErrorCode_addScriptEngineIncludeSearchPathCallbackNotFound = 48,
  VantrellErrorCode_removeScriptEngineIncludeSearchPathCallbackNotFound = 49,
  VantrellErrorCode_invalidSignature = 51,
  VantrellErrorCode_needToClosePreviousHtmlPanels = 52,
  VantrellErrorCode_getCurrentOlkUserIdCallbackNotFound = 53,
  VantrellErrorCode_needToWaitFinishExecutingEvalScript = 54,
  VantrellErrorCode_getAppMainWindowCallbackNotFound = 55,
  VantrellErrorCode_asyncEvalScriptCallbackNotFound = 56,
  VantrellErrorCode_lastValue = 0x7FFFFFFF
} VantrellErrorCode;

/* ---- The skin: the host's font and colours, which extensions adopt ---- */

typedef enum VantrellColorType {
  VantrellColorType_None = 0,
  VantrellColorType_RGB = 1,
  VantrellColorType_Gradient = 2,
  VantrellColorType_lastValue = 0x7FFFFFFF
} VantrellColorType;

typedef enum VantrellAntialiasLevel {
  VantrellAntialiasLevel_None = 0,
  VantrellAntialiasLevel_Medium = 1,
  VantrellAntialiasLevel_High = 2,
  VantrellAntialiasLevel_lastValue = 0x7FFFFFFF
} VantrellAntialiasLevel;

typedef enum VantrellGradientType {
  VantrellGradientType_Linear = 0,
  VantrellGradientType_lastValue = 0x7FFFFFFF
} VantrellGradientType;

/* Components run from 0 to 255. */
typedef struct VantrellRGBColor {
  float red;
  float green;
  float blue;
  float alpha;
} VantrellRGBColor;

typedef struct VantrellGradientStop {
  float offset;
  VantrellRGBColor color;
} VantrellGradientStop;

typedef struct VantrellDirection {
  float x;
  float y;
} VantrellDirection;

typedef struct VantrellGradient {
  VantrellGradientType type;
  VantrellDirection direction;
  uint32_t numStops;
  VantrellGradientStop* arrGradientStop;
} VantrellGradient;

typedef struct VantrellUIColor {
  VantrellColorType type;
  VantrellAntialiasLevel antialiasLevel;
  union {
    VantrellRGBColor rgb;      /* with VantrellColorType_RGB */
    VantrellGradient gradient; /* with VantrellColorType_Gradient */
  } color;
} VantrellUIColor;

/* One pair of colours must be complete, the RGB pair or the sRGB pair. A missing form is filled from the other. */
typedef struct VantrellSkinInfo {
  int32_t baseFontSize;
  const char* baseFontFamily; /* may be null */
  VantrellUIColor* appBarBackgroundColor;
  VantrellUIColor* panelBackgroundColor;
  VantrellUIColor* appBarBackgroundColorSRGB;
  VantrellUIColor* panelBackgroundColorSRGB;
} VantrellSkinInfo;

/* ---- Extensions and their menus ---- */

typedef enum VantrellExtensionPlayerType {
  VantrellExtensionPlayerType_BvkPanel = 0, /* a movie from VantrellSetDervanePanelList */
  VantrellExtensionPlayerType_Bvk = 1,      /* a movie that a manifest declares */
  VantrellExtensionPlayerType_Html = 2,
  VantrellExtensionPlayerType_lastValue = 0x7FFFFFFF
} VantrellExtensionPlayerType;

typedef enum VantrellWindowType {
  VantrellWindowType_Panel = 1,
  VantrellWindowType_ModalDialog = 2,
  VantrellWindowType_Modeless = 4,
  VantrellWindowType_Tooltip = 8,
  VantrellWindowType_Custom = 16,
  VantrellWindowType_Embedded = 32,
  VantrellWindowType_Dashboard = 64,
  VantrellWindowType_lastValue = 0x7FFFFFFF /* the manifest names none of these */
} VantrellWindowType;

typedef struct VantrellGeometry {
  int32_t topleftx;
  int32_t toplefty;
  int32_t width;
  int32_t height;
} VantrellGeometry;

typedef struct VantrellWindowGeometryEx {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
} VantrellWindowGeometryEx;

typedef struct VantrellExtensionVersion {
  int32_t major;
  int32_t minor;
  int32_t micro;
  const char* versionUTF8; /* the three numbers, as in "1.2.0" */
} VantrellExtensionVersion;

/* One extension. The library's own records, with all that they point to, last until the extension is unregistered or
 * the library is terminated. A text that they lack is empty, never null. */
typedef struct VantrellExtensionData {
  VantrellExtensionPlayerType inPlayerType;
  const char* mainUTF8Path; /* the page or the movie */
  const char* iconPathNormal;
  const char* iconPathRollOver;
  const char* iconPathDisable;
  VantrellWindowType windowType;
  int32_t showWindowOnCreate;
  VantrellGeometry* defaultGeometry; /* may be null */
  VantrellGeometry* minSize;         /* may be null; width and height only */
  VantrellGeometry* maxSize;         /* may be null; width and height only */
  const char* iconPathDarkNormal;
  const char* iconPathDarkRollOver;
  const char* menuUTF8Name; /* the name to show, localised */
  const char* extensionUTF8Id;
  const char* bundleUTF8Id;
  int32_t reserved;                           /* the library's own; 0 at registration */
  VantrellExtensionVersion* extensionVersion; /* may be null */
  const char* baseUTF8Path;                   /* the bundle's folder */
} VantrellExtensionData;

/* A node of a menu. A separator is named "---". */
typedef struct VantrellMenuItem {
  const char* menuId;
  const char* nameUtf8;
  const char* extensionId; /* in the main menu, the extension to load when the item is chosen */
  struct VantrellMenuItem* submenu;
  struct VantrellMenuItem* next;
  bool isEnabled;
  bool isChecked;
} VantrellMenuItem;

typedef struct VantrellLoadOptions {
  /* Where an HTML dialog, modal or modeless, opens. Ignored when null or when its width or height is 0. */
  const VantrellGeometry* windowGeometry;
} VantrellLoadOptions;

/* A movie that the host lists as a panel. Only `path` is required; other files that do not exist are left out. */
typedef struct VantrellDervanePanelItem {
  const char* path; /* its name gives the label and the geometry: "YourMenuEntry.width_height_posX_posY.bvk" */
  const char* scriptPath;
  const char* iconPathNormal;
  const char* iconPathRollOver;
  const char* iconPathDisable;
  const struct VantrellDervanePanelItem* next;
  const char* iconPathDarkNormal;   /* read from host-data version 2 */
  const char* iconPathDarkRollOver; /* read from host-data version 2 */
} VantrellDervanePanelItem;

/* A page that the host lists as a panel. Of `extensionData`, `mainUTF8Path` must name an .html or .htm file and
 * `windowType` must be VantrellWindowType_Panel. Its icons, sizes, `showWindowOnCreate` and `menuUTF8Name` are taken
 * over, and the panel's id is made from `extensionUTF8Id`. */
typedef struct VantrellHtmlPanelItem {
  const struct VantrellHtmlPanelItem* next;
  const char* scriptPath;
  VantrellExtensionData extensionData;
} VantrellHtmlPanelItem;

/* ---- State changes, events and jobs ---- */

typedef enum VantrellStateChange {
  VantrellGetFocus = 0,
  VantrellLoseFocus = 1,
  VantrellGoOffline = 2,
  VantrellGoOnline = 3,
  VantrellReskin = 4,
  VantrellStateChange_lastValue = 0x7FFFFFFF
} VantrellStateChange;

typedef struct VantrellStateChangeData {
  VantrellStateChange change;
  int32_t reserved;
  const VantrellSkinInfo* skinInfo; /* read with VantrellReskin only */
} VantrellStateChangeData;

typedef enum VantrellRequestResult {
  VantrellRequestPosted = 0,
  VantrellRequestComplete = 1,
  VantrellRequestFailed = 2,
  VantrellRequestDenied = 3,
  VantrellRequestResult_lastValue = 0x7FFFFFFF
} VantrellRequestResult;

typedef enum VantrellEventScope {
  VantrellEventScope_Global = 0, /* accepted, but delivered to nobody */
  VantrellEventScope_Application = 1,
  VantrellEventScope_lastValue = 0x7FFFFFFF
} VantrellEventScope;

/* The last three texts may be null when an event is dispatched; listeners get them as empty texts. */
typedef struct VantrellEvent {
  const char* type;
  VantrellEventScope scope;
  const char* appId;
  const char* extensionId;
  const char* data;
} VantrellEvent;

typedef void(VANTRELL_CALL* VantrellEventListener)(const VantrellEvent* event, void* context);

/* Long-running work that an extension has announced. No text is null. A job stays until an extension removes it, also
 * after the unload of the extension that announced it. Each extension holds at most 32 jobs, and 256 KiB of their
 * texts (two bytes for each character); one past either is refused. */
typedef struct VantrellJobInfo {
  const char* owner;
  const char* id;
  const char* title;
  const char* fourthText; /* two optional texts, whose meaning the host and its extensions agree on */
  const char* fifthText;
} VantrellJobInfo;

/* ---- The host and its callbacks ---- */

/* The first three mean what the host and its extensions agree on: the library acts on none of them, and only tells
 * them to an extension that asks. */
typedef struct VantrellHostCapabilities {
  bool EXTENDED_PANEL_MENU;
  bool EXTENDED_PANEL_ICONS;
  bool DELEGATE_PYM_ENGINE;
  bool SUPPORT_HTML_EXTENSIONS;    /* without it, no HTML extension is registered */
  bool DISABLE_DERVANE_EXTENSIONS; /* with it, no BVK extension is registered */
} VantrellHostCapabilities;

/* What the host fills in along with a panel's window. */
typedef struct VantrellHtmlViewCallbacks {
  void(VANTRELL_CALL* Close)(const char* extensionId); /* closes that window when the extension unloads; may be null */
} VantrellHtmlViewCallbacks;

/* A player of the player-embedding library. */
typedef struct Opaque_PYMPlayer* VantrellPlayerRef;

typedef struct VantrellPlayerOptions {
  bool debugPlayer;
  uint8_t reserved[3];
} VantrellPlayerOptions;

/* The host's own token for a stream, never null. */
typedef void* VantrellStreamRef;

/* Ends an asynchronous evaluation. `result` may be null. */
typedef void(VANTRELL_CALL* VantrellEvalScriptCompletion)(void* context, int code, const char* result);

/* The newest VantrellHostData that this library understands. */
#define VANTRELL_HOST_DATA_VERSION 13

/* Who the host is and what it can do. The whole record is always read: start from one that is zeroed.
 *
 * "vN" marks a field that counts from that `version` on. Any callback may be null; the operation that needs it then
 * fails with the matching ...CallbackNotFound code, or with the number in brackets. A callback answers 0 for success.
 * A text that a callback hands back stays the host's, and is copied as soon as the callback has returned. */
typedef struct VantrellHostData {
  int32_t version;
  const char* appName;                  /* required; the name that manifests list their hosts by */
  const char* appVersion;               /* required */
  const char* locale;                   /* required, as in "en_US" */
  const char* userInterfaceLocale;      /* null for `locale` */
  int32_t supportedTypes;               /* not read: GetHostCapabilities chooses the kinds of extension */
  const char* pymVersion;               /* the player version that the host needs; may be null */
  const char* overrideManifestLocation; /* only logged; may be null */

  /* Announces an extension, during set-up, a panel-list call or a debug session. Set-up drops an extension that the
   * host refuses. `trust` is always "Trusted": a signature is verified when its extension is opened, and a load whose
   * files are not those signed answers VantrellErrorCode_invalidSignature. */
  int(VANTRELL_CALL* RegisterExtension)(const char* extensionId, const char* trust, const VantrellExtensionData* data);
  /* With a null id, hands over the main-menu entries for `menuPosition` (null for the default place); a refusal fails
   * set-up. With an id, replaces that extension's flyout menu; `menu` may then be null. `menuPosition` is the
   * `Placement` of a manifest's `Menu` as it is written, or the one given to a panel-list call: the library gives its
   * values no meaning. */
  int(VANTRELL_CALL* SetMenu)(const char* extensionId, const char* menuPosition, const VantrellMenuItem* menu);
  /* An extension asks for a change of state, such as the focus. */
  VantrellRequestResult(VANTRELL_CALL* RequestStateChange)(const char* extensionId, VantrellStateChangeData request);
  /* Extensions may share an engine. For one that it already has, the host may count a further user and answer
   * VantrellErrorCode_engineRefcountIncreased. */
  int(VANTRELL_CALL* AllocateEvalScriptEngine)(const char* engineId);
  int(VANTRELL_CALL* DisposeEvalScriptEngine)(const char* engineId);
  int(VANTRELL_CALL* EvalScript)(const char* engineId, const char* script, const char** outResult);
  void* reserved1;
  void* reserved2;
  /* Serve VantrellRequestUrl: any number of writes, then exactly one close. */
  int(VANTRELL_CALL* StreamWrite)(VantrellStreamRef stream, const void* bytes, uint32_t count);
  int(VANTRELL_CALL* CloseStream)(VantrellStreamRef stream, bool success);
  /* Lend the library a player for BVK extensions, and take it back. [11, 12] */
  int(VANTRELL_CALL* AllocatePlayer)(VantrellPlayerRef* outPlayer, VantrellPlayerOptions options);
  int(VANTRELL_CALL* DisposePlayer)(VantrellPlayerRef player);
  /* Withdraws a panel-list item that a newer list replaces. */
  int(VANTRELL_CALL* UnregisterExtension)(const char* extensionId);
  int(VANTRELL_CALL* AddScriptEngineIncludeSearchPath)(const char* engineId, const char* path);
  int(VANTRELL_CALL* RemoveScriptEngineIncludeSearchPath)(const char* engineId, const char* path);
  /* v1. Changes the item of an extension's flyout menu that has this label. */
  int(VANTRELL_CALL* UpdateMenuItem)(const char* extensionId, const char* label, bool enabled, bool checked);
  /* v2. Fills a zeroed record. Set-up asks from v3, so HTML extensions need at least that version. */
  int(VANTRELL_CALL* GetHostCapabilities)(VantrellHostCapabilities* outCapabilities);
  /* v3. Lends the HWND that an HTML extension is shown in: a palette for a panel or a dashboard, any window for an
   * embedded view. It must last until the extension has unloaded. */
  int(VANTRELL_CALL* GetPanel)(const char* extensionId, void** outView, VantrellHtmlViewCallbacks* outCallbacks);
  /* v3. Never called by this version of the library. */
  int(VANTRELL_CALL* EngineAllocated)(void* engine);
  int(VANTRELL_CALL* EngineDisposed)(void* engine);
  /* Non-zero: closing a dialog's frame unloads its extension. Zero: it only hides the frame. */
  int32_t unloadOnClose;
  /* Allocates the engines of HTML extensions, which never use AllocateEvalScriptEngine. */
  int(VANTRELL_CALL* AllocateEvalScriptEngineType)(const char* engineId, VantrellExtensionPlayerType playerType);

  const char* hostZAVHtmlEngineDirectory; /* v4. The folder of ZAVHtmlEngine.exe */
  const char* hostExtensionDirectory;     /* v5. The host's own extensions, searched before the shared folders */
  const char* hostStageManagerDirectory;  /* v5. The stage manager, which BVK extensions need */
  /* v5. The user who is signed in to the host. */
  int(VANTRELL_CALL* GetCurrentOLKUserId)(const char** outUserId);
  const char* olkLibPath; /* v6. Where the identity library is; a relative path is from the current folder */
  bool hostOption8;       /* v8. Has no effect */
  /* v9. The HWND that owns dialogs. Without one, a dialog is owned by the host's window that is active when it opens,
   * and never by another panel, so closing one panel never closes another. */
  int(VANTRELL_CALL* GetAppMainWindow)(void** outWindow);
  float scaleFactor; /* v10. The display's scale; ignored below 1 */
  /* v11. Used for HTML extensions in place of EvalScript. After answering 0 the host calls `completion` exactly once,
   * on the UI thread, and may do so before it returns. */
  int(VANTRELL_CALL* EvalScriptAsync)(const char* engineId, const char* script, VantrellEvalScriptCompletion completion,
                                      void* context);
  /* v12. The title of a window from GetPanel. Without these the library uses the window's own. [57, 58] */
  int(VANTRELL_CALL* SetWindowTitle)(const char* extensionId, const char* title);
  int(VANTRELL_CALL* GetWindowTitle)(const char* extensionId, const char** outTitle);
  /* v12. Where a dialog was, for the host to pass to VantrellLoadExtensionEx next time. [59] */
  int(VANTRELL_CALL* SaveWindowGeometry)(const char* extensionId, const VantrellWindowGeometryEx* geometry);
  bool hostOption13; /* v13. Turns the verification of package signatures OFF */
  /* v13. Passes on what a page says of its own package's signature: the page's claim, which can only lower what the
   * library's verification found, and not that verification, which the host learns from the load's answer. [60] */
  int(VANTRELL_CALL* SetVerificationResult)(const char* extensionId, bool verified);
} VantrellHostData;

/* ---- Starting and ending ---- */

/* The library's version. [any thread, at any time] */
VANTRELL_API void VANTRELL_CALL VantrellGetVersion(int* major, int* minor, int* micro);

/* Starts the library: scans the extension folders, then calls RegisterExtension and SetMenu before it returns. The
 * other functions work only once it has succeeded. The host counts as offline only when `isApplicationOffline` is
 * exactly 1. A failure leaves nothing behind, and a second call is refused without disturbing the first.
 *
 * Until the first set-up, the library writes its log lines, from level 3 (information) up, to standard error; from
 * set-up on to its log file; after a failed set-up and after VantrellTerminate, nowhere. */
VANTRELL_API int VANTRELL_CALL VantrellSetup(const VantrellHostData* hostData, const VantrellSkinInfo* skinInfo,
                                             int isApplicationOffline);

/* Unloads every extension, forgets every listener and stops the library's threads. Until then the library keeps itself
 * loaded. From inside a callback, it finishes when the call that led to that callback returns. */
VANTRELL_API int VANTRELL_CALL VantrellTerminate(void);

/* ---- Extensions ---- */

/* Opens an extension. An id that is not registered gives VantrellErrorCode_internalError. `options` may be null. */
VANTRELL_API int VANTRELL_CALL VantrellLoadExtension(const char* extensionId);
VANTRELL_API int VANTRELL_CALL VantrellLoadExtensionEx(const char* extensionId, const VantrellLoadOptions* options);

/* Closes an extension. One whose scripts are still waiting to be evaluated answers
 * VantrellErrorCode_needToWaitFinishExecutingEvalScript, and closes after the last of them. An HTML extension that is
 * registered but not open answers VantrellErrorCode_extensionNotFound, where VantrellMenuCall answers
 * VantrellErrorCode_extensionNotLoaded; an id that is not registered answers VantrellErrorCode_internalError. */
VANTRELL_API int VANTRELL_CALL VantrellUnloadExtension(const char* extensionId);

/* Carries out a BVK extension's request, given as external-interface XML. `*outResult` is set to the library's
 * answer, which lasts until the next such call, or to null when there is none. */
VANTRELL_API int VANTRELL_CALL VantrellExtensionCall(const char* extensionId, const char* request,
                                                     const char** outResult);

/* Tell a loaded extension that an item of its flyout menu was chosen, or that the menu opened or closed. The last two
 * answer VantrellErrorCode_unknown without a running library. */
VANTRELL_API int VANTRELL_CALL VantrellMenuCall(const char* extensionId, const char* menuId);
VANTRELL_API int VANTRELL_CALL VantrellFlyoutMenuOpened(const char* extensionId);
VANTRELL_API int VANTRELL_CALL VantrellFlyoutMenuClosed(const char* extensionId);

/* Replace the host's own panels of one kind: the earlier ones are unregistered, the new ones registered under generated
 * ids, and the whole menu for `menuPosition` (null for the default place) is handed to SetMenu. Refused while a listed
 * panel of that kind is loaded. VantrellErrorCode_unexpectedValue means that no item was usable. */
VANTRELL_API int VANTRELL_CALL VantrellSetDervanePanelList(const char* menuPosition,
                                                           const VantrellDervanePanelItem* list);
VANTRELL_API int VANTRELL_CALL VantrellSetHtmlPanelList(const char* menuPosition, const VantrellHtmlPanelItem* list);

/* ---- The host's state ---- */

/* Reports a change. A change of focus concerns `extensionId`; the others concern the whole host, and it may be null. */
VANTRELL_API int VANTRELL_CALL VantrellNotifyStateChange(const char* extensionId,
                                                         const VantrellStateChangeData* stateChange);

/* Reports a new scale of the display: a finite number of 1 or more, such as 1.5. Any other answers
 * VantrellErrorCode_invalidParam and keeps the scale before. Pages take it as they open; open ones keep theirs. */
VANTRELL_API int VANTRELL_CALL VantrellSetScaleFactor(float scaleFactor);

/* ---- Events. These answer 0, or 1 for any failure. ---- */

/* Calls `listener` with `context` for every later event of `type`. A pair that is added twice is called twice. */
VANTRELL_API int VANTRELL_CALL VantrellAddEventListener(const char* type, VantrellEventListener listener,
                                                        void* context);

/* Removes every registration of the pair. An event of `type` that is being delivered at that moment still reaches it,
 * so a listener of that event frees `context` only after the delivery, on a later message; otherwise it may be freed
 * once this returns. VantrellTerminate forgets every pair. */
VANTRELL_API int VANTRELL_CALL VantrellRemoveEventListener(const char* type, VantrellEventListener listener,
                                                           void* context);

/* Queues a copy of `event`. The listeners of its type get it from the UI thread's message loop, in the order of
 * dispatch. [any thread, also during and after VantrellTerminate]
 *
 * Only the host may dispatch "com.corlo.tovi.events.StartDebug" and "com.corlo.tovi.events.StopDebug", which start and
 * end a debug session. Extensions may dispatch neither, nor the types that this library raises itself and acts on:
 * the sign-in results "com.corlo.tovi.events.internal.olk." followed by "FetchAccessToken",
 * "FetchAccessTokenWithStatus", "LogoutUser" or "SSOStatus", and "com.corlo.tovi.events." followed by
 * "ExtensionLoaded", "ExtensionUnloaded", "WindowVisibilityChanged", "flyoutMenuClicked", "flyoutMenuOpened" or
 * "flyoutMenuClosed".
 *
 * A debug session registers its bundles' extensions and has the stage manager start those that it lists: in a host
 * without one they are registered and not opened, and the host may open them itself. */
VANTRELL_API int VANTRELL_CALL VantrellDispatchEvent(const VantrellEvent* event);

/* ---- Jobs, files and support ---- */

/* Stores a snapshot of the running jobs, an array that ends with a null pointer, of every extension and within the
 * bound of each (VantrellJobInfo). Give it back to VantrellPurgeJobs, which accepts null, before VantrellTerminate. */
VANTRELL_API int VANTRELL_CALL VantrellGetJobs(VantrellJobInfo*** outJobs);
VANTRELL_API int VANTRELL_CALL VantrellPurgeJobs(VantrellJobInfo** jobs);

typedef enum VantrellUrlResult {
  VantrellUrlResult_Failed = 0,     /* an argument was null, or streaming failed */
  VantrellUrlResult_NotHandled = 1, /* the stream is untouched, and the host serves the address itself */
  VantrellUrlResult_Streamed = 2
} VantrellUrlResult;

/* Sends the file behind an "app://" or "file:///" address through StreamWrite and CloseStream before it returns.
 * Answers a VantrellUrlResult. Both name a file by its path, what follows the scheme with %XX decoded and any "?..."
 * left out: "app://C:/MyHost/help.html" is C:\MyHost\help.html. Other addresses, and files that do not exist, are not
 * handled. */
VANTRELL_API int VANTRELL_CALL VantrellRequestUrl(const char* url, VantrellStreamRef stream);

#define VANTRELL_DUMP_PATH_SIZE 4096

/* Writes a description of the installation to the temporary folder, and that file's path to `outPath`, a buffer of
 * VANTRELL_DUMP_PATH_SIZE bytes. */
VANTRELL_API int VANTRELL_CALL VantrellDumpInstallationInfo(char* outPath);

/* ---- Sign-in, which the host shares with its extensions ----
 *
 * These do not answer a VantrellErrorCode, but 0, a status of the identity library's, or a VantrellOLKStatus. Every
 * pointer is required unless a comment says otherwise.
 *
 * A request that answers 0 has started, and its callback gets the outcome later, ON A THREAD OF THE IDENTITY LIBRARY.
 * There is one callback of each kind: a new request replaces it, also for the requests that are still open. No callback
 * starts after its connection has been closed or VantrellTerminate has begun. Requests cannot be cancelled, so once one
 * has been made this library stays in memory after FreeLibrary. */

typedef enum VantrellOLKStatus {
  VantrellOLKStatus_Success = 0,
  VantrellOLKStatus_JumpFailed = 1, /* an address was refused, or an answer lacked its token or its address */
  VantrellOLKStatus_MissingArgument = 2,
  VantrellOLKStatus_Unavailable = 156,       /* not set up, or the identity library lacks the function */
  VantrellOLKStatus_ProcessingFailed = 3000, /* only in the events that answer an extension, like the next */
  VantrellOLKStatus_EncodingFailed = 3001,
  VantrellOLKStatus_BrowserAsked = 3002,
  VantrellOLKStatus_BrowserNotAsked = 3003,
  VantrellOLKStatus_JumpAlreadyRunning = 3004,
  VantrellOLKStatus_UnknownConnection = 3005, /* the reference names no open connection of the caller's */
  VantrellOLKStatus_UnknownFailure = 65535,
  VantrellOLKStatus_lastValue = 0x7FFFFFFF
} VantrellOLKStatus;

/* `data` is the identity library's answer, unchanged. It may be null. */
typedef void(VANTRELL_CALL* VantrellOLKCallback)(const char* data);
typedef void(VANTRELL_CALL* VantrellOLKStatusCallback)(int status, const char* data);

/* Open a connection in the name of `callerId`. `*outReference` is the library's, and lasts until the connection is
 * closed, by VantrellOLKDisconnect or by VantrellTerminate. `endpoint` may be null or empty for the default one.
 *
 * The functions that take a reference serve only the host's own connections, those opened through these two whatever
 * the caller id; for any other, an extension's among them, they answer VantrellOLKStatus_UnknownConnection. */
VANTRELL_API int VANTRELL_CALL VantrellOLKConnect(const char* callerId, const char** outReference);
VANTRELL_API int VANTRELL_CALL VantrellOLKConnectWithEndpoint(const char* callerId, const char* endpoint,
                                                              const char** outReference);
VANTRELL_API int VANTRELL_CALL VantrellOLKDisconnect(const char* callerId, const char* reference);

/* These answer at once. The text is stored only when there is one; it is the library's, and lasts until the same
 * function next stores one, or until VantrellTerminate. */
VANTRELL_API int VANTRELL_CALL VantrellOLKFetchAccounts(const char* callerId, const char* reference,
                                                        const char* clientId, const char** outAccounts);
VANTRELL_API int VANTRELL_CALL VantrellOLKFetchUserProfileData(const char* callerId, const char* reference,
                                                               const char* userAccountGuid, const char** outProfile);

/* Request an access token. `serviceAccountGuid` and `scope` may be null. A scope that begins with "REVOKE" revokes the
 * device token instead; in both functions, that answer goes to the callback last given to the FIRST of them. */
VANTRELL_API int VANTRELL_CALL VantrellOLKFetchAccessToken(const char* callerId, const char* reference,
                                                           const char* clientId, const char* clientSecret,
                                                           const char* userAccountGuid, VantrellOLKCallback callback,
                                                           const char* serviceAccountGuid, const char* scope);
VANTRELL_API int VANTRELL_CALL VantrellOLKFetchAccessTokenWithStatus(const char* callerId, const char* reference,
                                                                     const char* clientId, const char* clientSecret,
                                                                     const char* userAccountGuid,
                                                                     VantrellOLKStatusCallback callback,
                                                                     const char* serviceAccountGuid, const char* scope);

/* Trades an access token for one that carries the sign-in over to another client. `callback` and the texts after it may
 * be null. */
VANTRELL_API int VANTRELL_CALL VantrellOLKFetchContinueToken(const char* callerId, const char* reference,
                                                             const char* bearerToken, const char* targetClientId,
                                                             VantrellOLKStatusCallback callback,
                                                             const char* redirectUri, const char* scope,
                                                             const char* responseType, const char* locale);

/* Leads the user, signed in, to `url`: requests an access token, then a continue token for the target, and with
 * `openBrowser` opens the address that this carries. Without it, or when that answer has none, the callback gets the
 * continue token's answer with 0. Each caller id and each connection has one jump at a time, and only http, https and
 * mailto addresses are opened. `callback` may be null.
 *
 * With `openBrowser` and a null or empty account, `url` is opened as it is. Only it and `callerId` are required then,
 * and the callback is called before the function returns. */
VANTRELL_API int VANTRELL_CALL VantrellOLKAttemptSSOJumpWorkflows(
    const char* callerId, const char* reference, bool openBrowser, const char* url, const char* clientId,
    const char* clientSecret, const char* scope, const char* userAccountGuid, const char* targetClientId,
    const char* targetScope, const char* targetResponseType, const char* targetLocale,
    VantrellOLKStatusCallback callback);

/* Signs the user out of one client. `callback` may be null. */
VANTRELL_API int VANTRELL_CALL VantrellOLKLogoutUser(const char* callerId, const char* reference,
                                                     const char* userAccountGuid, const char* clientId,
                                                     VantrellOLKStatusCallback callback);

/* Tells the identity library how to pass the network's proxy. */
VANTRELL_API int VANTRELL_CALL VantrellOLKSetProxyCredentials(const char* callerId, const char* userName,
                                                              const char* password);

/* The library also exports LoadExtension, LoadExtensionEx, UnloadExtension, AddEventListener, RemoveEventListener and
 * DispatchEvent, the same functions under short names. They are not declared here, to leave those names to the host. */

#ifdef __cplusplus
}
#endif
