// The inter-application messaging libraries: BorvixControl.dll has the controller, BorvixMessage5.dll the rest. Any
// thread may call them. Texts are zero-terminated UTF-8.
//
// The maker's libraries export their classes' static operations and constructors as C++ members, whose names this
// compiler cannot bind. Here each is a C function, Class_Operation, found by name, so that a host without these
// libraries still starts; only the stand-ins define them. Below, each says which member it stands for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corlo::borvix::api5 {

// Error codes. The libraries have more of their own.
inline constexpr int kSuccess = 0;
inline constexpr int kAlreadyConfigured = 1;

enum class MessageScope : int32_t { kGlobal, kApplication };

// Finds and starts the other applications, each known by its target specifier. False is "no", or a failure.
class IBorvixController {
 public:
  virtual bool LaunchApp(const char* targetSpecifier, bool focus, const char* commandLine) = 0;
  virtual bool IsAppInstalled(const char* targetSpecifier) = 0;
  virtual bool IsAppRunning(const char* targetSpecifier) = 0;
  virtual bool GetAppPath(const char* targetSpecifier, char** outPath) = 0;
  virtual void ReleasePath(char* path) = 0;
  virtual bool GetTargetSpecifiers(char*** outSpecifiers, size_t* outCount) = 0;
  virtual void ReleaseTargetSpecifiers(char** specifiers, size_t count) = 0;

 protected:
  ~IBorvixController() = default;
};

// The address of one application.
class EndPoint {
 public:
  virtual void Destroy() = 0;

 protected:
  ~EndPoint() = default;
};

// A size counts the terminating zero, and is what the buffer must hold.
class BorvixMessage {
 public:
  virtual size_t GetTypeSize() const = 0;
  virtual void GetType(char* buffer) const = 0;
  virtual size_t GetAppIdSize() const = 0;
  virtual void GetAppId(char* buffer) const = 0;
  virtual size_t GetAppVersionSize() const = 0;
  virtual void GetAppVersion(char* buffer) const = 0;
  virtual MessageScope GetScope() const = 0;

 protected:
  ~BorvixMessage() = default;
};

// A message with a payload, for every application that listens.
class SuiteMessage : public BorvixMessage {
 public:
  virtual void Destroy() = 0;
  virtual void SetSource(const EndPoint& source) = 0;
  virtual void SetPayload(const char* payload) = 0;
  virtual size_t GetPayloadSize() const = 0;
  virtual void GetPayload(char* buffer) const = 0;

 protected:
  ~SuiteMessage() = default;
};

class IBorvixMessageListener {
 public:
  // On the library's thread. The message is lent for the call.
  virtual void OnMessage(const BorvixMessage& message) = 0;

 protected:
  ~IBorvixMessageListener() = default;
};

class IBorvixMessageDispatcher {
 public:
  virtual int Send(const SuiteMessage& message) = 0;
  virtual void AddListener(IBorvixMessageListener* listener) = 0;
  // Returns when the listener is not being called, and never will be again.
  virtual void RemoveListener(IBorvixMessageListener* listener) = 0;
  // This application's, for the caller to destroy.
  virtual EndPoint* GetEndPoint() = 0;
  virtual bool IsReady() = 0;

 protected:
  ~IBorvixMessageDispatcher() = default;
};

// Both singletons are shared by the whole process. The first configuration holds, and GetConfig lends its texts, until
// every GetInstance has had its ReleaseInstance.
extern "C" {

// The static members IBorvixController::SetConfig, GetConfig, GetInstance and ReleaseInstance, in BorvixControl.dll.
int IBorvixController_SetConfig(const char* groupName, const char* sourceSpecifier);
int IBorvixController_GetConfig(const char** outGroupName, const char** outSourceSpecifier);
int IBorvixController_GetInstance(IBorvixController** outController);
int IBorvixController_ReleaseInstance();

// The static members IBorvixMessageDispatcher::SetConfig, GetConfig, GetInstance and ReleaseInstance, in
// BorvixMessage5.dll, like the rest.
int IBorvixMessageDispatcher_SetConfig(const char* appId, const char* appVersion);
int IBorvixMessageDispatcher_GetConfig(const char** outAppId, const char** outAppVersion);
int IBorvixMessageDispatcher_GetInstance(IBorvixMessageDispatcher** outDispatcher);
int IBorvixMessageDispatcher_ReleaseInstance();

// The constructor SuiteMessage(type). The message is given back with Destroy.
SuiteMessage* SuiteMessage_Create(const char* type);
// The static member SuiteMessage::IsSuiteMessage: whether a received message is a SuiteMessage, and has a payload.
bool SuiteMessage_IsSuiteMessage(const BorvixMessage* message);

}  // extern "C"
}  // namespace corlo::borvix::api5
