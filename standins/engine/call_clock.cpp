#include "call_clock.h"

#include <windows.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<LONGLONG> g_callStart, g_callEnd, g_text;

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Microseconds(LONGLONG start, LONGLONG end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return end > start ? 1e6 * (end - start) / frequency.QuadPart : 0;
}

}  // namespace

void NoteCallStart() { g_callStart = Now(); }
void NoteCallEnd() { g_callEnd = Now(); }
void NoteText() { g_text = Now(); }

double LastCallMicroseconds() { return Microseconds(g_callStart, g_callEnd); }
double LastTextMicroseconds() { return Microseconds(g_callStart, g_text); }

}  // namespace engine
