#include "unitsel/unit_database.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "unitsel/cost_tables.h"

uint16_t unitsDB_ID[kMaxDBUnits];
int32_t unitsLengths[kMaxDBUnits];
int32_t unitsWeights[kMaxDBUnits];
int32_t unitsDB_E1[kMaxDBUnits];
int32_t unitsDB_E2[kMaxDBUnits];
int32_t n_total_DBunits = 0;

int32_t unit_segments[kPhonemeCount][kSegmentStride];
int32_t unit_segments_lengths[kPhonemeCount];

int E1_koef = 0;
int E2_koef = 0;
float JK_koef1 = 0.0f;
float JK_koef2 = 0.0f;
int keitimoKainuSvoris = 0;
int jungimoKainuSvoris = 0;
int unitsWeightsKoef = 0;
int unitsLengthsKoef = 0;

UnitCandidate candidateRecords[kMaxDBUnits];
int32_t candidateStart[kPhonemeCount];
int32_t diphoneCandidates[kPhonemeCount][kPhonemeCount];

namespace {

constexpr int kMinDBUnits = 20000;
constexpr int kSettingsLineBuffer = 128;  // lines of at most 127 characters
constexpr int kSettingsLines = 8;

// A decimal integer at the start of text (after white space), as formatted
// input reads it. False when there are no digits or the value does not fit.
bool parseIntSetting(const char* text, int* out) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *out = static_cast<int>(v);
  return true;
}

bool parseFloatSetting(const char* text, float* out) {
  char* end = nullptr;
  float v = std::strtof(text, &end);
  if (end == text) return false;
  *out = v;
  return true;
}

// Reads the eight settings; 0, -40 or -41.
int readSettings(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -40;
  char line[kSettingsLineBuffer];
  int count = 0;
  int result = 0;
  while (std::fgets(line, sizeof line, f)) {
    ++count;
    bool ok = false;
    switch (count) {
      case 1: ok = parseIntSetting(line, &E1_koef); break;
      case 2: ok = parseIntSetting(line, &E2_koef); break;
      case 3: ok = parseFloatSetting(line, &JK_koef1); break;
      case 4: ok = parseFloatSetting(line, &JK_koef2); break;
      case 5: ok = parseIntSetting(line, &keitimoKainuSvoris); break;
      case 6: ok = parseIntSetting(line, &jungimoKainuSvoris); break;
      case 7: ok = parseIntSetting(line, &unitsWeightsKoef); break;
      case 8: ok = parseIntSetting(line, &unitsLengthsKoef); break;
      default: ok = false; break;  // a ninth line of any content
    }
    if (!ok) {
      result = -41;
      break;
    }
  }
  std::fclose(f);
  if (result == 0 && count < kSettingsLines) result = -41;
  return result;
}

// Formatted reading of the unit list, one character at a time, with the
// behaviour of fscanf("%s %d %d %d %d%c"): every field skips the white space
// before it, the character after the fifth field is taken as it is.
class UnitListReader {
 public:
  explicit UnitListReader(FILE* f) : f_(f) {}

  // Skips white space; false at end of file.
  bool skipSpace() {
    int c;
    do {
      c = getc_unlocked(f_);
    } while (c != EOF && isSpace(c));
    if (c == EOF) return false;
    ungetc(c, f_);
    return true;
  }

  // Reads a name token after skipSpace() found one. Names longer than any
  // phoneme name are kept as "" so that they map to the pause.
  void readName(char* name, size_t room) {
    size_t len = 0;
    bool tooLong = false;
    int c;
    while ((c = getc_unlocked(f_)) != EOF && !isSpace(c)) {
      if (len + 1 < room) {
        name[len++] = static_cast<char>(c);
      } else {
        tooLong = true;
      }
    }
    if (c != EOF) ungetc(c, f_);
    name[tooLong ? 0 : len] = '\0';
  }

  // A decimal integer with optional sign; false when there is none or it
  // does not fit in 32 bits.
  bool readInt(int32_t* out) {
    if (!skipSpace()) return false;
    int c = getc_unlocked(f_);
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = (c == '-');
      c = getc_unlocked(f_);
    }
    if (c == EOF || c < '0' || c > '9') return false;
    int64_t v = 0;
    bool overflow = false;
    while (c != EOF && c >= '0' && c <= '9') {
      if (!overflow) {
        v = v * 10 + (c - '0');
        if (v > static_cast<int64_t>(INT32_MAX) + 1) overflow = true;
      }
      c = getc_unlocked(f_);
    }
    if (c != EOF) ungetc(c, f_);
    if (negative) v = -v;
    if (overflow || v < INT32_MIN || v > INT32_MAX) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }

  bool readChar() { return getc_unlocked(f_) != EOF; }

 private:
  static bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  FILE* f_;
};

}  // namespace

void buildCandidateLists(int units) {
  if (units < 0) units = 0;
  if (units > kMaxDBUnits) units = kMaxDBUnits;
  n_total_DBunits = units;
  std::memset(unit_segments_lengths, 0, sizeof unit_segments_lengths);
  std::memset(diphoneCandidates, 0, sizeof diphoneCandidates);
  for (int j = 0; j < units; ++j) {
    uint16_t id = unitsDB_ID[j];
    if (unitsWeights[j] >= kUnusableWeight || id >= kPhonemeCount) continue;
    int32_t& len = unit_segments_lengths[id];
    if (len >= kMaxSegmentUnits) continue;
    unit_segments[id][len++] = j;
  }
  // Packed records, list after list.
  int32_t next = 0;
  for (int p = 0; p < kPhonemeCount; ++p) {
    candidateStart[p] = next;
    for (int32_t k = 0; k < unit_segments_lengths[p]; ++k) {
      int32_t u = unit_segments[p][k];
      UnitCandidate& r = candidateRecords[next++];
      r.unit = u;
      r.length = unitsLengths[u];
      r.weight = unitsWeights[u];
      r.e1 = unitsDB_E1[u];
      r.e2 = unitsDB_E2[u];
      r.prevId = unitPhonemeOrPause(static_cast<int64_t>(u) - 1);
      r.nextId = unitPhonemeOrPause(static_cast<int64_t>(u) + 1);
      if (r.nextId < kPhonemeCount) ++diphoneCandidates[p][r.nextId];
    }
  }
}

int getDBWeightsAndLengthsFromFile(const char* path) {
  if (!path) return -51;
  FILE* f = std::fopen(path, "rb");
  if (!f) return -51;
  UnitListReader in(f);
  int units = 0;
  bool atEnd = false;
  bool tooMany = false;
  for (;;) {
    if (!in.skipSpace()) {
      atEnd = true;  // nothing but white space left: a clean end
      break;
    }
    char name[8];
    in.readName(name, sizeof name);
    int32_t length, weight, e1, e2;
    if (!in.readInt(&length) || !in.readInt(&weight) || !in.readInt(&e1) ||
        !in.readInt(&e2) || !in.readChar()) {
      break;  // malformed line, or a last line without its newline
    }
    if (units >= kMaxDBUnits) {
      tooMany = true;
      break;
    }
    unitsDB_ID[units] = static_cast<uint16_t>(fv2id(name));
    unitsLengths[units] = length;
    unitsWeights[units] = weight;
    unitsDB_E1[units] = e1;
    unitsDB_E2[units] = e2;
    ++units;
  }
  std::fclose(f);
  if (tooMany || !atEnd || units < kMinDBUnits) {
    // The arrays now hold part of this file: leave no candidate pointing
    // into them.
    buildCandidateLists(0);
    return -52;
  }
  buildCandidateLists(units);
  return 0;
}

int initUnitSel(const char* voiceDir) {
  try {
    std::string dir = voiceDir ? voiceDir : "";
    int r = readSettings(dir + "UnitSelectionSettings.txt");
    if (r != 0) return r;
    n_total_DBunits = 0;
    std::memset(unit_segments_lengths, 0, sizeof unit_segments_lengths);
    std::memset(diphoneCandidates, 0, sizeof diphoneCandidates);
    r = initCosts(voiceDir);
    if (r != 0) return r;
    return getDBWeightsAndLengthsFromFile((dir + "db_fon_weights.txt").c_str());
  } catch (const std::bad_alloc&) {
    return -40;  // the settings path could not even be formed
  }
}
