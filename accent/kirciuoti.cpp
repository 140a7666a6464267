// Word accentuation: the entry point, the steps every analysis shares
// (syllable walk, stressed-letter placement, hiatus masks), the invariable
// words, and the record priorities.
#include <cstring>

#include "accent/accent.h"
#include "accent/accent_internal.h"
#include "accent/lexicon.h"

namespace accent {

int walkBack(const char* flags, int p, int n, bool skipFirst) {
  for (int i = 0; i < n; ++i) {
    if (!(i == 0 && skipFirst) && p > 0) --p;
    while (!boundaryAt(flags, p) && p > 0) --p;
  }
  if (p > 0) --p;
  return p;
}

namespace {

bool isSonorant(unsigned char c) { return inSet(c, "LMNR"); }

}  // namespace

void placeStress(const WordView& w, const char* flags, int p, int t, struct_variantas* v) {
  if (p >= w.len || w.len == 0) {
    // Only a stem-stressed form with no syllable to step back over and a
    // one-consonant ending gets here; it has no stressed letter.
    v->stressPos = -1;
    v->accentType = -1;
    return;
  }
  if (p < 0) p = 0;
  if (t == 0) {
    while (!isVowel(w.at(p)) && p > 0) --p;
  } else if (t == 2) {
    while (!isVowel(w.at(p)) && !isSonorant(w.at(p)) && p > 0) --p;
    if (isSonorant(w.at(p))) {
      if (!inSet(w.at(p - 1), "AEIU")) {
        if (p > 0) --p;
      } else if ((inSet(w.at(p - 2), "AEOU") || (w.at(p - 1) == 'E' && w.at(p - 2) == 'I')) &&
                 !boundaryAt(flags, p - 1)) {
        if (p > 0) --p;
      }
    }
  } else {
    while (!isVowel(w.at(p)) && p > 0) --p;
    if (((inSet(w.at(p), "UIO") && inSet(w.at(p - 1), "AEOU")) || (w.at(p) == 'E' && w.at(p - 1) == 'I')) &&
        !boundaryAt(flags, p) && p > 0)
      --p;
  }
  v->stressPos = p + 1;
  v->accentType = t;
}

void applyHiatus(const WordView& w, char* flags, int mask, int start, int end) {
  int e = 0;
  for (int c = start; c < end; ++c) {
    if (isVowel(w.at(c)) && isVowel(w.at(c + 1))) {
      if (e < 31 && ((mask >> e) & 1) != 0) forceBoundary(flags, c + 1);
      ++e;
    }
  }
}

struct_variantas* VariantSink::begin() {
  struct_variantas* v = &out[count];
  std::memset(v, 0, sizeof *v);
  // Bounded copy of the word's flags: stops at the sentence's terminating
  // zero and zero-fills the rest.
  for (int k = 0; k < 50 && flags[k] != '\0'; ++k) v->syllableFlags[k] = flags[k];
  v->stressPos = -1;
  v->accentType = -1;
  return v;
}

void invariableAnalysis(VariantSink& sink) {
  constexpr int kMatches = 29;
  int matches[kMatches];
  int n = 0;
  // The first letters are compared before the whole words: most entries
  // differ there.
  const char* word = sink.w->word;
  for (int i = 0; i < ZodMasN_count; ++i) {
    if (ZodMasN[i].word[0] != word[0] || std::strcmp(ZodMasN[i].word, word) != 0) continue;
    appendTo(matches, n) = i;
  }
  const int len = sink.w->len;
  for (int k = 0; k < n; ++k) {
    const int i = matches[k];
    const ZodMasNRecord& r = ZodMasN[i];
    struct_variantas* v = sink.begin();
    applyHiatus(*sink.w, v->syllableFlags, r.hiatusMask, 0, len - 1);
    int p = walkBack(v->syllableFlags, len, r.sylBack, false);
    placeStress(*sink.w, v->syllableFlags, p, r.accent, v);
    v->kind = kKindInvariable;
    v->formCode = i;
    v->stemIndex = i;
    v->priority = PriorN[i];
    v->foreignOMask = static_cast<uint8_t>(r.foreignOMask);
    sink.commit();
  }
}

}  // namespace accent

int Kirciuoti(const char* word, const char* flags, struct_variantas* variants) {
  if (word == nullptr || flags == nullptr || variants == nullptr) return 0;
  // Words of 50 letters or more are never accented: every buffer of the
  // analyses holds 49 letters.
  const size_t len = strnlen(word, kMaxWordLength + 1);
  if (len > static_cast<size_t>(kMaxWordLength) || len == 0) return 0;
  char reversed[kMaxWordLength + 3] = {};
  std::memcpy(reversed, word, len);
  strrev1(reversed);
  accent::WordView w{word, static_cast<int>(len)};
  accent::VariantSink sink{&w, flags, variants, 0};
  accent::verbAnalysis(reversed, sink);
  accent::invariableAnalysis(sink);
  accent::nounAnalysis(reversed, sink);
  return sink.count;
}

void initKircOKSA() {
  if (PriorN_size > 0 && PriorN[0] == 40) return;
  for (int i = 0; i < KamMasDB_count; ++i) {
    const char* star = std::strchr(KamMasDB[i].stem, '*');
    if (star == nullptr) {
      PriorDB[i] = 30;
    } else {
      int k = static_cast<int>(star - KamMasDB[i].stem);
      PriorDB[i] = star[1] == '4' ? k : k + 20;
    }
  }
  for (int i = 0; i < KamMasV_count; ++i) PriorV[i] = 30;
  for (int i = 0; i < ZodMasN_count; ++i) PriorN[i] = 40;
}

int ApribotiTarptaut(const char* word, int n, int mask) {
  int c = 0;
  for (int i = 0; i < n && word[i] != '\0'; ++i)
    if (word[i] == 'O') ++c;
  if (c >= 32) return mask;
  return static_cast<int>(static_cast<unsigned>(mask) & ((1u << c) - 1u));
}

char* setSkPb(char* p) {
  *p = static_cast<char>((*p | 2) & ~1);
  return p;
}

char* strrev1(char* s) {
  size_t n = std::strlen(s);
  if (n < 2) return s;
  for (size_t i = 0, j = n - 1; i < j; ++i, --j) {
    char t = s[i];
    s[i] = s[j];
    s[j] = t;
  }
  return s;
}
