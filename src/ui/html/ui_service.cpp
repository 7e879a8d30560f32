#include "core/service/vantrell_exception.h"
#include "ui/html/services.h"

namespace tovi::services::ui {
namespace {

constexpr int kFirstVersionWithHtml = 3;

VantrellHostCapabilities ProbeCapabilities(const VantrellHostData* hostData) {
  if (!hostData || hostData->version < kFirstVersionWithHtml || !hostData->GetHostCapabilities) return {};
  VantrellHostCapabilities capabilities{};
  if (hostData->GetHostCapabilities(&capabilities) != VantrellErrorCode_success) return {};
  return capabilities;
}

class UIService final : public IUIService {
 public:
  explicit UIService(const VantrellHostData* hostData) : m_capabilities(ProbeCapabilities(hostData)) {}

  void Activate(IServiceContext* context) override {
    try {
      m_htmlService = context->Get<IHtmlService>();
    } catch (const core::NoSuchServiceException&) {
      VCLog::Error("Unable to find one of the dependent services.");
    }
  }

  void Deactivate(IServiceContext*) override { m_htmlService.Reset(); }

  int LoadExtension(VantrellExtensionData* data) override {
    if (!m_capabilities.SUPPORT_HTML_EXTENSIONS) return VantrellErrorCode_internalError;
    return RequireHtmlService()->LoadExtension(data);
  }

  int UnloadExtension(const std::string& extensionId) override {
    if (!m_capabilities.SUPPORT_HTML_EXTENSIONS) return VantrellErrorCode_internalError;
    return RequireHtmlService()->UnloadExtension(extensionId);
  }

  bool AreDervaneExtensionsDisabled() const override { return m_capabilities.DISABLE_DERVANE_EXTENSIONS; }

 private:
  VCPtr<IHtmlService> RequireHtmlService() const {
    ThrowUnless(m_htmlService != nullptr, VantrellErrorCode_internalError, "Service is NULL");
    return m_htmlService;
  }

  const VantrellHostCapabilities m_capabilities;
  VCPtr<IHtmlService> m_htmlService;
};

}  // namespace

VCPtr<IUIService> CreateUIService(const VantrellHostData* hostData) { return Make<UIService>(hostData); }

}  // namespace tovi::services::ui
