// The loaders of unit selection over mutated files: search settings, the
// join-cost table, the left-context cost table, the unit list and the
// duration factors. Input: one byte choosing the file, then its content.
// Tables that must hold many rows (8464 rows of context costs, 20000
// units) are completed with valid rows behind the fuzzed ones, so that the
// mutations reach the rows the loader reads first. A unit list or factor
// table that loads is then used by the unit search and the duration model
// over a fixed sentence (with whatever the other inputs left loaded).
#include <cstdint>
#include <string>

#include "fuzz_util.h"
#include "tests/support/test_voice.h"
#include "unitsel/cost_tables.h"
#include "unitsel/durations.h"
#include "unitsel/unit_database.h"
#include "unitsel/unit_search.h"

namespace {

int countLines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Completes s with copies of row until it has `rows` lines.
std::string padded(std::string s, int rows, const std::string& row) {
  if (!s.empty() && s.back() != '\n') s += '\n';
  for (int n = countLines(s); n < rows; ++n) s += row;
  return s;
}

// A valid voice written once; its directory holds the files not fuzzed.
const std::string& voiceDir() {
  static const std::string dir = [] {
    std::string d = tvoice::writeVoice();
    FZ_CHECK(!d.empty());
    FZ_CHECK(initUnitSel(d.c_str()) == 0);
    FZ_CHECK(initFaktoriai(d.c_str()) == 0);
    return d;
  }();
  return dir;
}

void searchOnce() {
  // "_ l a b a s _" with word and syllable boundaries.
  const char* const names[] = {"_", "l", "a", "b", "a", "s", "_"};
  uint16_t ids[7];
  for (int i = 0; i < 7; ++i) ids[i] = static_cast<uint16_t>(fv2id(names[i]));
  const uint16_t seps[] = {'+', ' ', '-', ' ', ' ', '+', '+'};
  const int n = 7;
  uint16_t dur[n];
  FZ_CHECK(ilgiai(ids, seps, n, dur) == n);
  uint32_t dst[n];
  uint32_t cost = 0;
  const int r = selectUnits(ids, seps, dur, n, dst, &cost);
  FZ_CHECK(r == 0 || (r <= -53 && r >= -58));
  if (r == 0) {
    for (int i = 0; i < n; ++i) FZ_CHECK(dst[i] < static_cast<uint32_t>(n_total_DBunits));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& voice = voiceDir();
  if (size < 1) return 0;
  const int which = data[0] % 5;
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  // One directory per file kind, so that each holds only the files its
  // loader is meant to meet.
  const std::string dir = fz::workDir() + std::to_string(which) + "/";
  static bool made[5] = {};
  if (!made[which]) {
    std::error_code ec;
    std::filesystem::create_directory(dir, ec);
    made[which] = true;
  }
  std::string zeroRow;
  for (int c = 0; c < kPhonemeCount; ++c) zeroRow += "0 ";
  zeroRow += '\n';

  switch (which) {
    case 0: {  // settings; no cost tables beside them
      fz::writeFile(dir + "UnitSelectionSettings.txt", content);
      const int r = initUnitSel(dir.c_str());
      FZ_CHECK(r == -40 || r == -41 || r == -42);
      break;
    }
    case 1: {  // join costs; no context-cost table beside them
      fz::writeFile(dir + "jungimo_kainos.txt", content);
      const int r = initCosts(dir.c_str());
      FZ_CHECK(r == -43 || r == -44);
      break;
    }
    case 2: {  // left-context costs behind valid join costs
      fz::writeFile(dir + "jungimo_kainos.txt", tvoice::zeroCostTable(kPhonemeCount));
      fz::writeFile(dir + "keitimo_kainos_KK.txt", padded(content, kPhonemeCount * kPhonemeCount, zeroRow));
      const int r = initCosts(dir.c_str());
      FZ_CHECK(r == -45 || r == -46);
      // The tables keep what was read: the searches of later inputs run
      // over them, as over any costs a voice may bring.
      break;
    }
    case 3: {  // unit list
      const std::string path = dir + "db_fon_weights.txt";
      fz::writeFile(path, padded(content, tvoice::kMinUnits, "_ 1 999 7 7\n"));
      const int r = getDBWeightsAndLengthsFromFile(path.c_str());
      FZ_CHECK(r == 0 || r == -51 || r == -52);
      if (r == 0) {
        FZ_CHECK(n_total_DBunits >= tvoice::kMinUnits && n_total_DBunits <= kMaxDBUnits);
        for (int p = 0; p < kPhonemeCount; ++p) {
          FZ_CHECK(unit_segments_lengths[p] >= 0 && unit_segments_lengths[p] <= kMaxSegmentUnits);
          for (int k = 0; k < unit_segments_lengths[p]; ++k)
            FZ_CHECK(unit_segments[p][k] >= 0 && unit_segments[p][k] < n_total_DBunits);
        }
        searchOnce();
      }
      break;
    }
    case 4: {  // duration factors
      fz::writeFile(dir + "faktoriai.txt", content);
      const int r = initFaktoriai(dir.c_str());
      FZ_CHECK(r == 0 || r == -37 || r == -38);
      if (r == 0) searchOnce();
      FZ_CHECK(initFaktoriai(voice.c_str()) == 0);
      break;
    }
  }
  return 0;
}
