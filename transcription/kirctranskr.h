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
extern "C" TOVMIR_VISIBLE const UnaccentedWord unaccentedWords[kUnaccentedWordCount];

// Automatic accent-preference rules, six values each: {winner kind, winner
// value, winner value 2, loser kind, loser value, loser value 2}, -1 matching
// any value. The table ships autoAccentRulesCount rows. The counts callers
// pass come from the data: autoAccentRulesDriverCount (866) is the synthesis
// driver's, autoAccentRulesTotalCount (1155) the whole table's; passing the
// latter also settles ambiguous words by their first non-verb variant. A
// count beyond the rows present uses the rows present.
extern "C" TOVMIR_VISIBLE const int32_t autoAccentRules[][6];
extern "C" TOVMIR_VISIBLE const int autoAccentRulesCount;
extern "C" TOVMIR_VISIBLE const int autoAccentRulesDriverCount;
extern "C" TOVMIR_VISIBLE const int autoAccentRulesTotalCount;

// Transcribes one sentence (upper-case Windows-1257; its final punctuation
// mark is removed in place). out (outCap bytes) receives the transcription
// text; unitsRows, unitsRowsNextSeparators and unitsLet (kTranscrMaxUnits
// entries each) receive the units as from transkr. letPos[i] is the source
// position of sentence byte i, and letPos[strlen(sentence)] that of its end.
// rulesCount is the number of automatic preference rules to use. Returns the
// number of units, or -1 when the text does not fit into out.
TOVMIR_API int KircTranskr(char* sentence, char* out, int outCap, uint16_t* unitsRows,
                           uint16_t* unitsRowsNextSeparators, int32_t* unitsLet,
                           const int32_t* letPos, int rulesCount);

// Removes a trailing '\r' and then one final '!', ',', '.', ':', ';' or '?'.
// Returns '.' for the first five, '?' for '?', ' ' otherwise (also for a
// sentence shorter than two bytes, which is left unchanged).
TOVMIR_API int FrazesPabaiga(char* sentence);

// 1 when `word` is to be accentuated, 0 for an unstressed function word
// (unaccentedWords; `next` is the following word, "_" at the sentence end;
// `previous` is not consulted).
TOVMIR_API int ArKirciuoti(const char* previous, const char* word, const char* next);

// How many of the first n variants to keep: the leading verb and invariable
// readings, then every later variant whose priority is at least that of the
// one kept before it (20 after a verb or invariable reading).
TOVMIR_API int VienasVarKirc1(const struct_variantas* variants, int n);

// Settles the first n variants with the first rulesCount preference rules:
// drops every variant that a rule makes lose to another one that differs in
// stress, moves the rest to the front in order and returns their number, or
// 1 when they all agree in stressPos and accentType.
TOVMIR_API int auto_rules_function(struct_variantas* variants, int n, int rulesCount);

// flags[0 .. strlen(word)] = 0, then flags[i] = 1 for the k-th letter O of
// the word (k from 0) when bit k of mask (as a signed 8-bit value) is set.
TOVMIR_API void TarptautF(const char* word, char* flags, int mask);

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
