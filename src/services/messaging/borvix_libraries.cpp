/*
 * Binds the exported functions of two host DLLs at run time and turns their singletons and
 * character buffers into shared pointers and strings. OpenController and OpenDispatcher both go
 * through Open, which configures the singleton of a library that Loaded keeps in a static, takes
 * an instance and ties its release to the last holder. SendSuiteMessage and ReadMessage reach the
 * same static again and rely on the completeness check that a successful Open has made.
 */
#include "services/messaging/borvix_libraries.h"

#include "foundation/system/bound_function.h"

namespace tovi::services::borvix {
namespace {

using namespace api5;

// Logged in the place of a library's own error code.
constexpr int kLibraryMissing = -1;

// `module` has to stay the first member: members are initialized in the order of their
// declaration, and each bound function is built from it.
struct ControlLibrary {
  HMODULE module = LoadHostLibrary(L"BorvixControl.dll");
  BoundFunction<decltype(IBorvixController_SetConfig)> setConfig{module, "IBorvixController_SetConfig"};
  BoundFunction<decltype(IBorvixController_GetConfig)> getConfig{module, "IBorvixController_GetConfig"};
  BoundFunction<decltype(IBorvixController_GetInstance)> getInstance{module, "IBorvixController_GetInstance"};
  BoundFunction<decltype(IBorvixController_ReleaseInstance)> releaseInstance{module,
                                                                             "IBorvixController_ReleaseInstance"};

  // One function short counts as no library at all, so Open never configures a singleton that it
  // could not also release.
  bool IsComplete() const { return setConfig && getConfig && getInstance && releaseInstance; }
};

struct MessageLibrary {
  HMODULE module = LoadHostLibrary(L"BorvixMessage5.dll");
  BoundFunction<decltype(IBorvixMessageDispatcher_SetConfig)> setConfig{module, "IBorvixMessageDispatcher_SetConfig"};
  BoundFunction<decltype(IBorvixMessageDispatcher_GetConfig)> getConfig{module, "IBorvixMessageDispatcher_GetConfig"};
  BoundFunction<decltype(IBorvixMessageDispatcher_GetInstance)> getInstance{module,
                                                                            "IBorvixMessageDispatcher_GetInstance"};
  BoundFunction<decltype(IBorvixMessageDispatcher_ReleaseInstance)> releaseInstance{
      module, "IBorvixMessageDispatcher_ReleaseInstance"};
  BoundFunction<decltype(SuiteMessage_Create)> createSuiteMessage{module, "SuiteMessage_Create"};
  BoundFunction<decltype(SuiteMessage_IsSuiteMessage)> isSuiteMessage{module, "SuiteMessage_IsSuiteMessage"};

  // The two SuiteMessage functions count too, since SendSuiteMessage and ReadMessage call them
  // with no test of their own.
  bool IsComplete() const {
    return setConfig && getConfig && getInstance && releaseInstance && createSuiteMessage && isSuiteMessage;
  }
};

template <class Library>
const Library& Loaded() {
  // Each library type gets its own static, built on the first call while other threads wait. A
  // library that was found incomplete then stays so.
  static const Library s_library;
  return s_library;
}

struct Configuration {
  const char* first;
  const char* second;
};

template <class Singleton>
std::shared_ptr<Singleton> Open(const auto& library, Configuration wanted, const char* configuredLine,
                                const char* failureLine) {
  Singleton* instance = nullptr;
  int code = kLibraryMissing;
  if (library.IsComplete()) {
    // An existing configuration is logged and left as it is. No other answer of setConfig is
    // looked at; the outcome rests on getInstance's code alone.
    if (library.setConfig(wanted.first, wanted.second) == kAlreadyConfigured) {
      Configuration existing{};
      library.getConfig(&existing.first, &existing.second);
      VCLog::Info(configuredLine, existing.first, existing.second);
    }
    code = library.getInstance(&instance);
  }
  // The deleter ignores the pointer, as the release function takes none, and holds its own copy of
  // that function. One release thus answers the one getInstance above.
  if (code == kSuccess) return {instance, [release = library.releaseInstance](Singleton*) { release(); }};
  VCLog::Error(failureLine, code);
  return nullptr;
}

template <class Object>
void Destroy(Object* object) {
  object->Destroy();
}

// All but the last byte, which is the terminating zero.
template <class Message>
std::string ReadBytes(const Message& message, size_t size, void (Message::*read)(char*) const) {
  // `size` counts the terminating zero, so 1 means empty text, and 0 would leave pop_back nothing
  // to remove. With 6 for "hello", six bytes are read and five answered.
  if (size < 2) return {};
  std::string bytes(size, '\0');
  (message.*read)(bytes.data());
  bytes.pop_back();
  return bytes;
}

// Going through c_str ends the text at its first zero byte. ReadMessage takes the payload from
// ReadBytes instead, which keeps such bytes.
std::string ReadText(const BorvixMessage& message, size_t size, void (BorvixMessage::*read)(char*) const) {
  return ReadBytes(message, size, read).c_str();
}

}  // namespace

std::shared_ptr<IBorvixController> OpenController() {
  return Open<IBorvixController>(Loaded<ControlLibrary>(), {"", ""},
                                 "IBorvixController already configured with groupName %s, sourceSpecifier %s",
                                 "BorvixService creates IBorvixController failed with error code %d");
}

std::shared_ptr<IBorvixMessageDispatcher> OpenDispatcher(const std::string& appId, const std::string& appVersion) {
  return Open<IBorvixMessageDispatcher>(Loaded<MessageLibrary>(), {appId.c_str(), appVersion.c_str()},
                                        "IBorvixMessageDispatcher already configured with appId %s, appVersion %s",
                                        "BorvixService creates IBorvixMessageDispatcher failed with error code %d");
}

int SendSuiteMessage(IBorvixMessageDispatcher& dispatcher, const std::string& type, const std::string& payload) {
  const Owned<SuiteMessage, Destroy<SuiteMessage>> message(
      NotNull(Loaded<MessageLibrary>().createSuiteMessage(type.c_str())));
  // Destroyed before `message`, and both only after Send has returned, so the message still has
  // its end point while it is sent.
  const Owned<EndPoint, Destroy<EndPoint>> source(NotNull(dispatcher.GetEndPoint()));
  message->SetSource(*source);
  message->SetPayload(payload.c_str());
  return dispatcher.Send(*message);
}

// Copies everything out of the library's message, so the record can wait in a queue after the
// callback that brought the message has returned.
BorvixMessageRecord ReadMessage(const BorvixMessage& message) {
  BorvixMessageRecord record{
      .type = ReadText(message, message.GetTypeSize(), &BorvixMessage::GetType),
      .scope = static_cast<int32_t>(message.GetScope()),
      .appId = ReadText(message, message.GetAppIdSize(), &BorvixMessage::GetAppId),
      .appVersion = ReadText(message, message.GetAppVersionSize(), &BorvixMessage::GetAppVersion),
  };
  // The cast below is valid only after this test. Any other message keeps an empty payload.
  if (Loaded<MessageLibrary>().isSuiteMessage(&message)) {
    const auto& suiteMessage = static_cast<const SuiteMessage&>(message);
    record.payload = ReadBytes(suiteMessage, suiteMessage.GetPayloadSize(), &SuiteMessage::GetPayload);
  }
  return record;
}

}  // namespace tovi::services::borvix
