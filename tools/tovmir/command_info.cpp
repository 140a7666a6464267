// info: what a voice holds.
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/tovmir/commands.h"
#include "tools/tovmir/dirs.h"
#include "tools/tovmir/engine_api.h"
#include "tools/tovmir/messages.h"
#include "tools/tovmir/output.h"

namespace tovmir_cli {

namespace {

// Number of pitch marks in a voice's "db_pik.txt" (one sample position per
// line), or -1 when it cannot be read.
long long countPitchMarks(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return -1;
  // Reading stops at the end of the file or at the first text that is not a number, so marks after
  // such text are not counted.
  long long n = 0;
  long long v;
  while (std::fscanf(f, "%lld", &v) == 1) n++;
  std::fclose(f);
  return n;
}

}  // namespace

// Runs the voice loaders one by one and reads its figures from the tables they fill, so it needs
// no text-normalization directory, unlike say. The returns before the first loader have nothing to
// release; each later one first calls atlaisvinti_atminti_ir_inicializuoti().
int commandInfo(const Options& o) {
  std::string dir;
  if (!chooseVoice(o, dir)) return kExitEngine;
  if (dir.size() >= static_cast<size_t>(kDirectoryMax)) {
    error("directory name too long: " + dir);
    return kExitFile;
  }
  if (!isDirectory(dir)) {
    error("voice directory not found: " + dir);
    return kExitEngine;
  }
  // The voice loaders in the engine's order, so that the first bad file is
  // the one reported.
  int r = initTranscrOKSA(dir.c_str());
  // Each loader runs only while r is still 0, so r ends up holding the status of the first
  // failure.
  if (r == 0) r = initFaktoriai(dir.c_str());
  if (r == 0) r = initUnitSel(dir.c_str());
  // The trailing () zeroes the table, so an entry the loader does not fill starts with '\0'; the
  // unit count below stops there.
  std::unique_ptr<char[][4]> names(new char[kUnitTablesSize][4]());
  std::vector<int> lengths(kUnitTablesSize, 0), starts(kUnitTablesSize, 0);
  short* signal = nullptr;
  if (r == 0) r = initRateChange(dir.c_str(), names.get(), lengths.data(), starts.data(), &signal);
  if (r != 0) {
    reportLoadFailure("the voice", r, dir);
    atlaisvinti_atminti_ir_inicializuoti();
    return kExitEngine;
  }
  int units = 0;
  while (units < kUnitTablesSize && names[units][0] != '\0') units++;
  std::map<int, int> perPhoneme;
  for (int u = 0; u < units; u++) {
    // A name can use all four bytes with no terminator; the fifth byte stays zero and ends the
    // string for fv2id.
    char name[5] = {};
    std::memcpy(name, names[u], 4);
    perPhoneme[fv2id(name)]++;
  }
  const long long totalSamples = units > 0 ? starts[units] : 0;
  const long long marks = countPitchMarks(dir + "db_pik.txt");
  std::printf("voice: %s\n", dir.c_str());
  std::printf("units: %d\n", units);
  std::printf("duration: %.3f s (%lld samples at %d Hz)\n", static_cast<double>(totalSamples) / kSampleRate,
              totalSamples, kSampleRate);
  std::printf("pitch marks: %lld\n", marks);
  std::printf("library version: %s\n", tovmirVersion());
  std::printf("units per phoneme:\n");
  // Goes through the phoneme ids rather than the map, so a phoneme the voice has no unit for is
  // listed with 0.
  for (int p = 0; p < kPhonemeCount; p++) {
    auto it = perPhoneme.find(p);
    std::printf("  %-4s %d\n", id2fv(static_cast<uint16_t>(p)), it == perPhoneme.end() ? 0 : it->second);
  }
  atlaisvinti_atminti_ir_inicializuoti();
  return 0;
}

}  // namespace tovmir_cli
