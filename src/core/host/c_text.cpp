#include "core/host/c_text.h"

namespace tovi {

const char* NewText(std::string_view text) {
  char* copy = new char[text.size() + 1];
  copy[text.copy(copy, text.size())] = '\0';
  return copy;
}

const char* NewText(const char* text) { return NewText(std::string_view(OrEmpty(text))); }

const char* NewText(const IVCString* text) { return NewText(ToUTF8OrEmpty(text)); }

}  // namespace tovi
