// Helpers shared by the analyses of accent/ (not used outside the folder,
// except by its tests).
#pragma once

#include <cstring>

#include "accent/accent.h"
#include "base/cp1257.h"

namespace accent {

// Windows-1257 codes of the Lithuanian capitals.
constexpr unsigned char kA_ = cp1257Byte("Ą");
constexpr unsigned char kI_ = cp1257Byte("Į");
constexpr unsigned char kE_ = cp1257Byte("Ę");
constexpr unsigned char kC_ = cp1257Byte("Č");
constexpr unsigned char kEd = cp1257Byte("Ė");
constexpr unsigned char kS_ = cp1257Byte("Š");
constexpr unsigned char kU_ = cp1257Byte("Ų");
constexpr unsigned char kUm = cp1257Byte("Ū");
constexpr unsigned char kZ_ = cp1257Byte("Ž");

// The twelve vowels; NUL is no vowel.
inline bool isVowel(unsigned char c) {
  switch (c) {
    case 'A': case 'E': case 'I': case 'Y': case 'O': case 'U':
    case kA_: case kE_: case kEd: case kI_: case kUm: case kU_:
      return true;
    default:
      return false;
  }
}

// c is one of the non-NUL characters of set.
inline bool inSet(unsigned char c, const char* set) {
  return c != 0 && std::strchr(set, static_cast<char>(c)) != nullptr;
}

// Length of the common beginning of a and b.
inline int commonPrefix(const char* a, const char* b) {
  int j = 0;
  while (a[j] != '\0' && a[j] == b[j]) ++j;
  return j;
}

// A word with its syllable flags; letters and flags outside the word read
// as "no letter" and "no boundary".
struct WordView {
  const char* word;
  int len;
  unsigned char at(int i) const { return i >= 0 && i < len ? static_cast<unsigned char>(word[i]) : 0; }
};

inline bool boundaryAt(const char* flags, int k) {
  return k >= 0 && k < kVariantFlagBytes && (flags[k] & 2) != 0;
}

inline void forceBoundary(char* flags, int k) {
  if (k >= 0 && k < kVariantFlagBytes) setSkPb(flags + k);
}

// Steps back over n syllable boundaries from p (the first decrement left out
// when skipFirst); returns the last letter of the stressed syllable.
int walkBack(const char* flags, int p, int n, bool skipFirst);

// Places the stressed letter of the syllable ending at p for accent t and
// writes stressPos / accentType. A start at or after the word's end gives no
// stress.
void placeStress(const WordView& w, const char* flags, int p, int t, struct_variantas* v);

// Forward hiatus mask: a boundary before letter c + 1 for every set bit of
// the vowel pairs c, c + 1 with start <= c < end.
void applyHiatus(const WordView& w, char* flags, int mask, int start, int end);

// Appends to a fixed working list of N entries whose count stops growing at
// N - 1: once full, every further entry overwrites the last one, so an
// exceptionally ambiguous word loses analyses but nothing is written past
// the list.
template <typename T, int N>
T& appendTo(T (&list)[N], int& count) {
  if (count < 0) count = 0;
  if (count > N - 1) count = N - 1;
  T& slot = list[count];
  if (count < N - 1) ++count;
  return slot;
}

// Output of one Kirciuoti call.
struct VariantSink {
  const WordView* w;
  const char* flags;  // caller's flags, entry 0 = before the word
  struct_variantas* out;
  int count;
  // The record the next variant is written to, with the caller's flags
  // copied in.
  struct_variantas* begin();
  // Keeps the variant just written (the tenth record is overwritten later).
  void commit() {
    if (count < kMaxVariants) ++count;
  }
};

void verbAnalysis(const char* reversed, VariantSink& sink);
void invariableAnalysis(VariantSink& sink);
void nounAnalysis(const char* reversed, VariantSink& sink);

}  // namespace accent
