#pragma once

#include "foundation/foundation.h"
#include "foundation/io/channel.h"

namespace tovi::services::vantrell {

// Reads a properties file in UTF-8 or UTF-16: "key = value" lines, with comments, backslash escapes and continuations.
class PropertyParser {
 public:
  explicit PropertyParser(IVCChannel* channel) : m_channel(channel) {}

  // An auto-released map of strings. The first definition of a key holds; a key without a value maps to null. A \u
  // escape that the end of its line cuts short throws VCOutOfRange.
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
};

}  // namespace tovi::services::vantrell
