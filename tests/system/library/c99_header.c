/* Compiled as strict C99: the public header must stand alone for a host written in C. */
#include <vantrell/vantrell.h>
