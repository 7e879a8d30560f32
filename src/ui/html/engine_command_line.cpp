/*
 * Turns an extension's record, the host's environment and the panel's arguments into the one
 * string that starts an engine. The fields carry no names, so only their order tells them apart.
 * Whatever rules out a launch is logged and ends the work with null, and the length of the whole
 * is checked last, once quoting and encoding have made it grow.
 */
#include "ui/html/engine_command_line.h"

#include "core/host/app_services.h"
#include "core/host/environment.h"
#include "core/host/preferences.h"
#include "extension/registry.h"
#include "foundation/data/json.h"
#include "foundation/io/path.h"
#include "foundation/system/command_line.h"
#include "foundation/util/base64.h"
#include "platform/html_engine.h"
#include "signing/verification_service.h"
#include "ui/rpc/rpc_server.h"

namespace tovi::services::ui::html {
namespace {

constexpr int kCommandLineLimit = 32768;
// Stands in the last field in place of the host option's value.
constexpr int kExemptFromVerification = 100;
constexpr char kNoBrowserParameters[] = "e30=";  // {}

std::string Quoted(const IVCString* text) { return QuoteArgument(text->ToUTF8()); }
std::string Plain(std::string_view text) { return QuoteArgument(text, Quoting::kWhereNeeded); }
std::string Plain(const IVCString* text) { return Plain(text->ToUTF8()); }

// Lets a caller log and leave in one statement.
IVCString* Refuse(const char* reason) {
  VCLog::Error("%s", reason);
  return nullptr;
}

// Null when the path does not fit MAX_PATH.
IVCString* GetEngineExecutablePath(const IVCString* folder) {
  try {
    return VCPath::Combine(folder, VCString::FromUTF8(kEngineExecutableName));
  } catch (const VCException&) {
    return nullptr;
  }
}

// An extension from a host's panel list is not in the registry.
IVCString* GetExtensionFolder(IServiceContext* context, const ExtensionRecord& record) {
  const auto* extension = context->Get<extension::IExtensionRegistry>()->GetExtension(VCString::FromUTF8(record.id));
  return extension ? extension->GetBasePath() : VCString::FromUTF8(record.basePath);
}

// Base64 of the parameters' JSON. The field keeps the empty object when there are no parameters or
// when serializing them throws, so a bad set of parameters does not stop the launch.
std::string GetBrowserParameters(const ExtensionRecord& record) {
  std::string field = kNoBrowserParameters;
  if (!record.parameters) return field;
  try {
    field = VCJSON::Serialize(record.parameters)->ToUTF8();
    if (IVCMutableString* code = MutableString::New(); VCBase64::Encode(field.c_str(), code)) {
      field = code->ToUTF8();
      // Base64 text may come broken into lines, and the field has to be one unbroken word.
      std::erase_if(field, [](char c) { return c == '\r' || c == '\n'; });
    }
  } catch (...) {
    VCLog::Error("Fail to wrap CEF command lines in json.");
  }
  return field;
}

}  // namespace

IVCString* BuildEngineCommandLine(IServiceContext* context, const EngineArguments& arguments) {
  const VantrellExtensionData& extension = arguments.extension;
  const ExtensionRecord* record = context->Get<IAppServices>()->FindExtension(extension.extensionUTF8Id);
  if (!record) {
    VCLog::Error("Unable to find extension %s", extension.extensionUTF8Id);
    return nullptr;
  }
  const IEnvironment* environment = context->Get<IEnvironment>();
  const IVCString* folder = environment->GetHostHtmlEngineDirectory();
  if (IsNullOrEmpty(folder)) return Refuse("Unable to find ZAVHtmlEngine.");
  const IVCString* executable = GetEngineExecutablePath(folder);
  if (!executable) return Refuse("The full pathname of ZAVHtmlEngine is too long.");
  const IVCString* page = VCString::FromUTF8(extension.mainUTF8Path);
  // MAX_PATH, 260, counts the terminating null, so the longest path that passes has 259
  // characters.
  if (page->Length() >= MAX_PATH) return Refuse("The full pathname of html file is too long.");

  // An extension loaded for debugging gives 100 whatever the host option says; one that has to be
  // checked gives the option's own value.
  const int verificationState = context->Get<IVerificationService>()->ShouldSkipVerification(record)
                                    ? kExemptFromVerification
                                    : environment->GetHostOption13();
  // Format string and arguments must keep step, and a new field shifts all that follow it. The
  // engine id and the endpoint suffix go in without quoting, so neither may hold a space or a
  // quote.
  IVCString* line = VCString::Format(
      "%s %s %s %s %s %s %s %d %s %s %d %s %s %lu %d", Quoted(executable), Quoted(page), arguments.engineId,
      MakeEngineEndpointSuffix(), Plain(environment->GetAppId()), Plain(environment->GetAppVersion()),
      Plain(record->id), static_cast<int>(GetLogLevelPreference()), Quoted(GetExtensionFolder(context, *record)),
      QuoteArgument(arguments.ownerWindowClass), static_cast<int>(extension.windowType),
      Plain(GetBrowserParameters(*record)), Plain(environment->GetUILocale()), arguments.backgroundColor,
      verificationState);
  // 32767 characters pass, 32768 do not. Base64 makes four characters of three bytes, so 24576
  // bytes of parameters would reach the limit by themselves.
  if (line->Length() >= kCommandLineLimit) return Refuse("Command line arguments to ZAVHtmlEngine are too long.");
  return line;
}

}  // namespace tovi::services::ui::html
