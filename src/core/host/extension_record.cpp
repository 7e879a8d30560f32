#include "core/host/extension_record.h"

#include <algorithm>

namespace tovi {

bool IsHtmlFile(const IVCString* path) {
  const IVCString* lowerCase = path->ToLowerCase();
  return lowerCase->EndsWith(".html"_s) || lowerCase->EndsWith(".htm"_s);
}

bool IsBvkFile(const IVCString* path) { return path->ToLowerCase()->EndsWith(".bvk"_s); }

}  // namespace tovi

namespace {

template <class Field, size_t count>
size_t IndexOf(const Field (&fields)[count], Field field) {
  return std::ranges::find(fields, field) - std::begin(fields);
}

}  // namespace

ExtensionRecord::ExtensionRecord() {
  extensionData.inPlayerType = VantrellExtensionPlayerType_Html;
  extensionData.windowType = VantrellWindowType_Panel;
  for (size_t index = 0; index < m_texts.size(); ++index) extensionData.*kTexts[index] = m_texts[index].c_str();
}

void ExtensionRecord::SetText(TextField field, std::string_view text) {
  std::string& kept = m_texts.at(IndexOf(kTexts, field));
  kept = text;
  extensionData.*field = kept.c_str();
}

void ExtensionRecord::SetGeometry(GeometryField field, const VantrellGeometry& geometry) {
  VantrellGeometry& kept = m_geometries.at(IndexOf(kGeometries, field));
  kept = geometry;
  extensionData.*field = &kept;
}

void ExtensionRecord::SetVersion(int32_t major, int32_t minor, int32_t micro) {
  m_versionText = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(micro);
  m_version = {major, minor, micro, m_versionText.c_str()};
  extensionData.extensionVersion = &m_version;
}
