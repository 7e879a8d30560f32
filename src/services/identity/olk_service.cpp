#include "services/identity/olk_service.h"

#include <algorithm>
#include <mutex>

#include "core/host/environment.h"
#include "core/host/request_limits.h"
#include "foundation/base/token.h"
#include "services/identity/web_browser.h"

namespace tovi::services::vantrell {
namespace {

constexpr int32_t kReferenceFlag = 0;

size_t MostConnections(const Caller& caller) {
  return caller.kind == CallerKind::kHost ? SIZE_MAX : limits::kConnectionsPerExtension;
}

}  // namespace

void OLKService::Activate(IServiceContext* context) {
  m_taskQueue = context->Get<IAsyncEventManager>();
  m_eventManager = context->Get<IEventManager>();
  m_browserStarts = context->Get<IBrowserStarts>();
  m_library = LoadOLKLibrary(context->Get<IEnvironment>()->GetOLKLibraryPath());
  m_active = true;
}

void OLKService::Deactivate(IServiceContext*) {
  m_active = false;
  CloseConnections();
}

void OLKService::CloseConnections() {
  for (OpenConnection closed :
       RemoveConnections([this](const OLKContext& connection) { return connection.service == this; })) {
    if (m_library.releaseRef) m_library.releaseRef(&closed.reference);
  }
}

int OLKService::Connect(const Caller& caller, const char** outReference) {
  return Open(caller, outReference, [&](ConnectionTicket ticket) {
    RequireFunctions(m_library.createRef);
    return m_library.createRef(ticket, kReferenceFlag);
  });
}

int OLKService::ConnectWithEndpoint(const Caller& caller, const char* endpoint, const char** outReference) {
  return Open(caller, outReference, [&](ConnectionTicket ticket) {
    RequireFunctions(m_library.createRefEx);
    return m_library.createRefEx(ticket, endpoint);
  });
}

int OLKService::Open(const Caller& caller, const char** outReference,
                     const std::function<OLKRef(ConnectionTicket)>& create) {
  RequireArgument(caller.id, "inCallerID");
  RequireArgument(outReference, "outVantrellOLKRef");
  const size_t most = MostConnections(caller);
  // Asked before the library is, and again as the connection is added, in case another thread took the last place.
  if (CountConnections(this, caller) >= most) return RefuseConnection(caller);
  const ConnectionTicket ticket = NewToken();
  OLKContext* connection = OLKContext::Create(this, caller, create(ticket));
  if (!AddConnection(ticket, connection, most)) {
    OLKRef reference = connection->reference;
    if (m_library.releaseRef) m_library.releaseRef(&reference);
    return RefuseConnection(caller);
  }
  ConnectionRefusals(caller).EndRun();
  // Asked only now, because the UI thread may deactivate the service at any point above.
  if (!m_active) {
    CloseConnections();
    ThrowVantrellException(VantrellErrorCode_internalError, "OLKService is not active");
  }
  if (caller.kind == CallerKind::kPanel) {
    *outReference = connection->referenceText.c_str();
  } else {
    const std::scoped_lock lock(m_hostReferencesLock);
    *outReference = m_hostReferences.emplace_back(connection->referenceText).c_str();
  }
  return VantrellOLKStatus_Success;
}

int OLKService::RefuseConnection(const Caller& caller) {
  ConnectionRefusals(caller).Refuse("%s has %d sign-in connections open, as many as an extension may; refused",
                                    caller.id, MostConnections(caller));
  return VantrellOLKStatus_Unavailable;
}

RefusalLog& OLKService::ConnectionRefusals(const Caller& caller) {
  const std::scoped_lock lock(m_connectionRefusalsLock);
  return m_connectionRefusals.try_emplace(caller.kind == CallerKind::kHost ? "" : caller.id).first->second;
}

int OLKService::Disconnect(const Caller& caller, const char* referenceText) {
  RequireArgument(caller.id, "inCallerID");
  RequireArgument(referenceText, "inVantrellOLKRef");
  RequireFunctions(m_library.releaseRef);
  OLKRef reference = ParseReference(referenceText);
  // Forgotten first: once it is released, the library may hand the same reference to another thread.
  const std::vector<OpenConnection> closed = RemoveConnections([&](const OLKContext& connection) {
    return connection.service == this && connection.reference == reference && connection.IsOpenedBy(caller);
  });
  if (closed.empty()) return VantrellOLKStatus_UnknownConnection;
  for (const OpenConnection& connection : closed) m_workflows.End(connection.ticket);
  const int status = m_library.releaseRef(&reference);
  if (caller.kind == CallerKind::kHost) {
    const std::scoped_lock lock(m_hostReferencesLock);
    // The very text that was lent, if it is one: the host may hold an equal one for a newer connection.
    const auto lent = std::ranges::find(m_hostReferences, referenceText, &std::string::c_str);
    if (lent != m_hostReferences.end()) m_hostReferences.erase(lent);
  }
  return status;
}

const OLKService::DataRequest OLKService::kAccounts{
    &OLKLibrary::fetchAccounts, kOLKDataAccounts, "inClientID", "outAccounts", true, &OLKService::m_accounts};
const OLKService::DataRequest OLKService::kProfile{&OLKLibrary::fetchUserProfileData,
                                                   kOLKDataUserProfile,
                                                   "inUserAccountGuid",
                                                   "outUserProfileData",
                                                   false,
                                                   &OLKService::m_profile};

int OLKService::FetchAccounts(const Caller& caller, const char* reference, const char* clientId,
                              const char** outAccounts) {
  return Fetch(kAccounts, caller, reference, clientId, outAccounts);
}

int OLKService::FetchUserProfileData(const Caller& caller, const char* reference, const char* userAccountGuid,
                                     const char** outProfile) {
  return Fetch(kProfile, caller, reference, userAccountGuid, outProfile);
}

int OLKService::Fetch(const DataRequest& request, const Caller& caller, const char* referenceText, const char* key,
                      const char** out) {
  const auto step = [&](const char* line) {
    if (request.logsSteps) VCLog::Info("%s", line);
  };
  RequireArgument(caller.id, "inCallerID");
  RequireArgument(referenceText, "inVantrellOLKRef");
  RequireArgument(key, request.keyName);
  RequireArgument(out, request.outName);
  RequireFunctions(m_library.*request.fetch, m_library.releaseData);
  step("Completed Assertions");

  const std::optional<OpenConnection> own = FindOwnConnection(this, caller, referenceText);
  if (!own) return VantrellOLKStatus_UnknownConnection;
  const OLKRef reference = own->reference;
  char* text = nullptr;
  const int status = (m_library.*request.fetch)(reference, key, &text);
  if (request.logsSteps) VCLog::Info("Status returned: %d", status);
  if (status != VantrellOLKStatus_Success) return status;
  step("success");
  if (!text) return status;

  std::string copy = text;
  step("Just about to release data");
  m_library.releaseData(reference, request.kind, &text);
  step("Data released");
  *out = caller.kind == CallerKind::kHost ? (this->*request.hostCopy = std::move(copy)).c_str()
                                          : VCString::FromUTF8(copy)->UTF8CString();
  step("accounts copied over");
  return status;
}

int OLKService::SetProxyCredentials(const char* callerId, const char* userName, const char* password) {
  RequireArgument(callerId, "inCallerID");
  RequireArgument(userName, "inProxyUserName");
  RequireArgument(password, "inProxyPassword");
  RequireFunctions(m_library.setProxyCredentials);
  return m_library.setProxyCredentials(userName, password);
}

bool OLKService::MayStartBrowser(const Caller& caller) {
  return caller.kind == CallerKind::kHost || m_browserStarts->Take(caller.id);
}

bool OLKService::OpenInWebBrowser(const char* url) {
  return tovi::vantrell::util::OpenInWebBrowser(*m_taskQueue, NotNull(url));
}

VCPtr<IOLKService> CreateOLKService() { return Make<OLKService>(); }

}  // namespace tovi::services::vantrell
