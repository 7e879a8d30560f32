#pragma once

#include "extension/version.h"
#include "foundation/foundation.h"

namespace tovi::extension {

class IExtension;

class IExtensionRegistryVisitor : public IVCType {
 public:
  virtual void Visit(IExtension* extension) = 0;
};

// One extension as its manifest declares it for this host: immutable, localised, and with absolute paths. The getters
// lend what they return.
class IExtension : public IVCType {
 public:
  enum class IconType { kNormal, kDisabled, kRollOver, kDarkNormal, kDarkRollOver };
  // From the DispatchInfo without a host, or from the one for this host.
  enum class ExtensionDataType { kDefault, kSpecial };

  class ISize : public IVCType {
   public:
    virtual IVCNumber* GetHeight() const = 0;
    virtual IVCNumber* GetWidth() const = 0;
  };

  class IRuntime : public IVCType {
   public:
    virtual IVCString* GetName() const = 0;
    virtual IVersionRange* GetVersion() const = 0;
  };

  // The bundle's folder.
  virtual IVCString* GetBasePath() const = 0;
  virtual IVCString* GetExtensionBundleId() const = 0;
  virtual IVersion* GetExtensionBundleVersion() const = 0;
  virtual IVCString* GetId() const = 0;
  virtual IVersion* GetVersion() const = 0;  // May be null.
  virtual IVCString* GetMainPath() const = 0;
  virtual IVCString* GetScriptPath() const = 0;  // May be null.
  virtual IVCString* GetScriptEngineId() const = 0;
  virtual IVCList* GetCEFCommandLine() const = 0;  // Of strings; may be null.
  virtual IVCBool* GetAutoVisible() const = 0;
  virtual IVCList* GetStartOnEvents() const = 0;  // Of event types.
  // "Panel", "ModalDialog" and so on.
  virtual IVCString* GetType() const = 0;

  // Each of these is null when the manifest does not declare it. A value outside its enum throws VCIllegalArgument.
  virtual IVCString* GetMenu() const = 0;
  virtual IVCString* GetMenuPlacement() const = 0;
  virtual ISize* GetSize() const = 0;
  virtual ISize* GetMaxSize() const = 0;
  virtual ISize* GetMinSize() const = 0;
  virtual IVCString* GetIconPath(IconType type) const = 0;
  // The whole ExtensionData element, as XML text.
  virtual IVCString* GetExtensionData(ExtensionDataType type) const = 0;

  virtual void Accept(IExtensionRegistryVisitor* visitor) = 0;
  virtual IVCList* GetRequiredRuntimeList() const = 0;  // Of IRuntime; may be null.
};

class Size final : public IExtension::ISize {
 public:
  // A negative value throws VCIllegalArgument.
  Size(int height, int width);

  IVCNumber* GetHeight() const override { return m_height; }
  IVCNumber* GetWidth() const override { return m_width; }

 private:
  const VCPtr<IVCNumber> m_height;
  const VCPtr<IVCNumber> m_width;
};

class Runtime final : public IExtension::IRuntime {
 public:
  Runtime(const IVCString* name, IVersionRange* version);

  IVCString* GetName() const override { return m_name; }
  IVersionRange* GetVersion() const override { return m_version; }

 private:
  const VCPtr<IVCString> m_name;
  const VCPtr<IVersionRange> m_version;
};

class Extension final : public IExtension {
 public:
  // What the getters answer.
  struct Values {
    VCPtr<IVCString> basePath, bundleId;
    VCPtr<IVersion> bundleVersion;
    VCPtr<IVCString> id;
    VCPtr<IVersion> version;
    VCPtr<IVCString> mainPath, scriptPath, scriptEngineId;
    VCPtr<IVCList> cefCommandLine;
    VCPtr<IVCBool> autoVisible;
    VCPtr<IVCList> startOnEvents;
    VCPtr<IVCString> type, menu, menuPlacement;
    VCPtr<ISize> size, maxSize, minSize;
    VCPtr<IVCString> iconNormal, iconDisabled, iconRollOver, iconDarkNormal, iconDarkRollOver;
    VCPtr<IVCString> defaultExtensionData, specialExtensionData;
    VCPtr<IVCList> requiredRuntimes;
  };

  // An auto-released extension; mutable strings and lists are copied. Throws VCNullPtr without the base path, the
  // bundle's id and version, the id, the main path or the type. The script engine defaults to "<id>_Engine_Id".
  static IExtension* Create(Values values);

  IVCString* GetBasePath() const override { return m_values.basePath; }
  IVCString* GetExtensionBundleId() const override { return m_values.bundleId; }
  IVersion* GetExtensionBundleVersion() const override { return m_values.bundleVersion; }
  IVCString* GetId() const override { return m_values.id; }
  IVersion* GetVersion() const override { return m_values.version; }
  IVCString* GetMainPath() const override { return m_values.mainPath; }
  IVCString* GetScriptPath() const override { return m_values.scriptPath; }
  IVCString* GetScriptEngineId() const override { return m_values.scriptEngineId; }
  IVCList* GetCEFCommandLine() const override { return m_values.cefCommandLine; }
  IVCBool* GetAutoVisible() const override { return m_values.autoVisible; }
  IVCList* GetStartOnEvents() const override { return m_values.startOnEvents; }
  IVCString* GetType() const override { return m_values.type; }
  IVCString* GetMenu() const override { return m_values.menu; }
  IVCString* GetMenuPlacement() const override { return m_values.menuPlacement; }
  ISize* GetSize() const override { return m_values.size; }
  ISize* GetMaxSize() const override { return m_values.maxSize; }
  ISize* GetMinSize() const override { return m_values.minSize; }
  IVCString* GetIconPath(IconType type) const override;
  IVCString* GetExtensionData(ExtensionDataType type) const override;
  void Accept(IExtensionRegistryVisitor* visitor) override { visitor->Visit(this); }
  IVCList* GetRequiredRuntimeList() const override { return m_values.requiredRuntimes; }

 private:
  explicit Extension(Values values) : m_values(std::move(values)) {}

  const Values m_values;
};

}  // namespace tovi::extension
