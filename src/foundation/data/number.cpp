#include "foundation/data/number.h"

#include <cmath>

#include "foundation/base/cast.h"

namespace dovirederuro::data {
namespace {

using util::VCFormat::Format;

// The static objects for kFirst to 9.
template <class Number, int kFirst>
class SmallValues {
 public:
  SmallValues() {
    for (int i = 0; i < kCount; ++i) m_values[i] = base::VCMemory::InitStatic<Number>(m_storage[i], kFirst + i);
  }

  template <class Value>
  VCPtr<IVCNumber> GetOrMake(Value value) const {
    if (std::cmp_less(value, kFirst) || value > 9) return Make<Number>(value);
    return m_values[value - kFirst];
  }

 private:
  static constexpr int kCount = 10 - kFirst;

  alignas(Number) std::byte m_storage[kCount][sizeof(Number)];
  Number* m_values[kCount];
};

}  // namespace

bool IVCNumber::Equals(const IVCType* other) const {
  const auto* number = As<IVCNumber>(other);
  if (!number) return false;
  if (!IsDouble() && !number->IsDouble()) return Int64Value() == number->Int64Value();
  return DoubleValue() == number->DoubleValue() || (std::isnan(DoubleValue()) && std::isnan(number->DoubleValue()));
}

uint32_t IVCNumber::Hash() const { return Int64Value() < 0 ? -UintValue() : UintValue(); }

VCPtr<IVCNumber> Int::CreateRef64(int64_t value) {
  static const SmallValues<Int, -1> s_smallValues;
  return s_smallValues.GetOrMake(value);
}

void Int::Describe(IVCStringAppender& out) const { Format(out, "%lld", m_value); }

VCPtr<IVCNumber> Uint::CreateRef64(uint64_t value) {
  static const SmallValues<Uint, 0> s_smallValues;
  return s_smallValues.GetOrMake(value);
}

void Uint::Describe(IVCStringAppender& out) const { Format(out, "%llu", m_value); }

VCPtr<IVCNumber> Double::CreateRef(double value) {
  if (value == 0) return Int::CreateRef(0);
  return Make<Double>(value);
}

uint32_t Double::Hash() const {
  constexpr double kRange = UINT32_MAX;
  const double size = std::fabs(m_value), whole = std::floor(size);
  return static_cast<uint32_t>(Truncate<int64_t>((size - whole) * kRange)) +
         static_cast<uint32_t>(Truncate<int64_t>(std::fmod(whole, kRange)));
}

void Double::Describe(IVCStringAppender& out) const { Format(out, "%f", m_value); }

int32_t Double::IntValue() const { return Truncate<int32_t>(m_value); }

int64_t Double::Int64Value() const { return Truncate<int64_t>(m_value); }

uint64_t Double::Uint64Value() const {
  constexpr uint64_t kTopBit = uint64_t{1} << 63;
  return m_value >= 0x1p63 ? Truncate<int64_t>(m_value - 0x1p63) | kTopBit : Int64Value();
}

}  // namespace dovirederuro::data
