#include "services/identity/result_events.h"

#include <cstring>

#include "core/host/request_limits.h"
#include "foundation/util/base64.h"
#include "foundation/xml/escape.h"

namespace tovi::services::vantrell {
namespace {

void Dispatch(IEventManager& events, const ResultKind& kind, const std::string& callerId, int status,
              const IVCString* details) {
  const std::string data =
      VCString::Format("<data><status>%d</status><details>%@</details>", status, details)->ToUTF8() + "<extensionId>" +
      VCString::EscapeXML(callerId) + "</extensionId></data>";
  for (const char* type : kind.eventTypes)
    events.DispatchEvent({type, VantrellEventScope_Application, "TOVI", callerId.c_str(), data.c_str()});
}

}  // namespace

void SendResultEvents(const OLKService& service, const ResultKind& kind, const std::string& callerId, int status,
                      const char* text) noexcept {
  IEventManager& events = service.Events();
  try {
    if (const size_t length = text ? std::strlen(text) : 0; length > limits::kAnswerBytesInEvents) {
      service.LargeAnswers().Refuse("An answer of %u bytes for %s is larger than an event may carry (%u bytes)", length,
                                    callerId, limits::kAnswerBytesInEvents);
      return Dispatch(events, kind, callerId, VantrellOLKStatus_ProcessingFailed, VCString::Empty());
    }
    service.LargeAnswers().EndRun();
    IVCMutableString* details = MutableString::New();
    if (!VCBase64::Encode(text, details)) {
      VCLog::Error("Base64 encoding failed.");
      if (!kind.keepsStatusWithoutDetails) status = VantrellOLKStatus_EncodingFailed;
    }
    return Dispatch(events, kind, callerId, status, details);
  } catch (...) {
    VCLog::Error("%s", kind.failureLine);
  }
  try {
    Dispatch(events, kind, callerId, VantrellOLKStatus_ProcessingFailed, VCString::Empty());
  } catch (...) {
    VCLog::Error("Error dispatching an error.");
  }
}

}  // namespace tovi::services::vantrell
