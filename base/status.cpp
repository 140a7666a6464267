// English messages for the engine's status codes.
#include "base/status.h"

namespace {

struct StatusText {
  int code;
  const char* text;
};

// Every status the loaders, the normalizer, the synthesis driver, the unit
// search, the speech database and the Java binding return.
const StatusText kStatusTexts[] = {
    {0, "success"},
    {-1, "a sentence's transcription does not fit its buffer, or a date or time cannot be expanded"},
    {-5, "the sample buffer cannot be allocated"},
    {-7, "the word list or the sample array cannot be allocated, or no word array was given"},
    {-15, "out of memory: the normalization buffers cannot be allocated"},
    {-16, "out of memory: the normalization buffers cannot be enlarged"},
    {-17, "the event array is full (the speech was cut short)"},
    {-18, "the synthesis was stopped by its caller"},
    {-20, "the text-normalization rules file \"rules.txt\" cannot be opened"},
    {-21, "a list file named in the text-normalization rules cannot be opened"},
    {-22, "the normalized text does not fit its buffer"},
    {-35, "the transcription rules \"transcr_rules.txt\" cannot be opened"},
    {-36, "the transcription rules \"transcr_rules.txt\" are malformed (the rule count differs from "
          "its first line, or a rule could make the transcription stall)"},
    {-37, "the duration factors \"faktoriai.txt\" cannot be opened"},
    {-38, "the duration factors \"faktoriai.txt\" have fewer than 92 complete records"},
    {-40, "the unit-selection settings \"UnitSelectionSettings.txt\" cannot be opened"},
    {-41, "the unit-selection settings \"UnitSelectionSettings.txt\" are not exactly eight valid lines"},
    {-42, "the join cost table \"jungimo_kainos.txt\" cannot be opened"},
    {-43, "the join cost table \"jungimo_kainos.txt\" is malformed"},
    {-44, "the substitution cost table \"keitimo_kainos_KK.txt\" cannot be opened"},
    {-45, "the substitution cost table \"keitimo_kainos_KK.txt\" is malformed"},
    {-46, "the substitution cost table \"keitimo_kainos_DK.txt\" cannot be opened"},
    {-47, "the substitution cost table \"keitimo_kainos_DK.txt\" is malformed"},
    {-51, "the unit list \"db_fon_weights.txt\" cannot be opened"},
    {-52, "the unit list \"db_fon_weights.txt\" holds fewer than 20000 units or a malformed line"},
    {-53, "unit search: out of memory for the search lattice"},
    {-54, "unit search: the voice has no recorded unit for a phoneme of the sentence"},
    {-55, "unit search: a candidate unit has no usable predecessor"},
    {-56, "unit search: a fallback candidate has no predecessor"},
    {-57, "unit search: no path reaches the end of the sentence"},
    {-58, "unit search: the chosen path is longer than the sentence"},
    {-60, "the recording \"db.raw\" cannot be opened"},
    {-61, "the size of the recording \"db.raw\" cannot be determined"},
    {-62, "the recording \"db.raw\" has an odd number of bytes"},
    {-63, "out of memory for the recording (the ARM build's Java binding also reports a sample buffer "
          "it cannot allocate with this code)"},
    {-64, "read error in the recording \"db.raw\""},
    {-65, "the recording \"db.raw\" was not read completely"},
    {-66, "the unit annotation \"db_fon_weights.txt\" cannot be opened"},
    {-67, "the size of the unit annotation \"db_fon_weights.txt\" cannot be determined"},
    {-68, "read error in the unit annotation \"db_fon_weights.txt\""},
    {-69, "the unit annotation \"db_fon_weights.txt\" was not read to its end"},
    {-70, "out of memory while reading the unit annotation"},
    {-71, "a line of the unit annotation \"db_fon_weights.txt\" has a name but no length"},
    {-72, "a length in the unit annotation \"db_fon_weights.txt\" is not a decimal integer"},
    {-73, "the pitch marks \"db_pik.txt\" cannot be opened"},
    {-74, "the size of the pitch marks \"db_pik.txt\" cannot be determined"},
    {-75, "read error in the pitch marks \"db_pik.txt\""},
    {-76, "the pitch marks \"db_pik.txt\" were not read to their end"},
    {-77, "out of memory while reading the pitch marks"},
    {-78, "a pitch mark in \"db_pik.txt\" is not a decimal integer"},
    {-79, "out of memory for the per-unit pitch-mark tables"},
    {-80, "the whole-database rate change failed"},
    {-81, "a unit cannot be produced (the output buffer is full or the unit is invalid)"},
    {-103, "the event array cannot be allocated"},
};

}  // namespace

const char* tovmirStatusMessage(int code) {
  for (const StatusText& s : kStatusTexts) {
    if (s.code == code) return s.text;
  }
  return "unknown status code";
}

int tovmirStatusKnown(int code) {
  for (const StatusText& s : kStatusTexts) {
    if (s.code == code) return 1;
  }
  return 0;
}
