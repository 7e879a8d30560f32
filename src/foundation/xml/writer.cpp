#include "foundation/xml/writer.h"

#include "foundation/xml/escape.h"

namespace tovi::xml {

namespace VCString = dovirederuro::data::VCString;

void XMLWriter::Open(const char* name) {
  EndStartTag();
  m_text.append("<").append(name);
  m_open.push_back(name);
  m_isInStartTag = true;
}

void XMLWriter::Attribute(const char* name, std::string_view value) {
  m_text.append(" ").append(name).append("=\"").append(VCString::EscapeXMLAttribute(value)).append("\"");
}

void XMLWriter::Text(std::string_view text) {
  EndStartTag();
  m_text += VCString::EscapeXML(text);
}

void XMLWriter::Raw(std::string_view xml) {
  EndStartTag();
  m_text += xml;
}

void XMLWriter::Close() {
  EndStartTag();
  m_text.append("</").append(m_open.back()).append(">");
  m_open.pop_back();
}

void XMLWriter::Empty(const char* name) {
  EndStartTag();
  m_text.append("<").append(name).append("/>");
}

std::string XMLWriter::Finish() {
  while (!m_open.empty()) Close();
  return std::move(m_text);
}

void XMLWriter::EndStartTag() {
  if (m_isInStartTag) m_text += '>';
  m_isInStartTag = false;
}

}  // namespace tovi::xml
