#pragma once

#include "foundation/foundation.h"
#include "foundation/io/channel.h"

namespace tovi::services::vantrell {

// Reads a properties file in UTF-16 with a byte-order mark, or else in UTF-8 with each byte that is not part of a
// whole character read as Windows-1252: "key = value" lines, with comments, backslash escapes and continuations. `name`
// names the file in the log.
class PropertyParser {
 public:
  PropertyParser(IVCChannel* channel, const IVCString* name) : m_channel(channel), m_name(name) {}

  // An auto-released map of strings. The first definition of a key holds; a key without a value maps to null. An entry
  // with a \u escape that the end of its line cuts short is logged and left out.
  IVCMap* Parse();

 private:
  struct LineContext;
  class AbstractState;
  class LineStartState;
  class CommentState;
  class KeyState;
  class SeparatorState;
  class ValueState;

  template <class State>
  static void RunState(LineContext& context);
  static wchar_t DecodeEscape(LineContext& context);
  static wchar_t DecodeUnicodeEscape(LineContext& context);

  const VCPtr<IVCChannel> m_channel;
  const VCPtr<const IVCString> m_name;
};

}  // namespace tovi::services::vantrell
