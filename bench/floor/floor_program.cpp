// The bare floor of the rows that cross processes: one process is the UI thread with an RPC server, a child of it calls
// that server. The child times each call at its client stub, from the call to its return or, for a post, to the arrival
// of the WM_COPYDATA that answers it, and prints the median in milliseconds.
//
//   bench_floor query|evaluate COUNT
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "floor_rpc.h"

namespace {

constexpr UINT kQuery = WM_APP;
constexpr UINT kPost = WM_APP + 1;

// The first calls bind and warm up.
constexpr int kWarmUp = 10;

HWND g_window = nullptr;
// The time at which the client's window got its answer; 0 means that none has come yet.
LONGLONG g_answered = 0;

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Runs on the server's UI thread. A query is answered by the return value, which releases the RPC
// thread waiting in SendMessageW; a post names the client's window in lParam and is answered with
// WM_COPYDATA.
LRESULT CALLBACK ServerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kQuery) return 1;
  if (message == kPost) {
    static char result[] = "2";
    COPYDATASTRUCT data{1, sizeof result, result};
    // WM_COPYDATA has to be sent, not posted: the data on this stack need to last just until the
    // call returns, which is when the client has handled the message.
    SendMessageW(reinterpret_cast<HWND>(lParam), WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(&data));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    // Takes the time first thing on arrival, so that the client's way back to its loop is not
    // counted.
    g_answered = Now();
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindow(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return CreateWindowW(className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
}

// Server and child build the same name from the server's process id, so that floors running side
// by side do not share an endpoint.
std::wstring Endpoint(DWORD processId) { return L"VantrellBenchFloor" + std::to_wstring(processId); }

// Makes `count` calls one after another, each finished before the next starts, and prints the
// median of those after the warm-up. Answers 1 without printing if binding fails or too few calls
// were asked for.
int RunClient(const std::string& mode, int count, DWORD serverId) {
  std::wstring endpoint = Endpoint(serverId);
  RPC_WSTR binding = nullptr;
  if (RpcStringBindingComposeW(nullptr, reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(L"ncalrpc")), nullptr,
                               reinterpret_cast<RPC_WSTR>(endpoint.data()), nullptr, &binding) ||
      RpcBindingFromStringBindingW(binding, &g_floorBinding))
    return 1;
  RpcStringFreeW(&binding);

  const HWND window = MakeWindow(L"BenchFloorClient", ClientProcedure);
  std::vector<LONGLONG> times;
  for (int i = 0; i < count; ++i) {
    const LONGLONG start = Now();
    if (mode == "query") {
      OutText result{};
      FloorQuery("getHostCapabilities", &result);
      // The time is taken before the result is freed, so the free is not part of the call.
      times.push_back(Now() - start);
      MIDL_user_free(result.text);
    } else {
      // Has to be cleared before the call, since the wait below ends as soon as the value is not
      // 0.
      g_answered = 0;
      FloorPost(static_cast<long>(reinterpret_cast<LONG_PTR>(window)));
      // The answer is sent, so only a peek delivers it: GetMessage would wait on for a posted one.
      while (!g_answered) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE);
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
      }
      times.push_back(g_answered - start);
    }
  }
  RpcBindingFree(&g_floorBinding);
  // At least one time must be left after the warm-up: a count of 10 fails, 11 leaves one. With
  // 400, the median is element 195 of the remaining 390.
  if (times.size() <= kWarmUp) return 1;

  times.erase(times.begin(), times.begin() + kWarmUp);
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::printf("%.6f\n", 1000.0 * times[times.size() / 2] / frequency.QuadPart);
  return 0;
}

// The order matters: the window exists before the interface is registered, and the interface
// before the child starts, so no call can find either missing. RPC_IF_AUTOLISTEN takes calls from
// registration on, without a separate listen call.
int RunServer(const char* mode, int count) {
  g_window = MakeWindow(L"BenchFloorServer", ServerProcedure);
  std::wstring endpoint = Endpoint(GetCurrentProcessId());
  if (RpcServerUseProtseqEpW(reinterpret_cast<RPC_WSTR>(const_cast<wchar_t*>(L"ncalrpc")),
                             RPC_C_PROTSEQ_MAX_REQS_DEFAULT, reinterpret_cast<RPC_WSTR>(endpoint.data()), nullptr) ||
      RpcServerRegisterIf2(ServeFloorRpc_v1_0_s_ifspec, nullptr, nullptr, RPC_IF_AUTOLISTEN,
                           RPC_C_LISTEN_MAX_CALLS_DEFAULT, static_cast<unsigned>(-1), nullptr))
    return 1;

  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --client " +
                             (strcmp(mode, "query") ? L"evaluate " : L"query ") + std::to_wstring(count) + L" " +
                             std::to_wstring(GetCurrentProcessId());
  // The client prints the median to this program's output.
  STARTUPINFOW startup{};
  // The child inherits this program's output handle, so its median reaches whoever reads this
  // program, such as a pipe. That needs the TRUE for handle inheritance in CreateProcessW.
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
    return 1;
  CloseHandle(child.hThread);
  // Returns WAIT_OBJECT_0 when the child has ended and WAIT_OBJECT_0 + 1 when input is waiting.
  // PeekMessageW also delivers the messages that ServeFloorQuery sends; without this loop a query
  // would wait forever.
  while (MsgWaitForMultipleObjects(1, &child.hProcess, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  }
  DWORD code = 1;
  // The child's exit code becomes this program's, so a client that failed shows as a failed floor.
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hProcess);
  RpcServerUnregisterIf(ServeFloorRpc_v1_0_s_ifspec, nullptr, FALSE);
  return code;
}

}  // namespace

void ServeFloorQuery(const char*, OutText* result) {
  // Called on an RPC thread, and blocked until the UI thread has answered: this crossing of
  // threads is the work that the row's floor stands for.
  SendMessageW(g_window, kQuery, 0, 0);
  // The text goes through the RPC allocator because the stub frees it after sending it; two bytes
  // hold the "x" and its terminator.
  result->text = static_cast<char*>(MIDL_user_allocate(2));
  std::strcpy(result->text, "x");
}

// Returns at once; the answer comes later from the UI thread, when it takes the message from its
// queue.
void ServeFloorPost(long window) { PostMessageW(g_window, kPost, 0, window); }

// The RPC stubs call this pair by name for memory that crosses the interface, so the two must stay
// matched.
void* __RPC_USER MIDL_user_allocate(size_t size) { return std::malloc(size); }
void __RPC_USER MIDL_user_free(void* pointer) { std::free(pointer); }

int main(int argc, char** argv) {
  // The form that RunServer builds for its child, as in `--client query 400 1234`, where the last
  // number is the server's process id.
  if (argc == 5 && !strcmp(argv[1], "--client"))
    return RunClient(argv[2], atoi(argv[3]), strtoul(argv[4], nullptr, 10));
  if (argc == 3 && (!strcmp(argv[1], "query") || !strcmp(argv[1], "evaluate")))
    return RunServer(argv[1], atoi(argv[2]));
  std::fprintf(stderr, "usage: bench_floor query|evaluate COUNT\n");
  return 2;
}
