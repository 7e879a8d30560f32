#include "system/endurance/holdings.h"

#include <tlhelp32.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace test {
namespace {

// The heap checker fills a freed block with this, and keeps some of them back from reuse for a while.
constexpr unsigned char kFreedFill[] = {0xee, 0xfe, 0xee, 0xfe};

bool IsFreed(const PROCESS_HEAP_ENTRY& entry) {
  const auto* bytes = static_cast<const unsigned char*>(entry.lpData);
  if (entry.cbData == 0) return false;
  for (size_t at = 0; at < entry.cbData; at += sizeof(kFreedFill)) {
    if (std::memcmp(bytes + at, kFreedFill, std::min<size_t>(sizeof(kFreedFill), entry.cbData - at))) return false;
  }
  return true;
}

void MeasureHeaps(Holdings& holdings) {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(std::min<size_t>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size()));
  for (const HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) || IsFreed(entry)) continue;
      holdings.heapBytes += entry.cbData;
      ++holdings.heapBlocks;
    }
    HeapUnlock(heap);
  }
}

bool IsOurs(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId == GetCurrentProcessId();
}

BOOL CALLBACK CountOurs(HWND window, LPARAM count) {
  if (IsOurs(window)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK Collect(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

int CountWindows() {
  std::vector<HWND> tops;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&tops));
  for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));) tops.push_back(window);
  int count = 0;
  for (const HWND top : tops) {
    if (!IsOurs(top)) continue;
    ++count;
    EnumChildWindows(top, CountOurs, reinterpret_cast<LPARAM>(&count));
  }
  return count;
}

template <class Entry, class Step, class Visit>
void ForEachEntry(DWORD kind, Step first, Step next, Visit visit) {
  const std::shared_ptr<void> snapshot(CreateToolhelp32Snapshot(kind, 0), CloseHandle);
  Entry entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) visit(entry);
}

// The module of the function that the thread started with, and that function's offset in it; null when unknown.
std::pair<HMODULE, uintptr_t> StartOf(DWORD threadId) {
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kThreadQuerySetWin32StartAddress = 9;
  static const auto query =
      std::bit_cast<Query>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread"));
  const std::shared_ptr<void> thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId), CloseHandle);
  void* start = nullptr;
  HMODULE module = nullptr;
  if (!thread || !query || query(thread.get(), kThreadQuerySetWin32StartAddress, &start, sizeof(start), nullptr) != 0 ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(start), &module))
    return {nullptr, 0};
  return {module, static_cast<char*>(start) - reinterpret_cast<char*>(module)};
}

bool StartsInTheSystemThreadPool(DWORD threadId) { return StartOf(threadId).first == GetModuleHandleW(L"ntdll.dll"); }

std::string ToHex(uintptr_t number) {
  char text[16];
  std::snprintf(text, sizeof(text), "%x", static_cast<unsigned>(number));
  return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Holdings& holdings) {
  return out << holdings.heapBytes << " bytes in " << holdings.heapBlocks << " heap blocks, " << holdings.windows
             << " windows, " << holdings.threads << " threads";
}

std::vector<DWORD> ThreadsOf(DWORD processId) {
  std::vector<DWORD> threads;
  ForEachEntry<THREADENTRY32>(TH32CS_SNAPTHREAD, Thread32First, Thread32Next, [&](const THREADENTRY32& thread) {
    if (thread.th32OwnerProcessID == processId) threads.push_back(thread.th32ThreadID);
  });
  return threads;
}

int CountThreads() {
  return static_cast<int>(std::ranges::count_if(ThreadsOf(GetCurrentProcessId()),
                                                [](DWORD thread) { return !StartsInTheSystemThreadPool(thread); }));
}

std::string DescribeThreads() {
  std::string description;
  for (const DWORD thread : ThreadsOf(GetCurrentProcessId())) {
    const auto [module, offset] = StartOf(thread);
    char name[MAX_PATH] = "?";
    if (module) GetModuleFileNameA(module, name, MAX_PATH);
    description += "thread " + std::to_string(thread) + " from " +
                   (std::strrchr(name, '\\') ? std::strrchr(name, '\\') + 1 : name) + "+0x" + ToHex(offset) + "\n";
  }
  return description;
}

Holdings Measure() {
  Holdings holdings;
  holdings.windows = CountWindows();
  holdings.threads = CountThreads();
  MeasureHeaps(holdings);
  return holdings;
}

}  // namespace test
