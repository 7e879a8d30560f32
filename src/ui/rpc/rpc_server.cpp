#include "ui/rpc/rpc_server.h"

#include "foundation/foundation.h"
#include "foundation/thread/thread.h"
#include "platform/engine_rpc.h"

namespace tovi::services::ui::html {
namespace {

constexpr double kTimeToStopSeconds = 1.5;

bool g_rpcServerStarted = false;
// Null when it is the host that makes the process listen, for a server of its own, which must go on.
VCPtr<IVCThread> g_rpcListenThread;

RPC_WSTR AsRpcText(const wchar_t* text) { return reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(text)); }

bool Register() {
  const std::wstring endpoint = kEngineRpcEndpointPrefix + VCString::FromUTF8(MakeEngineEndpointSuffix())->ToUTF16();
  const RPC_STATUS status = RpcServerUseProtseqEpW(AsRpcText(kEngineRpcProtocol), RPC_C_PROTSEQ_MAX_REQS_DEFAULT,
                                                   AsRpcText(endpoint.c_str()), nullptr);
  // An endpoint cannot be given back, so it is still there from an earlier set-up.
  return (status == RPC_S_OK || status == RPC_S_DUPLICATE_ENDPOINT) &&
         RpcServerRegisterIf(EngineRpc_v1_0_s_ifspec, nullptr, nullptr) == RPC_S_OK;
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
  if (!Register()) {
    VCLog::Error("Error creating RPC server");
    return false;
  }
  g_rpcServerStarted = Listen();
  if (!g_rpcServerStarted) Unregister();
  return g_rpcServerStarted;
}

void StopEngineRpcServer() {
  if (!std::exchange(g_rpcServerStarted, false)) return;
  if (g_rpcListenThread) RpcMgmtStopServerListening(nullptr);
  Unregister();
  if (g_rpcListenThread) g_rpcListenThread->JoinFor(kTimeToStopSeconds);
  g_rpcListenThread.Reset();
}

}  // namespace tovi::services::ui::html
