// Letter-to-phoneme transcription: the rewrite rules of "transcr_rules.txt"
// and the rule engine that runs them over one prepared sentence.
//
// A prepared sentence holds, per position p (p = 0 is a leading '_'):
//   letters       upper-case Windows-1257, words separated by one NUL byte
//                 (a word gap), a NUL after the last letter; the buffer must
//                 have room for len + 4 bytes, because transkr writes pauses
//                 behind the sentence;
//   accentClass   1 unaccented, 2 grave, 4 acute, 8 circumflex, 16 the letter
//                 before a circumflexed letter;
//   syllableFlags non-zero up to len - 1 and NUL at len (its string length is
//                 the sentence length): bits 0..2 the place in the syllable
//                 (1 inside, 2 last letter, 4 first letter, 6 a one-letter
//                 syllable), bit 3 the last letter of a word;
//   shortFlags    non-zero for a vowel to be read short;
//   letterPos     source positions shifted by one: letterPos[p - 1] is the
//                 source character of position p, letterPos[len - 1] the
//                 sentence end.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"

// Rule table: 250 slots, of which at most 249 hold counted rules.
constexpr int kTranscrRuleSlots = 250;
constexpr int kTranscrRuleMax = 249;

// Units transkr writes at most, leading and trailing pause included: the
// caller's ids, seps and lets arrays must hold this many entries. A longer
// transcription is cut after unit kTranscrMaxUnits - 2 and closed with the
// pause.
constexpr int kTranscrMaxUnits = 128;

// Longest sentence transkr reads (positions 0 .. kTranscrMaxLength - 1); the
// letters behind it are not transcribed.
constexpr int kTranscrMaxLength = 496;

// Status codes of initTranscrOKSA.
constexpr int kTranscrRulesMissing = TOVMIR_ERR_TRANSCR_RULES_OPEN;    // file cannot be opened
constexpr int kTranscrRulesMalformed = TOVMIR_ERR_TRANSCR_RULES_MALFORMED;  // count differs, or a rule would stall

// Accent classes (accentClass values, bits of a rule's accentMask).
constexpr uint8_t kAccentClassNone = 1;
constexpr uint8_t kAccentClassGrave = 2;
constexpr uint8_t kAccentClassAcute = 4;
constexpr uint8_t kAccentClassCircumflex = 8;
constexpr uint8_t kAccentClassBeforeCircumflex = 16;

// One rewrite rule. Text fields are NUL-terminated; an empty context is no
// condition, an empty phoneme emits nothing.
struct TranscrRule {
  char leftContext[15];    // letters allowed just before the letter
  char letter;             // the letter rewritten
  char rightContext1[15];  // letters allowed as first right neighbour
  char rightContext2[15];  // letters allowed as second right neighbour
  uint8_t accentMask;      // accent classes the rule applies to
  uint8_t softnessMask;    // bits 0-1 softness classes (1 soft, 2 hard); bit 2 short only
  uint8_t voicingMask;     // voicing classes (1 voiced, 2 voiceless)
  uint8_t positionMask;    // place of the letter in its syllable / word
  char phoneme[5];         // phoneme name to emit, or empty
  int8_t advance;          // letters consumed (0: none, further rules may add)
  int8_t skip;             // rules to jump: past other letters, and after advance 0
};

// The loaded rules, in file order, and their count.
extern "C" TranscrRule Taisykl[kTranscrRuleSlots];
extern "C" int rkiek;

// Runs the loaded rules over one prepared sentence. Writes the printable
// transcription ("_+" phonemes with separators "+_\n") into out (outCap
// bytes), and per unit k the phoneme id ids[k], the separator after it
// seps[k] ('+' word, '-' syllable, ' ' none) and its source position
// lets[k]; unit 0 and the last unit are pauses. The unit arrays must hold
// kTranscrMaxUnits entries. Returns the number of units (at least 2), or -1
// when the text would not fit into out (outCap below 8 included).
int transkr(char* letters, const char* accentClass, const char* syllableFlags,
                       const char* shortFlags, char* out, int outCap, uint16_t* ids,
                       uint16_t* seps, int32_t* lets, const int32_t* letterPos);
