// Text analysis for hosts and tools: what the front end makes of a text,
// stage by stage, as the synthesis sees it.
#pragma once

#include <stdint.h>

#include "base/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of tovmirAnalysis records. */
enum {
  TOVMIR_ANALYSIS_PIECE = 1,    /* a piece of a normalized line, as it is cut for speaking */
  TOVMIR_ANALYSIS_SENTENCE = 2  /* a sentence as it is spoken */
};

/* Flags of tovmirAnalyze. */
enum {
  TOVMIR_ANALYZE_ACCENTS = 1,          /* fill `accented` */
  TOVMIR_ANALYZE_SYLLABLES = 2,        /* fill `syllables` */
  TOVMIR_ANALYZE_NO_TRANSCRIPTION = 4, /* no transcription rules needed: one sentence per piece,
                                          with accents and syllables but no units */
  TOVMIR_ANALYZE_SPELL = 8             /* convert without the normalization rules and spell every
                                          line character by character (pieces only) */
};

/* One record of an analysis. Strings are UTF-8 and NUL-terminated; they and
   the arrays are valid only during the callback. */
typedef struct tovmirAnalysis {
  int kind;                   /* TOVMIR_ANALYSIS_PIECE or TOVMIR_ANALYSIS_SENTENCE */
  const char* normalized;     /* the normalized text of the piece or sentence */
  const char* accented;       /* sentences: words with accent marks after the stressed letter
                                 ("`" short, "^" acute, "~" circumflex), or NULL */
  const char* syllables;      /* sentences: words with '-' between syllables, or NULL */
  const char* transcription;  /* sentences: the phoneme text of the transcription rules, or "" */
  int nunits;                 /* sentences: number of units (0 without transcription) */
  const uint16_t* phonemes;   /* phoneme id of each unit */
  const uint16_t* separators; /* '+' word, '-' syllable or ' ' after each unit */
  const int32_t* positions;   /* source position (UTF-16 index) of each unit */
  int32_t firstChar;          /* source position of the first byte */
  char endMark;               /* sentences: '.', '!' or '?' */
} tovmirAnalysis;

/* Receives the records of tovmirAnalyze in text order; returns 0 to go on,
   anything else to stop. */
typedef int (*tovmirAnalysisCallback)(void* user, const tovmirAnalysis* record);

/* Runs the front end of the synthesis over `len` UTF-16 units of `text`
   with the loaded normalization and transcription rules and the given
   normalization options, and hands every piece and every sentence to
   `callback`: the sentences are exactly those synthesizeWholeText speaks,
   with the same units. Returns 0, a status of the normalization, or -18 when
   the callback stopped the analysis. */
TOVMIR_API int tovmirAnalyze(const uint16_t* text, uint32_t len, int digitGroupSize, int symbolLevel,
                             int optionalRules, int readEmoji, unsigned flags,
                             tovmirAnalysisCallback callback, void* user);

#ifdef __cplusplus
}
#endif
