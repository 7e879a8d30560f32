#include <gtest/gtest.h>
#include <windows.h>

#include "system/endurance/holdings.h"

namespace test {
namespace {

TEST(Unloading, GivesBackTheHeapOfEachLoad) {
  const auto loadAndUnload = [] {
    const HMODULE library = LoadLibraryW(L"Vantrell.dll");
    ASSERT_NE(library, nullptr) << "error " << GetLastError();
    ASSERT_TRUE(FreeLibrary(library));
    ASSERT_EQ(GetModuleHandleW(L"Vantrell.dll"), nullptr);
  };
  loadAndUnload();
  const Holdings before = Measure();
  for (int load = 0; load < 5; ++load) loadAndUnload();
  const Holdings after = Measure();

  // The threads library that is linked in keeps some 700 bytes of its locks for each load. The reserve of the C++
  // runtime alone would be 19 KB.
  constexpr size_t kSlack = 8 * 1024;
  EXPECT_LE(after.heapBytes, before.heapBytes + kSlack) << before << ", then " << after;
}

}  // namespace
}  // namespace test
