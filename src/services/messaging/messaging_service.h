// Messages to and from the other applications on this machine, and questions about them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/service/service.h"

namespace tovi::services::borvix {

struct BorvixMessageRecord {
  std::string type;
  int32_t scope = 0;
  std::string appId = {};  // The sender's, like the next. Neither is read for sending.
  std::string appVersion = {};
  std::string payload = {};
};

using MessageListenerCallback = void (*)(const BorvixMessageRecord& message, void* context);

// Without the messaging libraries, and after deactivation, every answer is false or empty. [any thread that holds a
// reference, but for the listeners]
class IBorvixService : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdBorvixService;

  // False only for a null type or callback. A pair is called once, however often it was added, and one that throws ends
  // the delivery of that message. A message that is being delivered STILL reaches a pair that is removed. [UI thread]
  virtual bool AddMessageListener(const char* type, MessageListenerCallback callback, void* context) = 0;
  virtual bool RemoveMessageListener(const char* type, MessageListenerCallback callback, void* context) = 0;

  // Messages of the type answer the library's own requests, so no extension may send one. [at activation]
  virtual void Reserve(const char* type) = 0;
  virtual bool IsReserved(const std::string& type) const = 0;

  // Sends the payload, or with `decodePayload` what its Base64 stands for, up to the first zero byte. The first call
  // may wait a quarter of a second for the library to become ready.
  virtual bool DispatchMessage(const BorvixMessageRecord& message, bool decodePayload) = 0;
  // Queues the message for the listeners of its type.
  virtual void OnMessageReceived(BorvixMessageRecord message) = 0;

  virtual std::vector<std::string> GetTargetSpecifiers() = 0;
  virtual bool LaunchApp(const std::string& targetSpecifier, bool focus, const std::string& commandLine) = 0;
  virtual bool IsAppRunning(const std::string& targetSpecifier) = 0;
  virtual bool IsAppInstalled(const std::string& targetSpecifier) = 0;
  virtual std::string GetAppPath(const std::string& targetSpecifier) = 0;
};

// Its activation needs the environment and the task queue.
VCPtr<IBorvixService> CreateBorvixService();

}  // namespace tovi::services::borvix

namespace tovi {
using services::borvix::BorvixMessageRecord;
using services::borvix::IBorvixService;
}  // namespace tovi
