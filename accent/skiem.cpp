// Syllabification of a prepared sentence: right to left, each vowel group
// takes into its onset at most one sonorant, then one stop or affricate pair,
// then one sibilant; afterwards the listed vowel sequences that are no
// diphthong are split after their first letter.
#include <cstring>

#include "accent/accent.h"
#include "accent/accent_internal.h"
#include "accent/lexicon.h"

namespace {

using accent::inSet;
using accent::isVowel;

// A syllable ends with character p: 1 becomes 2, 9 becomes 10; a boundary
// already there stays as it is.
void mark(char* flags, int p) {
  if ((flags[p] & 1) != 0) flags[p] = static_cast<char>(flags[p] + 1);
}

bool isBoundary(const char* flags, int p) { return (flags[p] & 2) != 0; }

bool isPair(unsigned char a, unsigned char b) {
  return (a == 'D' && (b == 'Z' || b == accent::kZ_)) || (a == 'C' && b == 'H');
}

}  // namespace

void skiem(const char* text, char* flags) {
  if (text == nullptr || flags == nullptr) return;
  const int n = static_cast<int>(std::strlen(flags));
  if (n == 0) return;
  // Positions past the text's end read as NUL (no letter).
  const int textLen = static_cast<int>(strnlen(text, static_cast<size_t>(n)));
  auto t = [&](int i) -> unsigned char { return i >= 0 && i < textLen ? static_cast<unsigned char>(text[i]) : 0; };
  static constexpr auto kStops = cp1257Text("BDGKPTCČFH");
  static const char kSonorants[] = "JLMNRV";

  int p = n - 1;
  mark(flags, p);
  while (p > 0) {
    while (!isVowel(t(p)) && t(p) != ' ' && p > 0) --p;
    while (isVowel(t(p)) && p > 0) --p;
    if (p > 0 && !isBoundary(flags, p) && inSet(t(p), kSonorants)) --p;
    if (p > 1 && !isBoundary(flags, p) && isPair(t(p - 1), t(p))) {
      p -= 2;
    } else if (p > 0 && !isBoundary(flags, p) && inSet(t(p), kStops)) {
      --p;
    }
    if (p > 0 && !isBoundary(flags, p) &&
        (t(p) == 'S' || t(p) == accent::kS_ || ((t(p) == 'Z' || t(p) == accent::kZ_) && t(p - 1) != 'D')))
      --p;
    mark(flags, p);
    if (t(p) == ' ') {
      if (p > 0) --p;
      mark(flags, p);
    }
  }

  // Vowel sequences that are no diphthong: a boundary after the first vowel
  // of every occurrence, unless a boundary is already there.
  for (int k = 0; k < SkiemIsim_count; ++k) {
    const char* pattern = SkiemIsim[k];
    const size_t plen = std::strlen(pattern);
    if (plen == 0) continue;
    for (int i = 0; i + static_cast<int>(plen) <= textLen; ++i) {
      if (text[i] == pattern[0] && std::memcmp(text + i, pattern, plen) == 0 && !isBoundary(flags, i)) mark(flags, i);
    }
  }
}
