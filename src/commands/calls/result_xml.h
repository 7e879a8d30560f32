// Values in external-interface XML, the form in which movies are answered and notified. [inside a pool]
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundation/foundation.h"
#include "foundation/xml/writer.h"
#include "vantrell/vantrell.h"

namespace tovi::commands {

// Collects the properties of one object. Ids and texts are escaped.
//
//   out.WriteObject("size", [&] { out.WriteNumber("width", 300); });
class ResultXmlOutput {
 public:
  ResultXmlOutput() { m_xml.Open("object"); }

  // The finished object whose properties `writeProperties(out)` writes.
  static std::string Object(const auto& writeProperties) {
    ResultXmlOutput out;
    writeProperties(out);
    return out.ToObject();
  }

  void WriteString(std::string_view id, std::string_view text);
  // Null is written as "(null)".
  void WriteString(std::string_view id, const IVCString* text);
  void WriteNumber(std::string_view id, int number);
  // With six decimals.
  void WriteNumber(std::string_view id, float number);
  void WriteBool(std::string_view id, bool value) { WriteEmpty(id, value ? "true" : "false"); }
  void WriteNull(std::string_view id) { WriteEmpty(id, "null"); }
  // `xml` is a finished value.
  void WriteElement(std::string_view id, std::string_view xml);

  void WriteObject(std::string_view id, const auto& writeProperties) { WriteNested(id, "object", writeProperties); }

  // An array of one object for each element of the range.
  void WriteObjects(std::string_view id, auto&& range, const auto& writeProperties) {
    const auto writeElements = [&] {
      int index = 0;
      for (const auto& element : range) WriteObject(std::to_string(index++), [&] { writeProperties(element); });
    };
    WriteNested(id, "array", writeElements);
  }

  // An array of finished values.
  void WriteArray(std::string_view id, std::span<const std::string> values) {
    WriteNested(id, "array", [&] {
      for (size_t index = 0; index < values.size(); ++index) WriteElement(std::to_string(index), values[index]);
    });
  }

  bool IsEmpty() const { return m_isEmpty; }
  // The object. Nothing may be written afterwards.
  std::string ToObject() { return m_xml.Finish(); }

 private:
  void WriteNested(std::string_view id, const char* element, const auto& writeContent) {
    OpenProperty(id);
    m_xml.Open(element);
    writeContent();
    m_xml.Close();
    m_xml.Close();
  }
  void WriteEmpty(std::string_view id, const char* element);
  void WriteText(std::string_view id, const char* element, std::string_view text);
  void OpenProperty(std::string_view id);

  xml::XMLWriter m_xml;
  bool m_isEmpty = true;
};

// The two kinds of answer to an extension call. `data` is a finished value.
std::string WriteStatusResult(VantrellRequestResult status);
std::string WriteDataResult(std::string_view data);

// The three flags that together say whether an extension may go online.
void WriteNetworkState(ResultXmlOutput& out, bool isAppOnline, bool adminOnline, bool userOnline);

}  // namespace tovi::commands
