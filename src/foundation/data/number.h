// Immutable numbers. The small integers are static objects.
#pragma once

#include <cstdint>

#include "foundation/base/ptr.h"

namespace dovirederuro::data {

class IVCNumber : public IVCType {
 public:
  // Numbers of different classes are equal when their values are; two NaNs are equal.
  bool Equals(const IVCType* other) const override;
  uint32_t Hash() const override;

  virtual int32_t IntValue() const { return static_cast<int32_t>(Int64Value()); }
  uint32_t UintValue() const { return static_cast<uint32_t>(Int64Value()); }
  virtual int64_t Int64Value() const = 0;
  virtual uint64_t Uint64Value() const { return Int64Value(); }
  virtual double DoubleValue() const = 0;

  virtual bool IsInt() const { return false; }
  virtual bool IsUint() const { return false; }
  virtual bool IsDouble() const { return false; }
  virtual bool Is64Bit() const = 0;
};

class Int final : public IVCNumber {
 public:
  static IVCNumber* ValueOf(int32_t value) { return CreateRef(value).AutoRelease(); }
  static IVCNumber* ValueOf64(int64_t value) { return CreateRef64(value).AutoRelease(); }
  static VCPtr<IVCNumber> CreateRef(int32_t value) { return CreateRef64(value); }
  static VCPtr<IVCNumber> CreateRef64(int64_t value);

  explicit Int(int64_t value) : m_value(value) {}

  void Describe(IVCStringAppender& out) const override;
  int64_t Int64Value() const override { return m_value; }
  double DoubleValue() const override { return static_cast<double>(m_value); }
  bool IsInt() const override { return true; }
  bool Is64Bit() const override { return m_value != IntValue(); }

 private:
  const int64_t m_value;
};

class Uint final : public IVCNumber {
 public:
  static IVCNumber* ValueOf(uint32_t value) { return ValueOf64(value); }
  static IVCNumber* ValueOf64(uint64_t value) { return CreateRef64(value).AutoRelease(); }
  static VCPtr<IVCNumber> CreateRef64(uint64_t value);

  explicit Uint(uint64_t value) : m_value(value) {}

  void Describe(IVCStringAppender& out) const override;
  int64_t Int64Value() const override { return m_value; }
  double DoubleValue() const override { return static_cast<double>(m_value); }
  bool IsUint() const override { return true; }
  bool Is64Bit() const override { return m_value > UINT32_MAX; }

 private:
  const uint64_t m_value;
};

// Its integer values are truncated toward zero. It describes itself with six decimals.
class Double final : public IVCNumber {
 public:
  // Zero gives the static Int 0, which describes itself as 0.
  static IVCNumber* ValueOf(double value) { return CreateRef(value).AutoRelease(); }
  static VCPtr<IVCNumber> CreateRef(double value);

  explicit Double(double value) : m_value(value) {}

  uint32_t Hash() const override;
  void Describe(IVCStringAppender& out) const override;
  int32_t IntValue() const override;
  int64_t Int64Value() const override;
  uint64_t Uint64Value() const override;
  double DoubleValue() const override { return m_value; }
  bool IsDouble() const override { return true; }
  bool Is64Bit() const override { return true; }

 private:
  const double m_value;
};

// `value` truncated toward zero; the type's lowest value when it does not fit or is no number.
template <std::signed_integral Integer>
Integer Truncate(double value) {
  constexpr Integer kLowest = Integer{1} << (sizeof(Integer) * 8 - 1);
  return value >= kLowest && value < -static_cast<double>(kLowest) ? static_cast<Integer>(value) : kLowest;
}

}  // namespace dovirederuro::data
