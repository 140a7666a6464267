// Dates and clock times in words, from the number words and three
// constant tables.
#include "textnorm/datewords.h"

#include <cstdio>
#include <cstring>

#include "textnorm/numwords.h"

const char* const years[kYearsCount] = {
#include "numwords_year_ordinals.inc"  // generated from data/numwords/year_ordinals.txt
};

const char* const months[kMonthsCount] = {
#include "numwords_months.inc"  // generated from data/numwords/months.txt
};

const char* const days[kDaysCount] = {
#include "numwords_days.inc"  // generated from data/numwords/days.txt
};

namespace {

#include "numwords_date_words.inc"  // generated from data/numwords/date_words.txt

// Room for the words of any 32-bit number and a date around them.
constexpr size_t kWorkSize = 1024;

// Bounded concatenation into a fixed buffer; false once anything was cut.
struct Text {
  char buf[kWorkSize];
  size_t len = 0;
  bool ok = true;
  Text() { buf[0] = '\0'; }
  void add(const char* s) { addN(s, strlen(s)); }
  void addN(const char* s, size_t n) {
    if (!ok) return;
    if (len + n + 1 > sizeof buf) {
      ok = false;
      return;
    }
    memcpy(buf + len, s, n);
    len += n;
    buf[len] = '\0';
  }
};

// Words of n in the nominative masculine, without a leading blank.
void numberWords(int n, char* out, int outSize) {
  char digits[16];
  snprintf(digits, sizeof digits, "%d", n);
  out[0] = '\0';
  IsverstiSkEil(digits, out, outSize, 0, 0);
}

const char* findLast(const char* text, const char* what) {
  const char* last = nullptr;
  for (const char* p = strstr(text, what); p != nullptr; p = strstr(p + 1, what)) last = p;
  return last;
}

// Appends `text` to y with the occurrence `at` of a word of length n
// replaced by `repl`.
void addReplaced(Text& y, const char* text, const char* at, size_t n, const char* repl) {
  y.addN(text, static_cast<size_t>(at - text));
  y.add(repl);
  y.add(at + n);
}

// Year words as an ordinal in the genitive plural; false when the year has
// no ordinal form.
bool yearOrdinal(int year, Text& y) {
  if (year < 0) return false;
  if (year == 0) {
    y.add(kYearZero);
    return y.ok;
  }
  char w[kNumberWordsSize];
  if (year % 1000 == 0) {
    numberWords(year, w, sizeof w);
    const char* word = year == 1000 ? kThousandOne : kThousandPlural;
    const char* at = findLast(w, word);
    if (at == nullptr) return false;
    addReplaced(y, w, at, strlen(word), kThousandOrdinal);
  } else if (year % 100 == 0) {
    // The hundred word of the last group: whichever form stands last.
    numberWords(year, w, sizeof w);
    const char* one = findLast(w, kHundredOne);
    const char* plural = findLast(w, kHundredPlural);
    if (one == nullptr && plural == nullptr) return false;
    if (plural == nullptr || (one != nullptr && one > plural)) {
      addReplaced(y, w, one, strlen(kHundredOne), kHundredOrdinal);
    } else {
      addReplaced(y, w, plural, strlen(kHundredPlural), kHundredOrdinal);
    }
  } else if (year % 10 == 0) {
    numberWords(year, w, sizeof w);
    const char* at = findLast(w, kTensEnd);
    if (at == nullptr) return false;
    addReplaced(y, w, at, strlen(kTensEnd), kHundredOrdinal);
  } else {
    const int rest = year % 100;
    const int ending = rest < 20 ? rest : year % 10;  // 1..19
    numberWords(year - ending, w, sizeof w);
    y.add(w);
    y.add(" ");
    y.add(years[ending - 1]);
  }
  return y.ok;
}

int deliver(const Text& t, char* words, int wordsSize) {
  if (!t.ok || words == nullptr || wordsSize < 1 || t.len + 1 > static_cast<size_t>(wordsSize)) {
    return TOVMIR_ERR_TEXT_OVERFLOW;
  }
  memcpy(words, t.buf, t.len + 1);
  return 0;
}

}  // namespace

int expandDate(int year, int month, int day, int yearWord, char* words, int wordsSize) {
  if (month < 1 || month > kMonthsCount || day < 1 || day > kDaysCount) {
    return TOVMIR_ERR_TEXT_OVERFLOW;
  }
  Text t;
  if (!yearOrdinal(year, t)) return TOVMIR_ERR_TEXT_OVERFLOW;
  t.add(yearWord != 0 ? kYearJoin : " ");
  t.add(months[month - 1]);
  t.add(" ");
  t.add(days[day - 1]);
  if (yearWord != 0) t.add(kDayWord);
  return deliver(t, words, wordsSize);
}

int expandTime(int hours, int minutes, int /*third*/, int unitWords, char* words, int wordsSize) {
  if (hours < 0 || hours > 24 || minutes < 0 || minutes > 60) {
    return TOVMIR_ERR_TEXT_OVERFLOW;
  }
  char digits[8];
  char h[64];
  char m[64];
  snprintf(digits, sizeof digits, "%d", hours);
  VisasSkaicius(digits, h, sizeof h, 0, 1);
  snprintf(digits, sizeof digits, "%d", minutes);
  VisasSkaicius(digits, m, sizeof m, 0, 1);
  Text t;
  t.add(h);
  t.add(unitWords != 0 ? " val " : " ");
  if (minutes < 10) t.add(kZeroMinutes);  // minutes are read as two digits
  t.add(m);
  if (unitWords != 0) t.add(" min");
  return deliver(t, words, wordsSize);
}
