#pragma once

#include "foundation/foundation.h"
#include "foundation/system/bound_function.h"
#include "foundation/system/win32_calls.h"
#include "platform/player_library.h"

namespace tovi {

// The functions of crlopym.dll, which stays loaded for as long as this object is held.
class PlayerLibrary final : public IVCType {
  const OwnedModule m_module{LoadHostLibrary(L"crlopym.dll")};
  bool m_isComplete = true;

  template <class Function>
  struct Bound : BoundFunction<Function> {
    Bound(PlayerLibrary* library, const char* name) : BoundFunction<Function>(library->m_module.get(), name) {
      if (!*this) library->m_isComplete = false;
    }
  };

 public:
  bool IsComplete() const { return m_isComplete; }

  const Bound<decltype(PYMAtomFromUTF8)> atomFromUTF8{this, "PYMAtomFromUTF8"};
  const Bound<decltype(PYMAtomFromBool)> atomFromBool{this, "PYMAtomFromBool"};
  const Bound<decltype(PYMAtomFromInt32)> atomFromInt32{this, "PYMAtomFromInt32"};
  const Bound<decltype(PYMAtomFromDouble)> atomFromDouble{this, "PYMAtomFromDouble"};
  const Bound<decltype(PYMAtomGetCanonical)> atomGetCanonical{this, "PYMAtomGetCanonical"};
  const Bound<decltype(PYMAtomToUTF8)> atomToUTF8{this, "PYMAtomToUTF8"};
  const Bound<decltype(PYMAtomToBool)> atomToBool{this, "PYMAtomToBool"};
  const Bound<decltype(PYMAtomToInt32)> atomToInt32{this, "PYMAtomToInt32"};
  const Bound<decltype(PYMAtomGetKind)> atomGetKind{this, "PYMAtomGetKind"};
  const Bound<decltype(PYMObjectCreate)> objectCreate{this, "PYMObjectCreate"};
  const Bound<decltype(PYMObjectPutProperty)> objectPutProperty{this, "PYMObjectPutProperty"};
  const Bound<decltype(PYMPlayerAddPluginObjectModel)> addObjectModel{this, "PYMPlayerAddPluginObjectModel"};
  const Bound<decltype(PYMPlayerDisconnectObjectModelExtension)> disconnectObjectModel{
      this, "PYMPlayerDisconnectObjectModelExtension"};
  const Bound<decltype(PYMPlayerLoadComponent)> loadComponent{this, "PYMPlayerLoadComponent"};
  const Bound<decltype(PYMPlayerCallExternalInterface)> callExternalInterface{this, "PYMPlayerCallExternalInterface"};
  const Bound<decltype(PYMPlayerSetStandardException)> setStandardException{this, "PYMPlayerSetStandardException"};
  const Bound<decltype(PYMPlayerRetrieveException)> retrieveException{this, "PYMPlayerRetrieveException"};
  const Bound<decltype(PYMGetVersion)> getVersion{this, "PYMGetVersion"};
};

// Null when the library is missing, or lacks any of its functions.
inline VCPtr<PlayerLibrary> LoadPlayerLibrary() {
  VCPtr<PlayerLibrary> library = Make<PlayerLibrary>();
  return library->IsComplete() ? library : nullptr;
}

}  // namespace tovi
