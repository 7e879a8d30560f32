// The library's exceptions. They are thrown by value, caught as `const IVCException&`, need no pool, and are no
// std::exception.
#pragma once

#include <typeinfo>

#include "foundation/data/string.h"
#include "foundation/util/back_trace.h"
#include "foundation/util/log.h"

namespace dovirederuro::base {

class IVCException {
 public:
  virtual ~IVCException() = default;

  // Both are lent and may be null.
  virtual data::IVCString* GetMessage() const = 0;
  virtual util::IVCStackTrace* GetStackTrace() const = 0;
  // Writes class name, message and trace to the process log.
  virtual void Log(util::LogLevel level) const = 0;
};

class VCException : public IVCException {
 public:
  explicit VCException(const data::IVCString* message);

  [[noreturn]] static void ThrowMessage(const data::IVCString* message);
  [[noreturn]] static void Throw(const char* format, const auto&... arguments) {
    ThrowMessage(data::VCString::FormatRef(format, arguments...).get());
  }

  data::IVCString* GetMessage() const override { return m_message; }
  util::IVCStackTrace* GetStackTrace() const override { return m_trace; }
  void Log(util::LogLevel level) const override;

 private:
  VCPtr<util::IVCStackTrace> m_trace;
  VCPtr<data::IVCString> m_message;
};

// The base of an exception that adds only its class: it gives `Self` its constructor and Self::Throw(format, ...).
template <class Self>
class Throwable : public VCException {
 public:
  using VCException::VCException;

  [[noreturn]] static void Throw(const char* format, const auto&... arguments) { ThrowV(format, {arguments...}); }

 private:
  [[noreturn]] static void ThrowV(const char* format, util::FormatArguments arguments) {
    throw Self(data::VCString::FormatV(format, arguments).get());
  }
};

class VCIllegalArgument : public Throwable<VCIllegalArgument> {
  using Throwable::Throwable;
};

class VCIllegalState : public Throwable<VCIllegalState> {
  using Throwable::Throwable;
};

class VCUnsupportedOperation : public Throwable<VCUnsupportedOperation> {
  using Throwable::Throwable;
};

class VCOutOfRange : public Throwable<VCOutOfRange> {
 public:
  using Throwable::Throwable;
  [[noreturn]] static void ThrowIndex(int index, int first, int count);
};

class VCBadCast : public VCException {
 public:
  using VCException::VCException;
  [[noreturn]] static void Throw(const std::type_info& wanted, const IVCType* object);
};

class VCNullPtr : public VCException {
 public:
  using VCException::VCException;
  [[noreturn]] static void Throw();
};

class VCOutOfMemory : public VCException {
 public:
  using VCException::VCException;
  // Works when no storage at all is left.
  [[noreturn]] static void Throw();
};

// Argument checks. Each returns when all is well.
namespace VCCheck {

// A negative length is VCIllegalArgument; a null pointer with any other length but 0, VCNullPtr.
void Length(const void* pointer, int length);
// VCIllegalArgument for a negative capacity or count.
void Size(int size);
// VCOutOfRange unless the index or the range lies inside `length` elements.
void Index(int index, int length);
void Range(data::VCRange range, int length);

inline void Null(const void* pointer) {
  if (!pointer) VCNullPtr::Throw();
}

}  // namespace VCCheck

// `pointer`, or VCNullPtr.
template <class T>
T* NotNull(T* pointer) {
  VCCheck::Null(pointer);
  return pointer;
}

}  // namespace dovirederuro::base
