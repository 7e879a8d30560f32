#include "commands/calls/extension_call_factory.h"

#include <span>

#include "commands/calls/extension_calls.h"
#include "commands/command.h"
#include "foundation/xml/invoke_xml.h"

namespace tovi::services::extensioncalls {
namespace {

class ExtensionCallCommandFactory final : public IExtensionCallCommandFactory {
 public:
  void Activate(IServiceContext* context) override { m_context = context; }
  void Deactivate(IServiceContext*) override { m_context.Reset(); }

  int RunCallWithoutLeadingArgs(const IVCString* callerId, const IVCString* request,
                                IVCMutableString* response) override {
    return Dispatch(2, callerId, request, response);
  }

  int RunCall(const IVCString* callerId, const IVCString* request, IVCMutableString* response) override {
    return Dispatch(0, callerId, request, response);
  }

 private:
  int Dispatch(size_t leadingCount, const IVCString* callerId, const IVCString* request, IVCMutableString* response) {
    const VCPtr context = NotNull(m_context.get());
    tovi::commands::Require(request, "request == NULL");
    tovi::commands::Require(response, "response == NULL")->Clear();

    std::string name;
    std::vector<std::string> arguments;
    const bool isReadable = xml::InvokeXML::Parse(request->UTF8CString(), name, arguments) == 0;
    if (name.find("BrowserHistory.") != std::string::npos) return VantrellErrorCode_unknown;
    if (!isReadable || arguments.size() < leadingCount) return VantrellErrorCode_invalidParam;

    IVCMutableList* parameters = MutableList::New();
    for (const std::string& text : std::span(arguments).subspan(leadingCount))
      parameters->Add(VCString::FromUTF8(text));
    std::string answer;
    const int code = tovi::commands::RunExtensionCall(context, callerId, name, parameters, answer);
    response->SetString(VCString::FromUTF8(answer));
    return code;
  }

  VCPtr<IServiceContext> m_context;
};

}  // namespace

VCPtr<IExtensionCallCommandFactory> CreateExtensionCallCommandFactory() { return Make<ExtensionCallCommandFactory>(); }

}  // namespace tovi::services::extensioncalls
