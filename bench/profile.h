// A sampling profile of the bench's own process, to find where a row's time goes: `vantrell_bench --profile FILE`.
// While a Sampler lives, a thread of its own stops every other thread about once a millisecond, notes where it is and
// which return addresses into the library its stack holds, and lets it go on. bench/profile-report turns the notes
// into names. Nothing of this is in the library.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace bench {

class Sampler {
 public:
  // Appends to `out`, under a heading of `row`, when it ends.
  Sampler(std::FILE* out, const char* row);
  Sampler(const Sampler&) = delete;
  ~Sampler();

 private:
  void Run();

  std::FILE* const m_out;
  const DWORD m_uiThread;
  std::atomic<bool> m_stop = false;
  std::thread m_thread;
};

}  // namespace bench
