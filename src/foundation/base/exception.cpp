#include "foundation/base/exception.h"

#include "foundation/data/builder.h"
#include "foundation/data/literal.h"

namespace dovirederuro::base {

using data::IVCString;
namespace VCString = data::VCString;

VCException::VCException(const IVCString* message)
    : m_trace(util::BackTrace::CreateRef(0)), m_message(VCPtr<IVCString>::InitClone(message)) {}

void VCException::ThrowMessage(const IVCString* message) { throw VCException(message); }

void VCException::Log(util::LogLevel level) const {
  util::VCLog::Log(level, m_trace ? "%&: %@\nTrace: %@" : "%&: %@", *this, m_message, m_trace);
}

void VCOutOfRange::ThrowIndex(int index, int first, int count) {
  Throw("Index out of bounds %d  [%d:%d]", index, first, int64_t{first} + count);
}

void VCBadCast::Throw(const std::type_info& wanted, const IVCType* object) {
  impl::UTF16BuilderT<255> name;
  util::VCFormat::AppendClassName(wanted, name);
  throw VCBadCast(VCString::FormatRef("Cannot cast <%&> to <%@>", object, name.TakeString()).get());
}

void VCNullPtr::Throw() { throw VCNullPtr(VCString::Empty()); }

void VCOutOfMemory::Throw() { throw VCOutOfMemory("Out of memory"_s); }

namespace VCCheck {

void Length(const void* pointer, int length) {
  if (length < 0) VCIllegalArgument::Throw("length < 0");
  if (length > 0) Null(pointer);
}

void Size(int size) {
  if (size < 0) VCIllegalArgument::Throw("size < 0");
}

void Index(int index, int length) {
  if (index < 0 || index >= length) VCOutOfRange::ThrowIndex(index, 0, length);
}

void Range(data::VCRange range, int length) {
  const unsigned start = range.location, count = range.length, limit = length;
  if (start > limit || count > limit - start)
    VCOutOfRange::ThrowIndex(start >= limit ? start : start + count, 0, length);
}

}  // namespace VCCheck
}  // namespace dovirederuro::base
