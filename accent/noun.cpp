// Noun and adjective analysis: stem + ending, optionally with the negative
// prefix NE- and derivational suffixes. Every fitting ending is split off,
// the reversed stem is looked up in KamMasDB (directly or through a
// derivation record), adjective-like stem types are expanded into their
// related paradigms, and the accent paradigm of each slot the ending fills
// says whether the ending or the stem is stressed.
#include <cstring>

#include "accent/accent.h"
#include "accent/accent_internal.h"
#include "accent/lexicon.h"

namespace accent {
namespace {

// appendTo stops counting at the array size minus one and the loops read only below the count, so
// at most 28 candidates, 98 matches and 28 slot entries are analysed.
constexpr int kCandidates = 29;
constexpr int kMatches = 99;
constexpr int kSlotEntries = 29;
constexpr int kStemBytes = 52;
constexpr auto kStops = cp1257Text("BDGKPTCČFH");
constexpr auto kBackVowels = cp1257Text("AOUŪŲ");

struct Candidate {
  char text[kStemBytes];  // reversed stem
  int16_t ending;
  int8_t ne;
};

// One dictionary hit for one candidate. stemType can differ from the type stored in
// KamMasDB[record] once a match is expanded. A nonzero shift means sylBack and accent describe a
// base found by Aprib, shift letters before the ending; with shift 0 they are the record's own.
struct StemMatch {
  int record;
  int ending;
  int16_t stemType;
  int sylBack, accent, shift, priority, hiatusMask, foreignOMask;
  int8_t ne;
};

struct SlotEntry {
  StemMatch m;
  int16_t slot;
  int16_t code;
};

// A match of the left type also yields the right types, in this order.
struct Expansion {
  // Unused places in adds hold -1. No added type is itself a left type, so one pass over the table
  // is enough and copies need no further expansion.
  int16_t type;
  int16_t adds[3];
};
constexpr Expansion kExpansions[] = {
    {16, {17, 28, 29}}, {37, {38, 28, 29}}, {18, {19, 30, 31}}, {20, {21, 32, 31}}, {22, {23, 32, 31}},
    {24, {25, -1, -1}}, {39, {40, -1, -1}}, {26, {27, 33, 31}}, {41, {42, 43, 29}}, {44, {45, 89, 90}},
    {46, {47, 91, 92}}, {49, {50, -1, -1}}, {51, {52, -1, -1}}, {53, {54, -1, -1}}, {55, {56, -1, -1}},
    {57, {58, -1, -1}}, {59, {60, -1, -1}}, {66, {68, -1, -1}}, {69, {70, -1, -1}}, {71, {72, -1, -1}},
    {73, {74, -1, -1}}, {80, {75, 96, 97}}, {81, {76, 98, 99}}, {93, {77, 105, -1}}, {82, {78, 105, -1}},
    {83, {79, -1, -1}}, {84, {104, 100, 101}}, {94, {79, 102, 103}}, {106, {107, -1, -1}},
};

// Stem types a candidate without its initial NE may have (adjectives).
bool neAllowed(int type) {
  switch (type) {
    case 16: case 37: case 18: case 20: case 22: case 24: case 39: case 26: case 41:
      return true;
    default:
      return false;
  }
}

void addCandidate(Candidate (&list)[kCandidates], int& n, const char* text, size_t length, int ending, int ne) {
  Candidate& c = appendTo(list, n);
  std::memset(c.text, 0, sizeof c.text);
  // The zero fill above and this limit keep text terminated, which matters because the source is
  // not terminated at length when NE- has been cut off.
  if (length >= sizeof c.text) length = sizeof c.text - 1;
  std::memcpy(c.text, text, length);
  c.ending = static_cast<int16_t>(ending);
  c.ne = static_cast<int8_t>(ne);
}

// The softened copy of a candidate before a soft ending: C caron becomes T,
// or Z caron before D is dropped.
void addSoftened(Candidate (&list)[kCandidates], int& n, const char* text, size_t length, int ending, int ne) {
  // The unsoftened candidate is added separately by the caller, so both readings are looked up. In
  // reversed text ČAM gives TAM, and ŽDEM gives DEM.
  if (length == 0) return;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first == kC_) {
    char buf[kStemBytes] = {};
    size_t l = length < sizeof buf - 1 ? length : sizeof buf - 1;
    std::memcpy(buf, text, l);
    buf[0] = 'T';
    addCandidate(list, n, buf, l, ending, ne);
  } else if (first == kZ_ && length > 1 && text[1] == 'D') {
    addCandidate(list, n, text + 1, length - 1, ending, ne);
  }
}

bool inStemTypeList(int list, int type) {
  if (list < 0 || list >= kKamTipaiLists) return false;
  // The first negative entry ends a list, so a negative type can never be found.
  for (int i = 0; i < kKamTipaiLength && KamTipai[list][i] >= 0; ++i)
    if (KamTipai[list][i] == type) return true;
  return false;
}

// c3 of a noun-base code: counts vowel groups of the reversed base b.
bool vowelGroupsHold(char c3, const char* b) {
  if (c3 == '0') return true;
  int i = 0;
  while (b[i] != '\0' && !isVowel(static_cast<unsigned char>(b[i]))) ++i;
  while (b[i] != '\0' && isVowel(static_cast<unsigned char>(b[i]))) ++i;
  while (b[i] != '\0' && !isVowel(static_cast<unsigned char>(b[i]))) ++i;
  // Neighbouring vowels form one group. DEM is used up after D, E, M and counts as one group;
  // SAKAV stops at its second A and has more. A base without vowels also lands here as "one
  // group", so '1' really means at most one.
  const bool oneGroup = b[i] == '\0';
  if (c3 == '1') return oneGroup;
  if (c3 == '2') return !oneGroup;
  return false;
}

// '0' accepts all classes, '1' accepts 1 and 2, '2' accepts 3 and 4. Any other character,
// including the NUL of a code that is too short, rejects the record.
bool kirciuoteHolds(char c2, int kirciuote) {
  if (c2 == '0') return true;
  if (c2 == '1') return kirciuote == 1 || kirciuote == 2;
  if (c2 == '2') return kirciuote == 3 || kirciuote == 4;
  return false;
}

// Looks for a noun or adjective base equal to b, or one that is itself derived, in which case
// tryRecord goes back through Aprib. The code digits pick the KamTipai list (c1), the kirciuote
// (c2), the vowel groups (c3) and whether a record may have an extra KI or JI (c4). The first
// record that passes ends the search.
int apribNoun(const char (&code)[5], const char* b, int n, int ownAccent, int* syl, int* type, int* shift,
              int* mask, int* intl) {
  const char c1 = code[1], c2 = code[2], c3 = code[3], c4 = code[4];
  if (c1 < '0' || c1 > '9') return 0;
  int lo = 0, hi = -1;
  // A record stored as KI or JI plus b sorts under K or J, not next to b, so the range from
  // DBdiapazon would miss it and all plain stems are scanned.
  if (c4 == '1') {
    lo = 0;
    hi = KamMasDB_plainCount - 1;
  } else {
    DBdiapazon(b, &lo, &hi);
  }
  const int blen = static_cast<int>(std::strlen(b));
  int max = 0;
  auto tryRecord = [&](int r) -> bool {
    const KamMasDBRecord& D = KamMasDB[r];
    const int j = commonPrefix(D.stem, b);
    int skip = 0;
    if (c4 == '1' && D.sylBack > 1 && (D.stem[0] == 'K' || D.stem[0] == 'J') && D.stem[1] == 'I')
      skip = commonPrefix(D.stem + 2, b);
    const bool exact = D.stem[j] == '\0' && b[j] == '\0';
    // D is b with KI or JI before it in reading order (or, without the
    // skip, a two-letter D and an empty b).
    const bool kiSkip = static_cast<int>(std::strlen(D.stem)) == skip + 2 && skip <= blen && b[skip] == '\0';
    bool fits = exact;
    // At least one suffix letter must match, so the recursion gets a shorter remainder at each
    // level. Derivation records weaker than a fit already seen are not tried: after a plain stem
    // (priority 30), a three-letter suffix with a dictionary base (20 + 3 = 23) is skipped.
    if (!fits && j > 0 && D.stem[j] == '*' && PriorDB[r] >= max)
      fits = Aprib(D.stem + j + 1, b + j, j, D.accent, syl, type, shift, mask, intl) == 1;
    if (!fits) fits = kiSkip;
    if (!fits) return false;
    // Raised before the code filters run, so a record whose text fits but whose type is refused
    // still shuts out weaker derivations.
    if (PriorDB[r] > max) max = PriorDB[r];
    if (!inStemTypeList(c1 - '0', D.stemType) || !kirciuoteHolds(c2, D.kirciuote) || !vowelGroupsHold(c3, b))
      return false;
    // -1 marks masks not yet supplied. A nested Aprib call has already run by now, so masks it
    // took from a deeper base are kept.
    if (*mask == -1) {
      *mask = D.hiatusMask;
      *intl = D.foreignOMask;
    }
    // The suffix that led here has its own accent, so the stress does not fall in the base. Shift
    // 0 tells the caller to use the suffix record's sylBack and accent.
    if (ownAccent != -1) {
      *shift = 0;
      return true;
    }
    // A nonzero shift means a deeper base already gave the stress, and only the distance grows.
    // With unstressed suffixes of 2 letters (inner) and 3 letters (outer), the inner level sets
    // syl and type and shift 2, and the outer level makes it 5.
    if (*shift == 0) {
      *syl = D.sylBack - (kiSkip ? 1 : 0);
      *type = D.accent;
    }
    *shift += n;
    return true;
  };
  for (int r = lo; r <= hi && r < KamMasDB_plainCount; ++r)
    if (tryRecord(r)) return 1;
  for (int r = KamMasDB_plainCount; r < KamMasDB_count; ++r)
    if (tryRecord(r)) return 1;
  return 0;
}

// Looks for a verb whose principal form, with or without a prefix group, is exactly b. The first
// code digit picks the form, c1 the prefix ('0' required, '1' forbidden, '2' either), c2 whether
// the stem is stressed, and c3 the conjugation class. A verb base ends the chain, as nothing here
// calls Aprib.
int apribVerb(const char (&code)[5], const char* b, int n, int ownAccent, int* syl, int* type, int* shift,
              int* mask, int* intl) {
  const int f = code[0] - '1';
  const char c1 = code[1], c2 = code[2], c3 = code[3];
  // Verb stems and prefixes are stored in reading order, so the reversed base is turned back
  // first.
  char d[kStemBytes] = {};
  std::strncpy(d, b, sizeof d - 1);
  strrev1(d);
  // Group 0 is the empty prefix, so a code that forbids prefixes needs no other group.
  const int groups = c1 == '1' ? 1 : PriesdGrup_count;
  for (int g = 0; g < groups; ++g) {
    const char* gt = PriesdGrup[g].prefix;
    int k = 0;
    bool prefixed = false;
    if (g > 0) {
      k = commonPrefix(gt, d);
      // Something must remain after the prefix; a bare prefix is no verb.
      prefixed = gt[k] == '\0' && d[k] != '\0';
      if (!prefixed) continue;
    }
    const char* s = d + k;
    int lo = 0, hi = -1;
    Vdiapazon(s, &lo, &hi);
    auto tryRecord = [&](int r) -> bool {
      const KamMasVRecord& V = KamMasV[r];
      const size_t sl = std::strlen(V.stem);
      // The range from Vdiapazon can also hold stems that do not begin s, so stem and tail are
      // compared in full and must use up all of s.
      if (std::strncmp(s, V.stem, sl) != 0 || std::strcmp(s + sl, V.forms[f].tail) != 0) return false;
      if (c1 == '0' ? !prefixed : c1 == '1' ? prefixed : c1 != '2') return false;
      bool stressOk;
      if (c2 == '0') {
        stressOk = true;
      } else if (c2 == '1') {
        stressOk = f == 0 ? V.presentStemStress == 0
                 : f == 1 ? (V.infStemStress == 0 || (V.conjClass & 64) != 0)
                          : V.infStemStress == 0;
      } else if (c2 == '2') {
        stressOk = f == 0 ? V.presentStemStress == 1 : V.infStemStress == 1;
      } else {
        stressOk = false;
      }
      if (!stressOk) return false;
      if (!(c3 == '0' || (c3 == '1' && (V.conjClass & 63) != 0) || (c3 == '2' && (V.conjClass & 64) != 0)))
        return false;
      if (*mask == -1) {
        *mask = V.hiatusMask;
        *intl = V.foreignOMask;
      }
      // A prefix group with PER takes the stress itself, even when the suffix has its own accent.
      const bool per = prefixed && std::strstr(gt, "PER") != nullptr;
      if (ownAccent != -1 && !per) {
        *shift = 0;
        return true;
      }
      if (*shift == 0) {
        if (per) {
          int c = 1;
          // The search cannot fail here: d begins with gt, and gt contains PER.
          const char* q = std::strstr(d, "PER") + 3;
          while (*q != '\0') {
            while (*q != '\0' && !isVowel(static_cast<unsigned char>(*q))) ++q;
            while (*q != '\0' && isVowel(static_cast<unsigned char>(*q))) ++q;
            while (*q != '\0' && !isVowel(static_cast<unsigned char>(*q))) ++q;
            // c ends as one plus the vowel groups after PER, the number of boundaries walkBack
            // must cross to reach PER. For PERRAŠ the rest RAŠ has one group, so c is 2.
            ++c;
          }
          *syl = c;
          *type = 1;
        } else {
          *syl = V.forms[f].sylBack;
          *type = V.forms[f].accent;
        }
      }
      *shift += n;
      return true;
    };
    for (int r = lo; r <= hi && r < KamMasV_sortedCount; ++r)
      if (tryRecord(r)) return 1;
    // Records with an empty stem lie outside the sorted part, so Vdiapazon cannot deliver them.
    for (int r = KamMasV_sortedCount; r < KamMasV_count; ++r)
      if (tryRecord(r)) return 1;
  }
  return 0;
}

}  // namespace

// Works in four passes over fixed lists: endings give candidates, candidates give dictionary
// matches, matches give paradigm slots, and each slot gives one variant in sink. R must be the
// reversed, zero-terminated form of sink.w->word.
void nounAnalysis(const char* R, VariantSink& sink) {
  const WordView& w = *sink.w;
  const int len = w.len;
  const bool startsWithNe = len >= 2 && w.word[0] == 'N' && w.word[1] == 'E';

  // Step 1: stem candidates.
  Candidate cands[kCandidates];
  int nCands = 0;
  for (int e = 0; e < GalMasDB_count; ++e) {
    const GalMasDBRecord& end = GalMasDB[e];
    const int c = commonPrefix(end.ending, R);
    if (end.ending[c] != '\0') continue;
    const unsigned char rc = static_cast<unsigned char>(R[c]);
    if (rc == 0 || inSet(rc, "AEIU")) continue;
    const char* stem = R + c;
    const size_t sl = static_cast<size_t>(len - c);
    addCandidate(cands, nCands, stem, sl, e, 0);
    if (end.soft == 1) addSoftened(cands, nCands, stem, sl, e, 0);
    // NE- stands at the end of the reversed stem, so shortening the length by two removes it:
    // REGEN becomes REG. The full stem stays a candidate too, since NE may belong to it.
    if (startsWithNe && sl >= 2) {
      addCandidate(cands, nCands, stem, sl - 2, e, 1);
      if (end.soft == 1) addSoftened(cands, nCands, stem, sl - 2, e, 1);
    }
  }

  // Step 2: stem lookup.
  StemMatch matches[kMatches];
  int nMatches = 0;
  for (int i = 0; i < nCands; ++i) {
    const Candidate& cand = cands[i];
    int lo = 0, hi = -1;
    DBdiapazon(cand.text, &lo, &hi);
    auto consider = [&](int r) {
      const KamMasDBRecord& D = KamMasDB[r];
      const int j = commonPrefix(D.stem, cand.text);
      int shift = 0, mask = -1, intl = 0, syl = 0, type = 0;
      bool ok = D.stem[j] == '\0' && cand.text[j] == '\0';
      if (!ok && D.stem[j] == '*' && j > 0)
        ok = Aprib(D.stem + j + 1, cand.text + j, j, D.accent, &syl, &type, &shift, &mask, &intl) == 1;
      if (!ok) return;
      // Tested on the record's own type; expanded copies inherit ne without another test.
      if (cand.ne == 1 && !neAllowed(D.stemType)) return;
      StemMatch& m = appendTo(matches, nMatches);
      m.record = r;
      m.ending = cand.ending;
      m.stemType = D.stemType;
      m.sylBack = shift == 0 ? D.sylBack : syl;
      m.accent = shift == 0 ? D.accent : type;
      m.shift = shift;
      m.priority = PriorDB[r];
      m.hiatusMask = mask == -1 ? D.hiatusMask : mask;
      m.foreignOMask = mask == -1 ? D.foreignOMask : intl;
      m.ne = cand.ne;
      // The E of NE- and the vowel after it become the first vowel pair of the word. Doubling
      // moves the stem's bits up by one pair and the added 1 splits the new pair: mask 2 becomes
      // 5.
      if (cand.ne == 1 && isVowel(w.at(2))) m.hiatusMask = 2 * m.hiatusMask + 1;
      // Below 95 the match just added was counted, so it sits at nMatches - 1, and up to three
      // copies still fit without reaching the slot that gets overwritten.
      if (nMatches < 95) {
        const StemMatch last = matches[nMatches - 1];
        for (const Expansion& x : kExpansions) {
          if (x.type != last.stemType) continue;
          for (int16_t add : x.adds) {
            if (add < 0) continue;
            StemMatch& copy = appendTo(matches, nMatches);
            copy = last;
            copy.stemType = add;
          }
          break;
        }
      }
    };
    for (int r = lo; r <= hi && r < KamMasDB_plainCount; ++r) consider(r);
    for (int r = KamMasDB_plainCount; r < KamMasDB_count; ++r) consider(r);
  }

  // Step 3: paradigm slots.
  SlotEntry slots[kSlotEntries];
  int nSlots = 0;
  for (int i = 0; i < nMatches; ++i) {
    const StemMatch& m = matches[i];
    const KamMasDBRecord& D = KamMasDB[m.record];
    int restriction = 0;  // 1 plural only, 2 singular only
    int fo = m.foreignOMask;
    // Separates the number restriction from the mask: 103 means singular only with mask 3, 52
    // means plural only with mask 2. Under a restriction only slots 0 to 6 or 7 to 12 remain, so
    // slots 13 to 17 are dropped in both cases.
    if (fo >= 100) {
      restriction = 2;
      fo -= 100;
    } else if (fo >= 50) {
      restriction = 1;
      fo -= 50;
    }
    if (m.stemType < 0 || m.stemType >= StemType_count || D.kirciuote < 1 || D.kirciuote > kKirtRinkColumns) continue;
    const int paradigm = KamTip_KirtRink[m.stemType][D.kirciuote - 1];
    if (paradigm < 0 || paradigm >= KirciuRinkiniai_count) continue;
    // The same ending can fill several slots of a type, and each one becomes its own entry.
    for (int k = 0; k < kGalVietPairs && GalViet[m.stemType][k][1] >= 0; ++k) {
      const int slot = GalViet[m.stemType][k][0];
      if (GalViet[m.stemType][k][1] != m.ending || slot < 0 || slot >= kParadigmSlots) continue;
      if (restriction == 1 && (slot < 7 || slot > 12)) continue;
      if (restriction == 2 && slot > 6) continue;
      SlotEntry& s = appendTo(slots, nSlots);
      s.m = m;
      s.m.foreignOMask = fo;
      s.slot = static_cast<int16_t>(slot);
      s.code = KirciuRinkiniai[paradigm][slot];
    }
  }

  // Step 4: variants.
  for (int i = 0; i < nSlots; ++i) {
    const SlotEntry& s = slots[i];
    const KamMasDBRecord& D = KamMasDB[s.m.record];
    const GalMasDBRecord& end = GalMasDB[s.m.ending];
    const int el = static_cast<int>(std::strlen(end.ending));
    // begin() copies the caller's flags, so boundaries forced below stay within this variant.
    struct_variantas* out = sink.begin();
    char* fl = out->syllableFlags;

    const int m = s.m.hiatusMask;
    // A positive mask numbers the stem's vowel pairs from the start of the word. A negative one
    // numbers them back from the stem's end, so -1 splits the last pair and -2 the one before it.
    if (m > 0) {
      applyHiatus(w, fl, m, 0, len - 1 - el);
    } else if (m < 0) {
      int e = 0;
      for (int c = len - 2 - el; c >= 0; --c) {
        if (isVowel(w.at(c)) && isVowel(w.at(c + 1))) {
          if (e < 31 && (((-m) >> e) & 1) != 0) forceBoundary(fl, c + 1);
          ++e;
        }
      }
    }

    int code = s.code;
    if (code == 2) {
      if (D.kirciuote == 1) {
        code = 1;
      } else {
        // Read on the caller's flags (entries 0..len belong to the word).
        const char* cf = sink.flags;
        auto cb = [&](int k) { return k >= 0 && k <= len && (cf[k] & 2) != 0; };
        // Finds the syllable before the one holding the third letter from the end. With 7 letters
        // and a boundary before letter 3 (counting from 0), p goes 4, 3, 2; a stop at letter 2
        // moves it on to 1, while DZ, DŽ and CH are stepped over as a unit.
        int p = len - 3 > 0 ? len - 3 : 0;
        while (!cb(p) && p > 0) --p;
        if (p > 0) --p;
        const unsigned char a = w.at(p - 1), b = w.at(p);
        if (p >= 1 && ((a == 'D' && (b == 'Z' || b == kZ_)) || (a == 'C' && b == 'H'))) {
          if (p > 1) p -= 2;
        } else if (inSet(b, kStops) && p > 0) {
          --p;
        }
        const int sPos = p;
        while (!cb(p) && p > 0) --p;
        const int acc = s.m.accent;
        const bool startOk = p == 0 || (p == 2 && s.m.ne == 1);
        code = startOk && s.m.stemType == 26 && acc != 0 &&
                       (acc != 2 || !inSet(w.at(sPos), "AE") || w.at(sPos - 1) == 'I')
                   ? 1
                   : 0;
      }
    }

    if (code == 0) {
      if (end.endOffset >= 0) {
        // Positions count from 1: with 6 letters and one letter after the stress, the result is 5.
        // A negative offset leaves the -1 values set by begin(), and the variant is still kept.
        out->stressPos = len - end.endOffset;
        out->accentType = end.endAccent;
      }
    } else {
      // Starts one past the end of the stressed base, because walkBack normally decrements first.
      // With 8 letters, a 2-letter ending and shift 3, p is 4 and the base is letters 0 to 2. For
      // the lone ending S that decrement is left out, so a boundary at p itself is counted.
      int p = len - el + 1 - s.m.shift;
      const bool endingIsS = el == 1 && end.ending[0] == 'S';
      p = walkBack(fl, p, s.m.sylBack, endingIsS);
      if (s.m.accent != -1) placeStress(w, fl, p, s.m.accent, out);
    }
    out->kind = kKindNoun;
    // The slot is below 18, so it stays readable in the low byte: slot 3 of type 16 gives 4099.
    // The type is the record's own, not the expanded one.
    out->formCode = s.slot + 256 * D.stemType;
    out->stemIndex = s.m.record;
    out->priority = s.m.priority;
    out->foreignOMask = static_cast<uint8_t>(ApribotiTarptaut(w.word, len - el, s.m.foreignOMask));
    sink.commit();
  }
}

}  // namespace accent

// Halves the range, moving a bound only onto a record strictly below or above key, so equal
// records are never cut off. It stops when neither bound moved by more than 2: from [10, 14] with
// record 12 too large it returns [10, 12]. The range may therefore hold other stems, and callers
// must compare again. The table must be in strcmp order.
int DBdiapazon(const char* key, int* lo, int* hi) {
  int L = 0, H = KamMasDB_plainCount - 1;
  for (;;) {
    const int M = (L + H) / 2;
    const int oldL = L, oldH = H;
    const int cmp = std::strcmp(KamMasDB[M].stem, key);
    if (cmp > 0) {
      H = M;
    } else if (cmp < 0) {
      L = M;
    } else {
      if (std::strcmp(KamMasDB[(L + M) / 2].stem, key) < 0) L = (L + M) / 2;
      if (std::strcmp(KamMasDB[(H + M) / 2].stem, key) > 0) H = (H + M) / 2;
    }
    if (!(L - oldL > 2 || oldH - H > 2)) break;
  }
  *lo = L;
  *hi = H;
  return L;
}

namespace {

// Every derivation level may try several records of the same suffix, each
// recursing into the same remainder, so a word made of one suffix repeated
// ("UKUKUK...") costs time exponential in its length: one of 47 letters
// took seconds. Real words need a handful of calls per chain (at most 9 over
// the 51,000 distinct words of a large text sample), so a chain is cut after
// kApribChainCalls calls; the calls past it find no base. The count is per
// thread, so the analysis stays reentrant.
constexpr int kApribChainCalls = 128;
thread_local int apribDepth = 0;
thread_local int apribCalls = 0;

// The destructor lowers the depth on each return path, so the next outermost call finds 0 and
// restarts the count.
struct ApribLevel {
  ApribLevel() { ++apribDepth; }
  ~ApribLevel() { --apribDepth; }
};

}  // namespace

int Aprib(const char* code, const char* rest, int n, int ownAccent, int* syl, int* type, int* shift, int* mask,
          int* intl) {
  using namespace accent;
  if (code == nullptr || rest == nullptr) return 0;
  if (apribDepth == 0) apribCalls = 0;
  // The check comes before ApribLevel is built, so a refused call leaves the depth unchanged.
  if (++apribCalls > kApribChainCalls) return 0;
  const ApribLevel level;
  // The code's characters; those beyond its end read as NUL.
  char c[5] = {};
  // Stopping at the NUL avoids reading past a short code such as "4".
  for (int i = 0; i < 5 && code[i] != '\0'; ++i) c[i] = code[i];

  // The base, reversed, with the softening the suffix causes: C caron
  // becomes T, or the Z caron of DZ caron is dropped, when the suffix begins
  // with I and a back vowel. Letters before the suffix are not read.
  char b[50] = {};
  std::strncpy(b, rest, sizeof b - 1);
  const unsigned char s1 = n >= 1 ? static_cast<unsigned char>(rest[-1]) : 0;
  const unsigned char s2 = n >= 2 ? static_cast<unsigned char>(rest[-2]) : 0;
  if (s1 == 'I' && inSet(s2, kBackVowels)) {
    if (static_cast<unsigned char>(b[0]) == kC_) {
      b[0] = 'T';
    } else if (static_cast<unsigned char>(b[0]) == kZ_ && b[1] == 'D') {
      std::memmove(b, b + 1, sizeof b - 1);
      b[sizeof b - 1] = '\0';
    }
  }

  switch (c[0]) {
    case '0':
      return apribNoun(c, b, n, ownAccent, syl, type, shift, mask, intl);
    case '1':
    case '2':
    case '3':
      return apribVerb(c, b, n, ownAccent, syl, type, shift, mask, intl);
    case '4':
      // Accepts a non-empty remainder without a dictionary lookup. The outputs stay untouched, so
      // the caller falls back to the stress and masks of the suffix record.
      return b[0] != '\0' ? 1 : 0;
    default:
      return 0;
  }
}
