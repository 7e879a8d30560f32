#include "ui/rpc/rpc_server.h"

#include <algorithm>
#include <cwchar>
#include <span>

#include "foundation/foundation.h"
#include "foundation/thread/thread.h"
#include "platform/engine_rpc.h"

namespace tovi::services::ui::html {
namespace {

constexpr double kTimeToStopSeconds = 1.5;

bool g_rpcServerStarted = false;
// Null when it is the host that makes the process listen, for a server of its own, which must go on. A stop that could
// not wait for it to end leaves it for the next start, since until it has ended the runtime takes a new listen for the
// old one, and answers that it listens already while no engine can call.
VCPtr<IVCThread> g_rpcListenThread;

RPC_WSTR AsRpcText(const wchar_t* text) { return reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(text)); }

void FreeRpcText(unsigned short* text) { RpcStringFreeW(&text); }
void FreeBinding(void* binding) { RpcBindingFree(&binding); }
void FreeBindings(RPC_BINDING_VECTOR* bindings) { RpcBindingVectorFree(&bindings); }
using RpcText = Owned<RPC_WSTR, FreeRpcText>;
using Binding = Owned<RPC_BINDING_HANDLE, FreeBinding>;
using Bindings = Owned<RPC_BINDING_VECTOR*, FreeBindings>;

std::wstring EndpointOf(RPC_BINDING_HANDLE binding) {
  RpcText text, protocol, endpoint;
  if (RpcBindingToStringBindingW(binding, OutPtr(text)) != RPC_S_OK) return {};
  if (RpcStringBindingParseW(text.get(), nullptr, OutPtr(protocol), nullptr, OutPtr(endpoint), nullptr) != RPC_S_OK)
    return {};
  const auto* protocolName = reinterpret_cast<const wchar_t*>(protocol.get());
  const auto* name = reinterpret_cast<const wchar_t*>(endpoint.get());
  if (!protocolName || !name || std::wcscmp(protocolName, kEngineRpcProtocol) != 0) return {};
  return name;
}

// An endpoint cannot be given back, so after an earlier set-up this process still has it.
bool IsRegisteredHere(const std::wstring& endpoint) {
  Bindings bindings;
  if (RpcServerInqBindings(OutPtr(bindings)) != RPC_S_OK) return false;
  const std::span handles(bindings->BindingH, bindings->Count);
  return std::ranges::any_of(handles, [&](RPC_BINDING_HANDLE binding) { return EndpointOf(binding) == endpoint; });
}

// Another process that serves the endpoint would be given every engine's calls, secrets included.
bool IsServedElsewhere(const std::wstring& endpoint) {
  constexpr unsigned kLongestAnswerMilliseconds = 1000;
  RpcText text;
  Binding binding;
  if (RpcStringBindingComposeW(nullptr, AsRpcText(kEngineRpcProtocol), nullptr, AsRpcText(endpoint.c_str()), nullptr,
                               OutPtr(text)) != RPC_S_OK)
    return false;
  if (RpcBindingFromStringBindingW(text.get(), OutPtr(binding)) != RPC_S_OK) return false;
  RpcBindingSetOption(binding.get(), RPC_C_OPT_CALL_TIMEOUT, kLongestAnswerMilliseconds);
  return RpcMgmtIsServerListening(binding.get()) == RPC_S_OK;
}

bool Register() {
  const std::wstring endpoint = kEngineRpcEndpointPrefix + VCString::FromUTF8(MakeEngineEndpointSuffix())->ToUTF16();
  const bool isOurs = IsRegisteredHere(endpoint);
  if (!isOurs && IsServedElsewhere(endpoint)) {
    VCLog::Error("Error creating RPC server: another process serves the endpoint");
    return false;
  }
  const RPC_STATUS status = RpcServerUseProtseqEpW(AsRpcText(kEngineRpcProtocol), RPC_C_PROTSEQ_MAX_REQS_DEFAULT,
                                                   AsRpcText(endpoint.c_str()), nullptr);
  if (status == RPC_S_DUPLICATE_ENDPOINT && !isOurs) {
    VCLog::Error("Error creating RPC server: the endpoint is held by another process");
    return false;
  }
  if ((status != RPC_S_OK && status != RPC_S_DUPLICATE_ENDPOINT) ||
      RpcServerRegisterIf(EngineRpc_v1_0_s_ifspec, nullptr, nullptr) != RPC_S_OK) {
    VCLog::Error("Error creating RPC server");
    return false;
  }
  return true;
}

void Unregister() { RpcServerUnregisterIf(EngineRpc_v1_0_s_ifspec, nullptr, FALSE); }

// Returns when listening has stopped and the last call has ended.
void RpcServerListenThreadProc() { RpcMgmtWaitServerListen(); }

// Listening starts here and not on the thread, so that neither an engine's first call nor a stop can come before it.
bool Listen() {
  const RPC_STATUS status = RpcServerListen(1, RPC_C_LISTEN_MAX_CALLS_DEFAULT, TRUE);
  if (status == RPC_S_ALREADY_LISTENING) return true;
  if (status != RPC_S_OK) {
    VCLog::Error("Error creating RPC server");
    return false;
  }
  try {
    g_rpcListenThread = Thread::Create([] { RpcServerListenThreadProc(); });
    return true;
  } catch (const VCException&) {
    VCLog::Error("Error creating RpcServerListenThread thread");
    RpcMgmtStopServerListening(nullptr);
    RpcMgmtWaitServerListen();
    return false;
  }
}

}  // namespace

std::string MakeEngineEndpointSuffix() { return std::to_string(GetCurrentProcessId()); }

bool StartEngineRpcServer() {
  if (g_rpcServerStarted) return true;
  if (g_rpcListenThread && g_rpcListenThread->JoinFor(kTimeToStopSeconds) != WAIT_OBJECT_0) {
    VCLog::Error("Error creating RPC server: the last one has not stopped yet");
    return false;
  }
  g_rpcListenThread.Reset();
  if (!Register()) return false;
  g_rpcServerStarted = Listen();
  if (!g_rpcServerStarted) Unregister();
  return g_rpcServerStarted;
}

void StopEngineRpcServer() {
  if (!std::exchange(g_rpcServerStarted, false)) return;
  if (g_rpcListenThread) RpcMgmtStopServerListening(nullptr);
  Unregister();
  if (g_rpcListenThread && g_rpcListenThread->JoinFor(kTimeToStopSeconds) == WAIT_OBJECT_0) g_rpcListenThread.Reset();
}

}  // namespace tovi::services::ui::html
