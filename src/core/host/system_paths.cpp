#include "core/host/system_paths.h"

#include "foundation/base/win32.h"

// After win32.h, which must be the one to include windows.h.
#include <shlobj.h>

#include "core/host/conversions.h"
#include "foundation/io/path.h"
#include "foundation/system/environment.h"

namespace tovi {
namespace {

IVCString* CommonFiles() { return WinEnvironment::Instance()->GetVariable("CommonProgramFiles"_s); }

// Set on 64-bit Windows only.
IVCString* SeparateX86CommonFiles() { return WinEnvironment::Instance()->GetVariable("CommonProgramFiles(x86)"_s); }

IVCString* X86CommonFiles() {
  IVCString* separate = SeparateX86CommonFiles();
  return separate ? separate : CommonFiles();
}

IVCString* ProductFolderIn(const IVCString* folder) {
  return folder ? VCPath::Combine(folder, "Corlo\\ZAV\\"_s) : nullptr;
}

}  // namespace

namespace utility {

IVCString* GetSystemPathStrategy::GetPath(SystemPathID id) const {
  switch (id) {
    case kSystemPathCommonFiles:
      return CommonFiles();
    case kSystemPathCommonFilesX86:
      return X86CommonFiles();
    case kSystemPathMyDocuments:
    case kSystemPathUserData:
      if (IVCString* folder = GetShellFolder(id == kSystemPathMyDocuments ? CSIDL_PERSONAL : CSIDL_APPDATA))
        return folder;
      VCIllegalArgument::Throw("Call to kSystemPathID '%d' was not successful", id);
  }
  VCIllegalArgument::Throw("SystemPathID '%d' is not known", id);
}

IVCString* GetSystemPathStrategy::GetShellFolder(int csidl) {
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return nullptr;
  return VCString::FromUTF16(path);
}

}  // namespace utility

IVCString* GetCommonFilesProductFolder() { return ProductFolderIn(X86CommonFiles()); }

IVCString* GetAdditionalCommonFilesProductFolder() {
  return SeparateX86CommonFiles() ? ProductFolderIn(CommonFiles()) : nullptr;
}

std::string GetTempFolderPath() {
  const PoolScope pool;
  const IVCString* folder = VCPath::GetFullPath(WinEnvironment::Instance()->GetTempDirectory());
  wchar_t longForm[4096];
  const DWORD length = GetLongPathNameW(folder->UTF16(), longForm, std::size(longForm));
  if (length > 0 && length < std::size(longForm)) return WideToUtf8(longForm);
  VCLog::Error("GetTempFolderPath::Error occured %d", GetLastError());
  return folder->ToUTF8();
}

IVCString* PlainFileName(const IVCString* name) {
  constexpr size_t kLongest = 64;
  std::wstring plain = NotNull(name)->ToUTF16();
  if (plain.size() > kLongest) plain.resize((plain[kLongest - 1] & 0xFC00) == 0xD800 ? kLongest - 1 : kLongest);
  for (wchar_t& unit : plain) {
    if (unit < 0x20 || std::wstring_view(L"<>:\"/\\|?*").find(unit) != std::wstring_view::npos) unit = L'_';
  }
  return VCString::FromUTF16(plain);
}

}  // namespace tovi
