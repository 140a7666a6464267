/* Tovmir: the stage functions of libTovmir_interface, for tools that run
 * one stage of the engine on its own (normalization, accentuation,
 * transcription, durations, unit selection, unit synthesis, a whole-database
 * rate change), and the diagnostic-log settings.
 *
 * Plain C (C11) and C++. All text is Windows-1257 bytes; directory strings
 * end in '/'. The same threading rule as for tovmir.h applies.
 */
#ifndef TOVMIR_STAGES_H
#define TOVMIR_STAGES_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "tovmir.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Diagnostic logging
 *
 * Four levels gate every log line; with all of them 0 (the start-up value)
 * nothing is written. Hosts set them through tovmirSetDebugLevels, or by
 * writing the library's own variables "debug", "debug1", "debug2" and
 * "debuginam" found with dlsym(library handle, name). A host that declares
 * those variables extern and writes them directly may be writing a copy of
 * its own (a copy relocation), which the library never reads.
 */

/* debug: the Java binding (input text, statuses; >100 steps; >1000 events);
 * debug1: the synthesis driver (normalized text, positions, unit arrays);
 * debug2: text normalization (positions around the UTF-16 conversion);
 * debuginam: prosody modification (steps; >100 per phoneme; >200 dumps). */
TOVMIR_PUBLIC void tovmirSetDebugLevels(int debug, int debug1, int debug2, int debuginam);

/* The four current levels; a null pointer skips that level. */
TOVMIR_PUBLIC void tovmirGetDebugLevels(int* debug, int* debug1, int* debug2, int* debuginam);

/* Directory of the log files, "/sdcard" by default; null or "" restores the
 * default. getLogDirectory returns the current one (valid until the next
 * setLogDirectory). */
TOVMIR_PUBLIC void setLogDirectory(const char* dir);
TOVMIR_PUBLIC const char* getLogDirectory(void);

/* Append "<local time> <message>\n" to OKSA_log.txt (engine log) or
 * OKSA_interface_log.txt (Java-binding log) of the log directory. */
TOVMIR_PUBLIC void spausdinti_loga(const char* message);
TOVMIR_PUBLIC void spausdinti_loga1(const char* message);

/* Appends `count` UTF-16 units, each as a 32-bit little-endian unit, and a
 * newline unit to OKSA_interface_logw.txt. */
TOVMIR_PUBLIC void spausdinti_logaw(const uint16_t* text, int count);

/* Raw little-endian dumps of `count` samples to "<dir>/<local time>
 * <name>.dat3" (announced in the engine log) or ".dat2" (in the
 * Java-binding log). */
TOVMIR_PUBLIC void spausdinti_short_masyva(const char* name, const int16_t* samples, int count);
TOVMIR_PUBLIC void spausdinti_short_masyva1(const char* name, const int16_t* samples, int count);

/* ------------------------------------------------------------------------
 * Phoneme inventory: ids 0..91, 0 the pause "_", 1..34 vowels, 35..91
 * consonants.
 */

#define TOVMIR_PHONEME_COUNT 92
#define TOVMIR_PAUSE_ID 0

/* Id of the phoneme named exactly `name`; 0 for any other name or null. */
TOVMIR_PUBLIC int fv2id(const char* name);

/* Name of phoneme `id` ("_" for ids above 91); a constant string. */
TOVMIR_PUBLIC const char* id2fv(uint16_t id);

/* Vowel (id 1..34) / consonant (id 35..91). */
TOVMIR_PUBLIC bool isBalsis(uint16_t id);
TOVMIR_PUBLIC bool isPriebalsis(uint16_t id);

/* Re-entrant tokenizer with the behaviour of strtok_r. */
TOVMIR_PUBLIC char* strtokf(char* text, const char* delimiters, char** state);

/* Parses a phoneme string such as "_+l a-b'  k" into ids and the separator
 * after each ('+' word, '-' syllable, ' ' none; the last is '+'); at most
 * 250 phonemes. Returns the number written. */
TOVMIR_PUBLIC int trText2UnitList(const char* text, uint16_t* ids, uint16_t* separators);

/* ------------------------------------------------------------------------
 * Text normalization
 */

/* Loads the rules of dir + fileName and the list files they name. Returns
 * TOVMIR_OK, TOVMIR_ERR_RULES_OPEN or TOVMIR_ERR_LIST_FILE_OPEN. */
TOVMIR_PUBLIC int initTextNorm(const char* dir, const char* fileName);

/* Releases the rules and lists. */
TOVMIR_PUBLIC void unloadTextNormalization(void);

/* Normalizes len UTF-16 units into out (outSize bytes, NUL-terminated) and
 * letPos (outSize entries; on entry letPos[k] = k below len and
 * letPos[len] = 0; on return the source position of every output byte).
 * Returns TOVMIR_OK, TOVMIR_ERR_NO_MEMORY or TOVMIR_ERR_NORMALIZED_TOO_LONG
 * (retry with larger buffers). */
TOVMIR_PUBLIC int normalizeText(const uint16_t* text, uint32_t len, char* out, int32_t outSize,
                                int32_t* letPos, int digitGroupSize, int symbolLevel,
                                int optionalRules, int readEmoji);

/* Spells the first line of `text` character by character into out
 * (outSize bytes) with positions in letPos (outSize entries, prepared with
 * the positions of text's bytes). Returns TOVMIR_OK,
 * TOVMIR_ERR_NORMALIZED_TOO_LONG or TOVMIR_ERR_NO_MEMORY. */
TOVMIR_PUBLIC int spellText(const char* text, char* out, int32_t outSize, int32_t* letPos);

/* The phrase filter of spelled text, in place: cuts the NUL-terminated
 * `text` (in a buffer of `capacity` bytes; letPos has `capacity` entries
 * with the position of every byte and of the end) into lines of about 120
 * bytes without splitting one spelled character's name, then removes
 * brackets and quotes. Returns TOVMIR_OK, TOVMIR_ERR_NORMALIZED_TOO_LONG
 * when the result does not fit (text and letPos may then be partly
 * rewritten) or TOVMIR_ERR_NO_MEMORY. */
TOVMIR_PUBLIC int applyPhrasesFilter(char* text, int32_t* letPos, int32_t capacity);

/* ------------------------------------------------------------------------
 * Accentuation and syllabification
 */

/* Bytes of a variant's copy of the word's syllable flags. */
#define TOVMIR_VARIANT_FLAG_BYTES 136

/* One stress variant of a word. */
typedef struct struct_variantas {
  int32_t kind;       /* 0 verb, 1 invariable word, 2 noun or adjective */
  int32_t formCode;   /* form: ending index, word index or paradigm slot */
  int32_t stemIndex;  /* dictionary record used */
  int32_t stressPos;  /* 1-based index of the stressed letter; -1 none */
  int32_t accentType; /* 0 short, 1 acute, 2 circumflex, -1 none */
  int32_t priority;   /* priority of the record used */
  /* Entry k: flag of the boundary before word letter k (entry 0 = the byte
   * before the word), entries 0..49. */
  char syllableFlags[TOVMIR_VARIANT_FLAG_BYTES];
  uint8_t foreignOMask; /* bit i: the i-th letter O of the word is short */
} struct_variantas;

/* Computes the dictionary record priorities once; later calls do nothing.
 * Called by initTranscrOKSA's caller initOKSA; tools that accentuate
 * without initOKSA call it first. */
TOVMIR_PUBLIC void initKircOKSA(void);

/* Stress variants of `word` (capitals, no accent marks, at most 49
 * letters). flags points at the syllable-flag byte of the character just
 * before the word; variants is an array of 10 records. Returns the number
 * written, 0..9. */
TOVMIR_PUBLIC int Kirciuoti(const char* word, const char* flags, struct_variantas* variants);

/* Marks in `flags` (one byte per text position, zero-terminated) the last
 * character of every syllable of the prepared sentence `text`. */
TOVMIR_PUBLIC void skiem(const char* text, char* flags);

/* ------------------------------------------------------------------------
 * Transcription
 */

/* Loads "transcr_rules.txt" of voiceDir. Returns TOVMIR_OK,
 * TOVMIR_ERR_TRANSCR_RULES_OPEN or TOVMIR_ERR_TRANSCR_RULES_MALFORMED. */
TOVMIR_PUBLIC int initTranscrOKSA(const char* voiceDir);

/* Transcribes one upper-case sentence (its final punctuation is removed in
 * place): out (outCap bytes) receives the transcription text, the three
 * arrays (128 entries each) the units' phoneme ids, separators and source
 * positions; letPos[i] is the source position of sentence byte i;
 * rulesCount is how many of the automatic accent-preference rules settle
 * ambiguous words (a count beyond the table uses all of them). Returns the
 * number of units, or TOVMIR_ERR_TEXT_OVERFLOW. */
TOVMIR_PUBLIC int KircTranskr(char* sentence, char* out, int outCap, uint16_t* unitsRows,
                              uint16_t* unitsRowsNextSeparators, int32_t* unitsLet,
                              const int32_t* letPos, int rulesCount);

/* Removes a trailing '\r' and one final '!', ',', '.', ':', ';' or '?';
 * returns '.', '?' or ' '. */
TOVMIR_PUBLIC int FrazesPabaiga(char* sentence);

/* 1 when `word` (followed by `next`, "_" at the sentence end) is to be
 * accentuated, 0 for an unstressed function word. */
TOVMIR_PUBLIC int ArKirciuoti(const char* previous, const char* word, const char* next);

/* How many of the first n variants to keep by priority. */
TOVMIR_PUBLIC int VienasVarKirc1(const struct_variantas* variants, int n);

/* Settles the first n variants with the first rulesCount preference rules;
 * returns how many remain (moved to the front). */
TOVMIR_PUBLIC int auto_rules_function(struct_variantas* variants, int n, int rulesCount);

/* ------------------------------------------------------------------------
 * Durations and unit selection
 */

/* Loads "faktoriai.txt". Returns TOVMIR_OK, TOVMIR_ERR_FACTORS_OPEN or
 * TOVMIR_ERR_FACTORS_MALFORMED. */
TOVMIR_PUBLIC int initFaktoriai(const char* voiceDir);

/* durations[i] = target duration in ms of unit i of ids[0..n-1]; returns
 * n. */
TOVMIR_PUBLIC int ilgiai(const uint16_t* ids, const uint16_t* separators, int n, uint16_t* durations);

/* Loads the unit-selection settings, the three cost tables and the unit
 * list. Returns TOVMIR_OK or one of TOVMIR_ERR_SETTINGS_*,
 * TOVMIR_ERR_*_COSTS_* and TOVMIR_ERR_UNIT_LIST_*. */
TOVMIR_PUBLIC int initUnitSel(const char* voiceDir);

/* Chooses one recorded unit per phoneme of the n units (ids, separators,
 * target durations) into dst, the path's cost into *totalCost. Returns
 * TOVMIR_OK or one of TOVMIR_ERR_SEARCH_*. */
TOVMIR_PUBLIC int selectUnits(const uint16_t* ids, const uint16_t* seps, const uint16_t* dur, int n,
                              uint32_t* dst, uint32_t* totalCost);

/* ------------------------------------------------------------------------
 * Speech database and prosody modification
 */

/* Entries of the unit tables initRateChange fills: the most units a voice
 * may have, plus one. */
#define TOVMIR_DB_UNITS_MAX 170000

/* Loads "db.raw", "db_fon_weights.txt" and "db_pik.txt" of katalogas and
 * publishes every unit's name (dbfv), length (dbilg) and start (dbadr) and
 * the signal (*wholeinput); the tables hold at least as many entries as
 * the unit list plus one. Returns TOVMIR_OK or a TOVMIR_ERR_SIGNAL_*,
 * _ANNOTATION_*, _PITCH_* status. */
TOVMIR_PUBLIC int initRateChange(const char* katalogas, char (*dbfv)[4], int* dbilg, int* dbadr,
                                 short** wholeinput);

/* Frees the loaded speech database. */
TOVMIR_PUBLIC void atlaisvinti_atminti_ir_inicializuoti(void);

/* Adds unit fonemos_nr into isvestis (zero-filled, talpa samples) at
 * greitis percent of its recorded length and tono_aukscio_pokytis percent
 * pitch. Returns the new length or TOVMIR_ERR_UNIT_FAILED. */
TOVMIR_PUBLIC int change_phoneme_rate(int greitis, int tono_aukscio_pokytis, unsigned int fonemos_nr,
                                      short* isvestis, unsigned int talpa);

/* Rate-changes the whole database of katalogas into new tables and a new
 * signal (*wholeinput, malloc storage owned by the caller). Returns
 * TOVMIR_OK, a loading status or TOVMIR_ERR_DB_RATE_CHANGE. */
TOVMIR_PUBLIC int change_DB_rate(const char* katalogas, int greitis, int tono_aukscio_pokytis,
                                 char (*dbfv)[4], int* dbilg, int* dbadr, short** wholeinput);

#ifdef __cplusplus
}
#endif

#endif /* TOVMIR_STAGES_H */
