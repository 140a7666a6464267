// Verb analysis: prefix group + verb stem + ending. Every ending that fits is
// split off (restoring stem letters the ending swallows), every fitting
// prefix group is tried, the stem is looked up in KamMasV, and the ending's
// stress rule decides whether the ending, the stem or the prefix is stressed.
#include <cstring>
#include <initializer_list>

#include "accent/accent.h"
#include "accent/accent_internal.h"
#include "accent/lexicon.h"

namespace accent {
namespace {

constexpr int kList = 99;           // entries of each working list
constexpr int kStemBytes = 52;      // up to 51 letters
constexpr auto kBackVowelsAfterI = cp1257Text("AĄOUŪŲ");
// A prefix ending in one of these before a vowel closes its own syllable.
constexpr auto kHiatusAfter = cp1257Text("IĮUAE");

struct StemCandidate {
  char stem[kStemBytes];
  int16_t ending;
  int16_t flagY;
};

struct PrefixedCandidate {
  int16_t group;
  int16_t candidate;  // index into the stem candidates
  int16_t offset;     // letters of the group split off the stem
};

struct VerbMatch {
  int16_t group;
  int16_t flagY;
  int record;
  int ending;
  int candidate;  // the stem candidate the match was made on
};

// Where the stress of a matched verb form falls.
enum Place { kEnding, kStem, kPrefix };

bool isParticleGroup(const char* g) {
  static const char* const kParticles[] = {"NE", "NEBE", "BE", "TEBE", "TE", "TENE", "TENEBE", "TEBENE"};
  for (const char* p : kParticles)
    if (std::strcmp(g, p) == 0) return true;
  return false;
}

// Shape test of rule 6 on the last letters q0 q1 q2 of the present stem.
bool presentShape(const KamMasVRecord& v) {
  char present[kStemBytes * 2] = {};
  size_t a = std::strlen(v.stem), b = std::strlen(v.forms[0].tail);
  if (a + b >= sizeof present) return false;
  std::memcpy(present, v.stem, a);
  std::memcpy(present + a, v.forms[0].tail, b);
  const int n = static_cast<int>(a + b);
  auto q = [&](int k) -> unsigned char {  // q0..q3 = the last four letters
    int i = n - 4 + k;
    return i >= 0 ? static_cast<unsigned char>(present[i]) : 0;
  };
  if (q(1) != 'I' && (q(2) == 'A' || q(2) == 'E')) return true;
  return q(0) != 'I' && (q(1) == 'A' || q(1) == 'E') && !inSet(q(2), "IULMNR");
}

bool containsAorE(const char* s) { return std::strpbrk(s, "AE") != nullptr; }

// The stressed syllable of a principal form (sylBack 1: its last syllable)
// is acute: an acute mark, or a short vowel before L, M, N, R and a
// consonant, which is how the dictionaries write an acute mixed diphthong
// (dìrbo). Such a syllable keeps the stress from the ending.
bool acuteSyllable(const KamMasVRecord& v, int form) {
  const VerbForm& f = v.forms[form];
  if (f.accent == 1) return true;
  if (f.accent != 0 || f.sylBack != 1) return false;
  char text[kStemBytes * 2] = {};
  size_t a = std::strlen(v.stem), b = std::strlen(f.tail);
  if (a + b >= sizeof text) return false;
  std::memcpy(text, v.stem, a);
  std::memcpy(text + a, f.tail, b);
  int n = static_cast<int>(a + b);
  int k = n - 1;
  while (k >= 0 && !isVowel(static_cast<unsigned char>(text[k]))) --k;  // the last vowel
  if (k < 1 || isVowel(static_cast<unsigned char>(text[k - 1]))) return false;  // one vowel only
  return k + 2 < n && inSet(static_cast<unsigned char>(text[k + 1]), "LMNR") &&
         !isVowel(static_cast<unsigned char>(text[k + 2]));
}

Place stressPlace(const KamMasVRecord& v, const GalMasVRecord& e, int g, int flagY, int& t0) {
  t0 = -1;
  const PriesdGrupRecord& grp = PriesdGrup[g];
  if (g != 0 && grp.perFlag != 0) return kPrefix;
  int P = v.prefixStress;
  if (P == 2) P = isParticleGroup(grp.prefix) ? 0 : 1;
  const bool pre = g != 0;
  const VerbForm* f = v.forms;
  switch (e.rule) {
    case 0:
      if (pre && P != 0) return kPrefix;
      if (f[0].sylBack == 1 && f[0].accent != 1) return kEnding;
      return kStem;
    case 1:
      return pre && P != 0 ? kPrefix : kStem;
    case 2:
      return v.presentStemStress != 0 ? kStem : kEnding;
    case 3:
      return kStem;
    case 4:
      return P != 0 ? kEnding : kStem;
    case 5:
      return v.presentStemStress == 0 && (v.conjClass & 31) != 0 ? kEnding : kStem;
    case 6:
      if (v.presentStemStress == 0 && (v.conjClass & 31) != 0 &&
          (f[0].accent == 0 || (f[0].accent == 2 && presentShape(v))))
        return kEnding;
      return kStem;
    case 7:
      // A stressable past ending keeps the stress after a prefix too
      // (nešiaũ, atnešiaũ); only then may the prefix take it.
      if (f[1].sylBack == 1 && !acuteSyllable(v, 1)) return kEnding;
      if (pre && (v.conjClass & 10) != 0 && f[1].accent != 1) return kPrefix;
      return kStem;
    case 8:
      return pre && (v.conjClass & 10) != 0 && f[1].accent != 1 ? kPrefix : kStem;
    case 9:
    case 10:
      return kStem;
    case 11:
      return v.infStemStress != 0 ? kStem : kEnding;
    case 12:
      return v.infStemStress == 0 && f[2].accent != 1 ? kEnding : kStem;
    case 13:
      if (v.infStemStress == 0 && f[2].accent != 1) {
        if (pre) return kPrefix;
        if (f[2].accent == 0 && (containsAorE(f[2].tail) || containsAorE(v.stem))) t0 = 2;
      }
      return kStem;
    case 14:
      if (flagY == 1)
        t0 = 0;
      else if (f[2].sylBack == 1 && f[2].accent == 1)
        t0 = 2;
      return kStem;
    case 15:
      if (v.infStemStress == 0 && f[2].accent != 1) return pre ? kPrefix : kEnding;
      return kStem;
    default:
      return kStem;
  }
}

void replaceLast(char* s, char c) {
  size_t n = std::strlen(s);
  if (n > 0) s[n - 1] = c;
}

void appendLetter(char* s, char c) {
  size_t n = std::strlen(s);
  if (n + 1 < static_cast<size_t>(kStemBytes)) {
    s[n] = c;
    s[n + 1] = '\0';
  }
}

// Does candidate stem `s` (after the group) match verb record v for form d?
bool verbMatches(const char* s, const KamMasVRecord& v, const GalMasVRecord& e, int flagY) {
  const size_t sl = std::strlen(v.stem);
  if (std::strncmp(s, v.stem, sl) != 0) return false;
  const VerbForm& form = v.forms[e.form];
  if (std::strcmp(s + sl, form.tail) != 0) return false;
  if ((v.conjClass & e.conjMask) == 0) return false;
  if (flagY == 0) return true;
  if (v.infStemStress != 0) return false;
  const unsigned char t0 = static_cast<unsigned char>(v.forms[0].tail[0]);
  const unsigned char t1 = static_cast<unsigned char>(v.forms[1].tail[0]);
  return (t0 == 'Y' && t1 == 'I') || (t0 == kUm && t1 == 'U');
}

}  // namespace

void verbAnalysis(const char* R, VariantSink& sink) {
  const WordView& w = *sink.w;
  const int len = w.len;
  StemCandidate stems[kList];
  int nStems = 0;

  // Step 1: every ending that fits leaves a stem candidate.
  for (int m = 0; m < GalMasV_count; ++m) {
    const GalMasVRecord& e = GalMasV[m];
    const int el = static_cast<int>(std::strlen(e.ending));
    const int j = commonPrefix(e.ending, R);
    if (j < el || el == 0) continue;
    const unsigned char first = static_cast<unsigned char>(e.ending[el - 1]);
    const unsigned char rj = static_cast<unsigned char>(R[j]);
    if (inSet(rj, "AEIU") && isVowel(first)) continue;  // would cut a diphthong
    if (rj == 0) continue;                              // the ending is the whole word

    const int plainIndex = nStems;
    StemCandidate& c = appendTo(stems, nStems);
    std::memset(c.stem, 0, sizeof c.stem);
    std::memcpy(c.stem, w.word, static_cast<size_t>(len - j));
    c.ending = static_cast<int16_t>(m);
    c.flagY = 0;

    // Softening before I + back vowel (or I alone): C caron -> T, DZ caron -> D.
    const unsigned char second = el >= 2 ? static_cast<unsigned char>(e.ending[el - 2]) : 0;
    if (first == 'I' && (el == 1 || inSet(second, kBackVowelsAfterI))) {
      const size_t sl = std::strlen(c.stem);
      if (sl > 0 && static_cast<unsigned char>(c.stem[sl - 1]) == kC_) {
        c.stem[sl - 1] = 'T';
      } else if (sl > 1 && static_cast<unsigned char>(c.stem[sl - 1]) == kZ_ && c.stem[sl - 2] == 'D') {
        c.stem[sl - 1] = '\0';
      }
    }
    const StemCandidate plain = stems[plainIndex];

    if (first == 'S') {
      StemCandidate& s = appendTo(stems, nStems);
      s = plain;
      appendLetter(s.stem, 'S');
      StemCandidate& z = appendTo(stems, nStems);
      z = plain;
      appendLetter(z.stem, 'Z');
      const int sl = static_cast<int>(std::strlen(plain.stem));
      const unsigned char last = sl > 0 ? static_cast<unsigned char>(plain.stem[sl - 1]) : 0;
      const unsigned char before = sl > 1 ? static_cast<unsigned char>(plain.stem[sl - 2]) : 0;
      if (last == 'I' && !inSet(before, "AEUO")) {
        StemCandidate& y = appendTo(stems, nStems);
        y = plain;
        replaceLast(y.stem, 'Y');
        y.flagY = 1;
      } else if (last == 'U' && !inSet(before, "AEO")) {
        StemCandidate& u = appendTo(stems, nStems);
        u = plain;
        replaceLast(u.stem, static_cast<char>(kUm));
        u.flagY = 1;
      }
    } else if (first == kS_) {
      appendLetter(stems[plainIndex].stem, static_cast<char>(kS_));
      StemCandidate& z = appendTo(stems, nStems);
      z = stems[plainIndex];
      replaceLast(z.stem, static_cast<char>(kZ_));
    } else if (first == 'K') {
      StemCandidate& k = appendTo(stems, nStems);
      k = plain;
      appendLetter(k.stem, 'K');
      StemCandidate& g = appendTo(stems, nStems);
      g = plain;
      appendLetter(g.stem, 'G');
    }
  }

  // Step 2: prefix groups.
  PrefixedCandidate prefixed[kList];
  int nPrefixed = 0;
  for (int i = 0; i < nStems; ++i) {
    const StemCandidate& c = stems[i];
    const GalMasVRecord& e = GalMasV[c.ending];
    if (e.noPrefix == 0) {
      for (int g = 1; g < PriesdGrup_count; ++g) {
        const char* gt = PriesdGrup[g].prefix;
        if (gt[0] == 'T' && gt[1] == 'E' && gt[2] != 'B' && e.teAllowed != 1) continue;
        const size_t gl = std::strlen(gt);
        if (gl == 0 || std::strncmp(c.stem, gt, gl) != 0 || c.stem[gl] == '\0') continue;
        PrefixedCandidate& p = appendTo(prefixed, nPrefixed);
        p = PrefixedCandidate{static_cast<int16_t>(g), static_cast<int16_t>(i), static_cast<int16_t>(gl)};
      }
    }
    PrefixedCandidate& p = appendTo(prefixed, nPrefixed);
    p = PrefixedCandidate{0, static_cast<int16_t>(i), 0};
  }

  // Step 3: stem lookup.
  VerbMatch matches[kList];
  int nMatches = 0;
  for (int i = 0; i < nPrefixed; ++i) {
    const PrefixedCandidate& p = prefixed[i];
    const StemCandidate& c = stems[p.candidate];
    const char* s = c.stem + p.offset;
    const GalMasVRecord& e = GalMasV[c.ending];
    int lo = 0, hi = -1;
    Vdiapazon(s, &lo, &hi);
    auto consider = [&](int r) {
      if (!verbMatches(s, KamMasV[r], e, c.flagY)) return;
      appendTo(matches, nMatches) = VerbMatch{p.group, c.flagY, r, c.ending, p.candidate};
    };
    for (int r = lo; r <= hi && r < KamMasV_sortedCount; ++r) consider(r);
    for (int r = KamMasV_sortedCount; r < KamMasV_count; ++r) consider(r);
  }
  // A prefixed verb the dictionary holds whole (prisíekti, perdúoti) is read
  // as itself: a match on the same stem candidate that splits a prefix group
  // off and finds the base or another verb (PRI + siẽkti, PER + dúoti) is
  // dropped, as a dictionary entry stands over a composition.
  {
    int kept = 0;
    for (int i = 0; i < nMatches; ++i) {
      bool shadowed = false;
      if (matches[i].group != 0)
        for (int j = 0; j < nMatches && !shadowed; ++j)
          shadowed = matches[j].group == 0 && matches[j].candidate == matches[i].candidate;
      if (!shadowed) matches[kept++] = matches[i];
    }
    nMatches = kept;
  }

  // Steps 4 and 5: stress rule and variant.
  for (int i = 0; i < nMatches; ++i) {
    const VerbMatch& mt = matches[i];
    const KamMasVRecord& v = KamMasV[mt.record];
    const GalMasVRecord& e = GalMasV[mt.ending];
    const PriesdGrupRecord& grp = PriesdGrup[mt.group];
    const int el = static_cast<int>(std::strlen(e.ending));
    int t0 = -1;
    const Place where = stressPlace(v, e, mt.group, mt.flagY, t0);

    struct_variantas* out = sink.begin();
    char* fl = out->syllableFlags;
    int c = 0;
    if (mt.group != 0) {
      c = static_cast<int>(std::strlen(grp.prefix));
      if (inSet(w.at(c - 1), kHiatusAfter) && isVowel(w.at(c))) forceBoundary(fl, c);
      for (const char* particle : {"TE", "BE", "NE"}) {
        const char* at = std::strstr(grp.prefix, particle);
        if (at != nullptr) forceBoundary(fl, static_cast<int>(at - grp.prefix) + 2);
      }
    }
    applyHiatus(w, fl, v.hiatusMask, c, len - 1 - el);

    if (where == kEnding) {
      if (e.endOffset >= 0) {
        out->stressPos = len - e.endOffset;
        out->accentType = e.endAccent;
      }
    } else if (where == kPrefix) {
      out->stressPos = grp.stressIndex + 1;
      out->accentType = grp.accent;
    } else {
      const VerbForm& f = v.forms[e.form];
      const int t = t0 != -1 ? t0 : f.accent;
      int p = len - el;
      if (!isVowel(w.at(p))) {
        ++p;
        if (p == len) ++p;
      }
      p = walkBack(fl, p, f.sylBack, false);
      placeStress(w, fl, p, t, out);
    }
    out->kind = kKindVerb;
    out->formCode = mt.ending;
    out->stemIndex = mt.record;
    out->priority = PriorV[mt.record];
    out->foreignOMask = static_cast<uint8_t>(ApribotiTarptaut(w.word, len - el, v.foreignOMask));
    sink.commit();
  }
}

}  // namespace accent

int Vdiapazon(const char* key, int* lo, int* hi) {
  const int last = KamMasV_sortedCount - 1;
  const unsigned char k0 = static_cast<unsigned char>(key[0]);
  int L = 0, H = last;
  for (;;) {
    const int M = (L + H) / 2;
    const int oldL = L, oldH = H;
    if (static_cast<unsigned char>(KamMasV[M].stem[0]) < k0)
      L = M;
    else
      H = M;
    if (!(L - oldL > 2 || oldH - H > 2)) break;
  }
  const int F = L;
  L = F;
  H = last;
  for (;;) {
    const int M = (L + H) / 2;
    const int oldL = L, oldH = H;
    const int cmp = std::strcmp(KamMasV[M].stem, key);
    if (cmp > 0) {
      H = M;
    } else if (cmp < 0) {
      L = M;
    } else {
      if (std::strcmp(KamMasV[(L + M) / 2].stem, key) < 0) L = (L + M) / 2;
      if (std::strcmp(KamMasV[(H + M) / 2].stem, key) > 0) H = (H + M) / 2;
    }
    if (!(L - oldL > 2 || oldH - H > 2)) break;
  }
  *lo = F;
  *hi = H;
  return F;
}
