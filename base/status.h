// English messages for the engine's status codes, for hosts and tools that
// show a failure to a person: tovmirStatusMessage, tovmirStatusKnown and the
// tovmirStatus names are declared in the public header.
#pragma once

#include "tovmir.h"
