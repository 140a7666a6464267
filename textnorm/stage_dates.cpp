// "Date" and "Time": dates and clock times found by a pattern become words.
#include <cstring>
#include <string>

#include "base/cp1257.h"
#include "textnorm/datewords.h"
#include "textnorm/stages.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Capital of an ASCII or Lithuanian lower-case letter; other bytes as they are.
char toCapital(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  switch (c) {
    case cp1257("ą"): return cp1257("Ą");
    case cp1257("į"): return cp1257("Į");
    case cp1257("ę"): return cp1257("Ę");
    case cp1257("č"): return cp1257("Č");
    case cp1257("ė"): return cp1257("Ė");
    case cp1257("š"): return cp1257("Š");
    case cp1257("ų"): return cp1257("Ų");
    case cp1257("ū"): return cp1257("Ū");
    case cp1257("ž"): return cp1257("Ž");
    default: return c;
  }
}

// Collects one digit into a date field. Fields of more than nine digits are
// refused (no such year, month or day has words), so the value never
// overflows.
bool addDigit(int& value, int& digits, char c) {
  if (++digits > 9) return false;
  value = value * 10 + (c - '0');
  return true;
}

constexpr char kMonthsPlaceholder[] = "{MONTHS}";

}  // namespace

void applyDateRule(stringWithLetterPosition& s, const std::string& pattern) {
  if (pattern.empty()) return;
  const size_t placeholder = pattern.find(kMonthsPlaceholder);
  const int count = placeholder != std::string::npos ? kMonthsCount : 1;
  char words[kDateWordsSize];
  for (int mi = 0; mi < count; ++mi) {
    std::string pat = pattern;
    size_t mpos = 0;
    size_t mlen = 0;
    if (count == kMonthsCount) {
      pat.replace(placeholder, sizeof kMonthsPlaceholder - 1, months[mi]);
      mpos = placeholder;
      mlen = std::strlen(months[mi]);
    }
    const int L = static_cast<int>(pat.size());
    for (int i = 0; i < s.length(); ++i) {
      if (s.overflowed()) return;
      if (s.length() - i < L) break;
      int year = 0, month = 0, day = 0;
      int yearDigits = 0, monthDigits = 0, dayDigits = 0;
      bool match = true;
      for (int k = 0; k < L && match; ++k) {
        const char pc = pat[static_cast<size_t>(k)];
        const char tc = s.at(i + k);
        if (static_cast<size_t>(k) >= mpos && static_cast<size_t>(k) < mpos + mlen) {
          // Only the month name is compared without regard to case.
          match = pc == toCapital(tc);
        } else if (pc == 'Y') {
          match = isDigit(tc) && addDigit(year, yearDigits, tc);
        } else if (pc == 'M') {
          match = isDigit(tc) && addDigit(month, monthDigits, tc);
        } else if (pc == 'Q') {
          match = isDigit(tc) && addDigit(day, dayDigits, tc);
        } else if (pc == '?') {
          match = isAsciiLetter(tc);
        } else if (pc != '*') {
          match = pc == tc;
        }
      }
      if (!match) continue;
      if (count == kMonthsCount) month = mi + 1;
      if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) continue;

      int yearWord = 0;
      for (int k = i; k + 3 <= i + L && !yearWord; ++k)
        yearWord = s.at(k) == ' ' && s.at(k + 1) == 'm' && s.at(k + 2) == '.';
      if (expandDate(year, month, day, yearWord, words, sizeof words) == TOVMIR_ERR_TEXT_OVERFLOW) {
        continue;
      }

      if (i > 0 && !inClass(wordSeparators, s.at(i - 1))) {
        s.insert(i, 1, ' ');
        ++i;
      }
      if (i + L < s.length() && !inClass(wordSeparators, s.at(i + L))) s.insert(i + L, 1, ' ');
      s.replace(i, L, words);
    }
  }
}

void applyTimeRule(stringWithLetterPosition& s, const std::string& pattern) {
  // The form is chosen by the pattern's second byte; a shorter pattern has
  // none and the rule does nothing.
  if (pattern.size() < 2) return;
  const int L = static_cast<int>(pattern.size());
  const bool oneDigitHours = pattern[1] == ':';
  char words[kDateWordsSize];
  for (int i = 0; i < s.length() - L; ++i) {
    if (s.overflowed()) return;
    if (i > 0 && isDigit(s.at(i - 1))) continue;
    int hours = 0, minutes = 0, end = 0;
    if (oneDigitHours) {
      if (!isDigit(s.at(i)) || s.at(i + 1) != ':' || !isDigit(s.at(i + 2)) || !isDigit(s.at(i + 3)) ||
          isDigit(s.at(i + 4)))
        continue;
      hours = s.at(i) - '0';
      minutes = (s.at(i + 2) - '0') * 10 + (s.at(i + 3) - '0');
      end = i + 4;
    } else {
      if (!isDigit(s.at(i)) || !isDigit(s.at(i + 1)) || s.at(i + 2) != ':' || !isDigit(s.at(i + 3)) ||
          !isDigit(s.at(i + 4)) || isDigit(s.at(i + 5)))
        continue;
      hours = (s.at(i) - '0') * 10 + (s.at(i + 1) - '0');
      minutes = (s.at(i + 3) - '0') * 10 + (s.at(i + 4) - '0');
      end = i + 5;
    }
    if (expandTime(hours, minutes, -1, 0, words, sizeof words) != 0) continue;
    // A time range becomes two sentences.
    if (i < s.length() - L - 1 && s.at(end) == '-') s.replace(end, 1, ". ");
    s.replace(i, L, words);
  }
}
