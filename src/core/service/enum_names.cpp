#include "core/service/enum_names.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace tovi {
namespace {

struct Name {
  int value;
  const char* text;
};

#define NAMED(enumerator) \
  { enumerator, #enumerator }

constexpr Name kErrorCodes[] = {
    NAMED(VantrellErrorCode_success),
    NAMED(VantrellErrorCode_registerExtCallbackNotFound),
    NAMED(VantrellErrorCode_extensionEventCallbackNotFound),
    NAMED(VantrellErrorCode_setMenuCallbackNotFound),
    NAMED(VantrellErrorCode_allocateEvalScriptEngineCallbackNotFound),
    NAMED(VantrellErrorCode_disposeEvalScriptEngineCallbackNotFound),
    NAMED(VantrellErrorCode_evalScriptCallbackNotFound),
    NAMED(VantrellErrorCode_requestStateChangeCallbackNotFound),
    NAMED(VantrellErrorCode_requestLoadExtensionCallbackNotFound),
    NAMED(VantrellErrorCode_evalScriptCallbackFailed),
    NAMED(VantrellErrorCode_streamWriteCallbackNotFound),
    NAMED(VantrellErrorCode_streamCloseCallbackNotFound),
    NAMED(VantrellErrorCode_updateMenuItemCallbackNotFound),
    NAMED(VantrellErrorCode_getHostCapabilitiesCallbackNotFound),
    NAMED(VantrellErrorCode_getPanelCallbackNotFound),
    NAMED(VantrellErrorCode_extensionRegistrationFailed),
    NAMED(VantrellErrorCode_multipleSetupCallsNotAllowed),
    NAMED(VantrellErrorCode_extensionNotFound),
    NAMED(VantrellErrorCode_extensionMenuCreationFailed),
    NAMED(VantrellErrorCode_invalidParam),
    NAMED(VantrellErrorCode_unexpectedValue),
    NAMED(VantrellErrorCode_scriptFileLoadFailure),
    NAMED(VantrellErrorCode_engineAllocationFailure),
    NAMED(VantrellErrorCode_extensionNotLoaded),
    NAMED(VantrellErrorCode_invalidApplicationName),
    NAMED(VantrellErrorCode_noExtensionFound),
    NAMED(VantrellErrorCode_invalidManifestFile),
    NAMED(VantrellErrorCode_modalDialogCantInvokeAnotherWindow),
    NAMED(VantrellErrorCode_cantInvokeAnOpenExtension),
    NAMED(VantrellErrorCode_engineUsedForMultipleIDs),
    NAMED(VantrellErrorCode_engineRefcountIncreased),
    NAMED(VantrellErrorCode_engineRefcountDecreased),
    NAMED(VantrellErrorCode_internalError),
    NAMED(VantrellErrorCode_systemError),
    NAMED(VantrellErrorCode_PlayerAllocationFailed),
    NAMED(VantrellErrorCode_needToClosePreviousDervanePanels),
    NAMED(VantrellErrorCode_incompatibleVersion),
    NAMED(VantrellErrorCode_unregisterExtCallbackNotFound),
    NAMED(VantrellErrorCode_addScriptEngineIncludeSearchPathCallbackNotFound),
    NAMED(VantrellErrorCode_removeScriptEngineIncludeSearchPathCallbackNotFound),
    NAMED(VantrellErrorCode_invalidSignature),
    NAMED(VantrellErrorCode_needToClosePreviousHtmlPanels),
    NAMED(VantrellErrorCode_getCurrentOlkUserIdCallbackNotFound),
    NAMED(VantrellErrorCode_needToWaitFinishExecutingEvalScript),
    NAMED(VantrellErrorCode_getAppMainWindowCallbackNotFound),
    NAMED(VantrellErrorCode_asyncEvalScriptCallbackNotFound),
};

constexpr Name kRequestResults[] = {
    NAMED(VantrellRequestPosted),
    NAMED(VantrellRequestComplete),
    NAMED(VantrellRequestFailed),
    NAMED(VantrellRequestDenied),
};

constexpr Name kStateChanges[] = {
    NAMED(VantrellGetFocus), NAMED(VantrellLoseFocus), NAMED(VantrellGoOffline),
    NAMED(VantrellGoOnline), NAMED(VantrellReskin),
};

constexpr Name kWindowTypes[] = {
    {VantrellWindowType_Panel, "Panel"},         {VantrellWindowType_ModalDialog, "ModalDialog"},
    {VantrellWindowType_Modeless, "Modeless"},   {VantrellWindowType_Tooltip, "Tooltip"},
    {VantrellWindowType_Custom, "Custom"},       {VantrellWindowType_Embedded, "Embedded"},
    {VantrellWindowType_Dashboard, "Dashboard"},
};

constexpr Name kGradientTypes[] = {NAMED(VantrellGradientType_Linear)};

constexpr Name kColorTypes[] = {
    NAMED(VantrellColorType_None),
    NAMED(VantrellColorType_RGB),
    NAMED(VantrellColorType_Gradient),
};

constexpr Name kAntialiasLevels[] = {
    NAMED(VantrellAntialiasLevel_None),
    NAMED(VantrellAntialiasLevel_Medium),
    NAMED(VantrellAntialiasLevel_High),
};

#undef NAMED

const char* NameOf(std::span<const Name> names, int value, const char* otherwise) {
  const auto found = std::ranges::find(names, value, &Name::value);
  return found == names.end() ? otherwise : found->text;
}

template <class Enum>
Enum ValueOf(std::span<const Name> names, const char* text, Enum otherwise) {
  if (!text) return otherwise;
  const auto found = std::ranges::find(names, std::string_view(text), &Name::text);
  return found == names.end() ? otherwise : static_cast<Enum>(found->value);
}

}  // namespace

const char* ErrorCodeName(int code) { return NameOf(kErrorCodes, code, "VantrellErrorCode_unknown"); }
const char* RequestStatusName(int result) { return NameOf(kRequestResults, result, "VantrellRequestResultUnknown"); }
const char* StateChangeName(int change) { return NameOf(kStateChanges, change, "VantrellStateChange_lastValue"); }
const char* WindowTypeName(int type) { return NameOf(kWindowTypes, type, "VantrellWindowType_lastValue"); }
const char* GradientTypeName(int type) { return NameOf(kGradientTypes, type, "VantrellGradientType_lastValue"); }
const char* ColorTypeName(int type) { return NameOf(kColorTypes, type, "VantrellColorType_lastValue"); }
const char* AntialiasLevelName(int level) {
  return NameOf(kAntialiasLevels, level, "VantrellAntialiasLevel_lastValue");
}

VantrellStateChange StateChangeFromName(const char* name) {
  return ValueOf(kStateChanges, name, VantrellStateChange_lastValue);
}

VantrellWindowType WindowTypeFromString(const char* name) {
  return ValueOf(kWindowTypes, name, VantrellWindowType_lastValue);
}

}  // namespace tovi
