/*
 * Prints the offending literal to stderr and aborts when a failed conversion happens at run time.
 */
#include "base/cp1257.h"

#include <cstdio>
#include <cstdlib>

namespace cp1257cp {

void notWindows1257(const char* utf8) {
  std::fprintf(stderr, "cp1257: \"%s\" is not UTF-8 that Windows-1257 can write\n", utf8);
  std::abort();
}

}  // namespace cp1257cp
