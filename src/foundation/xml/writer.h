// Writing XML 1.0. [one thread at a time]
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovi::xml {

// Writes a fragment: no declaration, any number of elements at the top, no white space of its own. Names are the
// caller's constants; attribute values and texts are UTF-8 and are escaped as VCString::EscapeXMLAttribute and
// VCString::EscapeXML do, so that a character that XML cannot hold is written as U+FFFD.
//
//   XMLWriter xml;
//   xml.Open("string");
//   xml.Text(name);
//   std::string text = xml.Finish();   // <string>...</string>
class XMLWriter {
 public:
  void Open(const char* name);
  // Of the element just opened.
  void Attribute(const char* name, std::string_view value);
  void Text(std::string_view text);
  // `xml` is a finished value and is written as it is.
  void Raw(std::string_view xml);
  // Ends the innermost open element with an end tag, even when it holds nothing.
  void Close();
  // An element without content: <name/>.
  void Empty(const char* name);

  // Closes what is open and answers all that was written. Nothing may be written afterwards.
  std::string Finish();

 private:
  void EndStartTag();

  std::string m_text;
  std::vector<const char*> m_open;
  bool m_isInStartTag = false;
};

}  // namespace tovi::xml
