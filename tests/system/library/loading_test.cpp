#include <gtest/gtest.h>
#include <vantrell/vantrell.h>
#include <windows.h>

#include <array>
#include <bit>

namespace {

TEST(Library, LoadsByNameTellsItsVersionAndUnloads) {
  const HMODULE library = LoadLibraryW(L"Vantrell.dll");
  ASSERT_NE(library, nullptr) << "error " << GetLastError();
  const auto getVersion = std::bit_cast<decltype(&VantrellGetVersion)>(GetProcAddress(library, "VantrellGetVersion"));
  ASSERT_NE(getVersion, nullptr);

  std::array version{-1, -1, -1};
  getVersion(&version[0], &version[1], &version[2]);
  EXPECT_EQ(version, (std::array{6, 1, 0}));

  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_EQ(GetModuleHandleW(L"Vantrell.dll"), nullptr);
}

}  // namespace
