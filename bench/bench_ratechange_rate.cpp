// Throughput of change_phoneme_rate over a synthetic database: every unit is
// produced in turn into one output buffer, as the synthesis driver does, and
// the rate reported is output samples per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ratechange/RateChange.h"

namespace {

// Describes the generated files. samples is the total input length, from which the benchmark sizes
// its output buffer and computes output_factor; ok stays false when no temporary directory could
// be made.
struct Database {
  std::string dir;
  int units = 0;
  long long samples = 0;
  bool ok = false;
};

void writeFile(const std::string& path, const std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

// About 2000 units starting with a pause (pauses and plosives are lengthened
// with its signal), a phoneme-like mix: vowels and sonorants with pitch
// marks every 90..200 samples, fricatives and plosives as noise, pauses.
Database build() {
  Database db;
  char tmpl[] = "/tmp/bench_ratechangeXXXXXX";
  if (mkdtemp(tmpl) == nullptr) return db;
  db.dir = std::string(tmpl) + "/";
  std::string raw, ann, pik;
  // A fixed seed and a private generator give the same database on every run, so timings can be
  // compared. Each call yields 0..32767.
  uint32_t rnd = 12345;
  auto next = [&rnd]() {
    rnd = rnd * 1103515245u + 12345u;
    return (rnd >> 16) & 0x7fff;
  };
  const char* voiced[] = {"a", "e", "i", "o", "u", "l", "m", "n", "r", "j", "v", "ie", "uo"};
  const char* unvoiced[] = {"s", "S", "t", "k", "p", "ts", "x", "f"};
  long long pos = 0;
  // Appends one signed 16-bit sample, low byte first: -2 becomes FE FF.
  auto sample = [&raw](int v) {
    uint16_t u = static_cast<uint16_t>(static_cast<short>(v));
    raw.push_back(static_cast<char>(u & 0xff));
    raw.push_back(static_cast<char>(u >> 8));
  };
  for (int i = 0; i < 2000; i++) {
    int kind = i % 5;  // 0..2 voiced, 3 unvoiced, 4 pause every tenth
    std::string name;
    int len = 0;
    // Unit 0 is kept out of this branch and the next, so it becomes the leading pause. After it,
    // every ten units hold six voiced, three unvoiced and one pause: remainder 9 has kind 4 but
    // still goes to the unvoiced branch.
    if (i > 0 && kind <= 2) {
      name = voiced[next() % 13];
      int period = 90 + static_cast<int>(next() % 110);
      int marks = 4 + static_cast<int>(next() % 10);
      int lead = period / 2, tail = period / 2;
      // With period 100 and 4 marks, lead and tail are 50 and len is 400.
      len = lead + (marks - 1) * period + tail;
      // Marks are counted from the start of the whole database, hence the added pos. In the
      // example they fall at pos + 50, 150, 250 and 350.
      for (int m = 0; m < marks; m++) pik += std::to_string(pos + lead + m * period) + "\n";
      for (int s = 0; s < len; s++) {
        // Distance from the latest pitch mark. Before the first mark the remainder is negative,
        // and adding a period continues the wave backwards: s = 10 with lead 50 and period 100
        // gives -40, then 60.
        int d = (s - lead) % period;
        if (d < 0) d += period;
        sample(static_cast<int>(6000 * std::exp(-d / (period / 4.0)) * std::cos(d * 0.3) +
                                1500 * std::sin(s * 6.2831853 / period)));
      }
    } else if (i > 0 && (kind == 3 || i % 10 != 4)) {
      name = unvoiced[next() % 8];
      len = 600 + static_cast<int>(next() % 1400);
      for (int s = 0; s < len; s++) sample(static_cast<int>(next() % 6001) - 3000);
    } else {
      name = "_";
      len = 1000 + static_cast<int>(next() % 3000);
      for (int s = 0; s < len; s++) sample(static_cast<int>(next() % 201) - 100);
    }
    ann += name + " " + std::to_string(len) + " 0 0 0\n";
    // Must follow the unit's marks, which are computed from its start.
    pos += len;
    db.units++;
  }
  db.samples = pos;
  writeFile(db.dir + "db.raw", raw);
  writeFile(db.dir + "db_fon_weights.txt", ann);
  writeFile(db.dir + "db_pik.txt", pik);
  db.ok = true;
  return db;
}

// Owns the tables that initRateChange fills. status stays -1 when the database could not be built,
// so a single test of status covers both kinds of failure.
struct Loaded {
  Database db;
  std::vector<char> dbfv;
  std::vector<int> dbilg, dbadr;
  short* wholeinput = nullptr;
  int status = -1;
  Loaded() : dbfv(4 * DB_LENTELIU_TALPA), dbilg(DB_LENTELIU_TALPA), dbadr(DB_LENTELIU_TALPA) {
    db = build();
    if (db.ok) {
      // The name table is allocated as flat chars and passed as rows of four.
      status = initRateChange(db.dir.c_str(), reinterpret_cast<char(*)[4]>(dbfv.data()),
                              dbilg.data(), dbadr.data(), &wholeinput);
      std::remove((db.dir + "db.raw").c_str());
      std::remove((db.dir + "db_fon_weights.txt").c_str());
      std::remove((db.dir + "db_pik.txt").c_str());
      // rmdir removes only an empty directory, so it comes after the three files.
      rmdir(db.dir.c_str());
    }
  }
};

// Built on the first call and shared by all rate and pitch settings, so the files are generated
// and loaded once per process.
Loaded& loaded() {
  static Loaded l;
  return l;
}

void BM_change_phoneme_rate(benchmark::State& state) {
  Loaded& l = loaded();
  if (l.status != 0) {
    state.SkipWithError("synthetic database did not load");
    return;
  }
  const int greitis = static_cast<int>(state.range(0));
  const int pitch = static_cast<int>(state.range(1));
  // Room for three times the input, since slower speech and lengthened units produce more samples
  // than they read.
  const size_t capacity = static_cast<size_t>(l.db.samples * 3);
  std::vector<short> out(capacity, 0);
  long long produced = 0;
  for (auto _ : state) {
    // Clearing this large buffer is kept out of the timing, so the figure covers only the rate
    // change itself.
    state.PauseTiming();
    std::memset(out.data(), 0, out.size() * sizeof(short));
    state.ResumeTiming();
    unsigned s = 0;
    for (int u = 0; u < l.db.units; u++) {
      // Units are laid end to end: s is both the write position and the amount taken off the
      // remaining capacity.
      int c = change_phoneme_rate(greitis, pitch, static_cast<unsigned>(u), out.data() + s,
                                  static_cast<unsigned>(capacity - s));
      if (c < 0) {
        state.SkipWithError("a unit failed");
        return;
      }
      s += static_cast<unsigned>(c);
    }
    produced += s;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["samples_per_second"] =
      benchmark::Counter(static_cast<double>(produced), benchmark::Counter::kIsRate);
  // Output samples per input sample. produced adds up over all iterations, so the input length is
  // multiplied by their number.
  state.counters["output_factor"] =
      static_cast<double>(produced) / (static_cast<double>(l.db.samples) * state.iterations());
}

BENCHMARK(BM_change_phoneme_rate)
    ->Args({100, 100})
    ->Args({150, 100})
    ->Args({80, 120})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
