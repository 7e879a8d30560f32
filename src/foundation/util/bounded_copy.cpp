#include "foundation/util/bounded_copy.h"

#include <string.h>

#include <algorithm>

namespace dovirederuro::util {

int CopyStringBounded(char* destination, std::size_t size, const char* source, std::size_t count) {
  constexpr int kBadArguments = -1;
  constexpr int kTruncated = -2;
  if (!destination) return size == 0 && count == 0 ? 0 : kBadArguments;
  if (size == 0) return kBadArguments;
  if (!source) {
    destination[0] = '\0';
    return kBadArguments;
  }

  const std::size_t wanted = strnlen(source, std::min(count, size));
  *std::copy_n(source, std::min(wanted, size - 1), destination) = '\0';
  return wanted < size ? 0 : kTruncated;
}

}  // namespace dovirederuro::util
