#include "unitsel/cost_tables.h"

#include <climits>
#include <cstdio>
#include <new>
#include <string>

int32_t jungimo_kainos_precalculated[kPhonemeCount][kPhonemeCount];
int32_t keitimo_kaina_KK_precalculated[kPhonemeCount][kPhonemeCount][kPhonemeCount];
int32_t keitimo_kaina_DK_precalculated[kPhonemeCount][kPhonemeCount][kPhonemeCount];

namespace {

constexpr int kLineBuffer = 10240;

// The usual decimal conversion of one piece of a row: white space, an
// optional sign and leading digits; anything else gives 0. Values beyond
// 32 bits are held at the nearest limit.
int32_t pieceValue(const char* p, const char* end) {
  while (p < end && (*p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = (*p == '-');
    ++p;
  }
  int64_t v = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    if (v <= static_cast<int64_t>(INT32_MAX) + 1) v = v * 10 + (*p - '0');
    ++p;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Splits one line into its values: every value is the text before a space.
// Stores at most kPhonemeCount of them into row and returns how many the
// line holds.
int rowValues(const char* line, int32_t* row) {
  int count = 0;
  const char* start = line;
  for (const char* p = line; *p; ++p) {
    if (*p != ' ') continue;
    if (count < kPhonemeCount) row[count] = pieceValue(start, p);
    ++count;
    start = p + 1;
  }
  return count;
}

// Reads a file of `blocks` blocks of 92 rows each into table (blocks x 92 x
// 92 values, block-major). Returns 0, openCode or badCode.
int readTable(const std::string& path, int32_t* table, int blocks, int openCode, int badCode) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return openCode;
  static char line[kLineBuffer];
  int32_t row[kPhonemeCount];
  int block = 0;
  int r = 0;
  int result = 0;
  while (std::fgets(line, sizeof line, f)) {
    int count = rowValues(line, row);
    if (count == 0) continue;  // blank line
    if (count != kPhonemeCount || block >= blocks) {
      result = badCode;  // wrong row length, or more rows than the table holds
      break;
    }
    int32_t* dst = table + (static_cast<size_t>(block) * kPhonemeCount + r) * kPhonemeCount;
    for (int c = 0; c < kPhonemeCount; ++c) dst[c] = row[c];
    if (++r == kPhonemeCount) {
      r = 0;
      ++block;
    }
  }
  std::fclose(f);
  if (result == 0 && (block != blocks || r != 0)) result = badCode;
  return result;
}

}  // namespace

int initCosts(const char* voiceDir) {
  try {
    std::string dir = voiceDir ? voiceDir : "";
    int r = readTable(dir + "jungimo_kainos.txt", &jungimo_kainos_precalculated[0][0], 1, -42, -43);
    if (r != 0) return r;
    r = readTable(dir + "keitimo_kainos_KK.txt", &keitimo_kaina_KK_precalculated[0][0][0],
                  kPhonemeCount, -44, -45);
    if (r != 0) return r;
    return readTable(dir + "keitimo_kainos_DK.txt", &keitimo_kaina_DK_precalculated[0][0][0],
                     kPhonemeCount, -46, -47);
  } catch (const std::bad_alloc&) {
    return -42;
  }
}
