// Tests that go wrong on purpose, to show that the guard names each of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace {

TEST(Misbehaving, Crash) {
  std::thread([] {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
  }).join();
}

TEST(Misbehaving, IndexOutOfRange) { std::vector<int>(1)[1] = 1; }

TEST(Misbehaving, Exit) { std::exit(EXIT_SUCCESS); }

TEST(Misbehaving, Hang) { Sleep(INFINITE); }

TEST(Misbehaving, Overrun) {
  volatile char* volatile block = new char[24];
  block[24] = 1;
}

TEST(Misbehaving, WriteAfterFree) {
  volatile char* volatile block = new char[24];
  delete[] block;
  block[8] = 1;
}

}  // namespace
