// English messages for the engine's status codes, for hosts and tools that
// show a failure to a person.
#pragma once

#include "base/export.h"

// A constant, NUL-terminated English sentence (no final period) describing
// status `code`: 0 is success, every negative code the engine returns has
// its own message, and any other value gets a generic "unknown status"
// message. The text must not be modified or freed.
TOVMIR_API const char* tovmirStatusMessage(int code);

// 1 when `code` is one the engine documents, 0 otherwise.
TOVMIR_API int tovmirStatusKnown(int code);

// The library version, e.g. "0.1.0".
TOVMIR_API const char* tovmirVersion();
