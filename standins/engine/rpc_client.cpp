#include "rpc_client.h"

#include <csetjmp>
#include <map>
#include <tuple>

#include "call_clock.h"
#include "platform/engine_rpc.h"
#include "utf.h"

namespace engine {
namespace {

using script::Arguments;
using script::Value;

// The stubs report a failed call as a structured exception, for which GCC has no syntax.
struct ExceptionFrame {
  void* previous;
  EXCEPTION_DISPOSITION (*handler)(EXCEPTION_RECORD*, ExceptionFrame*);
  std::jmp_buf exit;
  volatile DWORD status;
};

EXCEPTION_DISPOSITION LeaveCall(EXCEPTION_RECORD* exception, ExceptionFrame* frame) {
  if (exception->ExceptionFlags & EXCEPTION_UNWIND) return ExceptionContinueSearch;
  frame->status = exception->ExceptionCode;
  std::longjmp(frame->exit, 1);
}

// Makes `frame` the head of the thread's chain of handlers, and returns the previous head.
void* ExchangeInnermostFrame(void* frame) {
  asm volatile("xchgl %0, %%fs:0" : "+r"(frame) : : "memory");
  return frame;
}

void RunStub(const std::function<void()>& stub) {
  ExceptionFrame frame{nullptr, LeaveCall, {}, RPC_S_OK};
  frame.previous = ExchangeInnermostFrame(&frame);
  if (setjmp(frame.exit) == 0) {
    NoteCallStart();
    stub();
    NoteCallEnd();
  }
  ExchangeInnermostFrame(frame.previous);
  if (frame.status != RPC_S_OK) throw std::runtime_error("The call failed with " + std::to_string(frame.status));
}

// The out parameters of one call, of which a procedure uses at most one.
struct Outputs {
  OutText text{};
  byte flag = 0;
  LONG code = 0;
  ~Outputs() { midl_user_free(text.text); }
};

// Hands out the arguments of one call by the types that the procedure declares.
class Parameters {
 public:
  explicit Parameters(const Arguments& arguments) : m_arguments(arguments) {}

  InText Next(InText) { return m_arguments.at(m_next++).value().c_str(); }
  LONG Next(LONG) { return std::stol(Next(InText{})); }
  OutText* Next(OutText*) { return &m_outputs.text; }
  byte* Next(byte*) { return &m_outputs.flag; }
  LONG* Next(LONG*) { return &m_outputs.code; }

 private:
  const Arguments& m_arguments;
  size_t m_next = 0;
  Outputs m_outputs;
};

template <class In>
Value ValueOf(In) {
  return std::nullopt;
}
Value ValueOf(OutText* out) { return out->text ? Value(out->text) : std::nullopt; }
Value ValueOf(byte* flag) { return std::to_string(*flag); }
Value ValueOf(LONG* code) { return std::to_string(*code); }

template <class... Types>
script::Function Procedure(void (*stub)(Types...)) {
  return [stub](const Arguments& arguments) {
    Parameters parameters(arguments);
    const std::tuple<Types...> values{parameters.Next(Types{})...};
    RunStub([&] { std::apply(stub, values); });
    return ValueOf(std::get<sizeof...(Types) - 1>(values));
  };
}

Value DispatchEvent(Arguments arguments) {
  const char* engineId = arguments.at(0).value().c_str();
  std::vector<NullableText> texts;
  for (Value& argument : arguments) texts.push_back(argument ? argument->data() : nullptr);
  byte flag = 0;
  RunStub([&] { RpcDispatchEvent(engineId, texts.size() - 1, texts.data() + 1, &flag); });
  return ValueOf(&flag);
}

#define PROCEDURE(name) \
  { #name, Procedure(name) }

const std::map<std::string, script::Function> kProcedures = {
    PROCEDURE(RpcInitContent),
    PROCEDURE(RpcNoOperation),
    PROCEDURE(RpcEvalScript),
    PROCEDURE(RpcGetHostEnvironment),
    PROCEDURE(RpcGetSystemPath),
    PROCEDURE(RpcGetHostCapabilities),
    {"RpcDispatchEvent", DispatchEvent},
    PROCEDURE(RpcAddEventListener),
    PROCEDURE(RpcRemoveEventListener),
    PROCEDURE(RpcRequestOpenExtension),
    PROCEDURE(RpcGetExtensions),
    PROCEDURE(RpcGetNetworkPreferences),
    PROCEDURE(RpcInitResourceBundle),
    PROCEDURE(RpcDumpInstallationInfo),
    PROCEDURE(RpcOlkConnect),
    PROCEDURE(RpcOlkDisconnect),
    PROCEDURE(RpcOlkFetchAccounts),
    PROCEDURE(RpcOlkFetchAccessToken),
    PROCEDURE(RpcOlkSetProxyCredentials),
    PROCEDURE(RpcReserved),
    PROCEDURE(RpcCloseExtension),
    PROCEDURE(RpcGetCurrentOlkUserId),
    PROCEDURE(RpcResizeContent),
    PROCEDURE(RpcInvokeSync),
    PROCEDURE(RpcInvokeAsync),
    PROCEDURE(RpcOpenUrlInBrowser),
};

}  // namespace

void BindToLibrary(const std::string& processId) {
  std::wstring address =
      std::wstring(kEngineRpcProtocol) + L":[" + kEngineRpcEndpointPrefix + script::Widen(processId) + L"]";
  if (g_engineRpcBinding) RpcBindingFree(&g_engineRpcBinding);
  if (RpcBindingFromStringBindingW(reinterpret_cast<RPC_WSTR>(address.data()), &g_engineRpcBinding) != RPC_S_OK)
    throw std::runtime_error("No RPC binding for process " + processId);
}

Value CallProcedure(const std::string& name, const Arguments& arguments) { return kProcedures.at(name)(arguments); }

}  // namespace engine
