// Target durations: every phoneme of a sentence gets a duration in
// milliseconds between its shortest and longest value, placed inside that
// range by the product of the factors of its context features.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "base/phonemes.h"

constexpr int kDurationFactors = 36;

struct DurationRecord {
  char name[4];     // phoneme name as in the file (not used by the computation)
  int16_t id;       // phoneme the record describes
  uint16_t longest;   // ms when the factor product is 1
  uint16_t shortest;  // ms when the factor product is 0
  double factors[kDurationFactors];
};

// One record per line position of "faktoriai.txt": record 0 is the pause,
// records 1..34 are searched for vowels and 35..91 for consonants.
extern DurationRecord durationModel[kPhonemeCount];

// Loads "faktoriai.txt" from the voice directory. Returns 0, -37 (cannot be
// opened) or -38 (fewer than 92 complete records).
TOVMIR_API int initFaktoriai(const char* voiceDir);

// Target duration in ms of unit i of the sentence ids[0..n-1]; 0 for a
// phoneme without a record of its class (and for i outside 0..n-1).
TOVMIR_API uint16_t id2ilg(const uint16_t* ids, int n, int i);

// durations[i] = id2ilg(ids, n, i) for i = 0 .. n - 1; returns n. The
// separators are not used.
TOVMIR_API int ilgiai(const uint16_t* ids, const uint16_t* separators, int n, uint16_t* durations);
