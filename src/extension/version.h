// Versions and ranges of them. All are immutable, so any thread may read them.
#pragma once

#include "foundation/foundation.h"

namespace tovi::extension {

// major.minor.micro[.qualifier]. Equals compares identity: compare values with the last three operations, by which a
// version with a qualifier is greater than the same numbers without one.
class IVersion : public IVCType {
 public:
  virtual int GetMajor() const = 0;
  virtual int GetMinor() const = 0;
  virtual int GetMicro() const = 0;
  // The qualifier, or null.
  virtual IVCString* GetSpecial() const = 0;

  virtual bool IsEqual(const IVersion* other) const = 0;
  virtual bool IsGreaterThan(const IVersion* other) const = 0;
  virtual bool IsLessThan(const IVersion* other) const = 0;
};

class IBound : public IVCType {
 public:
  virtual IVersion* GetVersion() const = 0;
  virtual bool IsInclusive() const = 0;
};

class IVersionRange : public IVCType {
 public:
  virtual IBound* GetLowerBound() const = 0;
  // Null when there is no upper limit.
  virtual IBound* GetUpperBound() const = 0;
  virtual bool IsInRange(const IVersion* version) const = 0;
};

class Version final : public IVersion {
 public:
  static constexpr int kMaxPart = 999'999'999;

  // A part outside 0 to kMaxPart throws VCIllegalArgument.
  Version(int major, int minor, int micro, const IVCString* special);

  void Describe(IVCStringAppender& out) const override;

  int GetMajor() const override { return m_major; }
  int GetMinor() const override { return m_minor; }
  int GetMicro() const override { return m_micro; }
  IVCString* GetSpecial() const override { return m_special; }

  bool IsEqual(const IVersion* other) const override { return Compare(other) == 0; }
  bool IsGreaterThan(const IVersion* other) const override { return Compare(other) > 0; }
  bool IsLessThan(const IVersion* other) const override { return Compare(other) < 0; }

 private:
  int Compare(const IVersion* other) const;

  const int m_major;
  const int m_minor;
  const int m_micro;
  const VCPtr<IVCString> m_special;
};

// The results are auto-released. A malformed text throws VCIllegalArgument; null, VCNullPtr.

// "6", "6.1", "6.1.2" or "6.1.2.beta". Missing numbers are 0.
IVersion* ParseVersion(const IVCString* text);
// Two versions in interval notation, such as "[1.0,2.0)".
IVersionRange* ParseRangedVersion(const IVCString* text);
// `version` and every later one.
IVersionRange* MakeOpenVersionRange(IVersion* version);
// An interval, or a single version, which stands for its open range.
IVersionRange* ParseVersionRange(const IVCString* text);

}  // namespace tovi::extension
