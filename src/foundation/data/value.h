// True, false and null: three static objects, compared by identity.
#pragma once

#include "foundation/base/object.h"

namespace dovirederuro::data {

class IVCBool : public IVCType {
 public:
  virtual bool BoolValue() const = 0;
};

class Bool final : public IVCBool {
 public:
  static IVCBool* True();
  static IVCBool* False();
  static IVCBool* ValueOf(bool value) { return value ? True() : False(); }

  void Describe(IVCStringAppender& out) const override;
  bool BoolValue() const override { return m_value; }

 private:
  friend class base::VCMemory;
  explicit Bool(bool value) : m_value(value) {}

  const bool m_value;
};

class IVCNull : public IVCType {};

class Nil final : public IVCNull {
 public:
  static IVCNull* Instance();

  void Describe(IVCStringAppender& out) const override;

 private:
  friend class base::VCMemory;
  Nil() = default;
};

}  // namespace dovirederuro::data
