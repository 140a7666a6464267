// The library's public declarations: the tool includes the headers of
// libTovmir_interface here and nowhere else, and calls only what the
// library exports. The constants below are the headers' own, under the names
// the tool uses.
#pragma once

#include "tovmir.h"
#include "tovmir_stages.h"

namespace tovmir_cli {

constexpr int kPhonemeCount = TOVMIR_PHONEME_COUNT;
constexpr uint16_t kPauseId = TOVMIR_PAUSE_ID;
constexpr int kDirectoryMax = TOVMIR_DIRECTORY_MAX;
constexpr int kSampleRate = TOVMIR_SAMPLE_RATE;
constexpr int kUnitTablesSize = TOVMIR_DB_UNITS_MAX;
constexpr int16_t kWordEvent = TOVMIR_EVENT_WORD;

}  // namespace tovmir_cli
