// The speech-database loader over mutated files, then the per-unit rate and
// pitch change over what loaded. Input: "db_fon_weights.txt", then (after
// each separator line "====") "db_pik.txt" and the bytes of "db.raw".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_util.h"
#include "ratechange/RateChange.h"

namespace {

char dbfv[DB_LENTELIU_TALPA][4];
int dbilg[DB_LENTELIU_TALPA];
int dbadr[DB_LENTELIU_TALPA];
short* wholeinput = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = fz::splitParts(data, size, 3);
  const std::string& dir = fz::workDir();
  fz::writeFile(dir + "db_fon_weights.txt", parts[0]);
  fz::writeFile(dir + "db_pik.txt", parts[1]);
  // The loader refuses a recording whose length is not the sum of the unit
  // lengths; most mutations of a length would stop there. Half of the
  // inputs (chosen by the parity of the recording's size) therefore get a
  // recording cut or extended to the sum of the lengths on their lines.
  std::string raw = parts[2];
  if (raw.size() % 2 == 0) {
    long long sum = 0;
    size_t at = 0;
    const std::string& w = parts[0];
    while (at < w.size()) {
      size_t end = w.find('\n', at);
      if (end == std::string::npos) end = w.size();
      const std::string line = w.substr(at, end - at);
      char name[64];
      long long length = 0;
      if (std::sscanf(line.c_str(), "%63s %lld", name, &length) == 2 && length > 0 &&
          length <= 1000000 && sum <= 1000000)
        sum += length;
      at = end + 1;
    }
    if (sum > 0 && sum <= 1000000) {
      const size_t want = static_cast<size_t>(2 * sum);
      const size_t had = raw.size();
      raw.resize(want);
      for (size_t i = had; i < want; ++i) raw[i] = had > 0 ? raw[i % had] : static_cast<char>((i * 37) & 0xFF);
    }
  }
  fz::writeFile(dir + "db.raw", raw);
  const int r = initRateChange(dir.c_str(), dbfv, dbilg, dbadr, &wholeinput);
  FZ_CHECK(r == 0 || (r <= -60 && r >= -79));
  if (r == 0) {
    const int units = ratechange::fonemu_kiekis;
    FZ_CHECK(units >= 0 && units < DB_LENTELIU_TALPA);
    FZ_CHECK(dbilg[units] == 0);
    static const int kChanges[][2] = {{100, 100}, {40, 100}, {250, 133}, {30, 75}, {170, 90}};
    std::vector<short> out(60000);
    for (int u = 0; u < units && u < 16; ++u) {
      for (const auto& c : kChanges) {
        std::fill(out.begin(), out.end(), 0);
        const int n = change_phoneme_rate(c[0], c[1], static_cast<unsigned>(u), out.data(),
                                          static_cast<unsigned>(out.size()));
        FZ_CHECK(n == -81 || (n >= 0 && n <= static_cast<int>(out.size())));
      }
    }
    // One unit beyond the table.
    const int n = change_phoneme_rate(100, 100, static_cast<unsigned>(units), out.data(),
                                      static_cast<unsigned>(out.size()));
    FZ_CHECK(n == -81 || n >= 0);
  }
  atlaisvinti_atminti_ir_inicializuoti();
  wholeinput = nullptr;
  return 0;
}
