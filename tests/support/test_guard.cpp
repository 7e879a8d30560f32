#include "support/test_guard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace test {
namespace {

constexpr int kDefaultTimeoutSeconds = 60;

std::atomic<const testing::TestInfo*> g_runningTest;

// Takes no lock and allocates nothing: the heap may be damaged, and a hung thread may hold the C runtime's locks.
[[noreturn]] void EndRun(const char* reason) {
  char line[1024];
  const testing::TestInfo* test = g_runningTest;
  if (test) {
    std::snprintf(line, sizeof line, "[  FAILED  ] %s.%s %s\n", test->test_suite_name(), test->name(), reason);
  } else {
    std::snprintf(line, sizeof line, "[  FAILED  ] Outside any test, the program %s\n", reason);
  }
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, lstrlenA(line), &written, nullptr);
  TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
  __builtin_unreachable();
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash) {
  const EXCEPTION_RECORD& record = *crash->ExceptionRecord;
  HMODULE module;
  char path[MAX_PATH] = "no module";
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<char*>(record.ExceptionAddress), &module))
    GetModuleFileNameA(module, path, MAX_PATH);

  char reason[MAX_PATH + 64];
  std::snprintf(reason, sizeof reason, "crashed: exception 0x%08lx at 0x%p in %s", record.ExceptionCode,
                record.ExceptionAddress, path);
  EndRun(reason);
}

void OnAbort(int) { EndRun("aborted"); }

void OnExit() {
  if (g_runningTest) EndRun("called exit");
}

// Under Wine, HeapValidate can fail for a moment while another thread is freeing a block of the same heap, although
// nothing is wrong. Damage stays, so a heap is damaged only when it still fails a while later.
bool IsIntact(HANDLE heap) {
  constexpr int kChecks = 3;
  for (int check = 1; check < kChecks; ++check) {
    if (HeapValidate(heap, 0, nullptr)) return true;
    Sleep(100);
  }
  return HeapValidate(heap, 0, nullptr);
}

bool HeapsAreIntact() {
  HANDLE heaps[64];
  const size_t count = std::min<size_t>(GetProcessHeaps(std::size(heaps), heaps), std::size(heaps));
  return std::ranges::all_of(std::span(heaps, count), IsIntact);
}

// Ends the run unless it is fed in time. It keeps watch between tests too, until the process is gone.
class Watchdog {
 public:
  Watchdog() { CloseHandle(CreateThread(nullptr, 0, Watch, m_fed, 0, nullptr)); }

  void Feed() { SetEvent(m_fed); }

 private:
  static DWORD WINAPI Watch(HANDLE fed) {
    const char* setting = std::getenv("VANTRELL_TEST_TIMEOUT");
    const int seconds = setting ? std::atoi(setting) : kDefaultTimeoutSeconds;
    while (WaitForSingleObject(fed, seconds * 1000) == WAIT_OBJECT_0) continue;
    EndRun("hung");
  }

  // Never closed, because the thread never stops waiting for it.
  const HANDLE m_fed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
};

class Guard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    g_runningTest = &test;
    m_watchdog.Feed();
  }

  void OnTestEnd(const testing::TestInfo&) override {
    if (!HeapsAreIntact()) EndRun("damaged the heap");
    g_runningTest = nullptr;
    m_watchdog.Feed();
  }

  Watchdog m_watchdog;
};

}  // namespace

void GuardTests() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
  std::signal(SIGABRT, OnAbort);
  std::atexit(OnExit);
  testing::UnitTest::GetInstance()->listeners().Append(new Guard);
}

}  // namespace test
