#include "foundation/xml/invoke_xml.h"

#include "foundation/xml/escape.h"
#include "foundation/xml/xpath.h"

namespace tovi::xml::InvokeXML {
namespace {

std::string String(std::string_view value) { return "<string>" + VCString::EscapeXML(value) + "</string>"; }

std::string Property(const std::string& id, std::string_view value) {
  return "<property id=\"" + id + "\">" + String(value) + "</property>";
}

}  // namespace

int Parse(const char* xml, std::string& name, std::vector<std::string>& arguments) {
  PoolScope pool;
  IXPathNode* invoke = New<XPathEvaluator>(xml)->First("/invoke");
  const IVCString* call = invoke->GetAttribute("name")->StringValue();
  if (!call) return 1;

  name = call->ToUTF8();
  for (IXPathNode* argument : invoke->Select("arguments/array/property/string | arguments/array/property/null")) {
    arguments.push_back(argument->StringValue()->ToUTF8());
  }
  return 0;
}

std::string BuildRequest(const std::string& name, const std::string& arguments) {
  return "<invoke name=\"" + name + "\" returntype=\"xml\"><arguments>" + arguments + "</arguments></invoke>";
}

std::string BuildLoadExtension() { return BuildRequest("loadExtension", ""); }

std::string BuildUnloadExtension(std::string_view extensionId) {
  return BuildRequest("unloadExtension", String(extensionId));
}

std::string BuildFlyoutMenuClick(std::string_view firstArgument, std::string_view menuItemId,
                                 std::string_view menuItemName) {
  const std::string item = Property("menuItemId", menuItemId) + Property("menuItemName", menuItemName);
  return BuildRequest("ExtensionEventHandler_2_0",
                      String(firstArgument) + String("VantrellFlyoutMenuClick") + "<object>" + item + "</object>");
}

}  // namespace tovi::xml::InvokeXML
