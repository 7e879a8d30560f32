#include "extension/localization.h"

#include <algorithm>
#include <boost/property_tree/ini_parser.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "extension/file_limits.h"
#include "extension/property_parser.h"
#include "foundation/io/channel.h"
#include "foundation/io/path.h"

namespace tovi::services::vantrell {
namespace {

// The path of `name` in `folder`. Null without a folder, and when that path is too long or does not exist.
IVCString* FindIn(const IVCString* folder, const IVCString* name) {
  if (!folder) return nullptr;
  try {
    IVCString* path = VCPath::Combine(folder, name);
    return VCPath::Exists(path) ? path : nullptr;
  } catch (const VCException&) {
    return nullptr;
  }
}

// A name that begins with a dot may be read as a step up, or as the folder itself.
bool IsPlainFolderName(const IVCString* name) {
  const std::wstring units = name->ToUTF16();
  return !units.starts_with(L'.') && VCPath::IsPlainName(units);
}

// The folder that the locale's fallback names, or null.
const IVCString* ReadFallback(const IVCString* localesFolder, const IVCString* ownFolder) {
  const IVCString* path = FindIn(ownFolder, "fallback.properties"_s);
  if (!path) return nullptr;
  try {
    // Boost would open the file by an ANSI name, which not every path has.
    std::istringstream text{std::string(VCPath::ReadFile(path, false, extension::kMaxLocalizationBytes)->View())};
    boost::property_tree::ptree settings;
    boost::property_tree::read_ini(text, settings);
    // Decoded before it is judged, because other bytes than their own can spell a dot or a slash.
    const IVCString* name = VCString::FromUTF8(settings.get("fallback", ""));
    return IsPlainFolderName(name) ? FindIn(localesFolder, name) : nullptr;
  } catch (const boost::property_tree::ptree_error&) {
    return nullptr;
  } catch (const VCException& exception) {
    VCLog::Warn("Ignoring %@: %@", path, exception);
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
    IVCFileChannel* file = Win32FileChannel::OpenForReading(path);
    if (const int64_t size = file->Size(); size > extension::kMaxLocalizationBytes)
      VCIllegalArgument::Throw("File '%@' too large (size=%lld)", path, size);
    IVCMap* properties = PropertyParser(file, path).Parse();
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
  const IVCString* localesFolder = FindIn(NotNull(bundleFolder), "locale"_s);
  // The host's locale is refused as a fallback's is: it may not lead out of the bundle.
  const IVCString* ownFolder = IsPlainFolderName(NotNull(locale)) ? FindIn(localesFolder, locale) : nullptr;
  for (const IVCString* folder : {ReadFallback(localesFolder, ownFolder), ownFolder, localesFolder})
    if (IVCString* path = FindIn(folder, "messages.properties"_s)) return path;
  return nullptr;
}

VCPtr<ILocalizationService> CreateLocalizationService() { return Make<LocalizationService>(); }

}  // namespace tovi::services::vantrell
