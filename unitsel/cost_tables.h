// Cost tables of the unit search, indexed by phoneme ids: the join cost of
// two units that were not recorded next to each other, and the costs of
// using a unit whose recorded left or right neighbour differs from the
// wanted one.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "base/phonemes.h"

// [left phoneme][right phoneme]
extern int32_t jungimo_kainos_precalculated[kPhonemeCount][kPhonemeCount];
// [phoneme][wanted left neighbour][recorded left neighbour]
extern int32_t keitimo_kaina_KK_precalculated[kPhonemeCount][kPhonemeCount][kPhonemeCount];
// [phoneme][wanted right neighbour][recorded right neighbour]
extern int32_t keitimo_kaina_DK_precalculated[kPhonemeCount][kPhonemeCount][kPhonemeCount];

// Loads "jungimo_kainos.txt", "keitimo_kainos_KK.txt" and
// "keitimo_kainos_DK.txt" from the voice directory, in that order.
// Returns 0; -42/-44/-46 when a file cannot be opened; -43/-45/-47 when it
// has a line with neither 0 nor 92 values or not exactly the rows it must
// hold (92 rows; 92 blocks of 92 rows).
int initCosts(const char* voiceDir);
