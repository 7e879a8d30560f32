#include "services/identity/olk_library.h"

#include <charconv>
#include <cstring>

#include "foundation/io/path.h"
#include "foundation/system/environment.h"
#include "foundation/system/win32_calls.h"

namespace tovi::services::vantrell {
namespace {

// A relative path is made whole against the current folder, where it is checked: loaded as it stands, it would be
// looked for in the system's order, which begins in the program's folder.
const IVCString* FindLibraryPath(const IVCString* hostPath) {
  if (!IsNullOrEmpty(hostPath)) {
    const IVCString* whole = VCPath::GetFullPath(hostPath);
    if (VCPath::IsFile(whole)) return whole;
  }
  return VCPath::Combine(VCPath::GetDirectory(WinEnvironment::Instance()->GetModulePath()), "OLKLib.dll"_s);
}

}  // namespace

OLKLibrary LoadOLKLibrary(const IVCString* hostPath) {
  HMODULE module = nullptr;
  Guarded("LoadOLKLibrary", [&] { module = LoadLibraryW(FindLibraryPath(hostPath)->UTF16()); });
  return {module};
}

OLKCallback LendCallback(OLKCallback callback) {
  VCWin32::PinThisLibrary();
  return callback;
}

std::string FormatReference(OLKRef reference) { return std::to_string(static_cast<uint64_t>(int64_t{reference})); }

OLKRef ParseReference(const char* text) {
  uint64_t number = 0;
  std::from_chars(text, text + std::strlen(text), number);
  return static_cast<OLKRef>(number);
}

}  // namespace tovi::services::vantrell
