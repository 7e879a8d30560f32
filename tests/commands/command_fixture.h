#pragma once

#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/html/html_service.h"
#include "foundation/data/json.h"
#include "support/core_fixture.h"

namespace test {

// Matches a function that fails as the extension that asked would see it, and with this message.
MATCHER_P3(FailsWithStatus, status, code, message, "") {
  try {
    arg();
    *result_listener << "which did not fail";
    return false;
  } catch (const tovi::IVCException& exception) {
    const tovi::commands::Failure failure = tovi::commands::CurrentFailure();
    const std::string text = Text(exception.GetMessage());
    *result_listener << "which failed with status " << failure.status << ", code " << failure.code << ": " << text;
    return failure == tovi::commands::Failure{status, code} && testing::Value(text, message);
  }
}

auto Fails(int code, auto message) { return FailsWithStatus(VantrellRequestFailed, code, message); }

// Matches a text that holds the same JSON value, whatever the order of its keys.
MATCHER_P(IsJson, expected, "") { return tovi::VCJSON::Parse(Str(arg))->Equals(tovi::VCJSON::Parse(Str(expected))); }

struct FakeHtmlService : tovi::IHtmlService {
  int LoadExtension(VantrellExtensionData* data) override {
    loaded.push_back(data->extensionUTF8Id);
    return answer;
  }
  int LoadExtensionOnRequest(VantrellExtensionData* data, const std::string&) override { return LoadExtension(data); }
  int UnloadExtension(const std::string&) override { return answer; }
  bool HasPanel(const std::string&) const override { return false; }
  void UnloadAllExtensions() override {}

  std::vector<std::string> loaded;
  int answer = 0;
};

class CommandFixture : public CoreFixture {
 protected:
  template <class Command>
  Command* Run(const auto&... inputs) {
    return tovi::commands::RunChecked<Command>(Context(), inputs...);
  }

  // The same as a function, for Fails.
  template <class Command>
  auto Running(const auto&... inputs) {
    return [=, this] { Run<Command>(inputs...); };
  }

  // From now on m_events gets each event that is delivered, as "type|appId|extensionId|data".
  void RecordEvents() {
    const auto record = [](const VantrellEvent* event, void* events) {
      static_cast<std::vector<std::string>*>(events)->push_back(std::string(event->type) + '|' + event->appId + '|' +
                                                                event->extensionId + '|' + event->data);
    };
    Get<tovi::IEventManager>()->AddEventListenerForAllEvents(record, &m_events);
  }

  std::vector<std::string> m_events;
};

}  // namespace test
