// Unit search: for one sentence, the sequence of recorded units that the
// synthesis driver concatenates, found by dynamic programming over a
// lattice of candidate units with target, join and context costs.
#pragma once

#include <cstdint>

#include "base/export.h"

// Costs above this never serve as a predecessor or as the end of a path.
constexpr int64_t kUnreachableCost = 999999;

// ids, seps and dur describe the n units of a sentence (phoneme ids, the
// separator after each: '+' word, '-' syllable, ' ' none; target durations
// in ms). Units 0 and n - 1 are pauses and are not searched: they are taken
// from the recording around the chosen first and last units.
//
// On success fills dst[0..n-1] with unit numbers and *totalCost with the
// cost of the chosen path, and returns 0. Failures:
//   -53 the lattice cannot be allocated
//   -54 a phoneme of the sentence has no candidate unit (or is not a phoneme id)
//   -55 a candidate needs a predecessor and the previous position has none
//       with a cost of 999999 or less
//   -56 a fallback candidate after the first position has no predecessor
//   -57 no node at the last searched position, or fewer than 3 units
//   -58 the back-tracked path is longer than the sentence
TOVMIR_API int selectUnits(const uint16_t* ids, const uint16_t* seps, const uint16_t* dur, int n,
                           uint32_t* dst, uint32_t* totalCost);
