#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/html/html_extension.h"
#include "core/events/owned_window.h"
#include "ui/html/engine_process.h"
#include "ui/html/panel_geometry.h"
#include "ui/html/services.h"
#include "ui/window/content_view.h"
#include "ui/window/i_native_window.h"

namespace tovi::services::ui::html {

class HtmlExtension final : public IHtmlExtension, private window::IContentViewOwner {
 public:
  // `data` is that of the extension's record, which must last until the panel has been unloaded.
  HtmlExtension(VantrellExtensionData& data, const UnloadPolicy& policy, IServiceContext* context);
  ~HtmlExtension() override;

  // Every panel that has not been disposed, including unloaded ones that a request still holds.
  static std::vector<VCPtr<HtmlExtension>> GetAllPanels();

  int PrepareLoad(float red, float green, float blue, float alpha) override;
  int PrepareUnload() override;
  void InitContent() override;
  HWND GetMessageWindow() const override { return m_messageWindow.get(); }
  HWND GetContentView() const override { return m_contentView ? m_contentView->GetHwnd() : nullptr; }
  float GetScaleFactor() const override;
  int PrepareDeactivate() override;
  int RequestUnload() override;
  VCPtr<IServiceContext> GetServiceContext() const override { return m_context; }
  const VantrellExtensionData& GetExtensionData() const override { return m_data; }
  void SetIsClosing(ClosingReason reason) override { m_closingReason = reason; }
  bool IsWindowVisible() const override { return m_nativeWindow && m_nativeWindow->IsVisible(); }
  void ResizeContent(unsigned width, unsigned height) override;
  void SetWindowTitle(const std::string& title) override;
  std::string GetWindowTitle() const override { return m_nativeWindow ? m_nativeWindow->GetTitle() : ""; }
  bool IsClosing() const override { return m_closingReason != ClosingReason::kNone; }
  bool IsGone() const override { return m_life >= PanelLife::kUnloading; }
  void SetVerificationResult(bool isSigned, bool isCorloExtension) override;
  void SendToEngine(std::string_view id, std::string_view payload) const override;
  HWND FindEngineWindow() const override { return m_engine.LookUpMessageWindow(); }
  PageShare& GetPageShare() override { return m_pageShare; }
  bool AddListener(ListenerKind kind, const std::string& type, const std::string& callbackId) override;
  bool RemoveListener(ListenerKind kind, const std::string& type, const std::string& callbackId) override;

  PanelLife GetLife() const { return m_life; }
  // Null for a type without a window class, and once the unload has begun.
  window::INativeWindow* GetNativeWindow() const { return m_nativeWindow.get(); }
  // Gives up the windows, the requests that wait there and the engine now, as the destructor would.
  void Dispose() noexcept { MoveTo(PanelLife::kDisposed); }

 private:
  HWND FindEngineMessageHwnd() override { return m_engine.FindMessageWindow(); }
  void OnCloseRequest(int closingReason) override;
  void DispatchWindowVisibilityChanged(bool visible) override;

  // The one road through the panel's life: whatever the stages passed on the way hold is given up.
  void MoveTo(PanelLife next);

  bool IsDialog() const;
  std::optional<VantrellGeometry> GetRequestedGeometry() const;
  bool CreateNativeWindow(const InitialGeometry& geometry, float scaleFactor);
  bool LaunchEngineProcess(uint32_t backgroundColor);
  void OnEngineExit();
  void CloseContentView(std::unique_ptr<window::ContentView> view);
  void SaveWindowGeometry();

  const VCPtr<IServiceContext> m_context;
  const std::string m_extensionId;
  const std::string m_bundleId;
  const std::string m_engineId;
  const UnloadPolicy m_unloadPolicy;
  VantrellExtensionData m_data;          // A copy, with ids that outlast the record.
  VantrellExtensionData& m_recordsData;  // Only until the panel has been unloaded.
  std::atomic<PanelLife> m_life = PanelLife::kLoading;
  std::atomic<ClosingReason> m_closingReason = ClosingReason::kNone;
  window::NativeWindowPtr m_nativeWindow;
  std::unique_ptr<window::ContentView> m_contentView;
  OwnedWindow m_messageWindow;
  EngineProcess m_engine;
  PageShare m_pageShare;
};

inline VCPtr<HtmlExtension> CreateHtmlExtension(VantrellExtensionData& data, const UnloadPolicy& policy,
                                                IServiceContext* context) {
  return Make<HtmlExtension>(data, policy, context);
}

}  // namespace tovi::services::ui::html
