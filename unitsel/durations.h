// Target durations: every phoneme of a sentence gets a duration in
// milliseconds between its shortest and longest value, placed inside that
// range by the product of the factors of its context features.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"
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

// Target duration in ms of unit i of the sentence ids[0..n-1]; 0 for a
// phoneme without a record of its class (and for i outside 0..n-1).
uint16_t id2ilg(const uint16_t* ids, int n, int i);
