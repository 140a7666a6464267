// The phrase driver with its word accentuation and syllabification passed
// in, so that tests can give words chosen variants and syllables.
#pragma once

#include "transcription/kirctranskr.h"

namespace tovmir_phrase {

using AccentuateFn = int (*)(const char* word, const char* flags, struct_variantas* variants);
using SyllabifyFn = void (*)(const char* text, char* flags);

// KircTranskr with `accentuate` in place of Kirciuoti and `syllabify` in
// place of skiem.
int kircTranskrWith(AccentuateFn accentuate, SyllabifyFn syllabify, char* sentence, char* out,
                    int outCap, uint16_t* unitsRows, uint16_t* unitsRowsNextSeparators,
                    int32_t* unitsLet, const int32_t* letPos, int rulesCount);

// preparePhrase with `accentuate` in place of Kirciuoti and `syllabify` in
// place of skiem.
void preparePhraseWith(AccentuateFn accentuate, SyllabifyFn syllabify, char* sentence,
                   const int32_t* letPos, int rulesCount, PreparedPhrase* phrase);

}  // namespace tovmir_phrase
