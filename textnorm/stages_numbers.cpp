// "Numbers": every run of digits becomes number words in the case and gender
// its context asks for. The date and time, digit-pattern and symbol stages
// live in stage_dates.cpp, stage_digits.cpp and stage_symbols.cpp.
#include <cstring>
#include <string>

#include "base/cp1257.h"
#include "textnorm/numwords.h"
#include "textnorm/stage_numbers.h"
#include "textnorm/stages.h"

int priesdfound = 0;

namespace {

// Words before a number that give it its case, by the case they give.
const char* const kGenitive[] = {
#include "numbers_prepositions_genitive.inc"  // generated from data/numbers/prepositions_genitive.txt
};
const char* const kAccusative[] = {
#include "numbers_prepositions_accusative.inc"  // generated from data/numbers/prepositions_accusative.txt
};
const char* const kInstrumental[] = {
#include "numbers_prepositions_instrumental.inc"  // generated from data/numbers/prepositions_instrumental.txt
};
const char* const kUz[] = {
#include "numbers_preposition_uz.inc"  // generated from data/numbers/preposition_uz.txt
};
const char* const kPo[] = {
#include "numbers_preposition_po.inc"  // generated from data/numbers/preposition_po.txt
};

static_assert(sizeof kGenitive / sizeof kGenitive[0] == 88, "genitive prepositions");
static_assert(sizeof kAccusative / sizeof kAccusative[0] == 26, "accusative prepositions");
static_assert(sizeof kInstrumental / sizeof kInstrumental[0] == 6, "instrumental prepositions");
static_assert(sizeof kUz / sizeof kUz[0] == 2 && sizeof kPo / sizeof kPo[0] == 2, "už and po");

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes a short joining word or a unit may consist of in the case carry-over.
bool isUnitChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '%' || c == '$' || c == cp1257("€") ||
         c == cp1257("£");
}

}  // namespace

const char* const* const priesd[kPriesdGroups] = {kGenitive, kAccusative, kInstrumental, kUz, kPo};
const int priesdkiek[kPriesdGroups] = {88, 26, 6, 2, 2};

const char* const matvntmot[matvntmotkiek] = {"min", "val", "s",    "sek", "ms", "t",
                                              "h",   "mph", "mi/h", "kWh", "mi", "ft"};
constexpr auto kMonthAbbreviation = cp1257Text("mėn");
const char* const matvntlaikas[matvntlaikaskiek] = {"min", "val", "s", "sek", "ms", "h", "d", kMonthAbbreviation};
const char* const matvntatstumas[matvntatstumaskiek] = {"mm", "cm", "dm", "m", "km", "ft", "yd", "mi"};

namespace {

// The context functions read the text through at(i) and length(), so that
// the stage can use them on the letter-position string without copying it
// out for every number.
struct PlainText {
  const char* p;
  int n;
  int length() const { return n; }
  char at(int i) const { return i >= 0 && i < n ? p[i] : '\0'; }
};

// True when the bytes of word stand at index from of the text.
template <class Text>
bool bytesAt(const Text& text, int from, const char* word, int m) {
  if (from < 0 || from + m > text.length()) return false;
  for (int k = 0; k < m; ++k)
    if (text.at(from + k) != word[k]) return false;
  return true;
}

template <class Text>
int unitFollows(const Text& text, int after, int count, const char* const* units) {
  if (!units || count <= 0) return 0;
  const int len = text.length();
  int f = after < 0 ? 0 : after;
  while (f < len && text.at(f) == ' ') ++f;
  for (int u = 0; u < count; ++u) {
    if (!units[u]) continue;
    const int m = static_cast<int>(std::strlen(units[u]));
    // The unit and one byte after it (not a letter) must lie in the text.
    if (m == 0 || f + m >= len || !bytesAt(text, f, units[u], m)) continue;
    if (!inClass(allLetters, text.at(f + m))) return 1;
  }
  return 0;
}

template <class Text>
int caseFor(const Text& text, int before, int after) {
  const int len = text.length();
  if (before >= len) before = len - 1;
  if (before < -1) before = -1;
  if (after > len) after = len;
  if (after < 0) after = 0;

  int off = before;
  while (off >= 1 && text.at(off) == ' ') --off;

  // A number joined to the previous one by a short word keeps its case: the
  // previous number's words end in a marker whose last byte is '#'.
  if (priesdfound != 0) {
    int i = (off >= 1 && text.at(off) == '.') ? 1 : 0;
    while (i < 4 && off - i >= 1 && isUnitChar(text.at(off - i))) ++i;
    while (off - i >= 1 && text.at(off - i) == ' ') ++i;
    if (off - i > 0 && text.at(off - i) == '#') return priesdfound;
    priesdfound = 0;
  }

  for (int g = 0; g < kPriesdGroups; ++g) {
    for (int w = 0; w < priesdkiek[g]; ++w) {
      const char* word = priesd[g][w];
      const int m = static_cast<int>(std::strlen(word));
      const int first = off - m + 1;
      if (m == 0 || first < 0 || !bytesAt(text, first, word, m)) continue;
      if (first > 0 && inClass(allLetters, text.at(first - 1))) continue;
      switch (g) {
        case 0: priesdfound = 1; break;
        case 1: priesdfound = 3; break;
        case 2: priesdfound = 4; break;
        case 3:
          priesdfound = (unitFollows(text, after, matvntatstumaskiek, matvntatstumas) ||
                         unitFollows(text, after, matvntlaikaskiek, matvntlaikas))
                            ? 1
                            : 3;
          break;
        default: priesdfound = unitFollows(text, after, matvntlaikaskiek, matvntlaikas) ? 1 : 3; break;
      }
      return priesdfound;
    }
  }
  priesdfound = 0;
  return 0;
}

PlainText plain(const char* text) { return {text, static_cast<int>(std::strlen(text))}; }

}  // namespace

int getmatvnttype(const char* text, int after, int count, const char* const* units) {
  return text ? unitFollows(plain(text), after, count, units) : 0;
}

int getLinksnis(const char* text, int before, int after) {
  if (!text) {
    priesdfound = 0;
    return 0;
  }
  return caseFor(plain(text), before, after);
}

void applyNumbersRule(stringWithLetterPosition& s, int digitGroupSize, int optionalRules) {
  // Longest number text handed to the number words: sign, digits and a
  // decimal comma; longer digit runs are read as several numbers.
  constexpr int kMaxNumberText = 43;
  char words[kNumberWordsSize];
  int p = s.find_first_of(digitChars, 0);
  // Once an edit has reached the capacity the attempt is reported as too
  // small and repeated with larger buffers, so the rest would be wasted work.
  while (p >= 0 && !s.overflowed()) {
    const int len = s.length();
    int b = p - 1;
    int e = p + 1;
    if (b >= 0 && (s.at(b) == '+' || s.at(b) == '-')) --b;
    while (e < len && isDigit(s.at(e)) && (digitGroupSize >= 4 || e - p < digitGroupSize)) ++e;
    if (digitGroupSize == 4 && e < len - 1 && s.at(e) == ',' && isDigit(s.at(e + 1))) {
      e += 2;
      while (e < len && isDigit(s.at(e))) ++e;
    }
    if (e > b + 1 + kMaxNumberText) e = b + 1 + kMaxNumberText;
    const std::string number = s.substr(b + 1, e - b - 1);

    int caseCode = 0;
    int feminine = 0;
    if (s.at(e) == '-' && inClass(allLetters, s.at(e + 1))) {
      // An inflected ordinal such as 5-uju: the suffix carries the case.
      priesdfound = 0;
    } else {
      caseCode = caseFor(s, b, e);
      feminine = optionalRules ? unitFollows(s, e, matvntmotkiek, matvntmot) : 0;
    }

    words[0] = '\0';
    const int n = VisasSkaicius(number.c_str(), words, kNumberWordsSize, caseCode, feminine);
    s.replace(b + 1, e - b - 1, words);
    e = b + 1 + n;
    if (b >= 0 && !inClass(wordSeparators, s.at(b))) {
      s.insert(b + 1, 1, ' ');
      ++e;
    }
    if (e < s.length() - 1 && !inClass(wordSeparators, s.at(e))) {
      s.insert(e, 1, ' ');
      ++e;
    }
    p = s.find_first_of(digitChars, e);
  }
}
