#include "commands/calls/result_xml.h"

#include "core/service/enum_names.h"

namespace tovi::commands {

void ResultXmlOutput::WriteString(std::string_view id, std::string_view text) { WriteText(id, "string", text); }

void ResultXmlOutput::WriteString(std::string_view id, const IVCString* text) {
  WriteString(id, text ? text->ToUTF8() : "(null)");
}

void ResultXmlOutput::WriteNumber(std::string_view id, int number) { WriteText(id, "number", std::to_string(number)); }

void ResultXmlOutput::WriteNumber(std::string_view id, float number) {
  WriteText(id, "number", VCString::FormatRef("%f", double{number})->ToUTF8());
}

void ResultXmlOutput::WriteElement(std::string_view id, std::string_view xml) {
  OpenProperty(id);
  m_xml.Raw(xml);
  m_xml.Close();
}

void ResultXmlOutput::WriteEmpty(std::string_view id, const char* element) {
  OpenProperty(id);
  m_xml.Empty(element);
  m_xml.Close();
}

void ResultXmlOutput::WriteText(std::string_view id, const char* element, std::string_view text) {
  WriteNested(id, element, [&] { m_xml.Text(text); });
}

void ResultXmlOutput::OpenProperty(std::string_view id) {
  m_xml.Open("property");
  m_xml.Attribute("id", id);
  m_isEmpty = false;
}

std::string WriteStatusResult(VantrellRequestResult status) {
  ResultXmlOutput out;
  out.WriteString("status", RequestStatusName(status));
  return out.ToObject();
}

std::string WriteDataResult(std::string_view data) {
  ResultXmlOutput out;
  out.WriteString("status", RequestStatusName(VantrellRequestComplete));
  out.WriteElement("data", data);
  return out.ToObject();
}

void WriteNetworkState(ResultXmlOutput& out, bool isAppOnline, bool adminOnline, bool userOnline) {
  out.WriteBool("isAppOnline", isAppOnline);
  out.WriteBool("adminOnlinePreference", adminOnline);
  out.WriteBool("userOnlinePreference", userOnline);
}

}  // namespace tovi::commands
