// Values in external-interface XML, the form in which movies are answered and notified. [inside a pool]
#pragma once

#include <string>
#include <string_view>

#include "foundation/foundation.h"
#include "vantrell/vantrell.h"

namespace tovi::commands {

// Collects the properties of one object. Ids and texts are escaped.
//
//   out.WriteObject("size", [&] { out.WriteNumber("width", 300); });
class ResultXmlOutput {
 public:
  void WriteString(std::string_view id, std::string_view text);
  // Null is written as "(null)".
  void WriteString(std::string_view id, const IVCString* text);
  void WriteNumber(std::string_view id, int number);
  // With six decimals.
  void WriteNumber(std::string_view id, float number);
  void WriteBool(std::string_view id, bool value) { WriteElement(id, value ? "<true/>" : "<false/>"); }
  void WriteNull(std::string_view id) { WriteElement(id, "<null/>"); }
  // `xml` is a finished value.
  void WriteElement(std::string_view id, std::string_view xml);

  void WriteObject(std::string_view id, const auto& writeProperties) {
    WriteNested(id, "<object>", writeProperties, "</object>");
  }

  // An array of one object for each element of the range.
  void WriteObjects(std::string_view id, auto&& range, const auto& writeProperties) {
    const auto writeElements = [&] {
      int index = 0;
      for (const auto& element : range) WriteObject(std::to_string(index++), [&] { writeProperties(element); });
    };
    WriteNested(id, "<array>", writeElements, "</array>");
  }

  bool IsEmpty() const { return m_builder.empty(); }
  std::string ToObject() const { return "<object>" + m_builder + "</object>"; }

 private:
  void WriteNested(std::string_view id, std::string_view start, const auto& writeContent, std::string_view end) {
    OpenProperty(id, start);
    writeContent();
    CloseProperty(end);
  }
  void OpenProperty(std::string_view id, std::string_view start);
  void CloseProperty(std::string_view end);

  std::string m_builder;
};

// The two kinds of answer to an extension call. `data` is a finished value.
std::string WriteStatusResult(VantrellRequestResult status);
std::string WriteDataResult(std::string_view data);

// The three flags that together say whether an extension may go online.
void WriteNetworkState(ResultXmlOutput& out, bool isAppOnline, bool adminOnline, bool userOnline);

}  // namespace tovi::commands
