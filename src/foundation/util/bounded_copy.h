#pragma once

#include <cstddef>

namespace dovirederuro::util {

// Copies at most `count` characters of `source` and a zero into a buffer of `size` bytes. Answers 0, -2 when the text
// had to be cut, or -1 for bad arguments. Whatever is written is terminated.
int CopyStringBounded(char* destination, std::size_t size, const char* source, std::size_t count);

}  // namespace dovirederuro::util
