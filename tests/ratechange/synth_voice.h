// Synthetic voices for the speech-database tests: a recording made of units
// with known samples and pitch marks, written to a temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ratechange/RateChange.h"
#include "tests/support/files.h"

namespace synth {

struct Unit {
  std::string name;
  std::vector<short> samples;
  std::vector<int> marks;  // relative to the unit start
};

// Voiced unit: a decaying pulse at every mark, `lead` samples before the
// first mark and `tail` after the last.
inline Unit voiced(const std::string& name, int period, int marks, int lead, int tail,
                   int amplitude = 8000) {
  Unit u;
  u.name = name;
  int len = lead + (marks - 1) * period + tail;
  u.samples.assign(len, 0);
  for (int m = 0; m < marks; m++) u.marks.push_back(lead + m * period);
  for (int i = 0; i < len; i++) {
    double v = 0;
    for (int m : u.marks) {
      int d = i - m;
      if (d >= 0 && d < period) v += amplitude * std::exp(-d / (period / 4.0)) * std::cos(d * 0.35);
    }
    v += 1500 * std::sin(i * 2 * M_PI / period);
    u.samples[i] = static_cast<short>(v);
  }
  return u;
}

// Unvoiced unit: deterministic noise without marks.
inline Unit noise(const std::string& name, int len, int amplitude = 3000, unsigned seed = 1) {
  Unit u;
  u.name = name;
  u.samples.resize(len);
  uint32_t s = seed * 2654435761u + 12345u;
  for (int i = 0; i < len; i++) {
    s = s * 1103515245u + 12345u;
    u.samples[i] = static_cast<short>(static_cast<int>((s >> 16) % (2 * amplitude + 1)) - amplitude);
  }
  return u;
}

// Removes the directories made by makeTempDir when the test program ends.
struct TempDirs {
  std::vector<std::string> dirs;
  ~TempDirs() {
    std::error_code ec;
    for (const std::string& d : dirs) std::filesystem::remove_all(d, ec);
  }
};

inline TempDirs& tempDirs() {
  static TempDirs t;
  return t;
}

inline std::string makeTempDir() {
  std::string base = ::testing::TempDir();
  if (base.empty() || base.back() != '/') base += '/';
  std::string tmpl = base + "rcvoiceXXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* d = mkdtemp(buf.data());
  if (d == nullptr) return std::string();
  tempDirs().dirs.push_back(d);
  return std::string(d) + "/";
}

using tsupport::writeFile;

// A voice: the units laid end to end.
struct Voice {
  std::vector<Unit> units;
  std::vector<short> signal;
  std::vector<int> starts;  // one per unit plus the total
  std::vector<uint32_t> marks;

  void build() {
    signal.clear();
    starts.clear();
    marks.clear();
    for (const Unit& u : units) {
      starts.push_back(static_cast<int>(signal.size()));
      for (int m : u.marks) marks.push_back(static_cast<uint32_t>(signal.size() + m));
      signal.insert(signal.end(), u.samples.begin(), u.samples.end());
    }
    starts.push_back(static_cast<int>(signal.size()));
  }

  std::string rawBytes() const {
    std::string s;
    for (short v : signal) {
      uint16_t u = static_cast<uint16_t>(v);
      s.push_back(static_cast<char>(u & 0xff));
      s.push_back(static_cast<char>(u >> 8));
    }
    return s;
  }
  std::string annotation() const {
    std::string s;
    for (const Unit& u : units) {
      s += u.name + " " + std::to_string(u.samples.size()) + " 0 1 2\n";
    }
    return s;
  }
  std::string markText() const {
    std::string s;
    for (uint32_t m : marks) s += std::to_string(m) + "\n";
    return s;
  }

  // Writes the three files into a new temporary directory and returns it.
  std::string write() {
    build();
    std::string dir = makeTempDir();
    writeFile(dir + "db.raw", rawBytes());
    writeFile(dir + "db_fon_weights.txt", annotation());
    writeFile(dir + "db_pik.txt", markText());
    return dir;
  }
};

// The caller tables of the engine, sized as the engine's.
struct Tables {
  char dbfv[DB_LENTELIU_TALPA][4];
  int dbilg[DB_LENTELIU_TALPA];
  int dbadr[DB_LENTELIU_TALPA];
  short* wholeinput = nullptr;
};

inline Tables& tables() {
  static Tables* t = new Tables();
  return *t;
}

inline int load(const std::string& dir) {
  Tables& t = tables();
  return initRateChange(dir.c_str(), t.dbfv, t.dbilg, t.dbadr, &t.wholeinput);
}

// A context for unit `nr` of the loaded database, as the per-unit operation
// sets it up (no output buffer).
inline tkontekstas context(int nr) {
  tkontekstas k;
  init_konteksta(&k);
  k.fonemos_nr = nr;
  k.fonemos_pradzia = static_cast<uint32_t>(ratechange::fonemu_adresai[nr]);
  k.fonemos_pabaiga = k.fonemos_pradzia + static_cast<uint32_t>(ratechange::fonemu_ilgiai[nr]);
  k.einamasis_signalo_nr = k.fonemos_pradzia;
  k.pirmojo_piko_nr = static_cast<uint32_t>(ratechange::pirmojo_piko_nr_fonemose[nr]);
  k.piku_sk = static_cast<uint32_t>(ratechange::piku_skaicius_fonemose[nr]);
  k.fonemos_klase = fonemosKlase(&k);
  return k;
}

}  // namespace synth
