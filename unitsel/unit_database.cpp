#include "unitsel/unit_database.h"

#include "base/file_read.h"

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
uint32_t candidateListsGeneration = 0;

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

// Reads the eight settings; 0, TOVMIR_ERR_SETTINGS_OPEN or -41.
int readSettings(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return TOVMIR_ERR_SETTINGS_OPEN;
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
      result = TOVMIR_ERR_SETTINGS_MALFORMED;
      break;
    }
  }
  std::fclose(f);
  if (result == 0 && count < kSettingsLines) result = TOVMIR_ERR_SETTINGS_MALFORMED;
  return result;
}

// Formatted reading of the unit list from its bytes in memory, with the
// behaviour of fscanf("%s %d %d %d %d%c"): every field skips the white space
// before it, the character after the fifth field is taken as it is.
class UnitListReader {
 public:
  UnitListReader(const char* data, size_t size) : p_(data), end_(data + size) {}

  // Skips white space; false at end of file.
  bool skipSpace() {
    while (p_ < end_ && isSpace(static_cast<unsigned char>(*p_))) ++p_;
    return p_ < end_;
  }

  // Reads a name token after skipSpace() found one. Names longer than any
  // phoneme name are kept as "" so that they map to the pause.
  void readName(char* name, size_t room) {
    size_t len = 0;
    bool tooLong = false;
    while (p_ < end_ && !isSpace(static_cast<unsigned char>(*p_))) {
      if (len + 1 < room) {
        name[len++] = *p_;
      } else {
        tooLong = true;
      }
      ++p_;
    }
    name[tooLong ? 0 : len] = '\0';
  }

  // A decimal integer with optional sign; false when there is none or it
  // does not fit in 32 bits.
  bool readInt(int32_t* out) {
    if (!skipSpace()) return false;
    bool negative = false;
    if (*p_ == '+' || *p_ == '-') {
      negative = (*p_ == '-');
      ++p_;
    }
    if (p_ >= end_ || *p_ < '0' || *p_ > '9') return false;
    int64_t v = 0;
    bool overflow = false;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
      if (!overflow) {
        v = v * 10 + (*p_ - '0');
        if (v > static_cast<int64_t>(INT32_MAX) + 1) overflow = true;
      }
      ++p_;
    }
    if (negative) v = -v;
    if (overflow || v < INT32_MIN || v > INT32_MAX) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }

  bool readChar() {
    if (p_ >= end_) return false;
    ++p_;
    return true;
  }

 private:
  static bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  const char* p_;
  const char* end_;
};

// fv2id of the unit names, remembered: a unit list names the same few dozen
// phonemes over and over. The key is the name as a C string (at most 7
// bytes) packed into 64 bits; a full table falls back to fv2id.
class PhonemeIdCache {
 public:
  uint16_t idOf(const char* name) {
    uint64_t key = 0;
    for (int i = 0; i < 7 && name[i] != '\0'; ++i) key |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    // Bit 63 marks a used slot; names never reach the eighth byte.
    key |= 1ull << 63;
    size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 56);
    for (int probe = 0; probe < kSlots; ++probe) {
      Slot& s = slots_[(h + probe) % kSlots];
      if (s.key == key) return s.id;
      if (s.key == 0) {
        s.key = key;
        s.id = static_cast<uint16_t>(fv2id(name));
        return s.id;
      }
    }
    return static_cast<uint16_t>(fv2id(name));
  }

 private:
  static constexpr int kSlots = 256;
  struct Slot {
    uint64_t key = 0;
    uint16_t id = 0;
  };
  Slot slots_[kSlots];
};

}  // namespace

void buildCandidateLists(int units) {
  if (units < 0) units = 0;
  if (units > kMaxDBUnits) units = kMaxDBUnits;
  n_total_DBunits = units;
  ++candidateListsGeneration;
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
  std::string data;
  bool readOk = false;
  try {
    const FileRead r = readWholeFile(path, &data);
    if (r == FileRead::kCannotOpen) return TOVMIR_ERR_UNIT_LIST_OPEN;
    readOk = r == FileRead::kOk;
  } catch (const std::bad_alloc&) {
    readOk = false;
  }
  UnitListReader in(data.data(), readOk ? data.size() : 0);
  PhonemeIdCache ids;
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
    unitsDB_ID[units] = ids.idOf(name);
    unitsLengths[units] = length;
    unitsWeights[units] = weight;
    unitsDB_E1[units] = e1;
    unitsDB_E2[units] = e2;
    ++units;
  }
  if (!readOk || tooMany || !atEnd || units < kMinDBUnits) {
    // The arrays now hold part of this file: leave no candidate pointing
    // into them.
    buildCandidateLists(0);
    return TOVMIR_ERR_UNIT_LIST_MALFORMED;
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
    return TOVMIR_ERR_SETTINGS_OPEN;  // the settings path could not even be formed
  }
}
