// endpoint_stranger <process id>: a server on the engine endpoint of another process, which it takes before that
// process can. Writes "ready" to its output once it listens, and listens until it is ended.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/engine_rpc.h"

int main(int, char** argv) {
  std::wstring endpoint = kEngineRpcEndpointPrefix + std::to_wstring(std::stoul(argv[1]));
  auto* protocol = reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(kEngineRpcProtocol));
  if (RpcServerUseProtseqEpW(protocol, RPC_C_PROTSEQ_MAX_REQS_DEFAULT, reinterpret_cast<RPC_WSTR>(endpoint.data()),
                             nullptr) != RPC_S_OK ||
      RpcServerListen(1, RPC_C_LISTEN_MAX_CALLS_DEFAULT, TRUE) != RPC_S_OK)
    return 1;
  std::puts("ready");
  std::fflush(stdout);
  Sleep(INFINITE);
}
