// Usage records, for users who have opted in.
#pragma once

#include "core/service/service.h"

namespace tovi::services::lumeno {

inline constexpr int kNoDataGroup = -1;

// The first operation after the user has opted in opens a session with the analytics library, which lasts as long as
// the service. Without one the operations do nothing. Texts are UTF-8. [UI thread, inside a pool]
class ILumenoService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdLumenoService;

  virtual void LogEvent(const char* product, const char* category, const char* name) = 0;
  // The group's id, or kNoDataGroup.
  virtual int NewDataGroup(const char* product, const char* category, const char* name) = 0;
  virtual void AddToGroup(int group, const char* key, const char* value) = 0;
};

VCPtr<ILumenoService> CreateLumenoService();

}  // namespace tovi::services::lumeno

namespace tovi {
using services::lumeno::ILumenoService;
}
