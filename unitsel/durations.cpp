#include "unitsel/durations.h"

#include "base/file_read.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

DurationRecord durationModel[kPhonemeCount];

namespace {

constexpr int kItemsPerRecord = 4 + kDurationFactors;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Formatted reading over the whole text of the file, field by field, each
// field skipping the white space before it.
class FieldReader {
 public:
  // Keeps pointers into text, which must outlive the reader and stay unchanged.
  explicit FieldReader(const std::string& text) : p_(text.c_str()), end_(text.c_str() + text.size()) {}

  bool name(char* out, size_t room) {
    skip();
    if (p_ == end_) return false;
    size_t len = 0;
    while (p_ < end_ && !isSpace(*p_)) {
      // A long name is cut to fit but consumed whole, so the next field starts in the right place:
      // with room 4, "abcde" is stored as "abc".
      if (len + 1 < room) out[len++] = *p_;
      ++p_;
    }
    out[len] = '\0';
    return true;
  }

  // A 16-bit decimal integer; wider values keep their low 16 bits, as a
  // short conversion of formatted input does.
  bool int16(uint16_t* out) {
    skip();
    const char* q = p_;
    bool negative = false;
    if (q < end_ && (*q == '+' || *q == '-')) {
      negative = (*q == '-');
      ++q;
    }
    if (q == end_ || *q < '0' || *q > '9') return false;
    uint32_t v = 0;
    while (q < end_ && *q >= '0' && *q <= '9') {
      // Unsigned wrap-around leaves the low 16 bits exact however many digits follow: 65537 gives
      // 1, and -1 gives 65535.
      v = v * 10u + static_cast<uint32_t>(*q - '0');
      ++q;
    }
    if (negative) v = 0u - v;
    *out = static_cast<uint16_t>(v & 0xFFFFu);
    p_ = q;
    return true;
  }

  bool real(double* out) {
    skip();
    if (p_ == end_) return false;
    char* e = nullptr;
    double v = std::strtod(p_, &e);
    if (e == p_) return false;
    *out = v;
    p_ = e;
    return true;
  }

 private:
  void skip() {
    while (p_ < end_ && isSpace(*p_)) ++p_;
  }
  const char* p_;
  const char* end_;
};

// Target duration from the range and the factor product, truncated toward
// zero. A product outside 0..1 (factors above 1 or negative) can leave the
// 16-bit range; such values are held at its ends rather than converted with
// undefined behaviour.
uint16_t durationFromRange(const DurationRecord& r, double x) {
  // With shortest 40 and longest 120, x = 0.26 gives 60.8 and returns 60; x = 1.2 goes past
  // longest to 136.
  double d = static_cast<double>(r.shortest) +
             (static_cast<double>(r.longest) - static_cast<double>(r.shortest)) * x;
  if (!(d > 0.0)) return 0;  // also NaN
  if (d >= 65535.0) return 65535;
  return static_cast<uint16_t>(d);
}

}  // namespace

int initFaktoriai(const char* voiceDir) {
  try {
    std::string path = std::string(voiceDir ? voiceDir : "") + "faktoriai.txt";
    std::string text;
    // A read error leaves what was read, which the record count then judges.
    if (readWholeFile(path.c_str(), &text) == FileRead::kCannotOpen) return TOVMIR_ERR_FACTORS_OPEN;
    FieldReader in(text);
    int complete = 0;
    while (complete < kPhonemeCount) {
      DurationRecord& r = durationModel[complete];
      uint16_t id = 0;
      int items = 0;
      if (in.name(r.name, sizeof r.name)) ++items;
      if (items == 1 && in.int16(&id)) {
        ++items;
        r.id = static_cast<int16_t>(id);
      }
      if (items == 2 && in.int16(&r.longest)) ++items;
      if (items == 3 && in.int16(&r.shortest)) ++items;
      for (int f = 0; f < kDurationFactors && items == 4 + f; ++f) {
        if (in.real(&r.factors[f])) ++items;
      }
      if (items != kItemsPerRecord) break;
      ++complete;
    }
    return complete == kPhonemeCount ? 0 : -38;
  } catch (const std::bad_alloc&) {
    return TOVMIR_ERR_FACTORS_MALFORMED;
  }
}

uint16_t id2ilg(const uint16_t* ids, int n, int i) {
  if (!ids || i < 0 || i >= n) return 0;
  const uint16_t id = ids[i];
  if (static_cast<int>(id) == durationModel[0].id) return durationModel[0].longest;
  const bool vowel = isBalsis(id);
  const bool consonant = isPriebalsis(id);
  if (!vowel && !consonant) return 0;

  bool feature[kDurationFactors] = {};
  const bool hasNext = i + 1 < n;
  const bool hasPrev = i > 0;
  if (vowel) {
    if (hasNext) {
      if (ids[i + 1] == kPauseId) {
        feature[0] = true;
      } else {
        // A run of consonants that ends in a pause: the vowel closes the phrase.
        bool beforePause = false;
        // Vowel, consonant, consonant, pause selects factor 1; vowel, consonant, vowel selects
        // factor 2, as does a consonant run that reaches the end of the array without a pause.
        if (isPriebalsis(ids[i + 1])) {
          int j = i + 1;
          while (j < n && isPriebalsis(ids[j])) ++j;
          beforePause = j < n && ids[j] == kPauseId;
        }
        feature[beforePause ? 1 : 2] = true;
      }
    }
  } else {
    if (hasNext) feature[ids[i + 1] == kPauseId ? 3 : 4] = true;
    // A missing left neighbour counts as a pause, whereas a missing right neighbour sets neither 3
    // nor 4.
    feature[(!hasPrev || ids[i - 1] == kPauseId) ? 8 : 9] = true;
    const bool consonantNeighbour = (hasPrev && isPriebalsis(ids[i - 1])) ||
                                    (hasNext && isPriebalsis(ids[i + 1]));
    feature[consonantNeighbour ? 32 : 33] = true;
  }

  const int first = vowel ? 1 : 35;
  const int last = vowel ? 34 : 91;
  const DurationRecord* rec = nullptr;
  for (int r = first; r <= last; ++r) {
    if (durationModel[r].id == static_cast<int>(id)) {
      rec = &durationModel[r];
      break;
    }
  }
  if (!rec) return 0;
  // With no feature set, as for a vowel in the last position, the product stays 1 and the result
  // is longest.
  double x = 1.0;
  for (int f = 0; f < kDurationFactors; ++f) {
    if (feature[f]) x *= rec->factors[f];
  }
  return durationFromRange(*rec, x);
}

// The durations array must be separate from ids, because id2ilg still looks back at the previous
// id after its duration is written.
int ilgiai(const uint16_t* ids, const uint16_t* separators, int n, uint16_t* durations) {
  (void)separators;
  if (!ids || !durations) return n;
  for (int i = 0; i < n; ++i) durations[i] = id2ilg(ids, n, i);
  return n;
}
