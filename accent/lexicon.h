// The accent dictionary: constant tables generated at build time by
// tools/lexgen from the text sources in data/lexicon/.
//
// Verb stems, verb prefixes and invariable words are stored in reading
// order; noun/adjective stems and all endings are stored reversed (last
// letter first). Every count and bound of the tables is given here as a
// constant taken from the data.
#pragma once

#include <cstdint>

// One principal form of a verb: stem + tail, with the stress of that form.
struct VerbForm {
  const char* tail;
  int8_t sylBack;
  int8_t accent;
};

struct KamMasVRecord {
  const char* stem;     // common part of the three principal stems (may be "")
  VerbForm forms[3];    // present, past, infinitive
  int8_t conjClass;     // one bit of 1..64
  int8_t prefixStress;  // 0, 1 or 2
  int8_t presentStemStress;
  int8_t infStemStress;
  int8_t hiatusMask;
  int8_t foreignOMask;
};

struct KamMasDBRecord {
  const char* stem;  // reversed stem, or reversed suffix + '*' + code
  int8_t stemType;
  int8_t kirciuote;  // 1..4
  int8_t sylBack;    // -1: the stem never carries the stress
  int8_t accent;
  int8_t hiatusMask;
  int8_t foreignOMask;  // mask, +50 plural only, +100 singular only
};

struct ZodMasNRecord {
  const char* word;
  int8_t sylBack;
  int8_t accent;
  int8_t hiatusMask;
  int8_t foreignOMask;
};

struct GalMasVRecord {
  const char* ending;  // reversed
  int16_t form;        // 0 present, 1 past, 2 infinitive
  int8_t noPrefix;
  int8_t conjMask;
  int8_t endOffset;  // letters after the stressed letter; -1 never stressed
  int8_t endAccent;
  int8_t rule;  // 0..15
  int8_t teAllowed;
};

struct PriesdGrupRecord {
  const char* prefix;
  int8_t perFlag;
  int8_t stressIndex;
  int8_t accent;
};

struct GalMasDBRecord {
  const char* ending;  // reversed
  int8_t soft;
  int8_t endOffset;
  int8_t endAccent;
};

constexpr int kParadigmSlots = 18;
constexpr int kGalVietPairs = 20;
constexpr int kKirtRinkColumns = 4;
constexpr int kKamTipaiLists = 10;
constexpr int kKamTipaiLength = 32;

// Verb stems: records [0, KamMasV_sortedCount) are sorted by stem; the rest
// (up to KamMasV_count) have an empty stem and are scanned by every search.
extern const KamMasVRecord KamMasV[];
extern const int KamMasV_count;
extern const int KamMasV_sortedCount;

// Noun and adjective stems: [0, KamMasDB_plainCount) plain stems sorted by
// reversed text; the rest derivation records in source order.
extern const KamMasDBRecord KamMasDB[];
extern const int KamMasDB_count;
extern const int KamMasDB_plainCount;

extern const ZodMasNRecord ZodMasN[];
extern const int ZodMasN_count;

extern const GalMasVRecord GalMasV[];
extern const int GalMasV_count;

extern const PriesdGrupRecord PriesdGrup[];  // record 0 is the empty group
extern const int PriesdGrup_count;

extern const GalMasDBRecord GalMasDB[];
extern const int GalMasDB_count;

// Per stem type: (slot, GalMasDB index) pairs, ended by a negative index.
extern const int16_t GalViet[][kGalVietPairs][2];
// Per stem type and kirciuote - 1: accent paradigm (-1 where none).
extern const int16_t KamTip_KirtRink[][kKirtRinkColumns];
extern const int StemType_count;

// Per paradigm and slot: 0 ending stressed, 1 stem stressed, 2 decided later.
extern const int16_t KirciuRinkiniai[][kParadigmSlots];
extern const int KirciuRinkiniai_count;

// Lists of stem types named by derivation codes; each ends with -1.
extern const int16_t KamTipai[kKamTipaiLists][kKamTipaiLength];

// Vowel sequences split after their first letter by syllabification.
extern const char* const SkiemIsim[];
extern const int SkiemIsim_count;
