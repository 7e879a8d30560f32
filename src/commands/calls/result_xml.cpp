#include "commands/calls/result_xml.h"

#include "core/service/enum_names.h"
#include "foundation/xml/escape.h"

namespace tovi::commands {

void ResultXmlOutput::WriteString(std::string_view id, std::string_view text) {
  WriteElement(id, "<string>" + VCString::EscapeXML(text) + "</string>");
}

void ResultXmlOutput::WriteString(std::string_view id, const IVCString* text) {
  WriteString(id, text ? text->ToUTF8() : "(null)");
}

void ResultXmlOutput::WriteNumber(std::string_view id, int number) {
  WriteElement(id, "<number>" + std::to_string(number) + "</number>");
}

void ResultXmlOutput::WriteNumber(std::string_view id, float number) {
  WriteElement(id, VCString::FormatRef("<number>%f</number>", double{number})->ToUTF8());
}

void ResultXmlOutput::WriteElement(std::string_view id, std::string_view xml) {
  OpenProperty(id, xml);
  CloseProperty("");
}

void ResultXmlOutput::OpenProperty(std::string_view id, std::string_view start) {
  m_builder.append("<property id=\"").append(VCString::EscapeXML(id)).append("\">").append(start);
}

void ResultXmlOutput::CloseProperty(std::string_view end) { m_builder.append(end).append("</property>"); }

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
