// The phrase driver with its word accentuation and syllabification passed
// in, so that tests can give words chosen variants and syllables.
#pragma once

#include <string>

#include "transcription/kirctranskr.h"

namespace tovmir_phrase {

using AccentuateFn = int (*)(const char* word, const char* flags, struct_variantas* variants);
using SyllabifyFn = void (*)(const char* text, char* flags);

// KircTranskr with `accentuate` in place of Kirciuoti and `syllabify` in
// place of skiem.
int kircTranskrWith(AccentuateFn accentuate, SyllabifyFn syllabify, char* sentence, char* out,
                    int outCap, uint16_t* unitsRows, uint16_t* unitsRowsNextSeparators,
                    int32_t* unitsLet, const int32_t* letPos, int rulesCount);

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
// word its stress.
void preparePhrase(AccentuateFn accentuate, SyllabifyFn syllabify, char* sentence,
                   const int32_t* letPos, int rulesCount, PreparedPhrase* phrase);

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
