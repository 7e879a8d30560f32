// The stage managers that the host has installed, as StageManagerManifest.xml in its stage-manager folder lists them:
//
//   <StageManagerManifest><StageManager StageManagerVersion="1.2.0">
//     <Release>./release/StageManager.bvk</Release><Debug>./debug/StageManager.bvk</Debug>
#pragma once

#include "core/service/service.h"
#include "extension/version.h"

namespace tovi::stagemanager {

// Immutable. The paths are those of movie files that existed when the manifest was read.
class IStageManagerBundle : public IVCType {
 public:
  virtual extension::IVersion* GetVersion() const = 0;
  virtual IVCString* GetReleasePath() const = 0;
  virtual IVCString* GetDebugPath() const = 0;
};

// The code of the VantrellException for a host without a usable stage manager. It has no name.
inline constexpr int kStageManagerNotFound = 32;

// The first request reads the manifest. While that yields no bundle, every request reads it again and throws.
// [UI thread, inside a pool]
class IStageManagerRegistry : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdStageManagerRegistry;

  // The newest, and of equals the first.
  virtual IStageManagerBundle* GetCurrentBundle() = 0;
  // Of IStageManagerBundle, in the manifest's order.
  virtual IVCList* GetBundles() = 0;
};

// Its activation needs the host environment.
VCPtr<IStageManagerRegistry> CreateStageManagerRegistry();

}  // namespace tovi::stagemanager
