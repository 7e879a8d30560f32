#pragma once

#include <cstdint>

#include "foundation/base/object.h"

namespace dovirederuro::util {

// An immutable point in time. It describes itself in local time, as "Wed Jan 02 02:03:55 1980".
class IVCDate : public IVCType {
 public:
  bool Equals(const IVCType* other) const override;
  uint32_t Hash() const override;
  void Describe(data::IVCStringAppender& out) const override;

  // Seconds since 1970-01-01 00:00 UTC.
  virtual double Time() const = 0;

  int64_t Milliseconds() const;
  bool IsAfter(const IVCDate* other) const;
};

class Date final : public IVCDate {
 public:
  static IVCDate* ValueOf(double seconds);

  explicit Date(double seconds) : m_time(seconds) {}

  double Time() const override { return m_time; }

 private:
  const double m_time;
};

}  // namespace dovirederuro::util
