#include "commands/command.h"

namespace tovi::commands {

Failure CurrentFailure() {
  try {
    throw;
  } catch (const CommandException& exception) {
    return {exception.GetRequestStatus(), exception.GetErrorCode()};
  } catch (const VantrellException& exception) {
    return {VantrellRequestFailed, exception.GetErrorCode()};
  } catch (...) {
    return {VantrellRequestFailed, VantrellErrorCode_internalError};
  }
}

VCPtr<IVCString> RequireText(const IVCString* text, const char* message) {
  if (IsNullOrEmpty(text)) ThrowInvalidParam("%s", message);
  return CopyText(text);
}

ExtensionRecord& RequireRecord(const IAppServices* appServices, const IVCString* extensionId) {
  ExtensionRecord* record = appServices->FindExtension(extensionId);
  ThrowUnless(record, VantrellErrorCode_extensionNotFound, "Extension not found: %@", extensionId);
  return *record;
}

}  // namespace tovi::commands
