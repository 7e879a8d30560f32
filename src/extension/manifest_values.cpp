#include "extension/manifest_values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ranges>
#include <string>
#include <string_view>

#include "foundation/base/win32.h"
#include "foundation/io/path.h"

namespace tovi::extension {
namespace {

constexpr std::wstring_view kRelativePrefix = L"./";

// Without the prefix, and with one kind of slash: PathCombine would take "a/b" in "a/b\..\.." for a single folder.
std::wstring NormalizedTail(const IVCString* relativePath) {
  std::wstring tail(std::wstring_view(relativePath->UTF16(), relativePath->Length()).substr(kRelativePrefix.size()));
  std::ranges::replace(tail, L'\\', L'/');
  return tail;
}

// Only a text with a percent sign may have decimals.
double ShareOf(LONG extent, const IVCString* percentage) {
  const VCRange sign = percentage->Find("%"_s);
  const double percent =
      sign.Found() ? percentage->Substring(0, sign.location)->DoubleValue() : percentage->IntValueBase(10);
  return std::trunc(static_cast<uint32_t>(extent) * (percent / 100.0));
}

bool FitsInt(double value) { return value >= INT_MIN && value <= INT_MAX; }

}  // namespace

bool IsValidRelativePath(const IVCString* text) {
  if (!text->ToUTF16().starts_with(kRelativePrefix)) return false;
  const std::wstring path = NormalizedTail(text);
  // A rooted path or a share would take the place of the bundle's folder when the two are joined.
  if (path.starts_with(L'/')) return false;

  int depth = 0;
  for (const auto piece : std::views::split(path, L'/')) {
    const std::wstring_view name(piece.begin(), piece.end());
    if (name == L"..") {
      if (--depth < 0) return false;
    } else if (name.starts_with(L"..")) {
      return false;  // PathCombine may take the first two dots of such a name for a step up.
    } else if (!name.empty() && name != L".") {
      // A drive, a device, or a name that Windows would spell otherwise, is no file of the bundle.
      if (!VCPath::IsPlainName(name)) return false;
      ++depth;
    }
  }
  return true;
}

bool IsValidDimension(const IVCString* text) {
  try {
    return text->IntValueBase(10) >= 0;
  } catch (const VCSysError&) {
    return false;
  }
}

bool IsValidBoolean(const IVCString* text) { return text->Equals("true"_s) || text->Equals("false"_s); }

IVCString* MakeAbsolutePath(const IVCString* basePath, const IVCString* relativePath) {
  return relativePath ? VCPath::Combine(basePath, NormalizedTail(relativePath)) : nullptr;
}

IExtension::ISize* MakeSize(const IVCString* height, const IVCString* width) {
  return height && width ? New<Size>(height->IntValueBase(10), width->IntValueBase(10)) : nullptr;
}

IExtension::ISize* MakeScreenPercentageSize(const IVCString* heightText, const IVCString* widthText,
                                            const IExtension::ISize* maxSize, const IExtension::ISize* minSize) {
  RECT desktop;
  if (!heightText || !widthText || !GetWindowRect(GetDesktopWindow(), &desktop)) return nullptr;
  try {
    double height = ShareOf(desktop.bottom, heightText);
    double width = ShareOf(desktop.right, widthText);
    if (!FitsInt(height) || !FitsInt(width)) return nullptr;
    if (maxSize) {
      height = std::min(height, maxSize->GetHeight()->DoubleValue());
      width = std::min(width, maxSize->GetWidth()->DoubleValue());
    }
    if (minSize) {
      height = std::max(height, minSize->GetHeight()->DoubleValue());
      width = std::max(width, minSize->GetWidth()->DoubleValue());
    }
    return New<Size>(static_cast<int>(height), static_cast<int>(width));
  } catch (const VCException&) {
    return nullptr;  // No number, or a negative one.
  }
}

}  // namespace tovi::extension
