// Word accentuation over the seed dictionary: the worked examples, the
// analysis paths, placement, priorities and the bounds of every buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "accent/accent_internal.h"
#include "accent/lexicon.h"
#include "tests/accent/lt_text.h"

namespace {

class AccentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { initKircOKSA(); }
};

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& t : v) s += (s.empty() ? "" : " ") + t;
  return s;
}

// ---- whole words -------------------------------------------------------------

struct WordCase {
  const char* word;      // ASCII notation
  const char* variants;  // every variant, written, in order ("" for none)
  int kind;              // kind of the first variant (-1 when none)
};

// Test names and failure messages show the case's text, never its raw bytes
// (pointer bytes in a listed name break test discovery).
inline void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word; }

class Words : public AccentTest, public ::testing::WithParamInterface<WordCase> {};

// The distinct readings in their order: a reading that the lexicon gives
// twice (an authored word that a derivation also builds) is one reading.
std::string distinct(const std::vector<std::string>& v) {
  std::vector<std::string> seen;
  for (const auto& t : v)
    if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
  return join(seen);
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST_P(Words, GiveTheirVariants) {
  const WordCase& c = GetParam();
  lt::Accented a = lt::accentWord(c.word);
  EXPECT_EQ(distinct(a.texts), distinct(words(c.variants))) << c.word;
  if (c.kind >= 0) {
    ASSERT_GT(a.count, 0);
    EXPECT_EQ(a.v[0].kind, c.kind);
  } else {
    EXPECT_EQ(a.count, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Words,
    ::testing::Values(
        // Invariable words (TARTUM is also the verb tar̃ti's "tar̃tum", read first).
        WordCase{"TARTUM", "TAR~TUM TAR~TUM", 0}, WordCase{"NORS", "NO^RS", 1}, WordCase{"A", "A~", 1},
        WordCase{"BISTRO", "BISTRO`", 1},
        // Verbs: ending, stem and prefix stress.
        WordCase{"NES<U", "NES<U`", 0}, WordCase{"NES<A", "NE~S<A", 0},
        // Nouns: stem stress, three records of one stem, three slots.
        WordCase{"NAMAS", "NA~MAS", 2}, WordCase{"VYRAS", "VY^RAS", 2},
        WordCase{"GALVA", "GALVA` GA^LVA GA^LVA", 2},
        // Derived nouns: own accent of the suffix, accent of a verb base, PER-.
        WordCase{"NAMUKAS", "NAMU`KAS", 2}, WordCase{"RAS<YTOJAS", "RAS<Y^TOJAS", 2},
        // PER- over a base verb takes the stress; an authored perrašýti is a
        // base of its own and keeps its stress.
        WordCase{"PERGAUDYTOJAS", "PE^RGAUDYTOJAS", 2}, WordCase{"PERRAS<YTOJAS", "PERRAS<Y^TOJAS", 2}));

INSTANTIATE_TEST_SUITE_P(
    VerbPaths, Words,
    ::testing::Values(
        // Prefix groups: the prefix takes the stress (prefixStress 1), PER- always;
        // the present 1sg keeps its stressed ending after a prefix.
        WordCase{"PANES<A", "PA`NES<A", 0}, WordCase{"APNES<A", "A`PNES<A", 0},
        WordCase{"PARNES<A", "PAR~NES<A", 0}, WordCase{"PERNES<U", "PE^RNES<U", 0},
        WordCase{"PANES<U", "PANES<U`", 0}, WordCase{"PARNES<U", "PARNES<U`", 0},
        WordCase{"NENES<A", "NE`NES<A", 0}, WordCase{"NEBENES<A", "NEBE`NES<A", 0},
        // TE groups only before endings that allow them.
        WordCase{"TENES<A", "TE`NES<A", 0}, WordCase{"TENES<U", "", -1},
        // Reflexive endings take no prefix group; -SI groups do.
        WordCase{"NES<UOSI", "NES<U^OSI", 0}, WordCase{"PANES<UOSI", "", -1},
        WordCase{"PASINES<U", "PASINES<U`", 0},
        // Empty-stem verbs, also after a prefix.
        WordCase{"EINU", "EINU`", 0}, WordCase{"PAEINU", "PAEINU`", 0}, WordCase{"E.MIAU", "E.MIAU~", 0},
        // Endings beginning with S (future), with S-caron and with K.
        WordCase{"RAS<YSIU", "RAS<Y^SIU", 0}, WordCase{"RAS<YS", "RAS<Y~S", 0}, WordCase{"GIS", "GI`S", 0},
        WordCase{"NES<IU", "NE`S<IU", 0}, WordCase{"BE.KITE", "BE.^KITE", 0}, WordCase{"NES<K", "NE`S<K", 0},
        // Softening before I + back vowel: DZ-caron and C-caron.
        WordCase{"GAUDZ<IAU", "GA^UDZ<IAU", 0}, WordCase{"SKAIC<IAU", "SKAIC<IAU~ SKAI~C<IAU", 0},  // and skaĩčius' vocative
        // One ending per stress rule.
        WordCase{"ABLAKTUOJU", "ABLAKTU^OJU", 0},  // 0, acute present: stem
        WordCase{"MYLI", "MY^LI MY^LI", 0}, WordCase{"PAMYLI", "PAMY^LI PAMY^LI", 0},
        WordCase{"RAS<O", "RA~S<O", 0}, WordCase{"PARAS<O", "PARA~S<O", 0},  // 3
        WordCase{"NES<A,S", "NES<A,~S", 0},                                  // 2
        WordCase{"NES<ANT", "NES<A`NT", 0},                                  // 4
        WordCase{"NES<ANTI", "NES<ANTI` NE~S<ANTI", 0},                     // 5, and the declined participle
        WordCase{"NES<AMA", "NES<AMA` NE~S<AMA NES<AMA` NE~S<AMA", 0},  // 6, shape test on a three-letter stem; the declined participle
        WordCase{"NES<IAU", "NES<IAU~", 0},  // 7
        WordCase{"PANES<IAU", "PANES<IAU~", 0}, WordCase{"DIRBAU", "DI`RBAU", 0},  // 7 after a prefix; acute mixed diphthong
        // A prefixed verb the dictionary holds whole stands over a group and
        // another verb (PRI + siẽkti, PER + dúoti).
        WordCase{"PRISIEKIU", "PRISI^EKIU", 0}, WordCase{"PERDUOTI", "PERDU^OTI", 0},
        WordCase{"NES<E.", "NE~S<E.", 0},    // 8
        WordCase{"NES<E,S", "NE~S<E,S", 0},  // 9
        WordCase{"NES<TI", "NE`S<TI NES<TI`", 0},    // 10
        WordCase{"NES<TAS", "NES<TA`S", 0}, WordCase{"RAS<YTAS", "RAS<Y^TAS RAS<Y^TAS RAS<Y^TAS", 0},  // 11
        WordCase{"NES<", "NE`S<", 0},                                            // 10, future 3rd
        WordCase{"NES<TINAS", "NES<TI`NAS", 0}));                                 // 15

INSTANTIATE_TEST_SUITE_P(
    NounPaths, Words,
    ::testing::Values(
        // Softened stems: DZ-caron and C-caron before a soft ending.
        WordCase{"MEDZ<IO", "ME~DZ<IO", 2}, WordCase{"JAUC<IO", "JA^UC<IO", 2},
        // NE- before an adjective; a noun stem rejects it.
        WordCase{"NEGERAS", "NEGE~RAS NEGERA`S", 2}, WordCase{"NENAMAS", "", -1},
        // Ending-stressed slots and expanded stem types (the adverb of GER-).
        WordCase{"GALVOMIS", "GALVOMI`S", 2}, WordCase{"GERAI", "GERAI~ GE~RAI", 2},
        WordCase{"ANAS", "ANA`S ANA`S", 2},
        // A stem that is never stressed: a pronoun stresses its endings.
        WordCase{"ANO", "ANO~", 2},
        // Plural only: no singular slot.
        WordCase{"PAMALDA", "", -1}, WordCase{"PAMALDOS", "PA~MALDOS", 2},
        WordCase{"GALVOS", "GALVO~S GALVO~S GA^LVOS", 0},  // the future of galvóti first
        // Suffix codes: anything before -EN- but not nothing; kirciuote of the
        // base; whole-table codes with the KI/JI skip; a chain of suffixes.
        WordCase{"Z<ALE.NAS", "Z<ALE.^NAS", 2}, WordCase{"E.NAS", "", -1},
        // (The whole-table scan also meets the one-letter stem J- of JIS,
        // whose text is shorter than the KI/JI test reads.)
        // GALVINGAS is also a stem of its own in the dictionary's -ìngas class.
        WordCase{"GALVINGAS", "GALVI`NGAS GALVI`NGAS GALVI`NGAS GALVINGA`S", 2}, WordCase{"VYRINGAS", "VYRI`NGAS VYRINGA`S", 2},
        WordCase{"JIS", "JI`S", 2},
        WordCase{"ANGLIJA", "A^NGLIJA A^NGLIJA A^NGLIJA", 2},
        WordCase{"ANGLIS<KAS", "A^NGLIS<KAS A^NGLIS<KAS", 2},
        WordCase{"NAMUKE.LIS", "NAMU`KE.LIS", 2},
        // Slots decided by the stem (code 2): accent class 1; the first
        // syllable of a type-26 stem; a short stem accent gives the ending.
        WordCase{"S<ILI", "S<I^LI S<I^LI", 2}, WordCase{"DIDI", "DI^DI DIDI`", 2}, WordCase{"MAZ<I", "MAZ<I`", 2},
        // Unknown words, the empty word and single letters.
        WordCase{"KLMN", "", -1}, WordCase{"", "", -1}, WordCase{"S", "", -1}, WordCase{"IS", "", -1}));

TEST_F(AccentTest, VariantFieldsOfANounAndAVerb) {
  lt::Accented galva = lt::accentWord("GALVA");
  ASSERT_EQ(galva.count, 3);
  // formCode = slot + 256 * stem type; stemIndex is the KamMasDB record.
  EXPECT_EQ(galva.v[0].formCode, 0 + 256 * 5);
  EXPECT_EQ(galva.v[1].formCode, 4 + 256 * 5);
  EXPECT_EQ(galva.v[2].formCode, 6 + 256 * 5);
  EXPECT_STREQ(KamMasDB[galva.v[0].stemIndex].stem, "VLAG");
  EXPECT_EQ(galva.v[0].priority, 30);

  lt::Accented nesu = lt::accentWord("NES<U");
  ASSERT_EQ(nesu.count, 1);
  EXPECT_EQ(nesu.v[0].formCode, 0);  // GalMasV record 0, "U"
  EXPECT_STREQ(KamMasV[nesu.v[0].stemIndex].stem, lt::w("NES<").c_str());
  EXPECT_EQ(nesu.v[0].stressPos, 4);
  EXPECT_EQ(nesu.v[0].accentType, kAccentShort);

  // A derived noun names the derivation record and takes its priority.
  lt::Accented rasytojas = lt::accentWord("RAS<YTOJAS");
  const struct_variantas* derived = nullptr;
  for (int i = 0; i < rasytojas.count; ++i)
    if (std::string(KamMasDB[rasytojas.v[i].stemIndex].stem) == "JOT*3220") derived = &rasytojas.v[i];
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->formCode, 0 + 256 * 1);
  EXPECT_EQ(derived->priority, 23);

  // An invariable word names its own record (TARTUM is also a form of the
  // verb tar̃ti, whose reading comes first).
  lt::Accented tartum = lt::accentWord("TARTUM");
  int inv = -1;
  for (int i = 0; i < tartum.count; ++i) {
    if (tartum.v[i].kind == kKindInvariable) inv = i;
  }
  ASSERT_GE(inv, 0);
  EXPECT_STREQ(ZodMasN[tartum.v[inv].formCode].word, "TARTUM");
  EXPECT_EQ(tartum.v[inv].stemIndex, tartum.v[inv].formCode);
  EXPECT_EQ(tartum.v[inv].priority, 40);
}

TEST_F(AccentTest, VariantsComeVerbsFirstThenNouns) {
  // KALBA: the verb form (KAL~BA, stem stressed) and the noun's three slots.
  lt::Accented a = lt::accentWord("KALBA");
  EXPECT_EQ(join(a.texts), "KAL~BA KALBA` KALBA` KAL~BA");
  ASSERT_EQ(a.count, 4);
  EXPECT_EQ(a.v[0].kind, kKindVerb);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(a.v[i].kind, kKindNoun);
}

TEST_F(AccentTest, ForcedBoundariesAreInTheVariantsFlags) {
  // A negative hiatus mask counts vowel pairs from the end: PROTE|I|NAS.
  lt::Accented protein = lt::accentWord("PROTEINAS");
  ASSERT_EQ(protein.count, 1);
  EXPECT_EQ(protein.texts[0], "PROTEI`NAS");
  EXPECT_NE(protein.v[0].syllableFlags[5] & 2, 0);

  // RADIO keeps DIO together, its hiatus mask splits I|O, and the walk then
  // counts the extra syllable: RA~DIO, not R~ADIO.
  lt::Accented radio = lt::accentWord("RADIO");
  ASSERT_EQ(radio.count, 1);
  EXPECT_EQ(radio.texts[0], "RA~DIO");
  EXPECT_NE(radio.v[0].syllableFlags[4] & 2, 0);
  EXPECT_EQ(radio.v[0].foreignOMask, 1);
  std::vector<char> plain = lt::syllabify("_RADIO");
  EXPECT_EQ(plain[4] & 2, 0);  // the sentence's own flags are untouched

  // NE + vowel: a boundary between NE and the stem.
  // (The word has further readings through the verb tìkti; the adjective's
  // is the one that shows the boundary.)
  lt::Accented ne = lt::accentWord("NEIS<TIKIMAS");
  int adjective = -1;
  for (int i = 0; i < ne.count; ++i) {
    if (ne.texts[i] == "NEIS<TIKI`MAS") adjective = i;
  }
  ASSERT_GE(adjective, 0);
  EXPECT_NE(ne.v[adjective].syllableFlags[2] & 2, 0);

  // A prefix group before a vowel: PA|EINU.
  lt::Accented pa = lt::accentWord("PAEINU");
  ASSERT_EQ(pa.count, 1);
  EXPECT_NE(pa.v[0].syllableFlags[2] & 2, 0);
}

TEST_F(AccentTest, ForeignOIsRestrictedToTheStem) {
  EXPECT_EQ(ApribotiTarptaut("BISTRO", 4, 3), 0);
  EXPECT_EQ(ApribotiTarptaut("BISTRO", 6, 3), 1);
  EXPECT_EQ(ApribotiTarptaut("OOO", 3, 0xFF), 7);
  EXPECT_EQ(ApribotiTarptaut("", 5, 3), 0);
  const std::string many(40, 'O');
  EXPECT_EQ(ApribotiTarptaut(many.c_str(), 40, 0x55), 0x55);  // 32 or more O: unchanged
}

TEST(AccentHelpers, SetSkPbAndStrrev1) {
  char f = 9;
  EXPECT_EQ(setSkPb(&f), &f);
  EXPECT_EQ(f, 10);
  f = 2;
  setSkPb(&f);
  EXPECT_EQ(f, 2);
  f = 1;
  setSkPb(&f);
  EXPECT_EQ(f, 2);
  char s[] = "ABCDE";
  EXPECT_EQ(strrev1(s), s);
  EXPECT_STREQ(s, "EDCBA");
  char e[] = "";
  EXPECT_STREQ(strrev1(e), "");
  char two[] = "AB";
  EXPECT_STREQ(strrev1(two), "BA");
}

// ---- placement ---------------------------------------------------------------

struct PlaceCase {
  const char* word;
  int syllable;  // 0-based syllable that carries the stress
  int accent;
  const char* expected;
};

// Test names and failure messages show the case's text, never its raw bytes
// (pointer bytes in a listed name break test discovery).
inline void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.word; }

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PutsTheMarkWhereTheAccentTypeSays) {
  const PlaceCase& c = GetParam();
  const std::string word = lt::w(c.word);
  std::vector<char> flags = lt::syllabify("_" + word);
  struct_variantas v{};
  std::memcpy(v.syllableFlags, flags.data(), flags.size());
  // Last letter of the wanted syllable: count boundaries from the left.
  int seen = 0, p = 0;
  for (int k = 1; k <= static_cast<int>(word.size()); ++k) {
    if ((flags[k] & 2) != 0) {
      if (seen == c.syllable) {
        p = k - 1;
        break;
      }
      ++seen;
    }
  }
  accent::WordView w{word.c_str(), static_cast<int>(word.size())};
  accent::placeStress(w, v.syllableFlags, p, c.accent, &v);
  EXPECT_EQ(lt::ascii(lt::written(word, v)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Placement,
    ::testing::Values(PlaceCase{"VIENAS", 0, 1, "VI^ENAS"}, PlaceCase{"KIRTIS", 0, 2, "KIR~TIS"},
                      PlaceCase{"EURAS", 0, 2, "EU~RAS"}, PlaceCase{"ME.RKTI", 0, 2, "ME.~RKTI"},
                      PlaceCase{"NULIS", 0, 0, "NU`LIS"}, PlaceCase{"DAUGINTI", 0, 1, "DA^UGINTI"},
                      PlaceCase{"TILDE.", 0, 2, "TIL~DE."}, PlaceCase{"CENTAS", 0, 2, "CEN~TAS"},
                      PlaceCase{"AMPERSENDAS", 0, 1, "A^MPERSENDAS"},
                      // A sonorant at the word's start: nothing before it is read.
                      PlaceCase{"ERDVE.", 0, 2, "ER~DVE."}, PlaceCase{"RUGIAI", 1, 2, "RUGIAI~"}));

TEST(PlacementBounds, NoSyllableToStepOverAfterAOneConsonantEnding) {
  // A stem-stressed form with sylBack 0 and the ending K starts at len + 1:
  // the walk ends on the word's end, which carries no stress.
  const std::string word = lt::w("NES<K");
  std::vector<char> flags = lt::syllabify("_" + word);
  struct_variantas v{};
  std::memcpy(v.syllableFlags, flags.data(), flags.size());
  const int len = static_cast<int>(word.size());
  int p = accent::walkBack(v.syllableFlags, len + 1, 0, false);
  accent::WordView w{word.c_str(), len};
  accent::placeStress(w, v.syllableFlags, p, kAccentShort, &v);
  EXPECT_EQ(v.stressPos, -1);
  EXPECT_EQ(v.accentType, -1);
  // With one syllable to step over the same start gives NE`S<K.
  p = accent::walkBack(v.syllableFlags, len + 1, 1, false);
  accent::placeStress(w, v.syllableFlags, p, kAccentShort, &v);
  EXPECT_EQ(v.stressPos, 2);
}

TEST(PlacementBounds, EndingSKeepsTheStressOnTheLastSyllable) {
  // For the ending S the walk's first step does not move left of the word's
  // end, so one syllable back is the syllable holding the S.
  const std::string word = "KAMS";
  std::vector<char> flags = lt::syllabify("_KAMS");
  EXPECT_EQ(accent::walkBack(flags.data(), 4, 1, true), 3);
  EXPECT_EQ(accent::walkBack(flags.data(), 4, 1, false), 0);
}

// ---- priorities and searches -------------------------------------------------

int nounRecord(const char* stored) {
  for (int i = 0; i < KamMasDB_count; ++i)
    if (std::strcmp(KamMasDB[i].stem, stored) == 0) return i;
  return -1;
}

TEST_F(AccentTest, PrioritiesAfterInit) {
  EXPECT_EQ(PriorDB[nounRecord("MAN")], 30);
  EXPECT_EQ(PriorDB[nounRecord("KI*05000")], 22);
  EXPECT_EQ(PriorDB[nounRecord("JOT*3220")], 23);
  EXPECT_EQ(PriorDB[nounRecord(lt::w("NSELE.*0000").c_str())], 25);
  EXPECT_EQ(PriorDB[nounRecord(lt::w("NE.*4").c_str())], 2);
  for (int i = 0; i < KamMasV_count; ++i) EXPECT_EQ(PriorV[i], 30) << i;
  for (int i = 0; i < ZodMasN_count; ++i) EXPECT_EQ(PriorN[i], 40) << i;

  std::vector<int> before(PriorDB, PriorDB + PriorDB_size);
  initKircOKSA();
  EXPECT_EQ(std::vector<int>(PriorDB, PriorDB + PriorDB_size), before);
  EXPECT_EQ(PriorDB_size, KamMasDB_count);
  EXPECT_EQ(PriorV_size, KamMasV_count);
  EXPECT_EQ(PriorN_size, ZodMasN_count);
}

TEST(Dictionary, GeneratedTablesKeepTheirOrder) {
  for (int i = 1; i < KamMasV_sortedCount; ++i)
    EXPECT_LE(std::strcmp(KamMasV[i - 1].stem, KamMasV[i].stem), 0) << i;
  for (int i = KamMasV_sortedCount; i < KamMasV_count; ++i) EXPECT_STREQ(KamMasV[i].stem, "") << i;
  EXPECT_EQ(KamMasV_count - KamMasV_sortedCount, 6);
  for (int i = 1; i < KamMasDB_plainCount; ++i)
    EXPECT_LE(std::strcmp(KamMasDB[i - 1].stem, KamMasDB[i].stem), 0) << i;
  for (int i = 0; i < KamMasDB_count; ++i)
    EXPECT_EQ(std::strchr(KamMasDB[i].stem, '*') != nullptr, i >= KamMasDB_plainCount) << i;
  // Telling rows at their fixed places.
  EXPECT_STREQ(GalMasV[0].ending, "U");
  EXPECT_STREQ(GalMasV[2].ending, "A");
  EXPECT_EQ(GalMasV[2].teAllowed, 1);
  EXPECT_STREQ(GalMasV[7].ending, "ISOU");
  EXPECT_EQ(GalMasV[7].noPrefix, 1);
  EXPECT_STREQ(PriesdGrup[0].prefix, "");
  EXPECT_STREQ(PriesdGrup[1].prefix, "AP");
  EXPECT_STREQ(PriesdGrup[9].prefix, "PAR");
  EXPECT_STREQ(PriesdGrup[19].prefix, "PER");
  EXPECT_EQ(PriesdGrup[19].perFlag, 1);
  EXPECT_STREQ(GalMasDB[53].ending, "SA");
  EXPECT_STREQ(GalMasDB[87].ending, "A");
  EXPECT_STREQ(GalMasDB[88].ending, "SO");
  EXPECT_STREQ(GalMasDB[93].ending, "SIMO");
  EXPECT_STREQ(ZodMasN[0].word, "A");
  const int16_t rows[][4] = {{0, 1, 5, 14}, {0, 3, 7, 17}, {0, 21, 21, 21}};
  const int types[] = {0, 5, 28};
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(KamTip_KirtRink[types[k]][c], rows[k][c]);
  EXPECT_EQ(KirciuRinkiniai_count, 24);
  EXPECT_EQ(SkiemIsim_count, 138);
  EXPECT_STREQ(SkiemIsim[0], "AA");
  // GalViet row 0 in normal order: AS O UI A, U E E AI U, AMS AM US AIS UOSE UOS.
  const char* row0[] = {"AS", "O", "UI", "A,", "U", "E", "E", "AI", "U,", "AMS", "AM", "US", "AIS", "UOSE", "UOS"};
  const int slots0[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 12};
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(GalViet[0][k][0], slots0[k]);
    std::string e = GalMasDB[GalViet[0][k][1]].ending;
    EXPECT_EQ(lt::ascii(std::string(e.rbegin(), e.rend())), row0[k]);
  }
  EXPECT_LT(GalViet[0][15][1], 0);
}

TEST(Dictionary, NounRangeHoldsAllThreeVyrRecords) {
  int lo = -1, hi = -1;
  DBdiapazon("RYV", &lo, &hi);
  std::vector<int> types;
  for (int i = lo; i <= hi; ++i)
    if (std::strcmp(KamMasDB[i].stem, "RYV") == 0) types.push_back(KamMasDB[i].stemType);
  EXPECT_EQ(types, (std::vector<int>{0, 13, 3}));
}

TEST(Dictionary, VerbRangeHoldsEveryStemThatPrefixesTheKey) {
  int lo = -1, hi = -1;
  EXPECT_EQ(Vdiapazon("ABLAKTUOJ", &lo, &hi), 0);
  EXPECT_EQ(lo, 0);
  // Every sorted stem that is a prefix of a key lies in its range.
  for (int i = 0; i < KamMasV_sortedCount; ++i) {
    std::string key = std::string(KamMasV[i].stem) + "Y";
    Vdiapazon(key.c_str(), &lo, &hi);
    EXPECT_LE(lo, i) << key;
    EXPECT_GE(hi, i) << key;
  }
  for (int i = 0; i < KamMasDB_plainCount; ++i) {
    DBdiapazon(KamMasDB[i].stem, &lo, &hi);
    EXPECT_LE(lo, i);
    EXPECT_GE(hi, i);
  }
}

// ---- derivation codes ----------------------------------------------------------

TEST_F(AccentTest, ApribOnTheWorkedExamples) {
  // KU*04000 over MAN: found, own accent -> shift 0.
  const char kuman[] = "KUMAN";
  int syl = -9, type = -9, shift = 0, mask = -1, intl = -9;
  EXPECT_EQ(Aprib("04000", kuman + 2, 2, 0, &syl, &type, &shift, &mask, &intl), 1);
  EXPECT_EQ(shift, 0);
  EXPECT_EQ(mask, 0);
  // JOT*3220 over RASY (infinitive stem): shift 3, syl 1, acute.
  const std::string jot = lt::w("JOTYS<AR");
  shift = 0;
  mask = -1;
  EXPECT_EQ(Aprib("3220", jot.c_str() + 3, 3, -1, &syl, &type, &shift, &mask, &intl), 1);
  EXPECT_EQ(shift, 3);
  EXPECT_EQ(syl, 1);
  EXPECT_EQ(type, 1);
  // ... with PER- (over GAUDY, a base no authored PER- verb shadows): the
  // stress goes to PER, three syllables back.
  const std::string per = lt::w("JOTYDUAGREP");
  shift = 0;
  mask = -1;
  EXPECT_EQ(Aprib("3220", per.c_str() + 3, 3, -1, &syl, &type, &shift, &mask, &intl), 1);
  EXPECT_EQ(syl, 3);
  EXPECT_EQ(type, 1);
  // c1 '1' tries no prefix group, so PER-GAUDY is no base then.
  shift = 0;
  mask = -1;
  EXPECT_EQ(Aprib("3120", per.c_str() + 3, 3, -1, &syl, &type, &shift, &mask, &intl), 0);
  // Code 4: any non-empty remainder.
  const char rest[] = "XY";
  EXPECT_EQ(Aprib("4", rest + 1, 1, 1, &syl, &type, &shift, &mask, &intl), 1);
  EXPECT_EQ(Aprib("4", rest + 2, 2, 1, &syl, &type, &shift, &mask, &intl), 0);
  // Unknown codes reject.
  EXPECT_EQ(Aprib("9", rest + 1, 1, 1, &syl, &type, &shift, &mask, &intl), 0);
  EXPECT_EQ(Aprib("0", rest + 1, 1, 1, &syl, &type, &shift, &mask, &intl), 0);
}

TEST_F(AccentTest, ApribReadsNoLetterBeforeAOneLetterSuffix) {
  // rest[-2] lies outside the buffer when the suffix has one letter; the
  // buffer here is exactly "I" + base so the sanitizer would see the read.
  std::vector<char> buf = {'I', 'M', 'A', 'N', '\0'};
  int syl = 0, type = 0, shift = 0, mask = -1, intl = 0;
  EXPECT_EQ(Aprib("04000", buf.data() + 1, 1, 0, &syl, &type, &shift, &mask, &intl), 1);
}

// ---- bounds ------------------------------------------------------------------

TEST_F(AccentTest, LongWordsAreRejectedAndNothingIsWritten) {
  struct_variantas out[kVariantSlots];
  std::memset(out, 0x5A, sizeof out);
  const std::string w50(50, 'A'), w49 = std::string(47, 'N') + "AS";
  std::vector<char> flags(w50.size() + 2, 1);
  flags.back() = 0;
  EXPECT_EQ(Kirciuoti(w50.c_str(), flags.data(), out), 0);
  for (size_t i = 0; i < sizeof out; ++i) ASSERT_EQ(reinterpret_cast<unsigned char*>(out)[i], 0x5A) << i;
  // 49 letters are analysed (and found in no table here).
  EXPECT_EQ(Kirciuoti(w49.c_str(), flags.data(), out), 0);
  lt::Accented a = lt::accentWord(std::string(45, 'N') + "AMAS");
  EXPECT_EQ(a.count, 0);
}

TEST_F(AccentTest, RandomWordsStayInsideTheirBuffers) {
  // Words of 0 to 55 letters over the whole alphabet (and endings and stems
  // of the dictionary glued together): the tenth record is the only scratch,
  // at most nine are returned, and every position lies inside the word.
  std::mt19937 rng(7);
  const std::string letters = lt::w("AA,BCC<DEE,E.FGHIYI,JKLMNOPRSS<TUU,U-VZZ<");
  const char* pieces[] = {"NE", "PA", "PER", "NAM", "VYR", "GALV", "RAS<", "NES<", "UK", "TOJ", "ING", "IS<K",
                          "E.L", "AS", "A", "U", "OS", "IO", "SIU", "IAU", "E.N", "I", "YS", "US"};
  for (int round = 0; round < 4000; ++round) {
    std::string word;
    if (round % 2 == 0) {
      const int n = static_cast<int>(rng() % 56);
      for (int i = 0; i < n; ++i) word.push_back(letters[rng() % letters.size()]);
    } else {
      const int n = 1 + static_cast<int>(rng() % 6);
      for (int i = 0; i < n; ++i) word += lt::w(pieces[rng() % (sizeof pieces / sizeof *pieces)]);
    }
    const std::string sentence = "_" + word;
    std::vector<char> flags = lt::syllabify(sentence);
    std::vector<char> text(word.begin(), word.end());
    text.push_back('\0');
    struct_variantas out[kVariantSlots + 1];
    std::memset(out, 0x5A, sizeof out);
    const int n = Kirciuoti(text.data(), flags.data(), out);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, kMaxVariants);
    const unsigned char* guard = reinterpret_cast<unsigned char*>(&out[kVariantSlots]);
    for (size_t i = 0; i < sizeof(struct_variantas); ++i) ASSERT_EQ(guard[i], 0x5A) << lt::ascii(word);
    for (int k = 0; k < n; ++k) {
      ASSERT_TRUE(out[k].stressPos == -1 || (out[k].stressPos >= 1 && out[k].stressPos <= static_cast<int>(word.size())))
          << lt::ascii(word) << " " << out[k].stressPos;
      for (int b = 50; b < kVariantFlagBytes; ++b) ASSERT_EQ(out[k].syllableFlags[b], 0);
    }
  }
}

}  // namespace

namespace {

TEST(WorkingLists, CountStopsAtTheLastEntryWhichIsOverwritten) {
  // A list of four entries and a guard after it.
  struct {
    int list[4];
    int guard;
  } mem{{0, 0, 0, 0}, -7};
  int n = 0;
  for (int v = 1; v <= 9; ++v) accent::appendTo(mem.list, n) = v;
  EXPECT_EQ(n, 3);  // three kept entries ...
  EXPECT_EQ(mem.list[0], 1);
  EXPECT_EQ(mem.list[2], 3);
  EXPECT_EQ(mem.list[3], 9);  // ... and the last slot holds the latest one
  EXPECT_EQ(mem.guard, -7);
}

TEST(WorkingLists, NinthVariantIsTheLastKeptTheTenthIsScratch) {
  const std::string word = "NAMAS";
  std::vector<char> flags = lt::syllabify("_" + word);
  accent::WordView w{word.c_str(), static_cast<int>(word.size())};
  struct_variantas out[kVariantSlots + 1];
  std::memset(out, 0x5A, sizeof out);
  accent::VariantSink sink{&w, flags.data(), out, 0};
  for (int i = 0; i < 12; ++i) {
    struct_variantas* v = sink.begin();
    v->stressPos = i;
    sink.commit();
  }
  EXPECT_EQ(sink.count, kMaxVariants);
  for (int i = 0; i < kMaxVariants; ++i) EXPECT_EQ(out[i].stressPos, i);
  EXPECT_EQ(out[kMaxVariants].stressPos, 11);  // scratch: the latest lost variant
  const unsigned char* guard = reinterpret_cast<unsigned char*>(&out[kVariantSlots]);
  for (size_t i = 0; i < sizeof(struct_variantas); ++i) ASSERT_EQ(guard[i], 0x5A);
}

}  // namespace
