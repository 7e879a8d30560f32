#include <vantrell/vantrell.h>

void VantrellGetVersion(int* major, int* minor, int* micro) {
  *major = 6;
  *minor = 1;
  *micro = 0;
}
