// The shape of the commands that ask a connected service on an extension's behalf. A form states what differs:
//
//   struct Disconnect {
//     static auto Take(const IVCString* extensionId, const IVCString* reference);  // checks, and copies into a tuple
//     static int Ask(IOLKService& service, const Text& extensionId, const Text& reference);  // logs, and asks
//   };
//   using CmdOLKDisconnectImpl = ServiceCommand<CmdOLKStatusResult, Disconnect>;
//
// `Result` is the base that the front ends read, whose Keep takes the answer and tells Execute's code. A form may give
// its own message for a missing context (`kContextNotSet`, code 24) and one for a missing service (`kServiceNotFound`,
// code 38); without the latter the lookup's own exception tells of it.
#pragma once

#include <tuple>

#include "commands/command.h"

namespace tovi::commands {

namespace impl {
template <class Copies, class... Inputs>
Copies CopiesOf(Copies (*)(Inputs...));
template <class Answer, class Service, class... Copies>
Service ServiceOf(Answer (*)(Service&, Copies...));

template <class Form>
constexpr const char* ContextNotSet() {
  if constexpr (requires { Form::kContextNotSet; }) return Form::kContextNotSet;
  return "context not set";
}
template <class Form>
constexpr const char* ServiceNotFound() {
  if constexpr (requires { Form::kServiceNotFound; }) return Form::kServiceNotFound;
  return nullptr;
}
}  // namespace impl

// Its constructor takes the service context and then the form's inputs, which it checks before it looks the service up.
template <class Result, class Form>
class ServiceCommand final : public Result {
 public:
  explicit ServiceCommand(IServiceContext* context, const auto&... inputs)
      : m_inputs(Form::Take(inputs...)), m_service(ServiceOf(context)) {}

  int Execute() override {
    return this->Keep(std::apply([this](const auto&... inputs) { return Form::Ask(*m_service, inputs...); }, m_inputs));
  }

 private:
  using Service = decltype(impl::ServiceOf(&Form::Ask));

  static Service* ServiceOf(IServiceContext* context) {
    RequireContext(context, impl::ContextNotSet<Form>());
    if (const char* message = impl::ServiceNotFound<Form>()) {
      Service* service = context->Find<Service>();
      ThrowUnless(service != nullptr, VantrellErrorCode_internalError, message);
      return service;
    }
    return context->Get<Service>();
  }

  const decltype(impl::CopiesOf(&Form::Take)) m_inputs;
  const VCPtr<Service> m_service;
};

}  // namespace tovi::commands
