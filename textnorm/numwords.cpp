// Number words in the five cases and two genders, built from constant
// tables (Windows-1257, accent marks after the stressed letter).
#include "textnorm/numwords.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kCases = 5;

// Digit words 0..9 by case, masculine.
const char* const kDigitMasc[10][kCases] = {
#include "numwords_digits_masculine.inc"  // generated from data/numwords/digits_masculine.txt
};

// Digit words 0..9 by case, feminine.
const char* const kDigitFem[10][kCases] = {
#include "numwords_digits_feminine.inc"  // generated from data/numwords/digits_feminine.txt
};

// 10..19 by case, both genders.
const char* const kTeens[10][kCases] = {
#include "numwords_teens.inc"  // generated from data/numwords/teens.txt
};

// 20, 30 .. 90 by case, both genders.
const char* const kTens[8][kCases] = {
#include "numwords_tens.inc"  // generated from data/numwords/tens.txt
};

// Exactly one hundred, by case.
const char* const kHundredOne[kCases] = {
#include "numwords_hundred.inc"  // generated from data/numwords/hundred.txt
};

// Hundreds after a digit word 2..9, by case.
const char* const kHundreds[kCases] = {
#include "numwords_hundreds.inc"  // generated from data/numwords/hundreds.txt
};

// Scale words: thousand, million, milliard, each in three forms (after a
// group of class 0 or 3, of class 1, of class 2), by case.
const char* const kScale[9][kCases] = {
#include "numwords_scales.inc"  // generated from data/numwords/scales.txt
};

const char* const kMarkerVns[kCases] = {" #VnsV#", " #VnsK#", " #VnsN#", " #VnsG#", " #VnsI#"};
const char* const kMarkerDgs[kCases] = {" #DgsV#", " #DgsK#", " #DgsN#", " #DgsG#", " #DgsI#"};
const char kMarkerGenPlural[] = " #DgsK#";
const char kMarkerGenSingular[] = " #VnsK#";

const char kPlus[] = " PLIUS";
const char kMinus[] = " MI`NUS";
const char kZero[] = " NU`LIS";
const char kComma[] = " KABLE~LIS";

// Digit strings of at least this many digits are read digit by digit.
constexpr size_t kDigitByDigit = 13;
// The digit-by-digit reading stops this many bytes before the buffer end,
// which leaves room for the noun marker.
constexpr size_t kDigitReserve = 20;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool caseOk(int caseCode) { return caseCode >= 0 && caseCode < kCases; }

// Bounded appender over a caller's NUL-terminated buffer. A word that does
// not fit is left out whole and the buffer counts as full from then on, so
// a later shorter word never lands after a gap.
struct Words {
  char* buf;
  size_t len;
  size_t cap;
  bool full;
  size_t mark;  // end of the last complete number (VisasSkaicius)
};

Words attach(char* words, int wordsSize) {
  if (words == nullptr || wordsSize < 1) return Words{nullptr, 0, 0, true, 0};
  size_t cap = static_cast<size_t>(wordsSize);
  size_t len = strnlen(words, cap);
  bool full = false;
  if (len == cap) {  // not terminated inside the buffer
    len = cap - 1;
    words[len] = '\0';
    full = true;
  }
  return Words{words, len, cap, full, 0};
}

void put(Words& w, const char* s) {
  if (w.full) return;
  size_t n = strlen(s);
  if (n == 0) return;
  if (w.len + n + 1 > w.cap) {
    w.full = true;
    return;
  }
  memcpy(w.buf + w.len, s, n + 1);
  w.len += n;
}

void dropLeadingBlank(Words& w) {
  if (w.len == 0 || w.buf[0] != ' ') return;
  memmove(w.buf, w.buf + 1, w.len);  // the NUL moves along
  --w.len;
  if (w.mark > 0) --w.mark;
}

const char* hundredOne(int caseCode) { return caseOk(caseCode) ? kHundredOne[caseCode] : ""; }
const char* hundreds(int caseCode) { return caseOk(caseCode) ? kHundreds[caseCode] : ""; }

int groupClass(char h, char t, char u) {
  if (h == '0' && t == '0' && u == '0') return -1;
  if (h == '0' && t == '0' && u == '1') return 3;
  if (t == '1' || u == '0') return 2;
  if (u == '1') return 0;
  return 1;
}

int trizSk(const char* g, Words& w, int caseCode, int feminine) {
  const char h = g[0], t = g[1], u = g[2];
  int cls = groupClass(h, t, u);
  if (cls == -1 || cls == 3) return cls;
  if (h == '1') {
    put(w, hundredOne(caseCode));
  } else if (h >= '2' && h <= '9') {
    put(w, Skaitmuo(h, caseCode, 0));
    put(w, hundreds(caseCode));
  }
  if (t == '1') {
    put(w, Niolika(u, caseCode));
  } else if (u == '0') {
    put(w, Desimtys(t, caseCode));
  } else {
    // In a compound number only the last word follows the case.
    put(w, Desimtys(t, 0));
    put(w, Skaitmuo(u, caseCode, feminine));
  }
  return cls;
}

int digitByDigit(const char* d, size_t n, Words& w) {
  for (size_t i = 0; i < n; ++i) {
    if (w.len + kDigitReserve >= w.cap) return 1;
    if (isDigit(d[i])) put(w, kDigitMasc[d[i] - '0'][0]);
  }
  char last = d[n - 1];
  if (last == '0') return 2;
  if (last == '1') return 0;
  return 1;
}

// Words of the n characters at d, read where they stand.
int isverstiSkEil(const char* d, size_t n, Words& w, int caseCode, int feminine) {
  if (n >= kDigitByDigit) return digitByDigit(d, n, w);
  if (n == 0) return 2;
  // Two leading zeros, then groups of three from the left starting at
  // (length mod 3): milliards, millions, thousands, units.
  char work[kDigitByDigit + 2];
  work[0] = '0';
  work[1] = '0';
  memcpy(work + 2, d, n);
  const size_t len = n + 2;
  const size_t start = len % 3;
  const size_t groups = len / 3;  // 1..4
  int cls = 2;
  for (size_t gi = 0; gi < groups; ++gi) {
    const char* g = work + start + 3 * gi;
    const size_t scale = groups - 1 - gi;  // 0 units, 1 thousands, 2 millions, 3 milliards
    if (scale > 0) {
      int c = trizSk(g, w, caseCode, 0);
      if (c == -1) continue;
      int form = (c == 0 || c == 3) ? 0 : (c == 1 ? 1 : 2);
      if (caseOk(caseCode)) put(w, kScale[(scale - 1) * 3 + form][caseCode]);
    } else {
      cls = trizSk(g, w, caseCode, feminine);
      if (cls == 3) put(w, Skaitmuo('1', caseCode, feminine));
      dropLeadingBlank(w);
    }
  }
  return cls == -1 ? 2 : cls;
}

const char* marker(int state, int caseCode) {
  if (state == 2) return kMarkerGenPlural;
  if (state == 4) return kMarkerGenSingular;
  if (!caseOk(caseCode)) return "";
  if (state == 0 || state == 3) return kMarkerVns[caseCode];
  return kMarkerDgs[caseCode];
}

}  // namespace

const char* Skaitmuo(char skaitmuo, int caseCode, int feminine) {
  if (!isDigit(skaitmuo) || !caseOk(caseCode)) return "";
  if (feminine == 0) return kDigitMasc[skaitmuo - '0'][caseCode];
  if (feminine == 1) return kDigitFem[skaitmuo - '0'][caseCode];
  return "";
}

const char* Niolika(char vienetai, int caseCode) {
  if (!isDigit(vienetai) || !caseOk(caseCode)) return "";
  return kTeens[vienetai - '0'][caseCode];
}

const char* Desimtys(char desimtys, int caseCode) {
  if (desimtys < '2' || desimtys > '9' || !caseOk(caseCode)) return "";
  return kTens[desimtys - '2'][caseCode];
}

int TrizSk(const char* trys, char* words, int wordsSize, int caseCode, int feminine) {
  if (trys == nullptr || strnlen(trys, 3) < 3) return -1;
  Words w = attach(words, wordsSize);
  return trizSk(trys, w, caseCode, feminine);
}

int IsverstiSkEil(const char* digits, char* words, int wordsSize, int caseCode, int feminine) {
  Words w = attach(words, wordsSize);
  if (digits == nullptr) return 2;
  return isverstiSkEil(digits, strlen(digits), w, caseCode, feminine);
}

int VisasSkaicius(const char* number, char* words, int wordsSize, int caseCode, int feminine) {
  if (words == nullptr || wordsSize < 1) return 0;
  words[0] = '\0';
  Words w = attach(words, wordsSize);
  const char* p = number != nullptr ? number : "";
  const size_t end = strlen(p);
  size_t pos = 0;
  int state = 1;
  do {
    if (p[pos] == '+') {
      put(w, kPlus);
      ++pos;
    } else if (p[pos] == '-') {
      if (isDigit(p[pos + 1])) put(w, kMinus);
      ++pos;
    }
    while (p[pos] == '0') {
      put(w, kZero);
      ++pos;
      if (state != 4) state = 2;
    }
    size_t run = pos;
    while (isDigit(p[run])) ++run;
    if (run > pos) {
      int cls = isverstiSkEil(p + pos, run - pos, w, caseCode, feminine);
      if (state != 4) state = cls;
      pos = run;
    }
    // The character after the number is consumed whatever it is (the
    // terminating NUL included): a comma continues the number with its
    // fraction, anything else ends it with its marker.
    const char c = p[pos++];
    if (c == ',') {
      put(w, kComma);
      state = 4;
    } else {
      put(w, marker(state, caseCode));
      if (!w.full) w.mark = w.len;
    }
    if (w.full) {
      // Cut after the last number that fitted whole, marker included.
      w.len = w.mark;
      w.buf[w.len] = '\0';
      break;
    }
    if (state != 4) state = 1;
  } while (pos < end);
  return static_cast<int>(w.len);
}
