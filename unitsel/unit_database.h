// Unit database of the unit search: what the search knows about every
// recorded unit (phoneme, length, weight, word- and syllable-position masks),
// the per-phoneme candidate lists built from it, and the eight numeric
// settings that weight the search's cost terms.
//
// Unit i here is unit i of the speech database: both read
// "db_fon_weights.txt" line by line.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"
#include "base/phonemes.h"

constexpr int kMaxDBUnits = 200000;      // capacity of the unit arrays
constexpr int kMaxSegmentUnits = 11262;  // candidates kept per phoneme
constexpr int kSegmentStride = 11264;    // storage per candidate list
constexpr int kUnusableWeight = 999;     // weight that removes a unit from the lists

// Per-unit arrays, indexed by unit number 0 .. n_total_DBunits - 1.
extern uint16_t unitsDB_ID[kMaxDBUnits];
extern int32_t unitsLengths[kMaxDBUnits];
extern int32_t unitsWeights[kMaxDBUnits];
extern int32_t unitsDB_E1[kMaxDBUnits];  // bit 0 first, bit 1 middle, bit 2 last word
extern int32_t unitsDB_E2[kMaxDBUnits];  // bit 0 first, bit 1 middle, bit 2 last syllable
extern int32_t n_total_DBunits;

// Candidate lists: for every phoneme id, the usable units in increasing order.
extern int32_t unit_segments[kPhonemeCount][kSegmentStride];
extern int32_t unit_segments_lengths[kPhonemeCount];

// Search settings, lines 1..8 of "UnitSelectionSettings.txt".
extern int E1_koef;
extern int E2_koef;
extern float JK_koef1;
extern float JK_koef2;
extern int keitimoKainuSvoris;
extern int jungimoKainuSvoris;
extern int unitsWeightsKoef;
extern int unitsLengthsKoef;

// One candidate as the search reads it: everything it needs about the unit
// in one record, so scanning a list walks memory in order instead of
// touching six arrays at scattered unit numbers.
struct UnitCandidate {
  int32_t unit;
  int32_t length;
  int32_t weight;
  int32_t e1;
  int32_t e2;
  uint16_t prevId;  // phoneme of unit - 1 (the pause before the first unit)
  uint16_t nextId;  // phoneme of unit + 1 (the pause after the last unit)
};

// Packed copy of unit_segments: list p occupies
// candidateRecords[candidateStart[p] .. candidateStart[p] + unit_segments_lengths[p]).
extern UnitCandidate candidateRecords[kMaxDBUnits];
extern int32_t candidateStart[kPhonemeCount];

// diphoneCandidates[p][q]: candidates of phoneme p recorded before phoneme q.
// The search sizes its lattice from these counts.
extern int32_t diphoneCandidates[kPhonemeCount][kPhonemeCount];

// Changes whenever buildCandidateLists rebuilds the lists, so that what the
// search derives from the records can tell it is out of date.
extern uint32_t candidateListsGeneration;

// Phoneme of unit u, with the pause standing for anything outside the list.
inline uint16_t unitPhonemeOrPause(int64_t u) {
  return (u >= 0 && u < n_total_DBunits) ? unitsDB_ID[u] : kPauseId;
}

// Reads the unit list from the full path and builds the candidate lists.
// Returns 0, -51 (cannot be opened) or -52 (fewer than 20000 units, more
// than the arrays hold, or a malformed line).
int getDBWeightsAndLengthsFromFile(const char* path);

// Sets n_total_DBunits = units and rebuilds the candidate lists, the packed
// records and the diphone counts from the per-unit arrays. The loader calls
// it; tools and tests that fill the arrays themselves call it afterwards.
// units is clamped to 0 .. kMaxDBUnits.
void buildCandidateLists(int units);
