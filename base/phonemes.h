// Phoneme inventory: the 92 phonemes every stage after text normalization
// speaks of, their names as written in the data files, the conversions
// between name and id, and the parser of a written phoneme string.
#pragma once

#include <cstdint>

#include "base/export.h"

struct PhonemeEntry {
  const char* name;  // 1 to 3 ASCII characters, case-sensitive
  int16_t id;        // equal to the entry's position
};

constexpr int kPhonemeCount = 92;
constexpr uint16_t kPauseId = 0;

// The inventory in id order: 0 pause, 1..34 vowels, 35..91 consonants.
extern "C" TOVMIR_VISIBLE const PhonemeEntry phonemeTable[kPhonemeCount];

// Id of the first entry named exactly `name`; 0 (the pause) for any other
// name, including null.
TOVMIR_API int fv2id(const char* name);

// Name of phoneme `id`; "_" for ids above 91. The string is constant.
TOVMIR_API const char* id2fv(uint16_t id);

// Vowel: id 1..34. Consonant: id 35..91. The pause is neither.
TOVMIR_API bool isBalsis(uint16_t id);
TOVMIR_API bool isPriebalsis(uint16_t id);

// Re-entrant tokenizer with the behaviour of strtok_r: a non-null `text`
// starts a scan, a null one continues at `*state`.
TOVMIR_API char* strtokf(char* text, const char* delimiters, char** state);

// Longest phoneme text trText2UnitList reads; longer text is cut at the last
// phoneme boundary before this length, so at most kUnitListMax phonemes come
// out and callers' arrays of that size are always enough.
constexpr int kUnitTextMax = 499;
constexpr int kUnitListMax = 250;

// Parses a phoneme string such as "_+l a-b'  k" into ids and the separator
// after each ('+' word, '-' syllable, ' ' none; the last is always '+').
// Returns the number of phonemes written.
TOVMIR_API int trText2UnitList(const char* text, uint16_t* ids, uint16_t* separators);
