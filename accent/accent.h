// Word accentuation and syllabification.
//
// Kirciuoti finds every stress variant of one word that the built-in accent
// dictionary supports; skiem splits a prepared sentence into syllables.
// All text is Windows-1257 capitals. The dictionary tables themselves are
// declared in accent/lexicon.h; callers outside this folder need only this
// header.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"

// Longest word Kirciuoti accepts is kMaxWordLength letters (words of 50
// letters or more give no variant).
constexpr int kMaxWordLength = 49;
// The caller's variant array has kVariantSlots records; Kirciuoti fills at
// most kMaxVariants of them and may use the last one as scratch.
constexpr int kVariantSlots = 10;
constexpr int kMaxVariants = 9;
// Size of a variant's private copy of the word's syllable flags.
constexpr int kVariantFlagBytes = TOVMIR_VARIANT_FLAG_BYTES;

// Accent types.
constexpr int kAccentNone = -1;
constexpr int kAccentShort = 0;       // written "`"
constexpr int kAccentAcute = 1;       // written "^"
constexpr int kAccentCircumflex = 2;  // written "~"

// Kinds of analysis.
constexpr int kKindVerb = 0;
constexpr int kKindInvariable = 1;
constexpr int kKindNoun = 2;

// One stress variant of a word: struct_variantas, declared in the public
// header with Kirciuoti, skiem and initKircOKSA.

// mask restricted to the letters O among the first n letters of word.
int ApribotiTarptaut(const char* word, int n, int mask);

// Turns a syllable-flag byte into a boundary (bit 1 set, bit 0 cleared).
char* setSkPb(char* p);

// Reverses s in place; returns s.
char* strrev1(char* s);

// Record priorities, one per record of KamMasV, KamMasDB and ZodMasN; zero
// until initKircOKSA has run. The sizes follow the dictionary.
extern int PriorV[];
extern int PriorDB[];
extern int PriorN[];
extern const int PriorV_size;
extern const int PriorDB_size;
extern const int PriorN_size;

// Index range [*lo, *hi] of the sorted verb stems holding every stem that is
// a prefix of key (or equal to it); returns *lo. The empty-stem records
// after the sorted part are not in the range.
int Vdiapazon(const char* key, int* lo, int* hi);

// Index range [*lo, *hi] of the sorted noun stems holding every record whose
// reversed text equals key. The result carries no meaning.
int DBdiapazon(const char* key, int* lo, int* hi);

// Checks the reversed remainder `rest` of a stem candidate against the
// derivation code `code` (the characters after '*'); n is the number of
// suffix letters before rest (rest[-1], rest[-n] are readable), ownAccent the
// derivation record's accent. Returns 1 and may set the five outputs when
// the remainder is a valid base.
int Aprib(const char* code, const char* rest, int n, int ownAccent, int* syl, int* type,
                     int* shift, int* mask, int* intl);
