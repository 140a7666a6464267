// English messages for the engine's status codes.
#include "base/status.h"

namespace {

// One row of the message table. The rows are filled by position, so the member order must stay
// code first, then text. A new status needs only a new row: both lookups take the table's size
// from the array itself, so there is no count or end marker to update.
struct StatusText {
  // Compared only for equality, so the codes need not be sorted or contiguous. If two rows had the
  // same code, the first would win.
  int code;
  // Points to a string literal, which lives as long as the library is loaded. Where a message
  // spans two source lines, the compiler joins the adjacent literals into one string, so the space
  // between the words has to be inside the quotes.
  const char* text;
};

// Every status the loaders, the normalizer, the synthesis driver, the unit
// search, the speech database and the Java binding return.
const StatusText kStatusTexts[] = {
    {TOVMIR_OK, "success"},
    {TOVMIR_ERR_TEXT_OVERFLOW, "a sentence's transcription does not fit its buffer, or a date or time cannot be expanded"},
    {TOVMIR_ERR_JNI_SAMPLES, "the sample buffer cannot be allocated"},
    {TOVMIR_ERR_JNI_WORDS, "the word list or the sample array cannot be allocated, or no word array was given"},
    {TOVMIR_ERR_NO_MEMORY, "out of memory: the normalization buffers cannot be allocated"},
    {TOVMIR_ERR_NO_MEMORY_GROW, "out of memory: the normalization buffers cannot be enlarged"},
    {TOVMIR_ERR_EVENTS_FULL, "the event array is full (the speech was cut short)"},
    {TOVMIR_ERR_STOPPED, "the synthesis was stopped by its caller"},
    {TOVMIR_ERR_RULES_OPEN, "the text-normalization rules file \"rules.txt\" cannot be opened"},
    {TOVMIR_ERR_LIST_FILE_OPEN, "a list file named in the text-normalization rules cannot be opened"},
    {TOVMIR_ERR_NORMALIZED_TOO_LONG, "the normalized text does not fit its buffer"},
    {TOVMIR_ERR_TRANSCR_RULES_OPEN, "the transcription rules \"transcr_rules.txt\" cannot be opened"},
    {TOVMIR_ERR_TRANSCR_RULES_MALFORMED, "the transcription rules \"transcr_rules.txt\" are malformed (the rule count differs from "
          "its first line, or a rule could make the transcription stall)"},
    {TOVMIR_ERR_FACTORS_OPEN, "the duration factors \"faktoriai.txt\" cannot be opened"},
    {TOVMIR_ERR_FACTORS_MALFORMED, "the duration factors \"faktoriai.txt\" have fewer than 92 complete records"},
    {TOVMIR_ERR_SETTINGS_OPEN, "the unit-selection settings \"UnitSelectionSettings.txt\" cannot be opened"},
    {TOVMIR_ERR_SETTINGS_MALFORMED, "the unit-selection settings \"UnitSelectionSettings.txt\" are not exactly eight valid lines"},
    {TOVMIR_ERR_JOIN_COSTS_OPEN, "the join cost table \"jungimo_kainos.txt\" cannot be opened"},
    {TOVMIR_ERR_JOIN_COSTS_MALFORMED, "the join cost table \"jungimo_kainos.txt\" is malformed"},
    {TOVMIR_ERR_KK_COSTS_OPEN, "the substitution cost table \"keitimo_kainos_KK.txt\" cannot be opened"},
    {TOVMIR_ERR_KK_COSTS_MALFORMED, "the substitution cost table \"keitimo_kainos_KK.txt\" is malformed"},
    {TOVMIR_ERR_DK_COSTS_OPEN, "the substitution cost table \"keitimo_kainos_DK.txt\" cannot be opened"},
    {TOVMIR_ERR_DK_COSTS_MALFORMED, "the substitution cost table \"keitimo_kainos_DK.txt\" is malformed"},
    {TOVMIR_ERR_UNIT_LIST_OPEN, "the unit list \"db_fon_weights.txt\" cannot be opened"},
    {TOVMIR_ERR_UNIT_LIST_MALFORMED, "the unit list \"db_fon_weights.txt\" holds fewer than 20000 units or a malformed line"},
    {TOVMIR_ERR_SEARCH_NO_MEMORY, "unit search: out of memory for the search lattice"},
    {TOVMIR_ERR_SEARCH_NO_UNIT, "unit search: the voice has no recorded unit for a phoneme of the sentence"},
    {TOVMIR_ERR_SEARCH_NO_PREDECESSOR, "unit search: a candidate unit has no usable predecessor"},
    {TOVMIR_ERR_SEARCH_FALLBACK_NO_PREDECESSOR, "unit search: a fallback candidate has no predecessor"},
    {TOVMIR_ERR_SEARCH_NO_PATH, "unit search: no path reaches the end of the sentence"},
    {TOVMIR_ERR_SEARCH_PATH_TOO_LONG, "unit search: the chosen path is longer than the sentence"},
    {TOVMIR_ERR_SIGNAL_OPEN, "the recording \"db.raw\" cannot be opened"},
    {TOVMIR_ERR_SIGNAL_SIZE, "the size of the recording \"db.raw\" cannot be determined"},
    {TOVMIR_ERR_SIGNAL_ODD, "the recording \"db.raw\" has an odd number of bytes"},
    {TOVMIR_ERR_SIGNAL_NO_MEMORY, "out of memory for the recording (the ARM build's Java binding also reports a sample buffer "
          "it cannot allocate with this code)"},
    {TOVMIR_ERR_SIGNAL_READ, "read error in the recording \"db.raw\""},
    {TOVMIR_ERR_SIGNAL_SHORT, "the recording \"db.raw\" was not read completely"},
    {TOVMIR_ERR_ANNOTATION_OPEN, "the unit annotation \"db_fon_weights.txt\" cannot be opened"},
    {TOVMIR_ERR_ANNOTATION_SIZE, "the size of the unit annotation \"db_fon_weights.txt\" cannot be determined"},
    {TOVMIR_ERR_ANNOTATION_READ, "read error in the unit annotation \"db_fon_weights.txt\""},
    {TOVMIR_ERR_ANNOTATION_SHORT, "the unit annotation \"db_fon_weights.txt\" was not read to its end"},
    {TOVMIR_ERR_ANNOTATION_NO_MEMORY, "out of memory while reading the unit annotation"},
    {TOVMIR_ERR_ANNOTATION_NO_LENGTH, "a line of the unit annotation \"db_fon_weights.txt\" has a name but no length"},
    {TOVMIR_ERR_ANNOTATION_BAD_LENGTH, "a length in the unit annotation \"db_fon_weights.txt\" is not a decimal integer"},
    {TOVMIR_ERR_PITCH_MARKS_OPEN, "the pitch marks \"db_pik.txt\" cannot be opened"},
    {TOVMIR_ERR_PITCH_MARKS_SIZE, "the size of the pitch marks \"db_pik.txt\" cannot be determined"},
    {TOVMIR_ERR_PITCH_MARKS_READ, "read error in the pitch marks \"db_pik.txt\""},
    {TOVMIR_ERR_PITCH_MARKS_SHORT, "the pitch marks \"db_pik.txt\" were not read to their end"},
    {TOVMIR_ERR_PITCH_MARKS_NO_MEMORY, "out of memory while reading the pitch marks"},
    {TOVMIR_ERR_PITCH_MARKS_BAD_VALUE, "a pitch mark in \"db_pik.txt\" is not a decimal integer"},
    {TOVMIR_ERR_PITCH_TABLES_NO_MEMORY, "out of memory for the per-unit pitch-mark tables"},
    {TOVMIR_ERR_DB_RATE_CHANGE, "the whole-database rate change failed"},
    {TOVMIR_ERR_UNIT_FAILED, "a unit cannot be produced (the output buffer is full or the unit is invalid)"},
    {TOVMIR_ERR_JNI_EVENTS, "the event array cannot be allocated"},
};

}  // namespace

// The result is never null and must not be freed or changed by the caller. Only constant data is
// read, so threads may call this at the same time without a lock.
const char* tovmirStatusMessage(int code) {
  // A linear scan in row order: TOVMIR_OK matches at the first row, while a code that has no row
  // is compared with every one before the loop ends.
  for (const StatusText& s : kStatusTexts) {
    if (s.code == code) return s.text;
  }
  // A status code that is added elsewhere but gets no row here ends up with this text. Since the
  // text is an ordinary string, a caller that has to tell this case apart should ask
  // tovmirStatusKnown instead of comparing messages.
  return "unknown status code";
}

// Tells whether the table has a row for the code, not whether the code means success or failure:
// TOVMIR_OK gives 1 just as the error codes in the table do.
int tovmirStatusKnown(int code) {
  // Scans the same table as tovmirStatusMessage, so the two agree: a result of 0 here goes with
  // the fallback text there.
  for (const StatusText& s : kStatusTexts) {
    if (s.code == code) return 1;
  }
  return 0;
}

// Returns the string that was compiled into the library. A host that uses TOVMIR_VERSION_STRING
// directly gets the value of the header it was built with, so comparing the two shows whether
// header and library belong together.
const char* tovmirVersion() { return TOVMIR_VERSION_STRING; }
