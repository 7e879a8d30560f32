// JSON text to and from maps, lists, strings, numbers, booleans and Nil. Results are auto-released. Every failure is a
// VCIllegalArgument. A text that nests deeper than 512, or has an exponent of ten digits, does not count as JSON.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/data/string.h"

namespace dovirederuro::data::VCJSON {

// Objects and arrays become mutable maps and lists. Of two equal keys the first wins. A string ends at its first
// U+0000; anything after the value, U+0000 included, makes the text no JSON. An escape of either half of a surrogate
// pair alone reads as U+FFFD.
IVCType* Parse(const IVCString* text);
// The same for a text that is already UTF-8, which spares converting it.
IVCType* ParseUTF8(std::string_view text);

// The members of a JSON object, read where they lie, for a caller that wants only a few of them: each is what ParseUTF8
// would have made of it. Copies share the text.
class Members {
 public:
  // Throws what Cast<IVCMap>(ParseUTF8(text)) would throw.
  static Members ParseUTF8(std::string_view text);

  // Nothing for a member that is missing or of another kind. `key` is ASCII.
  std::optional<std::string> Text(const char* key) const;
  std::optional<bool> Flag(const char* key) const;
  std::optional<Members> Object(const char* key) const;

 private:
  struct Document;
  Members(std::shared_ptr<const Document> document, const void* object);
  const void* Find(const char* key) const;

  std::shared_ptr<const Document> m_document;
  const void* m_object;  // a value of the document
};

// The compact text of a list or a map; members come in the map's order. A string whose text is itself JSON is written
// as that value, so "12" becomes the number 12, but "12\0abc" stays a string. Strings and keys are written whole.
// Doubles have six significant digits; non-finite ones are null.
IVCString* Serialize(const IVCType* object);

}  // namespace dovirederuro::data::VCJSON
