// Commands that reach the machine: its folders, its browser and the installation dump.
#pragma once

#include "commands/command.h"
#include "core/host/browser_starts.h"
#include "core/host/environment.h"
#include "core/host/info_dumper.h"

namespace tovi::commands {

class CmdGetSystemPath : public CmdExtensionCall {
 public:
  // A file URL.
  IVCString* GetPath() const { return m_url; }

 protected:
  VCPtr<IVCString> m_url;
};

class CmdGetSystemPathImpl final : public CmdGetSystemPath {
 public:
  // `type` is one of the keys of core/host/system_paths.h.
  CmdGetSystemPathImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* type);
  int Execute() override;

 private:
  IVCString* FindPath() const;

  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_type;
  VCPtr<IEnvironment> m_environment;
  VCPtr<IAppServices> m_appServices;
};

class CmdLaunchBrowser : public CmdExtensionCall {};

// Succeeds as soon as the browser's process has started. The start counts against the extension's bound, and one past
// it fails; so does an id that names no extension.
class CmdLaunchBrowserImpl final : public CmdLaunchBrowser {
 public:
  CmdLaunchBrowserImpl(IServiceContext* context, const IVCString* extensionId, const IVCString* url);
  int Execute() override;

 private:
  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_url;
  VCPtr<IBrowserStarts> m_browserStarts;
};

class CmdDumpInstallationInfo : public CmdExtensionCall {
 public:
  // The path of the file that was written.
  IVCString* GetResult() const { return m_path; }

 protected:
  VCPtr<IVCString> m_path = VCString::Empty();
};

// Answers the dumper's code.
class CmdDumpInstallationInfoImpl final : public CmdDumpInstallationInfo {
 public:
  explicit CmdDumpInstallationInfoImpl(IServiceContext* context);
  int Execute() override;

 private:
  VCPtr<services::infodumper::IInfoDumper> m_dumper;
};

}  // namespace tovi::commands
