#include "foundation/util/date.h"

#include <ctime>

#include "foundation/base/cast.h"
#include "foundation/data/number.h"

namespace dovirederuro::util {

using data::Truncate;

bool IVCDate::Equals(const IVCType* other) const {
  const auto* date = As<IVCDate>(other);
  return date && (date == this || date->Time() == Time());
}

uint32_t IVCDate::Hash() const { return Truncate<int64_t>(Time()); }

void IVCDate::Describe(data::IVCStringAppender& out) const {
  const __time64_t seconds = Truncate<int64_t>(Time());
  char text[26] = {};
  // The C runtime has no text for a time before 1970 or after 3000, and treats asking for one as a caller's bug.
  constexpr __time64_t kYear3000 = 32'503'680'000;
  if (seconds < 0 || seconds >= kYear3000 || _ctime64_s(text, sizeof text, &seconds) != 0) {
    return VCFormat::Format(out, "%f", Time());
  }
  VCFormat::Format(out, "%.24s", text);
}

int64_t IVCDate::Milliseconds() const {
  const double milliseconds = Time() * 1000;
  return Truncate<int64_t>(milliseconds + (milliseconds < 0 ? -0.5 : 0.5));
}

bool IVCDate::IsAfter(const IVCDate* other) const { return Time() > base::NotNull(other)->Time(); }

IVCDate* Date::ValueOf(double seconds) { return New<Date>(seconds); }

}  // namespace dovirederuro::util
