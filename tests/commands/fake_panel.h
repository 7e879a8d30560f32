#pragma once

#include <string>
#include <vector>

#include "commands/html/eval_script_queue.h"
#include "commands/html/listener_records.h"
#include "support/host_windows.h"

namespace test {

// A panel with real windows and no engine. It serves the queue and unloads as a real one does.
class FakePanel final : public tovi::services::ui::html::IHtmlExtension {
 public:
  using Queue = tovi::services::ui::html::JSEvalScriptQueue;

  FakePanel(tovi::IServiceContext* context, std::string id) : m_context(context), m_id(std::move(id)) {
    data.extensionUTF8Id = m_id.c_str();
    data.windowType = VantrellWindowType_Panel;
    m_window.onMessage = [this](const WindowMessage& message) {
      if (message.number == tovi::services::ui::html::kRunQueueHeadMessage) Queue::GetInstance().ExecuteCommand();
      if (message.number == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
        received.emplace_back(static_cast<const char*>(copy->lpData), copy->cbData - 1);
      }
    };
  }

  int PrepareUnload() override {
    tovi::services::ui::html::RemoveListenersOfExtension(this);
    const int code = Queue::GetInstance().PrepareUnload(this);
    if (code == VantrellErrorCode_success) ++unloads;
    return code;
  }
  int RequestUnload() override { return PrepareUnload(); }
  HWND GetMessageWindow() const override { return m_window; }
  HWND GetContentView() const override { return m_window; }
  tovi::VCPtr<tovi::IServiceContext> GetServiceContext() const override { return m_context; }
  const VantrellExtensionData& GetExtensionData() const override { return data; }

  int PrepareLoad(float, float, float, float) override { return 0; }
  void InitContent() override {}
  float GetScaleFactor() const override { return 1; }
  int PrepareDeactivate() override { return 0; }
  void SetIsClosing(tovi::services::ui::html::ClosingReason) override {}
  bool IsWindowVisible() const override { return true; }
  void ResizeContent(unsigned, unsigned) override {}
  void SetWindowTitle(const std::string&) override {}
  std::string GetWindowTitle() const override { return {}; }
  bool IsClosing() const override { return false; }
  bool IsGone() const override { return false; }
  void SetVerificationResult(bool, bool) override {}

  VantrellExtensionData data = {};
  std::vector<std::string> received;  // The texts for its engine.
  int unloads = 0;

 private:
  const tovi::VCPtr<tovi::IServiceContext> m_context;
  const std::string m_id;
  RecordingWindow m_window;
};

}  // namespace test
