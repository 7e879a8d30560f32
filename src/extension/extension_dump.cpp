#include "extension/extension_dump.h"

namespace tovi::extension {
namespace {

using VCLog::Debug;

void DumpList(const char* heading, const char* line, const IVCList* list) {
  if (!list) return;
  Debug(heading, list->Count());
  for (const IVCType* element : Each(list)) Debug(line, element);
}

void DumpSize(const char* heading, const IExtension::ISize* size) {
  Debug(heading);
  if (!size) return;
  Debug("   -> Height                   : %@", size->GetHeight());
  Debug("   -> Width                    : %@", size->GetWidth());
}

void DumpRuntimes(const IVCList* runtimes) {
  if (!runtimes) return;
  Debug("-> RequiredRuntimeList            : %d", runtimes->Count());
  for (const auto* runtime : Each<IExtension::IRuntime>(runtimes)) {
    Debug("   -> RequiredRuntime -> Name     : %@", runtime->GetName());
    Debug("   -> RequiredRuntime -> Version  : %@", runtime->GetVersion());
  }
}

}  // namespace

void DumpExtension(const IExtension* extension) {
  using enum IExtension::IconType;
  using enum IExtension::ExtensionDataType;
  if (!VCLog::IsEnabled(LogLevel::kDebug)) return;
  Debug("-> BasePath                    : %@", extension->GetBasePath());
  Debug("-> ExtensionBundleId           : %@", extension->GetExtensionBundleId());
  Debug("-> ExtensionBundleVersion      : %@", extension->GetExtensionBundleVersion());
  Debug("-> ID                          : %@", extension->GetId());
  Debug("-> Version                     : %@", extension->GetVersion());
  Debug("-> MainPath                    : %@", extension->GetMainPath());
  Debug("-> ScriptPath                  : %@", extension->GetScriptPath());
  Debug("-> ScriptEngineId              : %@", extension->GetScriptEngineId());
  DumpList("-> CEFCommandLine            : %d", "   ->parameter           ->: %@", extension->GetCEFCommandLine());
  Debug("-> AutoVisible                 : %@", extension->GetAutoVisible());
  DumpList("-> StartOn -> Event            : %d", "\t-> Event                     : %@", extension->GetStartOnEvents());
  Debug("-> Type                        : %@", extension->GetType());
  Debug("-> Menu                        : %@", extension->GetMenu());
  Debug("-> MenuPlacement               : %@", extension->GetMenuPlacement());
  DumpSize("-> Size", extension->GetSize());
  DumpSize("-> MaxSize", extension->GetMaxSize());
  DumpSize("-> MinSize", extension->GetMinSize());
  Debug("-> IconPath");
  Debug("   -> IconPath -> Normal       : %@", extension->GetIconPath(kNormal));
  Debug("   -> IconPath -> Disbaled     : %@", extension->GetIconPath(kDisabled));
  Debug("   -> IconPath -> RollOver     : %@", extension->GetIconPath(kRollOver));
  Debug("   -> IconPath -> DarkNormal   : %@", extension->GetIconPath(kDarkNormal));
  Debug("   -> IconPath -> DarkRollOver : %@", extension->GetIconPath(kDarkRollOver));
  Debug("-> DefaultExtensionData        : %@", extension->GetExtensionData(kDefault));
  Debug("-> SpecialExtensionData        : %@", extension->GetExtensionData(kSpecial));
  DumpRuntimes(extension->GetRequiredRuntimeList());
}

}  // namespace tovi::extension
