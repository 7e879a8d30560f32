// Writing XML 1.0 through libxml2. [one thread at a time]
#pragma once

#include <string>
#include <string_view>

#include "foundation/foundation.h"

struct _xmlBuffer;
struct _xmlTextWriter;

namespace tovi::xml {

// Writes a fragment: no declaration, any number of elements at the top. Names are the caller's constants; attribute
// values and texts are UTF-8 and are escaped, and a character that XML cannot hold is written as U+FFFD. Throws
// VCOutOfMemory when libxml2 fails.
//
//   XMLWriter xml;
//   xml.Open("string");
//   xml.Text(name);
//   std::string text = xml.Finish();   // <string>...</string>
class XMLWriter {
 public:
  XMLWriter();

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
  static void FreeBuffer(_xmlBuffer* buffer);
  static void FreeWriter(_xmlTextWriter* writer);

  Owned<_xmlBuffer, FreeBuffer> m_buffer;
  // Freed first, because it writes into the buffer.
  Owned<_xmlTextWriter, FreeWriter> m_writer;
  int m_depth = 0;
};

}  // namespace tovi::xml
