/*
 * Writes each part of a voice to its own file, one function per format. Every writer opens its
 * file in binary mode, stops writing at the first failure and returns the combined result of the
 * writes and the close. The table and factor writers check the element count before opening,
 * because opening truncates a file that already exists. A failure after opening can leave a
 * partial file behind.
 */
#include "tools/voicebuild/voice_files.h"

#include <cstdio>
#include <memory>

#include "base/phonemes.h"

namespace voicebuild {

namespace {

// Closes the file if a writer leaves before reaching finish().
struct Closer {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};
using File = std::unique_ptr<FILE, Closer>;

// Closes the file and reports whether every write reached it.
bool finish(File& f, bool ok) {
  // Ownership is given up first, so the deleter cannot close the file a second time. Buffered data
  // may only reach the disk in fclose, so its result counts as much as that of the writes.
  FILE* raw = f.release();
  bool closed = fclose(raw) == 0;
  return ok && closed;
}

// Expects rows * kN values, row by row, and writes each row with one call.
bool writeRows(FILE* f, const int* values, int rows) {
  std::string line;
  // Large enough for any 32-bit int: -2147483648 takes 11 characters, plus the space and the
  // terminator makes 13.
  char num[16];
  for (int r = 0; r < rows; ++r) {
    line.clear();
    for (int c = 0; c < kN; ++c) {
      snprintf(num, sizeof num, "%d ", values[r * kN + c]);
      line += num;
    }
    line += '\n';
    if (fwrite(line.data(), 1, line.size(), f) != line.size()) return false;
  }
  return true;
}

}  // namespace

// An empty signal gives an empty file and still succeeds.
bool writeDbRaw(const std::string& path, const std::vector<int16_t>& samples) {
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::vector<unsigned char> buf;
  bool ok = true;
  // Counted in samples, so a full chunk is 131072 bytes. For 100000 samples the loop writes 65536
  // and then 34464.
  const size_t chunk = 1 << 16;
  for (size_t i = 0; ok && i < samples.size(); i += chunk) {
    size_t n = std::min(chunk, samples.size() - i);
    buf.resize(2 * n);
    for (size_t k = 0; k < n; ++k) {
      // Splitting the unsigned value by hand fixes the byte order whatever the host's is: -2
      // becomes 0xFFFE and is stored as FE, then FF.
      uint16_t v = static_cast<uint16_t>(samples[i + k]);
      buf[2 * k] = static_cast<unsigned char>(v & 0xFF);
      buf[2 * k + 1] = static_cast<unsigned char>(v >> 8);
    }
    ok = fwrite(buf.data(), 1, buf.size(), f.get()) == buf.size();
  }
  return finish(f, ok);
}

// Lengths are written without start positions, so a reader finds a unit's start by adding up the
// lengths before it; the order of units must match the samples.
bool writeUnitList(const std::string& path, const std::vector<UnitLine>& units) {
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = true;
  for (const UnitLine& u : units)
    ok = ok && fprintf(f.get(), "%s %u %d %d %d\n", id2fv(u.id), u.length, u.weight, u.e1, u.e2) > 0;
  return finish(f, ok);
}

bool writePitchMarks(const std::string& path, const std::vector<uint32_t>& marks) {
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = true;
  for (uint32_t m : marks) ok = ok && fprintf(f.get(), "%u\n", m) > 0;
  return finish(f, ok);
}

bool writeJoinCosts(const std::string& path, const std::vector<int>& table) {
  if (table.size() != static_cast<size_t>(kN) * kN) return false;
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  return finish(f, writeRows(f.get(), table.data(), kN));
}

bool writeSubstitutionCosts(const std::string& path, const std::vector<int>& table) {
  if (table.size() != static_cast<size_t>(kN) * kN * kN) return false;
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = true;
  // Block b starts b * kN * kN values into the table, so with 92 phonemes block 2 starts at 16928.
  // The cast makes the product size_t. Blocks follow one another with no line between them.
  for (int b = 0; ok && b < kN; ++b) ok = writeRows(f.get(), table.data() + static_cast<size_t>(b) * kN * kN, kN);
  return finish(f, ok);
}

// Records are written in the order given; only their number is checked, so the caller must supply
// them in id order.
bool writeFactors(const std::string& path, const std::vector<DurationRecord>& records) {
  if (records.size() != static_cast<size_t>(kN)) return false;
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = true;
  for (const DurationRecord& r : records) {
    ok = ok && fprintf(f.get(), "%s %u %u %u", id2fv(r.id), r.id, r.longest, r.shortest) > 0;
    for (double v : r.factors) ok = ok && fprintf(f.get(), " %.4f", v) > 0;
    ok = ok && fputc('\n', f.get()) != EOF;
  }
  return finish(f, ok);
}

// The values are written in a fixed order, each before its name; the two join factors keep two
// decimals, so 0.5 is written as 0.50.
bool writeSettings(const std::string& path, const SearchSettings& s) {
  File f(fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = fprintf(f.get(),
                    "%d E1_koef: penalty for a unit from another word position\n"
                    "%d E2_koef: penalty for a unit from another syllable position\n"
                    "%.2f JK_koef1: join cost factor across a word boundary\n"
                    "%.2f JK_koef2: join cost factor across a syllable boundary\n"
                    "%d keitimoKainuSvoris: weight of the context substitution costs, percent\n"
                    "%d jungimoKainuSvoris: weight of the join costs, percent\n"
                    "%d unitsWeightsKoef: weight of the unit weights, percent\n"
                    "%d unitsLengthsKoef: weight of the length mismatch, percent\n",
                    s.E1_koef, s.E2_koef, static_cast<double>(s.JK_koef1), static_cast<double>(s.JK_koef2),
                    s.keitimoKainuSvoris, s.jungimoKainuSvoris, s.unitsWeightsKoef, s.unitsLengthsKoef) > 0;
  return finish(f, ok);
}

}  // namespace voicebuild
