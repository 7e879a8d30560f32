#include <cmath>

#include "foundation/data/bytes.h"
#include "foundation/util/date.h"
#include "support/foundation_support.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;
using Values = PooledTest;

TEST_F(Values, SmallNumbersAndZeroAreStatic) {
  for (IVCNumber* number : {Int::ValueOf(-1), Int::ValueOf(9), Uint::ValueOf(0), Uint::ValueOf(9)}) {
    EXPECT_EQ(IVCType::RetainCount(number), 666) << Text(number);
  }
  for (IVCNumber* number : {Int::ValueOf(-2), Int::ValueOf(10), Uint::ValueOf64(UINT64_MAX)}) {
    EXPECT_EQ(IVCType::RetainCount(number), 1) << Text(number);
  }
  EXPECT_EQ(Double::ValueOf(-0.0), Int::ValueOf(0));
}

TEST_F(Values, NumbersCompareAcrossClasses) {
  const std::pair<IVCNumber*, IVCNumber*> equal[] = {{Int::ValueOf(50), Uint::ValueOf(50)},
                                                     {Int::ValueOf(-50), Double::ValueOf(-50)},
                                                     {Int::ValueOf(-1), Uint::ValueOf64(UINT64_MAX)},
                                                     {Double::ValueOf(NAN), Double::ValueOf(NAN)}};
  for (auto [first, second] : equal) {
    EXPECT_TRUE(first->Equals(second) && second->Equals(first)) << Text(first);
    EXPECT_EQ(first->Hash(), second->Hash()) << Text(first);
  }
  EXPECT_FALSE(Double::ValueOf(NAN)->Equals(Int::ValueOf(0)));
  EXPECT_FALSE(Int::ValueOf(2)->Equals(Double::ValueOf(2.5)));
}

TEST_F(Values, NumbersConvertAndDescribeThemselves) {
  IVCNumber* large = Uint::ValueOf64(uint64_t{1} << 32);
  EXPECT_TRUE(large->Is64Bit() && large->UintValue() == 0 && !Int::ValueOf(INT32_MIN)->Is64Bit());
  EXPECT_EQ(Double::ValueOf(-2.9)->IntValue(), -2);
  EXPECT_EQ(Double::ValueOf(1e19)->Uint64Value(), 10'000'000'000'000'000'000u);
  EXPECT_THAT(Texts(List::Of({large, Int::ValueOf(-7), Double::ValueOf(2.5)})),
              ElementsAre("4294967296", "-7", "2.500000"));
}

TEST_F(Values, ByteBlocksOfAnySizeAreClonedAndCompared) {
  for (const int length : {0, 5, 128 * 1024}) {
    IVCMutableData* block = MutableData::New(length);
    std::fill_n(block->MutableBytes(), length, 'x');
    const auto copy = VCPtr<IVCData>::InitClone(block);
    EXPECT_TRUE(copy->Equals(block) && copy->Hash() == block->Hash());

    block->SetLength(length / 2);
    block->SetLength(length + 1);
    EXPECT_EQ(block->View(), std::string(length / 2, 'x') + std::string(length + 1 - length / 2, '\0'));
    EXPECT_EQ(copy->View(), std::string(length, 'x'));
    EXPECT_THAT([&] { copy->GetBytesRange(block->MutableBytes(), 1, length); }, Raises<VCOutOfRange>());
  }
}

TEST_F(Values, LongByteBlocksDescribeOnlyTheirEnds) {
  EXPECT_THAT(Text(Data::CreateRef("\1\2\xFF", 3).get()), EndsWith("> { length = 3, bytes = 0x0102ff}"));
  EXPECT_THAT(Text(Data::CreateRef("0000000000000000-11111111", 25).get()),
              EndsWith("0x30303030303030303030303030303030 ... 3131313131313131}"));
}

TEST_F(Values, DatesRoundAwayFromZeroAndAlwaysHaveADescription) {
  EXPECT_EQ(Date::ValueOf(0.0625)->Milliseconds(), 63);
  EXPECT_EQ(Date::ValueOf(-0.0625)->Milliseconds(), -63);
  EXPECT_TRUE(Date::ValueOf(2)->IsAfter(Date::ValueOf(1)) && !Date::ValueOf(2)->IsAfter(Date::ValueOf(2)));
  EXPECT_THAT(Text(Date::ValueOf(316'000'000)), AllOf(SizeIs(24), HasSubstr(" Jan "), EndsWith(" 1980")));
  EXPECT_EQ(Text(Date::ValueOf(-1e9)), "-1000000000.000000");
}

}  // namespace
}  // namespace tovi
