#include "extension/localization.h"

#include <algorithm>
#include <boost/property_tree/ini_parser.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "extension/property_parser.h"
#include "foundation/io/channel.h"
#include "foundation/io/path.h"

namespace tovi::services::vantrell {
namespace {

IVCString* MessagesIn(const IVCString* folder) { return VCPath::Combine(folder, "messages.properties"_s); }

IVCString* IfExists(IVCString* path) { return path && VCPath::Exists(path) ? path : nullptr; }

// A name that begins with a dot may be read as a step up, or as the folder itself.
bool IsPlainFolderName(std::string_view name) {
  const auto isSpecial = [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; };
  return !name.empty() && !name.starts_with('.') && std::ranges::none_of(name, isSpecial);
}

// The file that the locale's fallback names, or null.
IVCString* ReadFallback(const IVCString* localesFolder, const IVCString* ownFolder) {
  try {
    const IVCString* path = VCPath::Combine(ownFolder, "fallback.properties"_s);
    if (!VCPath::Exists(path)) return nullptr;
    // Boost would open the file by an ANSI name, which not every path has.
    std::istringstream text{std::string(VCPath::ReadFile(path)->View())};
    boost::property_tree::ptree settings;
    boost::property_tree::read_ini(text, settings);
    const std::string name = settings.get("fallback", "");
    return IsPlainFolderName(name) ? MessagesIn(VCPath::Combine(localesFolder, VCString::FromUTF8(name))) : nullptr;
  } catch (const boost::property_tree::ptree_error&) {
    return nullptr;
  } catch (const VCException&) {
    return nullptr;
  }
}

class LocalizationService final : public ILocalizationService {
 public:
  void Deactivate(IServiceContext*) override { m_cache.clear(); }

  IVCMap* GetLocalization(IVCString* path) override {
    if (!path) return Map::NewWithKeysAndValues({});
    const auto cached = m_cache.find(path->ToUTF16());
    return cached != m_cache.end() ? cached->second.get() : LoadLocalizationFile(path);
  }

  IVCString* GetLocalizedString(IVCString* path, const IVCString* key, IVCString* fallback) override {
    IVCType* value = GetLocalization(path)->Get(key);
    return value ? Cast<IVCString>(value) : fallback;
  }

  IVCNumber* GetLocalizedInt(IVCString* path, const IVCString* key, IVCNumber* fallback) override {
    const IVCString* value = GetLocalizedString(path, key, nullptr);
    return value ? Int::ValueOf(value->IntValue()) : fallback;
  }

 private:
  IVCMap* LoadLocalizationFile(IVCString* path) {
    IVCChannel* file = Win32FileChannel::OpenForReading(path);
    IVCMap* properties = PropertyParser(file).Parse();
    file->Close();
    VCLog::Info("Localization file for %@ was read", path);
    m_cache.emplace(path->ToUTF16(), properties);
    return properties;
  }

  // No MutableMap: it hashes the two ends of a path, which all these files share.
  std::unordered_map<std::wstring, VCPtr<IVCMap>> m_cache;
};

}  // namespace

IVCString* FindLocalizationFile(const IVCString* bundleFolder, const IVCString* locale) {
  const IVCString* localesFolder = VCPath::Combine(bundleFolder, "locale"_s);
  const IVCString* ownFolder = VCPath::Combine(localesFolder, locale);
  if (VCPath::Exists(ownFolder)) {
    if (IVCString* path = IfExists(ReadFallback(localesFolder, ownFolder))) return path;
    if (IVCString* path = IfExists(MessagesIn(ownFolder))) return path;
  }
  return IfExists(MessagesIn(localesFolder));
}

VCPtr<ILocalizationService> CreateLocalizationService() { return Make<LocalizationService>(); }

}  // namespace tovi::services::vantrell
