#include "foundation/base/thread_data.h"

#include <memory>

#include "foundation/base/win32.h"
#include "foundation/system/sys_error.h"

namespace dovirederuro::thread {
namespace {

using system::VCSysError;

DWORD s_tlsIndex = TLS_OUT_OF_INDEXES;
VCThreadData s_loadingThreadData;

void Install(VCThreadData* data) {
  if (!TlsSetValue(s_tlsIndex, data)) VCSysError::ThrowWin32Call("TlsSetValue", GetLastError());
}

void DisposeEntries(VCThreadData& data) noexcept {
  try {
    if (TLS::Base* thread = std::exchange(data.m_thread, nullptr)) thread->Dispose();
    // A pool that is disposed of makes its parent the innermost one.
    while (data.m_pool) data.m_pool->Dispose();
  } catch (...) {
    // The thread is ending, and nobody is left to tell.
  }
}

// Comes before, and goes after, every other static object, any of which may use a pool. The slot is given back so that
// a host can load and unload the library any number of times.
struct Slot {
  Slot() {
    s_tlsIndex = TlsAlloc();
    if (s_tlsIndex == TLS_OUT_OF_INDEXES) VCSysError::ThrowWin32Call("TlsAlloc", GetLastError());
    Install(&s_loadingThreadData);
  }
  ~Slot() {
    DisposeEntries(s_loadingThreadData);
    TlsFree(std::exchange(s_tlsIndex, TLS_OUT_OF_INDEXES));
  }
};
[[gnu::init_priority(101)]] const Slot s_slot;

void NTAPI OnThreadDetach(void*, DWORD reason, void*) {
  if (reason == DLL_THREAD_DETACH) VCThreadData::Teardown();
}
// The loader calls these in the order of their sections' names: ours before the runtime drops its own thread data.
[[gnu::section(".CRT$XLB"), gnu::used]] const PIMAGE_TLS_CALLBACK s_threadDetachCallback = OnThreadDetach;

}  // namespace

VCThreadData& VCThreadData::Get() {
  const DWORD lastError = GetLastError();
  auto* data = static_cast<VCThreadData*>(TlsGetValue(s_tlsIndex));
  if (!data) {
    if (GetLastError() != ERROR_SUCCESS) VCSysError::ThrowWin32Call("TlsGetValue", GetLastError());
    auto created = std::make_unique<VCThreadData>();
    Install(created.get());
    data = created.release();
  }
  SetLastError(lastError);
  return *data;
}

void VCThreadData::Teardown() noexcept {
  auto* data = static_cast<VCThreadData*>(TlsGetValue(s_tlsIndex));
  if (!data || data == &s_loadingThreadData) return;
  DisposeEntries(*data);
  delete data;
  TlsSetValue(s_tlsIndex, nullptr);
}

}  // namespace dovirederuro::thread
