#include "services/identity/olk_service.h"

#include <algorithm>
#include <mutex>

#include "core/host/environment.h"
#include "foundation/base/token.h"
#include "services/identity/web_browser.h"

namespace tovi::services::vantrell {
namespace {

constexpr int32_t kReferenceFlag = 0;

}  // namespace

void OLKService::Activate(IServiceContext* context) {
  m_taskQueue = context->Get<IAsyncEventManager>();
  m_eventManager = context->Get<IEventManager>();
  m_library = LoadOLKLibrary(context->Get<IEnvironment>()->GetOLKLibraryPath());
  m_active = true;
}

void OLKService::Deactivate(IServiceContext*) {
  m_active = false;
  CloseConnections();
}

void OLKService::CloseConnections() {
  for (OLKRef reference :
       RemoveConnections([this](const OLKContext& connection) { return connection.service == this; })) {
    if (m_library.releaseRef) m_library.releaseRef(&reference);
  }
}

int OLKService::Connect(CallerKind kind, const char* callerId, const char** outReference) {
  return Open(kind, callerId, outReference, [&](ConnectionTicket ticket) {
    RequireFunctions(m_library.createRef);
    return m_library.createRef(ticket, kReferenceFlag);
  });
}

int OLKService::ConnectWithEndpoint(CallerKind kind, const char* callerId, const char* endpoint,
                                    const char** outReference) {
  return Open(kind, callerId, outReference, [&](ConnectionTicket ticket) {
    RequireFunctions(m_library.createRefEx);
    return m_library.createRefEx(ticket, endpoint);
  });
}

int OLKService::Open(CallerKind kind, const char* callerId, const char** outReference,
                     const std::function<OLKRef(ConnectionTicket)>& create) {
  RequireArgument(callerId, "inCallerID");
  RequireArgument(outReference, "outVantrellOLKRef");
  const ConnectionTicket ticket = NewToken();
  OLKContext* connection = OLKContext::Create(this, callerId, create(ticket));
  AddConnection(ticket, connection);
  // Asked only now, because the UI thread may deactivate the service at any point above.
  if (!m_active) {
    CloseConnections();
    ThrowVantrellException(VantrellErrorCode_internalError, "OLKService is not active");
  }
  if (kind == CallerKind::kPanel) {
    *outReference = connection->referenceText.c_str();
  } else {
    const std::scoped_lock lock(m_hostReferencesLock);
    *outReference = m_hostReferences.emplace_back(connection->referenceText).c_str();
  }
  return VantrellOLKStatus_Success;
}

int OLKService::Disconnect(CallerKind kind, const char* callerId, const char* referenceText) {
  RequireArgument(callerId, "inCallerID");
  RequireArgument(referenceText, "inVantrellOLKRef");
  RequireFunctions(m_library.releaseRef);
  OLKRef reference = ParseReference(referenceText);
  // Forgotten first: once it is released, the library may hand the same reference to another thread.
  RemoveConnections([&](const OLKContext& connection) { return connection.reference == reference; });
  m_workflows.EndAllOf(reference);
  const int status = m_library.releaseRef(&reference);
  if (kind == CallerKind::kHost) {
    const std::scoped_lock lock(m_hostReferencesLock);
    // The very text that was lent, if it is one: the host may hold an equal one for a newer connection.
    const auto lent = std::ranges::find(m_hostReferences, referenceText, &std::string::c_str);
    if (lent != m_hostReferences.end()) m_hostReferences.erase(lent);
  }
  return status;
}

int OLKService::FetchAccounts(const char* callerId, const char* reference, const char* clientId,
                              const char** outAccounts) {
  return ReadAccounts(callerId, reference, clientId, outAccounts).Lend(m_accounts, outAccounts);
}

int OLKService::FetchAccountsForPanel(const char* callerId, const char* reference, const char* clientId,
                                      std::string& outAccounts) {
  return ReadAccounts(callerId, reference, clientId, true).MoveTo(outAccounts);
}

int OLKService::FetchUserProfileData(const char* callerId, const char* reference, const char* userAccountGuid,
                                     const char** outProfile) {
  return ReadProfile(callerId, reference, userAccountGuid, outProfile).Lend(m_profile, outProfile);
}

int OLKService::FetchUserProfileDataForPanel(const char* callerId, const char* reference, const char* userAccountGuid,
                                             std::string& outProfile) {
  return ReadProfile(callerId, reference, userAccountGuid, true).MoveTo(outProfile);
}

OLKService::Data OLKService::ReadAccounts(const char* callerId, const char* referenceText, const char* clientId,
                                          bool hasResult) const {
  RequireArgument(callerId, "inCallerID");
  RequireArgument(referenceText, "inVantrellOLKRef");
  RequireArgument(clientId, "inClientID");
  RequireArgument(hasResult, "outAccounts");
  RequireFunctions(m_library.fetchAccounts, m_library.releaseData);
  VCLog::Info("Completed Assertions");

  const OLKRef reference = ParseReference(referenceText);
  char* text = nullptr;
  Data data{m_library.fetchAccounts(reference, clientId, &text), {}};
  VCLog::Info("Status returned: %d", data.status);
  if (data.status != VantrellOLKStatus_Success) return data;
  VCLog::Info("success");
  if (!text) return data;

  data.text = text;
  VCLog::Info("Just about to release data");
  m_library.releaseData(reference, kOLKDataAccounts, &text);
  VCLog::Info("Data released");
  VCLog::Info("accounts copied over");
  return data;
}

OLKService::Data OLKService::ReadProfile(const char* callerId, const char* referenceText, const char* userAccountGuid,
                                         bool hasResult) const {
  RequireArgument(callerId, "inCallerID");
  RequireArgument(referenceText, "inVantrellOLKRef");
  RequireArgument(userAccountGuid, "inUserAccountGuid");
  RequireArgument(hasResult, "outUserProfileData");
  RequireFunctions(m_library.fetchUserProfileData, m_library.releaseData);

  const OLKRef reference = ParseReference(referenceText);
  char* text = nullptr;
  Data data{m_library.fetchUserProfileData(reference, userAccountGuid, &text), {}};
  if (data.status == VantrellOLKStatus_Success && text) {
    data.text = text;
    m_library.releaseData(reference, kOLKDataUserProfile, &text);
  }
  return data;
}

int OLKService::Data::MoveTo(std::string& out) {
  if (text) out = std::move(*text);
  return status;
}

int OLKService::Data::Lend(std::string& copy, const char** out) {
  if (text) *out = (copy = std::move(*text)).c_str();
  return status;
}

int OLKService::SetProxyCredentials(const char* callerId, const char* userName, const char* password) {
  RequireArgument(callerId, "inCallerID");
  RequireArgument(userName, "inProxyUserName");
  RequireArgument(password, "inProxyPassword");
  RequireFunctions(m_library.setProxyCredentials);
  return m_library.setProxyCredentials(userName, password);
}

bool OLKService::OpenInWebBrowser(const char* url) {
  return tovi::vantrell::util::OpenInWebBrowser(*m_taskQueue, NotNull(url));
}

VCPtr<IOLKService> CreateOLKService() { return Make<OLKService>(); }

}  // namespace tovi::services::vantrell
