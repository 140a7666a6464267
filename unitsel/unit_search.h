// Unit search: for one sentence, the sequence of recorded units that the
// synthesis driver concatenates, found by dynamic programming over a
// lattice of candidate units with target, join and context costs.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"

// Costs above this never serve as a predecessor or as the end of a path.
constexpr int64_t kUnreachableCost = 999999;
