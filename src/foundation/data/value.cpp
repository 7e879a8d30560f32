#include "foundation/data/value.h"

#include "foundation/data/string.h"

namespace dovirederuro::data {

IVCBool* Bool::True() {
  static base::Static<Bool> s_true(true);
  return s_true.get();
}

IVCBool* Bool::False() {
  static base::Static<Bool> s_false(false);
  return s_false.get();
}

void Bool::Describe(IVCStringAppender& out) const { out.AppendCString(m_value ? "true" : "false"); }

IVCNull* Nil::Instance() {
  static base::Static<Nil> s_instance;
  return s_instance.get();
}

void Nil::Describe(IVCStringAppender& out) const { out.AppendCString("null"); }

}  // namespace dovirederuro::data
