#include "ui/stage/stage_manager_registry.h"

#include "core/host/environment.h"
#include "core/service/vantrell_exception.h"
#include "foundation/io/path.h"
#include "foundation/xml/xpath.h"

namespace tovi::stagemanager {
namespace {

using extension::IVersion;

class StageManagerBundle final : public IStageManagerBundle {
 public:
  StageManagerBundle(IVersion* version, IVCString* releasePath, IVCString* debugPath)
      : m_version(version), m_releasePath(releasePath), m_debugPath(debugPath) {}

  void Describe(IVCStringAppender& out) const override {
    VCFormat::Format(out, "StageManagerBundle with Version (%@), ReleasePath (%@), DebugPath (%@)", m_version,
                     m_releasePath, m_debugPath);
  }

  IVersion* GetVersion() const override { return m_version; }
  IVCString* GetReleasePath() const override { return m_releasePath; }
  IVCString* GetDebugPath() const override { return m_debugPath; }

 private:
  const VCPtr<IVersion> m_version;
  const VCPtr<IVCString> m_releasePath;
  const VCPtr<IVCString> m_debugPath;
};

IVCString* RelativePath(const IVCString* text, const char* kind) {
  if (!text || !text->StartsWith("./"_s)) VCIllegalArgument::Throw("The relative %s path is invalid: %@", kind, text);
  return text->SubstringFrom(2);
}

IVCString* ExistingPath(const IVCString* folder, const IVCString* relative, const char* kind) {
  IVCString* path = VCPath::Combine(folder, relative);
  if (!VCPath::Exists(path)) VCIllegalArgument::Throw("The %s path does not exist: %@", kind, path);
  return path;
}

IStageManagerBundle* CheckBundlePaths(const IVCString* folder, xml::IXPathNode& node) {
  const IVCString* release = RelativePath(node.First("./Release/text()")->StringValue(), "release");
  const IVCString* debug = RelativePath(node.First("./Debug/text()")->StringValue(), "debug");
  IVersion* version = extension::ParseVersion(node.GetAttribute("StageManagerVersion")->StringValue());
  IVCString* releasePath = ExistingPath(folder, release, "release");
  return New<StageManagerBundle>(version, releasePath, ExistingPath(folder, debug, "debug"));
}

void ReadBundles(const IVCString* path, IVCMutableList& bundles) {
  auto* manifest = New<xml::XPathEvaluator>(VCString::FromUTF8(VCPath::ReadFile(path)->View())->UTF8CString());
  if (!manifest->IsValid()) xml::XPathException::Throw("The StageManagerManifest at %@ is invalid", path);

  const IVCList* nodes = manifest->Evaluate("/StageManagerManifest/StageManager")->GetNodes();
  VCLog::Debug("Found %d possible StageManagers in StageManagerManifest", nodes->Count());
  for (xml::IXPathNode* node : Each<xml::IXPathNode>(nodes)) {
    try {
      IStageManagerBundle* bundle = CheckBundlePaths(VCPath::GetDirectory(path), *node);
      bundles.Add(bundle);
      VCLog::Debug("Added StageManagerBundle %@", bundle);
    } catch (const IVCException& exception) {
      VCLog::Error("There was an error with the StageManagerBundle at %@: %@", path, exception);
    }
  }
}

IVCList* ReadManifest(const IVCString* path) {
  VCLog::Debug("Looking for available StageManagerBundles in StageManagerManifest at %@", path);
  IVCMutableList* bundles = MutableList::New();
  try {
    if (VCPath::Exists(path)) {
      ReadBundles(path, *bundles);
    } else {
      VCLog::Debug("No StageManagerManifest found at %@", path);
    }
  } catch (const xml::XPathException& exception) {
    VCLog::Error("An error occurred while parsing the StageManagerManifest at %@: %@", path, exception);
  } catch (...) {
    VCLog::Error("An error occurred while parsing the StageManagerManifest at %@", path);
  }
  return bundles;
}

IStageManagerBundle* SelectNewestBundle(const IVCList* bundles) {
  VCLog::Debug("Determining the most recent StageManagerBundle");
  IStageManagerBundle* best = nullptr;
  for (IStageManagerBundle* bundle : Each<IStageManagerBundle>(bundles)) {
    VCLog::Debug("Now checking %@ against %@", bundle, best);
    if (!best || bundle->GetVersion()->IsGreaterThan(best->GetVersion())) best = bundle;
  }
  ThrowUnless(best, kStageManagerNotFound,
              "StageManagerRegistry: Cannot find a valid StageManagerBundle. "
              "Please ensure that the TOVI Infrastructure is installed.");
  VCLog::Debug("Will use %@ as the most current StageManagerBundle", best);
  return best;
}

class StageManagerRegistry final : public IStageManagerRegistry {
 public:
  void Activate(IServiceContext* context) override { m_environment = context->Get<IEnvironment>(); }

  IStageManagerBundle* GetCurrentBundle() override {
    Scan();
    return m_currentBundle;
  }

  IVCList* GetBundles() override {
    Scan();
    return m_bundles;
  }

 private:
  void Scan() {
    if (m_currentBundle) return;
    m_bundles = FindBundles();
    m_currentBundle = SelectNewestBundle(m_bundles);
  }

  IVCList* FindBundles() const {
    VCLog::Debug("Looking for available StageManagers");
    const IVCString* folder = m_environment->GetHostStageManagerDirectory();
    return folder ? ReadManifest(VCPath::Combine(folder, "StageManagerManifest.xml"_s)) : List::Of({});
  }

  VCPtr<IEnvironment> m_environment;
  VCPtr<IVCList> m_bundles;
  VCPtr<IStageManagerBundle> m_currentBundle;
};

}  // namespace

VCPtr<IStageManagerRegistry> CreateStageManagerRegistry() { return Make<StageManagerRegistry>(); }

}  // namespace tovi::stagemanager
