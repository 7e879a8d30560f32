// bare_host <report> [<identity library>]: a host that can be copied to a folder with any choice of outside libraries.
// As a user who has opted in to analytics, it sets up, signs in and terminates twice, and writes what happened and the
// log to <report>. The identity library's path, when given, is the host's choice as it stands.
#include <windows.h>

#include <bit>
#include <fstream>

#include "support/fake_host.h"

#define EXPORTED(name) std::bit_cast<decltype(&name)>(GetProcAddress(GetModuleHandleW(L"Vantrell.dll"), #name))

int main(int count, char** argv) {
  std::ofstream report(argv[1], std::ios::binary);
  test::FakeHost host;
  if (count > 2) host.data.olkLibPath = argv[2];
  host.registry.Set(L"Software\\Corlo\\CommonFiles\\Usage\\XQ", L"OptIn", L"1");
  const HMODULE library = LoadLibraryW(L"Vantrell.dll");

  for (int round = 0; round < 2; ++round) {
    const char* reference = "1";
    report << "setup " << EXPORTED(VantrellSetup)(&host.data, &host.skin, 0);
    report << ", connect " << EXPORTED(VantrellOLKConnect)("host", &reference);
    report << ", logout " << EXPORTED(VantrellOLKLogoutUser)("host", reference, "account-1", "client", nullptr);

    const HMODULE analytics = GetModuleHandleW(L"Vostrel.dll");
    char path[MAX_PATH] = "none";
    if (analytics) GetModuleFileNameA(analytics, path, MAX_PATH);
    report << ", analytics " << path << ", terminate " << EXPORTED(VantrellTerminate)() << '\n';

    if (GetModuleHandleW(L"Vostrel.dll")) report << "analytics is still loaded\n";
    // So that it is loaded elsewhere next time, and a function that was remembered would crash.
    if (analytics) VirtualAlloc(analytics, 1 << 20, MEM_RESERVE, PAGE_NOACCESS);
  }

  FreeLibrary(library);
  report << (GetModuleHandleW(L"Vantrell.dll") ? "pinned\n" : "unloaded\n");
  report << host.folder.Read("temp/ZAV6-TEST.log");
}
