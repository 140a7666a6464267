// The shared library is made of the subsystem archives linked whole; this
// file only gives it a translation unit of its own and a version query.
#include "base/export.h"

TOVMIR_API const char* tovmirVersion() { return "0.1.0"; }
