#include "unitsel/cost_tables.h"

#include "base/file_read.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <new>
#include <string>

int32_t jungimo_kainos_precalculated[kPhonemeCount][kPhonemeCount];
int32_t keitimo_kaina_KK_precalculated[kPhonemeCount][kPhonemeCount][kPhonemeCount];
int32_t keitimo_kaina_DK_precalculated[kPhonemeCount][kPhonemeCount][kPhonemeCount];

namespace {

constexpr int kLineBuffer = 10240;

// Splits one line [line, end) into its values: every value is the text
// before a space, read as the usual decimal conversion reads it (white space
// other than the space, an optional sign and leading digits; anything else
// gives 0; values beyond 32 bits are held at the nearest limit). Stores at
// most kPhonemeCount of them into row and returns how many the line holds.
// A NUL byte ends the line, as it ends a C string.
int rowValues(const char* line, const char* end, int32_t* row) {
  int count = 0;
  const char* p = line;
  while (p < end) {
    // The usual piece, up to nine digits and a space, read directly.
    {
      const char* q = p;
      int32_t v = 0;
      while (q < end && q - p < 9 && *q >= '0' && *q <= '9') v = v * 10 + (*q++ - '0');
      if (q > p && q < end && *q == ' ') {
        if (count < kPhonemeCount) row[count] = v;
        ++count;
        p = q + 1;
        continue;
      }
    }
    // One piece: from p to the next space (or the end of the line).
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
    while (p < end && *p != ' ') ++p;
    if (p == end) break;  // text after the last space is no value
    if (negative) v = -v;
    if (count < kPhonemeCount) {
      row[count] = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
    }
    ++count;
    ++p;  // the space
  }
  return count;
}

// Reads a file of `blocks` blocks of 92 rows each into table (blocks x 92 x
// 92 values, block-major). The file is read whole and cut into the lines a
// kLineBuffer-byte line reader would return (a longer line comes in pieces).
// Returns 0, openCode or badCode.
int readTable(const std::string& path, int32_t* table, int blocks, int openCode, int badCode) {
  std::string data;
  const FileRead read = readWholeFile(path.c_str(), &data);
  if (read == FileRead::kCannotOpen) return openCode;
  if (read == FileRead::kReadError) return badCode;
  int32_t row[kPhonemeCount];
  int block = 0;
  int r = 0;
  int result = 0;
  const char* p = data.data();
  const char* const fileEnd = p + data.size();
  while (p < fileEnd) {
    // One line as the line reader returns it: through its '\n', at most
    // kLineBuffer - 1 bytes.
    const size_t room = std::min<size_t>(static_cast<size_t>(fileEnd - p), kLineBuffer - 1);
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', room));
    const char* lineEnd = nl != nullptr ? nl + 1 : p + room;
    const char* nul = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(lineEnd - p)));
    int count = rowValues(p, nul != nullptr ? nul : lineEnd, row);
    p = lineEnd;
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
  if (result == 0 && (block != blocks || r != 0)) result = badCode;
  return result;
}

}  // namespace

int initCosts(const char* voiceDir) {
  try {
    std::string dir = voiceDir ? voiceDir : "";
    int r = readTable(dir + "jungimo_kainos.txt", &jungimo_kainos_precalculated[0][0], 1,
                      TOVMIR_ERR_JOIN_COSTS_OPEN, TOVMIR_ERR_JOIN_COSTS_MALFORMED);
    if (r != 0) return r;
    r = readTable(dir + "keitimo_kainos_KK.txt", &keitimo_kaina_KK_precalculated[0][0][0],
                  kPhonemeCount, TOVMIR_ERR_KK_COSTS_OPEN, TOVMIR_ERR_KK_COSTS_MALFORMED);
    if (r != 0) return r;
    return readTable(dir + "keitimo_kainos_DK.txt", &keitimo_kaina_DK_precalculated[0][0][0],
                     kPhonemeCount, TOVMIR_ERR_DK_COSTS_OPEN, TOVMIR_ERR_DK_COSTS_MALFORMED);
  } catch (const std::bad_alloc&) {
    return TOVMIR_ERR_JOIN_COSTS_OPEN;
  }
}
