// Unicode name table and single-character suffixes used by the UTF-16 to
// Windows-1257 conversion (internal to text normalization).
#pragma once

#include <cstdint>

struct KodEntry {
  uint16_t codeUnits[16];   // UTF-16 sequence, ended by a zero unit
  const char* plainName;    // replacement in running text, or null
  const char* spelledName;  // replacement as the first character of a one-character text, or null
};

constexpr int kKodBasicCount = 241;   // letters, accents and typographic marks
constexpr int kKodFullCount = 1809;   // ... and the flag and emoji sequences

// Searched in table order; no entry's sequence is a proper prefix of a later
// entry's, so the first match is the longest one.
extern const KodEntry Kod[kKodFullCount];

// Number of code units of an entry's sequence.
int kodLength(const KodEntry& e);

// Suffixes a screen reader appends to a single character it announces.
constexpr int kSpecPavidaloCount = 6;
extern const char16_t* const SpecPavidaloEilutes[kSpecPavidaloCount];
