// Spelling: a text read character by character, every character by its
// spoken name.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"
