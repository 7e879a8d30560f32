#include "runtime/installation_dump.h"

#include "commands/bvk/player_library.h"
#include "core/host/environment.h"
#include "core/host/preferences.h"
#include "core/host/system_paths.h"
#include "core/service/library.h"
#include "extension/file_limits.h"
#include "extension/registry.h"
#include "foundation/data/bytes.h"
#include "foundation/io/channel.h"
#include "foundation/io/path.h"
#include "ui/stage/stage_manager_registry.h"
#include "vantrell/vantrell.h"

namespace tovi::services::infodumper {
namespace {

IVCString* HostSection(const IEnvironment& host) {
  const IVCString* additionalPath = host.GetAdditionalSystemPath();
  return VCString::Format(
      "Host environment:\n"
      "\tName:%@\n"
      "\tID:%@\n"
      "\tVersion:%@\n"
      "\tLocale:%@\n"
      "\tUI Locale:%@\n"
      "\tVantrell Version:%@\n"
      "\tRequired PYM Version:%@\n"
      "\tZAV Runtime Version:%@\n"
      "\tZAV System Path:%@\n"
      "\tZAV Additional System Path:%@\n"
      "\tZAV User Path:%@\n"
      "\tPlayerDebuggerMode:%d",
      host.GetAppName(), host.GetAppId(), host.GetAppVersion(), host.GetLocale(), host.GetUILocale(),
      host.GetVantrellVersion(), host.GetRequiredPlayerVersion(), host.GetRuntimeVersion(), host.GetSystemFolderPath(),
      additionalPath ? additionalPath : "NULL"_s, host.GetUserPath(), IsPlayerDebugMode());
}

// Null when the host needs no player, or has none.
IVCString* PlayerSection(const IEnvironment& host) {
  const VCPtr library = host.GetRequiredPlayerVersion()->IsEmpty() ? nullptr : LoadPlayerLibrary();
  if (!library) return nullptr;
  const uint32_t version = library->getVersion();
  return VCString::Format(
      "PYM Information:\n"
      "\tMajor Version:%d\n"
      "\tMinor Version:%d\n"
      "\tEngineering Version:%d\n"
      "\tIs Debug Build:%s\n",
      version >> 16 & 0x7FF, version >> 8 & 0xFF, version & 0xFF, version >> 31 ? "Yes" : "No");
}

IVCString* LibrarySection() {
  return VCString::Format(
      "Vantrell Version Information:\n"
      "\tMajor Version:%d\n"
      "\tMinor Version:%d\n"
      "\tPatch Version:%d\n"
      "\tAPI Version:%d\n",
      kVersionMajor, kVersionMinor, kVersionMicro, VANTRELL_HOST_DATA_VERSION);
}

IVCString* StageManagerSection(const IServiceContext& context) {
  try {
    auto* registry = context.Get<stagemanager::IStageManagerRegistry>();
    IVCMutableString* text = MutableString::New()->AppendFormat("StageManager Information:\n");
    for (const auto* bundle : Each<stagemanager::IStageManagerBundle>(registry->GetBundles())) {
      text->AppendFormat(
          "\tVersion:%@\n"
          "\tRelease BVK Path:%@\n"
          "\tDebug BVK Path:%@\n"
          "\tActive:%s\n",
          bundle->GetVersion(), bundle->GetReleasePath(), bundle->GetDebugPath(),
          bundle == registry->GetCurrentBundle() ? "Yes" : "No");
    }
    return text;
  } catch (const IVCException&) {
    VCLog::Error("StageManager not found.");
    return VCString::Empty();
  }
}

void AppendManifest(IVCMutableString& out, const IVCString* bundle) {
  const IVCString* manifest = VCPath::Combine(bundle, "tovi/manifest.xml"_s);
  if (!VCPath::Exists(manifest)) return;
  out.AppendFormat("%@\n", VCString::FromUTF8(VCPath::ReadFile(manifest, false, extension::kMaxManifestBytes)->View()));
  VCLog::Debug("Retrieving manifest file at path: %@", manifest);
}

// A dump is wanted most when something is broken, so what cannot be read costs only itself.
void AppendManifests(IVCMutableString& out, const IVCString* folder) {
  if (!folder || !VCPath::Exists(folder)) return;
  const auto attempt = [folder](const auto& step) {
    try {
      step();
    } catch (...) {
      VCLog::Error("Error retrieving extension manifest files in directory: %@", folder);
    }
  };
  attempt([&] {
    for (const IVCString* name : Each<IVCString>(VCPath::ListDirectory(folder)))
      attempt([&] { AppendManifest(out, VCPath::Combine(folder, name)); });
  });
}

IVCString* ManifestSection(const IEnvironment& host) {
  IVCMutableString* manifests = MutableString::New();
  for (const IVCString* folder : Each<IVCString>(extension::GetExtensionFolders(&host)))
    AppendManifests(*manifests, folder);
  return manifests;
}

class InfoDumper final : public IInfoDumper {
 public:
  void Activate(IServiceContext* context) override { m_context = context; }
  void Deactivate(IServiceContext*) override { m_context.Reset(); }

  int Dump(IVCMutableString* outPath) override {
    try {
      outPath->Append(Write(Text()));
      return VantrellErrorCode_success;
    } catch (const IVCException& exception) {
      VCLog::Error("Error dumping installation information file: %@", exception);
    } catch (...) {
      VCLog::Error("Error dumping installation information file.");
    }
    return VantrellErrorCode_systemError;
  }

 private:
  std::string Text() const {
    const IEnvironment& host = *m_context->Get<IEnvironment>();
    IVCMutableString* text = MutableString::New();
    for (const IVCString* section :
         {HostSection(host), PlayerSection(host), LibrarySection(), StageManagerSection(*m_context)}) {
      if (section) text->AppendFormat("%@\n%s\n", section, std::string(60, '='));
    }
    return text->AppendFormat("%@\n", ManifestSection(host))->ToUTF8();
  }

  // Answers the file's path.
  IVCString* Write(const std::string& text) const {
    const IVCString* folder = VCString::FromUTF8(GetTempFolderPath());
    VCPath::CreateDirectory(folder);
    const IVCString* appName = m_context->Get<IEnvironment>()->GetAppName();
    IVCString* path =
        VCPath::Combine(folder, VCString::Format("ZAV%d-%@-dump.log", kVersionMajor, PlainFileName(appName)));

    using File = Win32FileChannel;
    const VCPtr<File> file = Make<File>(path, File::kWrite | File::kCreate | File::kTruncate);
    file->Write(text.data(), text.size());
    file->Flush();
    return path;
  }

  VCPtr<IServiceContext> m_context;
};

}  // namespace

VCPtr<IInfoDumper> CreateInfoDumper() { return Make<InfoDumper>(); }

}  // namespace tovi::services::infodumper
