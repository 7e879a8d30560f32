#include "foundation/xml/invoke_xml.h"

#include "foundation/xml/writer.h"
#include "foundation/xml/xpath.h"

namespace tovi::xml::InvokeXML {
namespace {

void WriteString(XMLWriter& xml, std::string_view text) {
  xml.Open("string");
  xml.Text(text);
  xml.Close();
}

void WriteProperty(XMLWriter& xml, const char* id, std::string_view text) {
  xml.Open("property");
  xml.Attribute("id", id);
  WriteString(xml, text);
  xml.Close();
}

std::string Request(std::string_view name, const auto& writeArguments) {
  XMLWriter xml;
  xml.Open("invoke");
  xml.Attribute("name", name);
  xml.Attribute("returntype", "xml");
  xml.Open("arguments");
  writeArguments(xml);
  return xml.Finish();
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

std::string BuildRequest(std::string_view name, std::string_view arguments) {
  return Request(name, [&](XMLWriter& xml) { xml.Raw(arguments); });
}

std::string BuildEventHandlerCall(std::initializer_list<std::string_view> texts, std::string_view value) {
  return Request("ExtensionEventHandler_2_0", [&](XMLWriter& xml) {
    for (const std::string_view text : texts) WriteString(xml, text);
    xml.Raw(value);
  });
}

std::string BuildLoadExtension() { return BuildRequest("loadExtension", ""); }

std::string BuildUnloadExtension(std::string_view extensionId) {
  return Request("unloadExtension", [&](XMLWriter& xml) { WriteString(xml, extensionId); });
}

std::string BuildFlyoutMenuClick(std::string_view firstArgument, std::string_view menuItemId,
                                 std::string_view menuItemName) {
  XMLWriter item;
  item.Open("object");
  WriteProperty(item, "menuItemId", menuItemId);
  WriteProperty(item, "menuItemName", menuItemName);
  return BuildEventHandlerCall({firstArgument, "VantrellFlyoutMenuClick"}, item.Finish());
}

}  // namespace tovi::xml::InvokeXML
