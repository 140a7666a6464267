// The shared library is made of the subsystem archives linked whole; this
// file only gives it a translation unit of its own and a version query.
#include "tovmir.h"

const char* tovmirVersion() { return TOVMIR_VERSION_STRING; }
