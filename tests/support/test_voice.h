// A complete, tiny voice and a text-normalization directory for tests of the
// joined engine: every file initOKSA reads, written into a temporary
// directory, small enough to write and load in a fraction of a second.
//
// The recording is laid out so that the synthesized output is predictable:
//   - unit 0 is a one-sample pause, so lengthening a pause (which borrows
//     the first unit's signal) adds nothing and every pause comes out with
//     its recorded length as long as its duration percentage is 100 or more
//     (pauses get a long target duration);
//   - every phoneme has exactly one candidate unit, recorded between two
//     pauses, 441 * k samples long with a target duration of 20 * k ms, so
//     that at rate 100 its duration percentage is exactly 100 and it is
//     copied unchanged at pitch 100;
//   - vowels carry pitch marks (so that pitch changes act on them), other
//     units none;
//   - every sample of unit u holds sampleValue(u), whose low byte is one
//     above its high byte, so that a byte stream shows its byte order.
// Filler units of weight 999 (never candidates) bring the unit list to the
// 20000 units the loader demands.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/phonemes.h"

namespace tvoice {

constexpr int kMinUnits = 20000;
constexpr int kUnusable = 999;
constexpr int kPauseDurationMs = 400;
constexpr int kPauseLength = 300;

// One recorded unit in recording order.
struct RecUnit {
  std::string name;
  int length;
  int weight;              // 999: never a candidate; a pause is taken
                           // beside a chosen unit only when below 99
  int marksPeriod = 0;     // pitch-mark spacing, 0 for none
};

// Target duration in ms of each phoneme id (longest = shortest).
struct VoiceSpec {
  std::vector<RecUnit> units;
  int durations[kPhonemeCount] = {};
  std::string transcriptionRules;
  std::vector<std::string> omit;  // file names not to write
};

// Multiple k of 441 samples / 20 ms for phoneme id p.
inline int lengthFactor(int p) { return 1 + p % 3; }
inline int phonemeLength(int p) { return 441 * lengthFactor(p); }

// Sample value of every sample of unit u: high byte h, low byte h + 1.
inline int16_t sampleValue(int u) {
  int h = 1 + u % 100;
  return static_cast<int16_t>((h << 8) | (h + 1));
}

// Letter-to-phoneme rules for the capitals of Windows-1257: one phoneme per
// letter, whatever the accent; letters without a rule (Q, W, X) are silent.
inline std::string transcriptionRules() {
  static const struct {
    const char* letter;
    const char* phoneme;
  } map[] = {
      {"A", "a"},    {"\xC0", "aa"}, {"B", "b"},  {"C", "ts"}, {"\xC8", "tS"}, {"D", "d"},
      {"E", "e"},    {"\xC6", "ee"}, {"\xCB", "ie"}, {"F", "f"}, {"G", "g"},   {"H", "h"},
      {"I", "i"},    {"\xC1", "ii"}, {"Y", "ii"}, {"J", "j"},  {"K", "k"},    {"L", "l"},
      {"M", "m"},    {"N", "n"},     {"O", "o"},  {"P", "p"},  {"R", "r"},    {"S", "s"},
      {"\xD0", "S"}, {"T", "t"},     {"U", "u"},  {"\xD8", "uu"}, {"\xDB", "uu"}, {"V", "v"},
      {"Z", "z"},    {"\xDE", "Z"},
  };
  std::string s = std::to_string(sizeof map / sizeof map[0]) + "\n";
  for (const auto& m : map) {
    s += std::string("* ") + m.letter + " * * 31 3 3 0 " + m.phoneme + " 1 1 letter\n";
  }
  return s;
}

// The default voice: every phoneme once, between pauses.
inline VoiceSpec defaultVoice() {
  VoiceSpec v;
  v.transcriptionRules = transcriptionRules();
  v.units.push_back({"_", 1, kUnusable});
  for (int p = 1; p < kPhonemeCount; p++) {
    v.units.push_back({"_", kPauseLength, 0});
    v.units.push_back({id2fv(static_cast<uint16_t>(p)), phonemeLength(p), 0, isBalsis(p) ? 110 : 0});
  }
  v.units.push_back({"_", kPauseLength, 0});
  v.durations[0] = kPauseDurationMs;
  for (int p = 1; p < kPhonemeCount; p++) v.durations[p] = 20 * lengthFactor(p);
  return v;
}

// Index in the recording of the candidate unit of phoneme p in the default
// voice.
inline int defaultUnitOf(int p) { return 2 * p; }

// Makes phoneme `name` of the default layout unusable, so that units added
// later are its only candidates.
inline void retire(VoiceSpec& v, const char* name) {
  v.units[defaultUnitOf(fv2id(name))].weight = kUnusable;
}

// The voice of the one-word example "la.": the only candidates of l and a
// are an 800- and a 1200-sample unit recorded between pauses of 1000 and
// 2000 samples, all copied unchanged, so that _ l a _ come out with 1000,
// 800, 1200 and 2000 samples. *firstUnit receives the recording index of
// the 1000-sample pause.
inline VoiceSpec exampleVoiceSpec(int* firstUnit = nullptr) {
  VoiceSpec v = defaultVoice();
  retire(v, "l");
  retire(v, "a");
  if (firstUnit != nullptr) *firstUnit = static_cast<int>(v.units.size());
  v.units.push_back({"_", 1000, 0});
  v.units.push_back({"l", 800, 0});
  v.units.push_back({"a", 1200, 0});
  v.units.push_back({"_", 2000, 0});
  return v;
}

// A voice whose transcription makes nine phonemes of every A, for streams
// with many events per character.
inline VoiceSpec ninefoldVoiceSpec() {
  VoiceSpec v = defaultVoice();
  std::string rules = transcriptionRules();
  const size_t eol = rules.find('\n');
  const int count = std::stoi(rules.substr(0, eol)) + 8;
  std::string extra;
  for (int i = 0; i < 8; i++) extra += "* A * * 31 3 3 0 a 0 1 one more a\n";
  v.transcriptionRules = std::to_string(count) + "\n" + extra + rules.substr(eol + 1);
  return v;
}

// Temporary directories, removed when the program ends.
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

// A new directory under `base` (default: the system's temporary directory),
// returned with its trailing '/'; "" on failure.
inline std::string makeTempDir(std::string base = std::string(), bool removeAtExit = true) {
  std::error_code ec;
  if (base.empty()) base = std::filesystem::temp_directory_path(ec).string();
  if (base.empty()) base = "/tmp";
  if (base.back() != '/') base += '/';
  std::string tmpl = base + "tovmir_voice_XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) return std::string();
  if (removeAtExit) tempDirs().dirs.push_back(buf.data());
  return std::string(buf.data()) + "/";
}

inline bool writeFile(const std::string& path, const std::string& content) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  return std::fclose(f) == 0 && ok;
}

// A cost table of `rows` rows of 92 zeros, each value followed by a space.
inline std::string zeroCostTable(int rows) {
  std::string row;
  for (int c = 0; c < kPhonemeCount; c++) row += "0 ";
  row += '\n';
  std::string s;
  s.reserve(row.size() * rows);
  for (int r = 0; r < rows; r++) s += row;
  return s;
}

// The two 92 x 92 x 92 tables are the same for every voice: they are written
// once per program and linked (or copied) into each voice.
inline const std::string& sharedCostDir() {
  static std::string dir = [] {
    std::string d = makeTempDir();
    if (d.empty()) return d;
    writeFile(d + "jungimo_kainos.txt", zeroCostTable(kPhonemeCount));
    const std::string big = zeroCostTable(kPhonemeCount * kPhonemeCount);
    writeFile(d + "keitimo_kainos_KK.txt", big);
    writeFile(d + "keitimo_kainos_DK.txt", big);
    return d;
  }();
  return dir;
}

inline bool placeCostTable(const std::string& name, const std::string& dir) {
  const std::string& shared = sharedCostDir();
  if (shared.empty()) return false;
  std::error_code ec;
  std::filesystem::create_hard_link(shared + name, dir + name, ec);
  if (!ec) return true;
  return std::filesystem::copy_file(shared + name, dir + name, ec);
}

inline bool omitted(const VoiceSpec& v, const std::string& name) {
  for (const std::string& o : v.omit) {
    if (o == name) return true;
  }
  return false;
}

// Writes the voice into `dir` (ending with '/'). Returns false when a file
// cannot be written.
inline bool writeVoiceTo(const VoiceSpec& v, const std::string& dir) {
  bool ok = true;
  auto put = [&](const std::string& name, const std::string& content) {
    if (!omitted(v, name)) ok = writeFile(dir + name, content) && ok;
  };
  put("transcr_rules.txt", v.transcriptionRules);

  std::string f;
  char num[32];
  for (int r = 0; r < kPhonemeCount; r++) {
    f += std::string(id2fv(static_cast<uint16_t>(r))) + ' ' + std::to_string(r) + ' ' +
         std::to_string(v.durations[r]) + ' ' + std::to_string(v.durations[r]);
    for (int k = 0; k < 36; k++) {
      std::snprintf(num, sizeof num, " %d", 1);
      f += num;
    }
    f += '\n';
  }
  put("faktoriai.txt", f);
  put("UnitSelectionSettings.txt", "0\n0\n1\n1\n100\n100\n100\n0\n");
  for (const char* name : {"jungimo_kainos.txt", "keitimo_kainos_KK.txt", "keitimo_kainos_DK.txt"}) {
    if (!omitted(v, name)) ok = placeCostTable(name, dir) && ok;
  }

  std::vector<RecUnit> units = v.units;
  while (static_cast<int>(units.size()) < kMinUnits) units.push_back({"_", 1, kUnusable});
  std::string list, raw, marks;
  list.reserve(units.size() * 16);
  long long at = 0;
  for (size_t u = 0; u < units.size(); u++) {
    const RecUnit& r = units[u];
    list += r.name + ' ' + std::to_string(r.length) + ' ' + std::to_string(r.weight) + " 7 7\n";
    const uint16_t value = static_cast<uint16_t>(sampleValue(static_cast<int>(u)));
    for (int j = 0; j < r.length; j++) {
      raw.push_back(static_cast<char>(value & 0xFF));
      raw.push_back(static_cast<char>(value >> 8));
    }
    if (r.marksPeriod > 0) {
      for (int m = r.marksPeriod / 2; m < r.length; m += r.marksPeriod) {
        marks += std::to_string(at + m) + '\n';
      }
    }
    at += r.length;
  }
  put("db_fon_weights.txt", list);
  put("db.raw", raw);
  put("db_pik.txt", marks);
  return ok;
}

// Writes the voice into a new temporary directory; returns it with its
// trailing '/', or "" on failure.
inline std::string writeVoice(const VoiceSpec& v = defaultVoice()) {
  std::string dir = makeTempDir();
  if (dir.empty() || !writeVoiceTo(v, dir)) return std::string();
  return dir;
}

// The normalization rules of the tests: sentences split at punctuation,
// everything in capitals.
inline const char* kTextNormRules = "Phrases:\nToUPPERCASE:\n";

inline bool writeTextNormTo(const std::string& dir, const std::string& rules = kTextNormRules) {
  return writeFile(dir + "rules.txt", rules);
}

inline std::string writeTextNorm(const std::string& rules = kTextNormRules) {
  std::string dir = makeTempDir();
  if (dir.empty() || !writeTextNormTo(dir, rules)) return std::string();
  return dir;
}

}  // namespace tvoice
