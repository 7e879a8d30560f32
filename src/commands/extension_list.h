// Which extensions the host knows.
#pragma once

#include "commands/command.h"
#include "core/host/environment.h"
#include "foundation/data/set.h"

namespace tovi::commands {

// A view of one extension's record, to be read before the host is called again. Values are auto-released.
class IExtensionResult : public IVCType {
 public:
  virtual IVCString* GetId() const = 0;
  virtual IVCString* GetName() const = 0;
  virtual IVCString* GetMainPath() const = 0;
  virtual IVCString* GetBasePath() const = 0;
  virtual IVCString* GetWindowType() const = 0;
  // Each pair is null when the extension does not declare that size.
  virtual IVCNumber* GetWidth() const = 0;
  virtual IVCNumber* GetHeight() const = 0;
  virtual IVCNumber* GetMinWidth() const = 0;
  virtual IVCNumber* GetMinHeight() const = 0;
  virtual IVCNumber* GetMaxWidth() const = 0;
  virtual IVCNumber* GetMaxHeight() const = 0;
  virtual IVCString* GetDefaultExtensionDataXML() const = 0;
  virtual IVCString* GetSpecialExtensionDataXML() const = 0;
  // Of IExtension::IRuntime; may be null.
  virtual IVCList* GetRequiredRuntimeList() const = 0;
  virtual IVCBool* IsAutoVisible() const = 0;
  // It comes from a panel list of the host's.
  virtual IVCBool* IsPluginExtension() const = 0;
};

class CmdGetExtensions : public CmdExtensionCall {
 public:
  IVCString* GetAppId() const { return m_appId; }
  // Of IExtensionResult, in the order of the records.
  IVCList* GetExtensions() const { return m_extensions; }

 protected:
  VCPtr<IVCString> m_appId;
  const VCPtr<IVCMutableList> m_extensions = MutableList::NewRef();
};

class CmdGetExtensionsImpl final : public CmdGetExtensions {
 public:
  // The empty set asks for all extensions. Ids that nothing has are ignored.
  CmdGetExtensionsImpl(IServiceContext* context, const IVCSet* ids);
  int Execute() override;

 private:
  VCPtr<IVCSet> m_ids;
  VCPtr<IAppServices> m_appServices;
  VCPtr<IEnvironment> m_environment;
};

}  // namespace tovi::commands
