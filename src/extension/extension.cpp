#include "extension/extension.h"

namespace tovi::extension {
namespace {

VCPtr<IVCNumber> CheckedDimension(int value) {
  VCCheck::Size(value);
  return Int::CreateRef(value);
}

void Freeze(auto&... holders) { ((holders = holders.InitClone(holders)), ...); }

}  // namespace

Size::Size(int height, int width) : m_height(CheckedDimension(height)), m_width(CheckedDimension(width)) {}

Runtime::Runtime(const IVCString* name, IVersionRange* version)
    : m_name(VCPtr<IVCString>::InitClone(name)), m_version(version) {}

IExtension* Extension::Create(Values v) {
  if (!v.basePath || !v.bundleId || !v.bundleVersion || !v.id || !v.mainPath || !v.type) VCNullPtr::Throw();
  if (!v.scriptEngineId) v.scriptEngineId = VCString::Concat(v.id, "_Engine_Id"_s);
  if (!v.startOnEvents) v.startOnEvents = List::Of({});
  Freeze(v.basePath, v.bundleId, v.id, v.mainPath, v.scriptPath, v.scriptEngineId, v.cefCommandLine, v.startOnEvents,
         v.type, v.menu, v.menuPlacement, v.iconNormal, v.iconDisabled, v.iconRollOver, v.iconDarkNormal,
         v.iconDarkRollOver, v.defaultExtensionData, v.specialExtensionData, v.requiredRuntimes);
  return AutoRelease(new Extension(std::move(v)));
}

IVCString* Extension::GetIconPath(IconType type) const {
  switch (type) {
    case IconType::kNormal:
      return m_values.iconNormal;
    case IconType::kDisabled:
      return m_values.iconDisabled;
    case IconType::kRollOver:
      return m_values.iconRollOver;
    case IconType::kDarkNormal:
      return m_values.iconDarkNormal;
    case IconType::kDarkRollOver:
      return m_values.iconDarkRollOver;
  }
  VCIllegalArgument::Throw("Unrecognized icon type");
}

IVCString* Extension::GetExtensionData(ExtensionDataType type) const {
  switch (type) {
    case ExtensionDataType::kDefault:
      return m_values.defaultExtensionData;
    case ExtensionDataType::kSpecial:
      return m_values.specialExtensionData;
  }
  VCIllegalArgument::Throw("Unknow ExtensionDataType: %d", type);
}

}  // namespace tovi::extension
