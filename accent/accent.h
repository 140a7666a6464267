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

// Longest word Kirciuoti accepts is kMaxWordLength letters (words of 50
// letters or more give no variant).
constexpr int kMaxWordLength = 49;
// The caller's variant array has kVariantSlots records; Kirciuoti fills at
// most kMaxVariants of them and may use the last one as scratch.
constexpr int kVariantSlots = 10;
constexpr int kMaxVariants = 9;
// Size of a variant's private copy of the word's syllable flags.
constexpr int kVariantFlagBytes = 136;

// Accent types.
constexpr int kAccentNone = -1;
constexpr int kAccentShort = 0;       // written "`"
constexpr int kAccentAcute = 1;       // written "^"
constexpr int kAccentCircumflex = 2;  // written "~"

// Kinds of analysis.
constexpr int kKindVerb = 0;
constexpr int kKindInvariable = 1;
constexpr int kKindNoun = 2;

// One stress variant of a word.
struct struct_variantas {
  int32_t kind;        // 0 verb, 1 invariable word, 2 noun or adjective
  int32_t formCode;    // kind 0: GalMasV index; kind 1: ZodMasN index;
                       // kind 2: paradigm slot + 256 * stem type of the record
  int32_t stemIndex;   // record used: KamMasV, ZodMasN or KamMasDB index
  int32_t stressPos;   // 1-based index of the stressed letter; -1 none
  int32_t accentType;  // 0 short, 1 acute, 2 circumflex, -1 none (3 passes)
  int32_t priority;    // PriorV / PriorN / PriorDB of the record used
  // Entry k: flag of the boundary before word letter k (entry 0 = the byte
  // before the word), with the boundaries the analysis forced; entries 0..49.
  char syllableFlags[kVariantFlagBytes];
  uint8_t foreignOMask;  // bit i: the i-th letter O of the word is short
};

// Stress variants of `word` (capitals, no accent marks, shorter than 50
// letters). `flags` points at the syllable-flag byte of the character just
// before the word, so flags[k] is the boundary before letter k. `variants`
// is an array of kVariantSlots records. Returns the number written, 0..9.
// Allocates nothing; reentrant once initKircOKSA has run.
TOVMIR_API int Kirciuoti(const char* word, const char* flags, struct_variantas* variants);

// Marks, in `flags` (one non-zero byte per text position, zero-terminated),
// the last character of every syllable of the prepared sentence `text`
// ('_' at position 0, words separated by single spaces).
TOVMIR_API void skiem(const char* text, char* flags);

// Computes the record priorities PriorV, PriorDB and PriorN once; later calls
// do nothing.
TOVMIR_API void initKircOKSA();

// mask restricted to the letters O among the first n letters of word.
TOVMIR_API int ApribotiTarptaut(const char* word, int n, int mask);

// Turns a syllable-flag byte into a boundary (bit 1 set, bit 0 cleared).
TOVMIR_API char* setSkPb(char* p);

// Reverses s in place; returns s.
TOVMIR_API char* strrev1(char* s);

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
TOVMIR_API int Vdiapazon(const char* key, int* lo, int* hi);

// Index range [*lo, *hi] of the sorted noun stems holding every record whose
// reversed text equals key. The result carries no meaning.
TOVMIR_API int DBdiapazon(const char* key, int* lo, int* hi);

// Checks the reversed remainder `rest` of a stem candidate against the
// derivation code `code` (the characters after '*'); n is the number of
// suffix letters before rest (rest[-1], rest[-n] are readable), ownAccent the
// derivation record's accent. Returns 1 and may set the five outputs when
// the remainder is a valid base.
TOVMIR_API int Aprib(const char* code, const char* rest, int n, int ownAccent, int* syl, int* type,
                     int* shift, int* mask, int* intl);
