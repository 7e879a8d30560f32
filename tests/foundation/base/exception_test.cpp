#include <optional>
#include <stdexcept>

#include "foundation/base/win32.h"
#include "support/foundation_support.h"

// The import table's entry for malloc.
extern "C" void* (*_imp__malloc)(size_t);

namespace tovi {
namespace {

using namespace test;
using namespace testing;
using Exceptions = PooledTest;

TEST_F(Exceptions, ChecksSayWhatWasOutOfBounds) {
  EXPECT_THAT([] { VCCheck::Index(5, 3); }, Raises<VCOutOfRange>("Index out of bounds 5  [0:3]"));
  EXPECT_THAT([] { VCCheck::Range({2, 5}, 4); }, Raises<VCOutOfRange>("Index out of bounds 7  [0:4]"));
  EXPECT_THAT([] { VCCheck::Range({6, 0}, 4); }, Raises<VCOutOfRange>("Index out of bounds 6  [0:4]"));
  EXPECT_THAT([] { VCCheck::Range({2, -1}, 4); }, Raises<VCOutOfRange>());
  EXPECT_THAT([] { VCCheck::Length("", -1); }, Raises<VCIllegalArgument>("length < 0"));
  EXPECT_THAT([] { VCCheck::Length(nullptr, 1); }, Raises<VCNullPtr>(""));
}

TEST_F(Exceptions, AFailedCastNamesBothClasses) {
  EXPECT_THAT([] { Cast<IVCList>(Str("x")); },
              Raises<VCBadCast>("Cannot cast <dovirederuro::data::UTF16String> to <dovirederuro::data::IVCList>"));
  EXPECT_THAT([] { Cast<IVCList>(nullptr); }, Raises<VCBadCast>(StartsWith("Cannot cast <(null)> to")));
}

TEST_F(Exceptions, LogTheirClassFrozenMessageAndTrace) {
  IVCMutableString* message = Str("before")->MutableCopy();
  const VCIllegalState exception(message);
  message->SetString("after"_s);

  CapturedLog log;
  exception.Log(LogLevel::kWarn);
  EXPECT_THAT(log.Lines(), ElementsAre(StartsWith("WARN dovirederuro::base::VCIllegalState: before\r\nTrace:    1 ")));
}

TEST_F(Exceptions, OutOfMemoryIsThrownWithoutATraceWhenThereIsNoRoomForOne) {
  DWORD protection = 0;
  ASSERT_TRUE(VirtualProtect(&_imp__malloc, sizeof _imp__malloc, PAGE_READWRITE, &protection));
  EXPECT_THROW(VCOutOfMemory::Throw(), VCOutOfMemory);  // The runtime allocates for a thread's first exception.

  std::optional<VCOutOfMemory> caught;
  static const auto realMalloc = _imp__malloc;
  // The compiler's runtime needs a few bytes of its own to throw anything at all.
  _imp__malloc = [](size_t size) { return size <= 32 ? realMalloc(size) : nullptr; };
  try {
    Str("a text that needs storage");
  } catch (const VCOutOfMemory& exception) {
    caught = exception;
  }
  _imp__malloc = realMalloc;

  ASSERT_TRUE(caught);
  EXPECT_EQ(Text(caught->GetMessage()), "Out of memory");
  EXPECT_EQ(caught->GetStackTrace(), nullptr);
}

TEST_F(Exceptions, GuardedLogsEveryFamily) {
  CapturedLog log;
  EXPECT_TRUE(Guarded("A", [] {}));
  EXPECT_FALSE(Guarded("B", [] { VCIllegalState::Throw("ours %d", 1); }));
  EXPECT_FALSE(Guarded("C", [] { throw std::runtime_error("100%s"); }));
  EXPECT_FALSE(Guarded("D", [] { throw 1; }));
  EXPECT_THAT(log.Lines(), ElementsAre("ERROR B: dovirederuro::base::VCIllegalState: ours 1",
                                       "ERROR C: std::runtime_error: 100%s", "ERROR D: unknown exception"));
}

}  // namespace
}  // namespace tovi
