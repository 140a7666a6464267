// Phoneme inventory: the 92 phonemes every stage after text normalization
// speaks of, their names as written in the data files, the conversions
// between name and id, and the parser of a written phoneme string.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"

struct PhonemeEntry {
  const char* name;  // 1 to 3 ASCII characters, case-sensitive
  int16_t id;        // equal to the entry's position
};

constexpr int kPhonemeCount = TOVMIR_PHONEME_COUNT;
constexpr uint16_t kPauseId = TOVMIR_PAUSE_ID;

// The inventory in id order: 0 pause, 1..34 vowels, 35..91 consonants.
extern "C" const PhonemeEntry phonemeTable[kPhonemeCount];

// Longest phoneme text trText2UnitList reads; longer text is cut at the last
// phoneme boundary before this length, so at most kUnitListMax phonemes come
// out and callers' arrays of that size are always enough.
constexpr int kUnitTextMax = 499;
constexpr int kUnitListMax = 250;
