// Phrase accentuation and transcription: turns one normalized sentence into
// its phoneme units. The sentence's accent marks and hyphens become per-letter
// flags, the sentence is split into syllables, every unmarked word that is
// not an unstressed function word gets its stress from the word
// accentuation, ambiguous accentuations are settled by the automatic
// preference rules, and the transcription rules produce the units.
#pragma once

#include <cstdint>
#include <string>

#include "accent/accent.h"
#include "base/export.h"
#include "tovmir_stages.h"
#include "transcription/transkr.h"

// Working buffers of one sentence: 500 positions. At most 500 characters of
// the sentence are read, and letters are kept up to position
// kTranscrMaxLength - 1 (495); the rest of a longer sentence is dropped.
constexpr int kPhrasePositions = 500;
constexpr int kPhraseMaxRead = 500;

// Raw accent values of the sentence preparation (before they become the
// accent classes of transkr).
constexpr int kRawAccentNone = 127;

// Function words left unaccented: {word, next word, result}. An empty next
// word matches any; "_" is the end of the sentence. result 1: accentuate.
struct UnaccentedWord {
  const char* word;
  const char* next;
  int result;
};
constexpr int kUnaccentedWordCount = 77;
extern "C" const UnaccentedWord unaccentedWords[kUnaccentedWordCount];

// Automatic accent-preference rules, six values each: {winner kind, winner
// value, winner value 2, loser kind, loser value, loser value 2}, -1 matching
// any value. The table ships autoAccentRulesCount rows. The counts callers
// pass come from the data: autoAccentRulesDriverCount (866) is the synthesis
// driver's, autoAccentRulesTotalCount (1155) the whole table's; passing the
// latter also settles ambiguous words by their first non-verb variant. A
// count beyond the rows present uses the rows present.
extern "C" const int32_t autoAccentRules[][6];
extern "C" const int autoAccentRulesCount;
extern "C" const int autoAccentRulesDriverCount;
extern "C" const int autoAccentRulesTotalCount;

// flags[0 .. strlen(word)] = 0, then flags[i] = 1 for the k-th letter O of
// the word (k from 0) when bit k of mask (as a signed 8-bit value) is set.
void TarptautF(const char* word, char* flags, int mask);

namespace tovmir_phrase {

// A sentence prepared for the transcription rules: the letters (from
// position 1; 0 holds the pause, word gaps are NUL), the raw accent of each
// letter (kRawAccentNone, 0 grave, 1 acute, 2 circumflex), syllable flags,
// short-vowel flags and the source position of each letter (pos[p - 1] is
// that of position p). `length` counts position 0.
struct PreparedPhrase {
  char letters[kPhrasePositions];
  char accent[kPhrasePositions];
  char flags[kPhrasePositions];
  char shortf[kPhrasePositions];
  int32_t pos[kPhrasePositions];
  int length = 0;
};

// The first half of KircTranskr: removes the final punctuation mark, copies
// the sentence letter by letter, splits it into syllables and gives every
// word its stress with the first rulesCount preference rules.
void preparePhrase(char* sentence, const int32_t* letPos, int rulesCount, PreparedPhrase* phrase);

// The second half: the accent classes and syllable onsets, then the
// transcription rules. Returns what KircTranskr returns.
int transcribePrepared(PreparedPhrase* phrase, char* out, int outCap, uint16_t* unitsRows,
                       uint16_t* unitsRowsNextSeparators, int32_t* unitsLet);

// The words of a prepared sentence with their accent marks after the
// stressed letters, one space between words ("LA^BAS RY~TAS").
std::string accentedWords(const PreparedPhrase& phrase);

// The words with '-' between their syllables ("LA-BAS RY-TAS").
std::string syllabifiedWords(const PreparedPhrase& phrase);

}  // namespace tovmir_phrase
