// Fixtures of the unit-selection tests: temporary voice directories with
// generated data files, and an in-memory unit database for the search.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/phonemes.h"
#include "unitsel/cost_tables.h"
#include "unitsel/durations.h"
#include "unitsel/unit_database.h"
#include "unitsel/unit_search.h"
#include "tests/support/files.h"

namespace unitsel_test {

inline std::string makeTempDir() {
  std::string tmpl = ::testing::TempDir() + "unitsel_XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return std::string();
  return std::string(buf.data()) + "/";
}

using tsupport::writeFile;

inline void removeFile(const std::string& path) { std::remove(path.c_str()); }

// One row of a cost file: 92 values, each followed by one space.
inline std::string costRow(const std::function<int(int)>& value) {
  std::string s;
  for (int c = 0; c < kPhonemeCount; ++c) {
    s += std::to_string(value(c));
    s += ' ';
  }
  s += '\n';
  return s;
}

inline std::string joinFileText(const std::function<int(int, int)>& value, int rows = kPhonemeCount) {
  std::string s;
  for (int r = 0; r < rows; ++r) s += costRow([&](int c) { return value(r, c); });
  return s;
}

// blocks of 92 rows, with `gap` between blocks (e.g. "\n" for a blank line).
inline std::string substitutionFileText(const std::function<int(int, int, int)>& value,
                                        int blocks = kPhonemeCount, const std::string& gap = "") {
  std::string s;
  s.reserve(static_cast<size_t>(blocks) * kPhonemeCount * kPhonemeCount * 4);
  for (int b = 0; b < blocks; ++b) {
    for (int r = 0; r < kPhonemeCount; ++r) s += costRow([&](int c) { return value(b, r, c); });
    s += gap;
  }
  return s;
}

inline std::string settingsText(int e1, int e2, const std::string& jk1, const std::string& jk2,
                                int keit, int jung, int weights, int lengths) {
  return std::to_string(e1) + "\n" + std::to_string(e2) + "\n" + jk1 + "\n" + jk2 + "\n" +
         std::to_string(keit) + "\n" + std::to_string(jung) + "\n" + std::to_string(weights) + "\n" +
         std::to_string(lengths) + "\n";
}

struct UnitLine {
  std::string name;
  int length, weight, e1, e2;
};

// A plausible recording: pauses between words of phonemes, every unit with
// some length, weight and position masks. Deterministic in `seed`.
inline std::vector<UnitLine> syntheticUnits(int count, unsigned seed = 1) {
  std::vector<UnitLine> units;
  units.reserve(count);
  unsigned s = seed;
  auto next = [&s]() {
    s = s * 1103515245u + 12345u;
    return (s >> 16) & 0x7FFF;
  };
  for (int i = 0; i < count; ++i) {
    int id = (i % 7 == 0) ? 0 : 1 + static_cast<int>(next() % 91);
    units.push_back({id2fv(static_cast<uint16_t>(id)), 400 + static_cast<int>(next() % 3000),
                     static_cast<int>(next() % 50), 1 + static_cast<int>(next() % 7),
                     1 + static_cast<int>(next() % 7)});
  }
  return units;
}

inline std::string unitListText(const std::vector<UnitLine>& units) {
  std::string s;
  s.reserve(units.size() * 20);
  for (const auto& u : units) {
    s += u.name + ' ' + std::to_string(u.length) + ' ' + std::to_string(u.weight) + ' ' +
         std::to_string(u.e1) + ' ' + std::to_string(u.e2) + '\n';
  }
  return s;
}

// Duration records in id order, each on one line.
inline std::string factorsText(const std::function<std::vector<double>(int)>& factors,
                               const std::function<int(int)>& longest,
                               const std::function<int(int)>& shortest, int records = kPhonemeCount) {
  std::string s;
  char buf[64];
  for (int r = 0; r < records; ++r) {
    s += std::string(id2fv(static_cast<uint16_t>(r))) + ' ' + std::to_string(r) + ' ' +
         std::to_string(longest(r)) + ' ' + std::to_string(shortest(r));
    std::vector<double> f = factors(r);
    for (int k = 0; k < kDurationFactors; ++k) {
      std::snprintf(buf, sizeof buf, " %.17g", k < static_cast<int>(f.size()) ? f[k] : 1.0);
      s += buf;
    }
    s += '\n';
  }
  return s;
}

// In-memory database for the search: fills the unit arrays directly and
// rebuilds the candidate lists, with all costs and settings neutral unless a
// test sets them.
struct MemUnit {
  uint16_t id;
  int32_t length = 0;
  int32_t weight = 0;
  int32_t e1 = 7;
  int32_t e2 = 7;
};

inline void loadMemoryDatabase(const std::vector<MemUnit>& units) {
  for (size_t i = 0; i < units.size(); ++i) {
    unitsDB_ID[i] = units[i].id;
    unitsLengths[i] = units[i].length;
    unitsWeights[i] = units[i].weight;
    unitsDB_E1[i] = units[i].e1;
    unitsDB_E2[i] = units[i].e2;
  }
  buildCandidateLists(static_cast<int>(units.size()));
}

inline void neutralCostsAndSettings() {
  std::memset(jungimo_kainos_precalculated, 0, sizeof jungimo_kainos_precalculated);
  std::memset(keitimo_kaina_KK_precalculated, 0, sizeof keitimo_kaina_KK_precalculated);
  std::memset(keitimo_kaina_DK_precalculated, 0, sizeof keitimo_kaina_DK_precalculated);
  E1_koef = 0;
  E2_koef = 0;
  JK_koef1 = 1.0f;
  JK_koef2 = 1.0f;
  keitimoKainuSvoris = 100;
  jungimoKainuSvoris = 100;
  unitsWeightsKoef = 100;
  unitsLengthsKoef = 0;
}

inline uint16_t ph(const char* name) { return static_cast<uint16_t>(fv2id(name)); }

}  // namespace unitsel_test
