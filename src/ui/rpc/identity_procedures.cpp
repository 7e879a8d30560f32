// The sign-in procedures of engine_rpc.idl. Without an identity service, each of them fails as a call.

#include "platform/engine_rpc.h"

void RpcOlkConnect(InText, OutText*) { RpcRaiseException(RPC_S_CANNOT_SUPPORT); }
void RpcOlkDisconnect(InText, InText, LONG*) { RpcRaiseException(RPC_S_CANNOT_SUPPORT); }
void RpcOlkFetchAccounts(InText, InText, InText, OutText*) { RpcRaiseException(RPC_S_CANNOT_SUPPORT); }
void RpcOlkFetchAccessToken(InText, InText, InText, InText, InText, InText, InText, LONG*) {
  RpcRaiseException(RPC_S_CANNOT_SUPPORT);
}
void RpcOlkSetProxyCredentials(InText, InText, InText, LONG*) { RpcRaiseException(RPC_S_CANNOT_SUPPORT); }
void RpcOpenUrlInBrowser(InText, InText) { RpcRaiseException(RPC_S_CANNOT_SUPPORT); }
