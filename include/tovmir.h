/* Tovmir, a Lithuanian text-to-speech engine: the public interface of
 * libTovmir_interface.
 *
 * This header is plain C (C11) and C++: loading a voice, speaking a whole
 * text into the caller's buffers or as a stream, stopping a synthesis,
 * synthesizing one recorded unit, the event record, the status codes and
 * the version. The stage functions (normalization, transcription, unit
 * selection, ...) and the debug levels are in tovmir_stages.h.
 *
 * Threads: the engine keeps its tables process-wide and unguarded. Call
 * initOKSA, unloadLibraries and the synthesis functions one at a time; only
 * tovmirStop may be called from another thread while a synthesis runs.
 */
#ifndef TOVMIR_H
#define TOVMIR_H

#include <stdint.h>

/* Marks the functions the library exports. */
#ifndef TOVMIR_PUBLIC
#if defined(__GNUC__) || defined(__clang__)
#define TOVMIR_PUBLIC __attribute__((visibility("default")))
#else
#define TOVMIR_PUBLIC
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Version
 */

/* The library version these declarations belong to. */
#define TOVMIR_VERSION_MAJOR 0
#define TOVMIR_VERSION_MINOR 1
#define TOVMIR_VERSION_PATCH 0
#define TOVMIR_VERSION_STRING "0.1.0"

/* Output sample rate in Hz (16-bit mono). */
#define TOVMIR_SAMPLE_RATE 22050

/* Directory strings of this length or more are refused by initOKSA and the
 * loaders. */
#define TOVMIR_DIRECTORY_MAX 200

/* The version of the loaded library, "MAJOR.MINOR.PATCH" (a constant
 * string). It equals TOVMIR_VERSION_STRING when the host was built with the
 * header of the same release. */
TOVMIR_PUBLIC const char* tovmirVersion(void);

/* ------------------------------------------------------------------------
 * Status codes
 *
 * Every fallible function returns 0 or one of these negative codes; the
 * first failure ends the operation and its code is returned unchanged.
 */
typedef enum tovmirStatus {
  TOVMIR_OK = 0,
  /* A sentence's transcription does not fit its buffer (the sentence is
   * skipped), or a date or time cannot be expanded. */
  TOVMIR_ERR_TEXT_OVERFLOW = -1,
  /* Java binding: the sample buffer cannot be allocated. */
  TOVMIR_ERR_JNI_SAMPLES = -5,
  /* Java binding: the word list or the byte array cannot be allocated, or
   * no word array was given. */
  TOVMIR_ERR_JNI_WORDS = -7,
  /* The normalization buffers cannot be allocated (also: missing buffers or
   * an empty event array given to a synthesis). */
  TOVMIR_ERR_NO_MEMORY = -15,
  /* The normalization buffers cannot be enlarged. */
  TOVMIR_ERR_NO_MEMORY_GROW = -16,
  /* The event array is full; the output so far is kept. */
  TOVMIR_ERR_EVENTS_FULL = -17,
  /* The synthesis was stopped (tovmirStop or the stream's callback); the
   * output so far is kept. */
  TOVMIR_ERR_STOPPED = -18,
  /* "rules.txt" of the text-normalization directory cannot be opened. */
  TOVMIR_ERR_RULES_OPEN = -20,
  /* A list file named in the normalization rules cannot be opened. */
  TOVMIR_ERR_LIST_FILE_OPEN = -21,
  /* The normalized text does not fit its buffer. */
  TOVMIR_ERR_NORMALIZED_TOO_LONG = -22,
  /* "transcr_rules.txt" cannot be opened / is malformed. */
  TOVMIR_ERR_TRANSCR_RULES_OPEN = -35,
  TOVMIR_ERR_TRANSCR_RULES_MALFORMED = -36,
  /* "faktoriai.txt" cannot be opened / has fewer than 92 records. */
  TOVMIR_ERR_FACTORS_OPEN = -37,
  TOVMIR_ERR_FACTORS_MALFORMED = -38,
  /* "UnitSelectionSettings.txt" cannot be opened / is malformed. */
  TOVMIR_ERR_SETTINGS_OPEN = -40,
  TOVMIR_ERR_SETTINGS_MALFORMED = -41,
  /* "jungimo_kainos.txt" cannot be opened / is malformed. */
  TOVMIR_ERR_JOIN_COSTS_OPEN = -42,
  TOVMIR_ERR_JOIN_COSTS_MALFORMED = -43,
  /* "keitimo_kainos_KK.txt" cannot be opened / is malformed. */
  TOVMIR_ERR_KK_COSTS_OPEN = -44,
  TOVMIR_ERR_KK_COSTS_MALFORMED = -45,
  /* "keitimo_kainos_DK.txt" cannot be opened / is malformed. */
  TOVMIR_ERR_DK_COSTS_OPEN = -46,
  TOVMIR_ERR_DK_COSTS_MALFORMED = -47,
  /* The unit list "db_fon_weights.txt" cannot be opened / holds fewer than
   * 20000 units or a malformed line. */
  TOVMIR_ERR_UNIT_LIST_OPEN = -51,
  TOVMIR_ERR_UNIT_LIST_MALFORMED = -52,
  /* Unit search: no memory for the lattice; no recorded unit for a phoneme;
   * a candidate without a usable predecessor; a fallback candidate without
   * a predecessor; no path to the sentence's end; a path longer than the
   * sentence. */
  TOVMIR_ERR_SEARCH_NO_MEMORY = -53,
  TOVMIR_ERR_SEARCH_NO_UNIT = -54,
  TOVMIR_ERR_SEARCH_NO_PREDECESSOR = -55,
  TOVMIR_ERR_SEARCH_FALLBACK_NO_PREDECESSOR = -56,
  TOVMIR_ERR_SEARCH_NO_PATH = -57,
  TOVMIR_ERR_SEARCH_PATH_TOO_LONG = -58,
  /* The recording "db.raw": cannot be opened; size unknown; odd number of
   * bytes; out of memory; read error; not read completely. */
  TOVMIR_ERR_SIGNAL_OPEN = -60,
  TOVMIR_ERR_SIGNAL_SIZE = -61,
  TOVMIR_ERR_SIGNAL_ODD = -62,
  TOVMIR_ERR_SIGNAL_NO_MEMORY = -63,
  TOVMIR_ERR_SIGNAL_READ = -64,
  TOVMIR_ERR_SIGNAL_SHORT = -65,
  /* The unit annotation "db_fon_weights.txt": cannot be opened; size
   * unknown; read error; not read to its end; out of memory; a name without
   * a length; a length that is not a decimal integer (or lengths that do not
   * add up to the recording). */
  TOVMIR_ERR_ANNOTATION_OPEN = -66,
  TOVMIR_ERR_ANNOTATION_SIZE = -67,
  TOVMIR_ERR_ANNOTATION_READ = -68,
  TOVMIR_ERR_ANNOTATION_SHORT = -69,
  TOVMIR_ERR_ANNOTATION_NO_MEMORY = -70,
  TOVMIR_ERR_ANNOTATION_NO_LENGTH = -71,
  TOVMIR_ERR_ANNOTATION_BAD_LENGTH = -72,
  /* The pitch marks "db_pik.txt": cannot be opened; size unknown; read
   * error; not read to their end; out of memory; a mark that is not a
   * decimal integer. */
  TOVMIR_ERR_PITCH_MARKS_OPEN = -73,
  TOVMIR_ERR_PITCH_MARKS_SIZE = -74,
  TOVMIR_ERR_PITCH_MARKS_READ = -75,
  TOVMIR_ERR_PITCH_MARKS_SHORT = -76,
  TOVMIR_ERR_PITCH_MARKS_NO_MEMORY = -77,
  TOVMIR_ERR_PITCH_MARKS_BAD_VALUE = -78,
  /* Out of memory for the per-unit pitch-mark tables. */
  TOVMIR_ERR_PITCH_TABLES_NO_MEMORY = -79,
  /* The whole-database rate change failed. */
  TOVMIR_ERR_DB_RATE_CHANGE = -80,
  /* A unit cannot be produced (output space exhausted, or an invalid unit);
   * the output so far is kept. */
  TOVMIR_ERR_UNIT_FAILED = -81,
  /* Java binding: the event array cannot be allocated. */
  TOVMIR_ERR_JNI_EVENTS = -103
} tovmirStatus;

/* A constant English sentence (no final period) describing `code`; any
 * value that is not a tovmirStatus gets a generic "unknown status" text.
 * Never null; must not be modified or freed. */
TOVMIR_PUBLIC const char* tovmirStatusMessage(int code);

/* 1 when `code` is one of the tovmirStatus values, 0 otherwise. */
TOVMIR_PUBLIC int tovmirStatusKnown(int code);

/* ------------------------------------------------------------------------
 * Events
 */

/* Kinds of event. */
enum {
  TOVMIR_EVENT_SENTENCE = 1,
  TOVMIR_EVENT_WORD = 2,
  TOVMIR_EVENT_PHONEME = 4
};

/* Timing record of the event stream: 12 bytes, fields in this order (the
 * Java side reads the same layout). */
typedef struct event {
  int16_t Id;         /* TOVMIR_EVENT_SENTENCE, _WORD or _PHONEME */
  uint16_t phonviz;   /* phoneme id the event refers to */
  int32_t charOffset; /* position in the caller's UTF-16 text */
  int32_t signOffset; /* sample position where the event takes effect */
} event;

#ifdef __cplusplus
static_assert(sizeof(event) == 12, "event is a 12-byte record");
#else
_Static_assert(sizeof(event) == 12, "event is a 12-byte record");
#endif

/* ------------------------------------------------------------------------
 * Lifecycle
 */

/* Loads text normalization from textNormDir (only when no voice is loaded)
 * and the voice of voiceDir (only when it differs from the loaded one).
 * Both are directory strings ending in '/', shorter than 200 bytes. Returns
 * TOVMIR_OK or the status of the first loader that failed; after a failure
 * nothing is loaded. */
TOVMIR_PUBLIC int initOKSA(const char* textNormDir, const char* voiceDir);

/* Releases everything initOKSA loaded. Harmless when nothing is loaded. */
TOVMIR_PUBLIC void unloadLibraries(void);

/* ------------------------------------------------------------------------
 * Synthesis (22050 Hz, 16-bit mono)
 */

/* Speaks `len` UTF-16 units of `text` into `samples` (zero-filled on entry;
 * *nsamples on entry is its capacity) and `events` (*nevents on entry is
 * its capacity, at least 1). rate is the duration scale in percent (clamped
 * to 30..300), pitch the pitch scale in percent (clamped to 75..133); the
 * four options go to text normalization unchanged. Returns TOVMIR_OK or a
 * status. On TOVMIR_OK, TOVMIR_ERR_EVENTS_FULL, TOVMIR_ERR_UNIT_FAILED and
 * TOVMIR_ERR_STOPPED, *nsamples and *nevents hold what was written; on any
 * other status they are left unchanged. */
TOVMIR_PUBLIC int synthesizeWholeText(const uint16_t* text, uint32_t len, int16_t* samples,
                                      uint32_t* nsamples, event* events, int* nevents, int rate,
                                      int pitch, int digitGroupSize, int symbolLevel,
                                      int optionalRules, int readEmoji);

/* Receives a stream's output in order: `samples` continue the samples of
 * the previous call and `events` (positions counted from the start of the
 * whole output) follow the previous events. Both arrays are valid only
 * during the call. Returns 0 to go on, anything else to stop. */
typedef int (*tovmirStreamCallback)(void* user, const int16_t* samples, uint32_t nsamples,
                                    const event* events, int nevents);

/* Speaks like synthesizeWholeText but hands the output to `callback`
 * sentence by sentence; joined, the calls give exactly the samples and
 * events synthesizeWholeText gives. The last samples of a sentence are held
 * back while the next sentence may still add into them, and the stream ends
 * with a call carrying the held-back samples and no events. Returns
 * TOVMIR_OK, a status of normalization, unit search or unit synthesis,
 * TOVMIR_ERR_NO_MEMORY, or TOVMIR_ERR_STOPPED when the callback returned
 * non-zero or tovmirStop was called; in every case the callbacks already
 * made stand and no further call is made. */
TOVMIR_PUBLIC int synthesizeStreaming(const uint16_t* text, uint32_t len, int rate, int pitch,
                                      int digitGroupSize, int symbolLevel, int optionalRules,
                                      int readEmoji, tovmirStreamCallback callback, void* user);

/* Asks a synthesis running on another thread (synthesizeWholeText or
 * synthesizeStreaming) to stop before its next unit; it then returns
 * TOVMIR_ERR_STOPPED with the output produced so far kept. The request is
 * an atomic flag that every synthesis clears when it starts, so a stop
 * made while nothing runs has no effect. Safe to call from any thread and
 * from a stream's callback. */
TOVMIR_PUBLIC void tovmirStop(void);

/* Adds recorded unit `unit` into `out` (room samples free there) at
 * `duration` ms scaled by rate percent and at pitch percent (both already
 * clamped). Returns the unit's new length in samples, or
 * TOVMIR_ERR_UNIT_FAILED. With a pitch change the unit's windowed edges
 * also add into a few samples just before out and just after the new
 * length. */
TOVMIR_PUBLIC int synthesizePhoneme(int rate, int pitch, uint16_t duration, uint32_t unit,
                                    int16_t* out, uint32_t room);

/* ------------------------------------------------------------------------
 * Text analysis: what the synthesis makes of a text, stage by stage
 */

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
   with the same units. Returns TOVMIR_OK, a status of the normalization
   (TOVMIR_ERR_NO_MEMORY also for a null callback, or a null text with a
   length), a status of the spelling of a line, or TOVMIR_ERR_STOPPED when
   the callback stopped the analysis; the records already handed over
   stand. */
TOVMIR_PUBLIC int tovmirAnalyze(const uint16_t* text, uint32_t len, int digitGroupSize,
                                int symbolLevel, int optionalRules, int readEmoji, unsigned flags,
                                tovmirAnalysisCallback callback, void* user);

#ifdef __cplusplus
}
#endif

#endif /* TOVMIR_H */
