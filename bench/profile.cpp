/*
 * Samples where the threads of this process spend their time and writes the addresses as text. The
 * constructor starts a thread that runs until the destructor sets m_stop and joins it. In each
 * pass, Run suspends the other threads one at a time, records the instruction pointer and the
 * likely return addresses on the stack, and resumes the thread. Samples gather in one flat buffer
 * reserved beforehand and are written out, after the list of modules, once sampling has ended.
 */
#include "profile.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Module {
  uintptr_t base, end;
  char path[MAX_PATH];
};

// A module's code, where a return address may point.
struct Code {
  // begin lies 8 bytes past the start of the memory region, because FollowsCall reads up to 7
  // bytes before an address that IsCode has accepted.
  uintptr_t begin, end;
};

std::vector<Module> LoadedModules() {
  HMODULE handles[512];
  DWORD bytes = 0;
  std::vector<Module> modules;
  if (!EnumProcessModules(GetCurrentProcess(), handles, sizeof handles, &bytes)) return modules;
  // EnumProcessModules reports the bytes it would need for all modules, which can be more than the
  // array holds.
  for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
    MODULEINFO info{};
    Module module{};
    if (!GetModuleInformation(GetCurrentProcess(), handles[i], &info, sizeof info)) continue;
    module.base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
    module.end = module.base + info.SizeOfImage;
    GetModuleFileNameA(handles[i], module.path, MAX_PATH);
    modules.push_back(module);
  }
  return modules;
}

// Walks each module region by region and keeps those that are committed and executable. Guard
// pages are left out, since reading one raises an exception.
std::vector<Code> CodeOf(const std::vector<Module>& modules) {
  constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  std::vector<Code> code;
  for (const Module& module : modules) {
    MEMORY_BASIC_INFORMATION region{};
    for (uintptr_t next = module.base;
         next < module.end && VirtualQuery(reinterpret_cast<void*>(next), &region, sizeof region);
         next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize) {
      const uintptr_t begin = reinterpret_cast<uintptr_t>(region.BaseAddress);
      if (region.State == MEM_COMMIT && (region.Protect & kExecutable) && !(region.Protect & PAGE_GUARD))
        code.push_back({begin + 8, begin + region.RegionSize});
    }
  }
  return code;
}

bool IsCode(const std::vector<Code>& code, uintptr_t address) {
  for (const Code& range : code)
    if (address >= range.begin && address < range.end) return true;
  return false;
}

// Whether the bytes before `address` end in a call, as those before a return address do.
bool FollowsCall(const uint8_t* address) {
  // Opcode FF is a call when the middle three bits of the next byte are 2: FF D0, `call eax`, has
  // D0 & 38 = 10 in hex.
  const auto isIndirectCall = [](const uint8_t* opcode) { return opcode[0] == 0xFF && (opcode[1] & 0x38) == 0x10; };
  // A direct call is E8 and four bytes of offset. The indirect forms take 2, 3, 4, 6 or 7 bytes,
  // depending on their operand. Other bytes can match by chance, so this marks a likely return
  // address, not a certain one.
  return address[-5] == 0xE8 || isIndirectCall(address - 2) || isIndirectCall(address - 3) ||
         isIndirectCall(address - 4) || isIndirectCall(address - 6) || isIndirectCall(address - 7);
}

std::vector<DWORD> OtherThreads() {
  std::vector<DWORD> threads;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return threads;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    // The snapshot covers the whole system, hence the test of the process. The sampling thread
    // must leave itself out, or it would suspend itself with nobody to resume it.
    if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId())
      threads.push_back(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return threads;
}

constexpr size_t kMostReturns = 48;
constexpr size_t kStackBytes = 128 * 1024;

}  // namespace

// Has to be made on the thread that is to be marked as the UI thread. Run starts last, when the
// members it reads are set.
Sampler::Sampler(std::FILE* out, const char* row) : m_out(out), m_uiThread(GetCurrentThreadId()) {
  std::fprintf(m_out, "row %s\n", row);
  m_thread = std::thread([this] { Run(); });
}

// The join waits until Run has also written its samples, so `out` must stay open until this
// returns.
Sampler::~Sampler() {
  m_stop = true;
  m_thread.join();
  std::fflush(m_out);
}

void Sampler::Run() {
  using Clock = std::chrono::steady_clock;
  // Nothing may allocate while another thread is stopped, since it may hold the heap's lock.
  std::vector<uint32_t> samples;
  // Room for 16,777,216 words, or 64 MiB. It is never exceeded, so push_back does not allocate
  // while a thread is stopped.
  samples.reserve(16 << 20);
  std::map<DWORD, HANDLE> handles;
  std::vector<Code> code = CodeOf(LoadedModules());
  std::vector<DWORD> threads = OtherThreads();
  auto nextLook = Clock::now();

  while (!m_stop) {
    // Modules and threads come and go, so both lists are renewed every 20 ms, here where no thread
    // is suspended and allocating is allowed. The first pass always does it, which gives every
    // listed thread an entry in `handles`.
    if (Clock::now() >= nextLook) {
      code = CodeOf(LoadedModules());
      threads = OtherThreads();
      for (DWORD thread : threads)
        if (!handles.count(thread))
          handles[thread] =
              OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, thread);
      nextLook = Clock::now() + std::chrono::milliseconds(20);
    }
    for (DWORD thread : threads) {
      const HANDLE handle = handles[thread];
      // A sample takes at most 4 + 48 words. When the buffer has no room left for one, sampling
      // stops but the row runs on.
      if (!handle || samples.size() + kMostReturns + 8 > samples.capacity()) continue;
      if (SuspendThread(handle) == static_cast<DWORD>(-1)) continue;
      CONTEXT context{};
      context.ContextFlags = CONTEXT_CONTROL;
      if (GetThreadContext(handle, &context)) {
        const size_t start = samples.size();
        // Each sample starts with four words: thread, whether it is the UI thread, instruction
        // pointer, and the number of return addresses that follow, which is counted up in place.
        samples.insert(samples.end(), {thread, thread == m_uiThread, context.Eip, 0});
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(reinterpret_cast<void*>(context.Esp), &region, sizeof region) && region.State == MEM_COMMIT) {
          const uintptr_t top = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
          // The library is built with frame pointers, so its frames form a chain. The system's code may not keep
          // one: below the chain, and where there is none, the stack is searched for what looks like a return address.
          const uintptr_t frame = context.Ebp >= context.Esp && context.Ebp + 8 <= top ? context.Ebp : 0;
          // With a usable frame pointer the search covers just the stack below that frame; without
          // one it goes up to 128 KiB, or to the end of the region.
          const uintptr_t end = frame ? frame : std::min<uintptr_t>(top, context.Esp + kStackBytes);
          for (uintptr_t slot = context.Esp & ~uintptr_t{3}; slot + 4 <= end; slot += 4) {
            const uintptr_t value = *reinterpret_cast<const uint32_t*>(slot);
            if (!IsCode(code, value) || !FollowsCall(reinterpret_cast<const uint8_t*>(value))) continue;
            samples.push_back(value);
            if (++samples[start + 3] == kMostReturns) break;
          }
          // A frame holds the caller's frame pointer in its first word and the return address in
          // the second, so both must lie below `top`.
          for (uintptr_t next = frame; next && next + 8 <= top && samples[start + 3] < kMostReturns;) {
            const uintptr_t returnAddress = reinterpret_cast<const uint32_t*>(next)[1];
            if (!IsCode(code, returnAddress)) break;
            samples.push_back(returnAddress);
            ++samples[start + 3];
            const uintptr_t caller = reinterpret_cast<const uint32_t*>(next)[0];
            // Callers' frames lie at higher addresses. Demanding that keeps a damaged chain from
            // running in circles.
            next = caller > next ? caller : 0;
          }
        }
      }
      // Reached on every path after a successful suspension; a `continue` in between would leave
      // the thread stopped.
      ResumeThread(handle);
    }
    Sleep(0);
  }

  for (const Module& module : LoadedModules())
    std::fprintf(m_out, "module %08x %08x %s\n", static_cast<unsigned>(module.base), static_cast<unsigned>(module.end),
                 module.path);
  // Samples vary in length, so the count in the fourth word leads to the next one: with 3 return
  // addresses it starts 7 words on.
  for (size_t next = 0; next < samples.size();) {
    std::fprintf(m_out, "sample %u %u %08x", samples[next], samples[next + 1], samples[next + 2]);
    const uint32_t returns = samples[next + 3];
    for (uint32_t i = 0; i < returns; ++i) std::fprintf(m_out, " %08x", samples[next + 4 + i]);
    std::fputc('\n', m_out);
    next += 4 + returns;
  }
  for (const auto& [thread, handle] : handles)
    if (handle) CloseHandle(handle);
}

}  // namespace bench
