#include "commands/state_change_commands.h"

#include "core/host/application_callbacks.h"
#include "core/service/enum_names.h"

namespace tovi::commands {
namespace {

class RequestStateChangeCommandBase : public CmdRequestStateChange {
 public:
  RequestStateChangeCommandBase(IServiceContext* context, const IVCString* extensionId, const IVCString* name) {
    RequireContext(context);
    m_extensionId = RequireText(extensionId, "extensionId not set");
    m_name = RequireText(name, "eventName not set");
    m_appServices = context->Get<IAppServices>();
    m_applicationCallbacks = context->Get<IApplicationCallbacks>();
  }

  int Execute() final {
    RequireRecord(m_appServices, m_extensionId);
    Request();
    return VantrellErrorCode_success;
  }

 protected:
  virtual void Request() = 0;

  void AskHost(VantrellStateChange change) {
    const VantrellRequestResult status =
        m_applicationCallbacks->RequestStateChange(m_extensionId->ToUTF8(), {change, 0, nullptr});
    if (status != VantrellRequestComplete) {
      ThrowCommandException(status, VantrellErrorCode_unknown,
                            "RequestStateChange<%@>: IApplicationCallbacks::RequestStateChange failed.", m_name);
    }
  }

  VCPtr<IVCString> m_extensionId;
  VCPtr<IVCString> m_name;

 private:
  VCPtr<IAppServices> m_appServices;
  VCPtr<IApplicationCallbacks> m_applicationCallbacks;
};

class RequestStateChangeCommand_LoseFocus final : public RequestStateChangeCommandBase {
  using RequestStateChangeCommandBase::RequestStateChangeCommandBase;

  void Request() override { AskHost(VantrellLoseFocus); }
};

// A request that the library attaches no meaning to, and the host may.
class RequestStateChangeCommand_Default final : public RequestStateChangeCommandBase {
 public:
  RequestStateChangeCommand_Default(IServiceContext* context, const IVCString* extensionId, const IVCString* name,
                                    VantrellStateChange change)
      : RequestStateChangeCommandBase(context, extensionId, name), m_change(change) {}

 private:
  void Request() override {
    VCLog::Debug("RequestStateChange<%@>: Unknown. Callback called Extension : %@, objStateData.change : %s", m_name,
                 m_extensionId, StateChangeName(m_change));
    AskHost(m_change);
  }

  const VantrellStateChange m_change;
};

// A change that is the host's to announce.
class RequestStateChangeCommand_Invalid final : public CmdRequestStateChange {
 public:
  explicit RequestStateChangeCommand_Invalid(const IVCString* name) : m_name(CopyText(name)) {}

  int Execute() override {
    ThrowCommandException(VantrellRequestFailed, VantrellErrorCode_invalidParam,
                          "VantrellRequestStateChange<%@>: Invalid request.", m_name);
  }

 private:
  const VCPtr<IVCString> m_name;
};

}  // namespace

CmdRequestStateChange* CreateRequestStateChangeCommand(IServiceContext* context, const IVCString* extensionId,
                                                       const IVCList* parameters) {
  ThrowUnless(parameters && parameters->Count() == 1, VantrellErrorCode_invalidParam, "params not set");
  const IVCString* name = Cast<IVCString>(parameters->ObjectAt(0));

  switch (const VantrellStateChange change = StateChangeFromName(name->UTF8CString())) {
    case VantrellLoseFocus:
      return New<RequestStateChangeCommand_LoseFocus>(context, extensionId, name);
    case VantrellGoOffline:
    case VantrellGoOnline:
    case VantrellReskin:
      return New<RequestStateChangeCommand_Invalid>(name);
    default:
      return New<RequestStateChangeCommand_Default>(context, extensionId, name, change);
  }
}

}  // namespace tovi::commands
