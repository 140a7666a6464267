// Writers of the voice directory's files, in the formats the engine's
// loaders read. Each returns false when the file cannot be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/voicebuild/costs.h"

namespace voicebuild {

struct UnitLine {
  uint16_t id;
  uint32_t length;  // samples
  int weight;
  int e1, e2;       // word- and syllable-position masks
};

// "db.raw": 16-bit signed little-endian samples, no header.
bool writeDbRaw(const std::string& path, const std::vector<int16_t>& samples);
// "db_fon_weights.txt": "name length weight E1 E2\n" per unit.
bool writeUnitList(const std::string& path, const std::vector<UnitLine>& units);
// "db_pik.txt": one mark per line, ascending.
bool writePitchMarks(const std::string& path, const std::vector<uint32_t>& marks);
// "jungimo_kainos.txt": 92 rows of 92 values, each value followed by one space.
bool writeJoinCosts(const std::string& path, const std::vector<int>& table);
// "keitimo_kainos_KK.txt" / "keitimo_kainos_DK.txt": 92 blocks of 92 such rows.
bool writeSubstitutionCosts(const std::string& path, const std::vector<int>& table);
// "faktoriai.txt": per phoneme in id order: name id longest shortest and 36 factors.
bool writeFactors(const std::string& path, const std::vector<DurationRecord>& records);
// "UnitSelectionSettings.txt": the eight settings, one per line, each followed by its name.
bool writeSettings(const std::string& path, const SearchSettings& s);

}  // namespace voicebuild
