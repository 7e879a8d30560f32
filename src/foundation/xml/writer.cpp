#include "foundation/xml/writer.h"

#include <libxml/xmlwriter.h>

#include "foundation/foundation.h"
#include "foundation/xml/escape.h"

namespace tovi::xml {
namespace {

const xmlChar* Chars(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

void Check(int result) {
  if (result < 0) VCOutOfMemory::Throw();
}

}  // namespace

void XMLWriter::FreeBuffer(xmlBuffer* buffer) { xmlBufferFree(buffer); }
void XMLWriter::FreeWriter(xmlTextWriter* writer) { xmlFreeTextWriter(writer); }

XMLWriter::XMLWriter() : m_buffer(xmlBufferCreate()) {
  if (!m_buffer) VCOutOfMemory::Throw();
  m_writer.reset(xmlNewTextWriterMemory(m_buffer.get(), 0));
  if (!m_writer) VCOutOfMemory::Throw();
}

void XMLWriter::Open(const char* name) {
  Check(xmlTextWriterStartElement(m_writer.get(), Chars(name)));
  ++m_depth;
}

void XMLWriter::Attribute(const char* name, std::string_view value) {
  Check(xmlTextWriterWriteAttribute(m_writer.get(), Chars(name), Chars(VCString::ToXMLCharacters(value).c_str())));
}

void XMLWriter::Text(std::string_view text) {
  Check(xmlTextWriterWriteString(m_writer.get(), Chars(VCString::ToXMLCharacters(text).c_str())));
}

void XMLWriter::Raw(std::string_view xml) {
  if (xml.empty()) return;
  Check(xmlTextWriterWriteRawLen(m_writer.get(), Chars(xml.data()), static_cast<int>(xml.size())));
}

void XMLWriter::Close() {
  Check(xmlTextWriterFullEndElement(m_writer.get()));
  --m_depth;
}

void XMLWriter::Empty(const char* name) {
  Check(xmlTextWriterStartElement(m_writer.get(), Chars(name)));
  Check(xmlTextWriterEndElement(m_writer.get()));
}

std::string XMLWriter::Finish() {
  while (m_depth > 0) Close();
  Check(xmlTextWriterFlush(m_writer.get()));
  return {reinterpret_cast<const char*>(xmlBufferContent(m_buffer.get())),
          static_cast<size_t>(xmlBufferLength(m_buffer.get()))};
}

}  // namespace tovi::xml
