// The events that carry the identity library's answers to extensions.
#pragma once

#include <span>
#include <string>

#include "services/identity/olk_service.h"

namespace tovi::services::vantrell {

// How one kind of answer is sent.
struct ResultKind {
  std::span<const char* const> eventTypes;  // One event of each, in this order.
  const char* failureLine;
  bool keepsStatusWithoutDetails = false;
};

// Dispatches <data><status/><details/><extensionId/></data>, with `text` in Base64 as the details. A text that cannot
// be encoded, null included, one longer than limits::kAnswerBytesInEvents, or any other failure is reported in the
// status. [any thread, inside a pool]
void SendResultEvents(const OLKService& service, const ResultKind& kind, const std::string& callerId, int status,
                      const char* text) noexcept;

}  // namespace tovi::services::vantrell
