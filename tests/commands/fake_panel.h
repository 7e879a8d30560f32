#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commands/html/eval_script_queue.h"
#include "support/host_windows.h"

namespace test {

// A panel with real windows and no engine. It serves the queue and unloads as a real one does.
class FakePanel final : public tovi::services::ui::html::IHtmlExtension {
 public:
  using Queue = tovi::services::ui::html::JSEvalScriptQueue;
  using ListenerKind = tovi::services::ui::html::ListenerKind;

  FakePanel(tovi::IServiceContext* context, std::string id) : m_context(context), m_id(std::move(id)) {
    data.extensionUTF8Id = m_id.c_str();
    data.windowType = VantrellWindowType_Panel;
    m_window.onMessage = [](const WindowMessage& message) {
      if (message.number == tovi::services::ui::html::kRunQueueHeadMessage) Queue::GetInstance().ExecuteCommand();
    };
  }

  int PrepareUnload() override {
    if (onUnload) onUnload();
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
  void SendToEngine(std::string_view id, std::string_view payload) const override {
    if (beforeSend) beforeSend();
    received.push_back(std::string(id).append("&&&").append(payload));
  }
  HWND FindEngineWindow() const override { return nullptr; }
  tovi::services::ui::html::PageShare& GetPageShare() override { return m_pageShare; }
  bool AddListener(ListenerKind kind, const std::string& type, const std::string& callbackId) override {
    return onListener(kind, type, callbackId, true);
  }
  bool RemoveListener(ListenerKind kind, const std::string& type, const std::string& callbackId) override {
    return onListener(kind, type, callbackId, false);
  }

  VantrellExtensionData data = {};
  mutable std::vector<std::string> received;  // The texts for its engine.
  // Runs before a text is taken; it throws for a panel that cannot take one.
  std::function<void()> beforeSend;
  // Where its listeners go, and what becomes of them when it unloads; by default nowhere.
  std::function<bool(ListenerKind kind, const std::string& type, const std::string& callbackId, bool add)> onListener =
      [](ListenerKind, const std::string&, const std::string&, bool) { return true; };
  std::function<void()> onUnload;
  int unloads = 0;

 private:
  const tovi::VCPtr<tovi::IServiceContext> m_context;
  const std::string m_id;
  RecordingWindow m_window;
  tovi::services::ui::html::PageShare m_pageShare;
};

}  // namespace test
