// "Replace", "ReplaceWithFile", "AbbSeparateWord", "RomanNumerals" and
// "ToUPPERCASE".
#include <algorithm>
#include <cstring>

#include "textnorm/rule_stages.h"
#include "textnorm/rules_tables.h"
#include "textnorm/stages.h"

void applyReplace(stringWithLetterPosition& s, const std::string& find, const std::string& repl) {
  if (find.empty()) return;
  const int L = static_cast<int>(find.size());
  const int R = static_cast<int>(repl.size());
  // A replacement holding its own search string would be found again for
  // ever; the search then resumes after the inserted text. Otherwise the
  // search resumes where a new occurrence can begin: the text before the
  // replacement point is unchanged and held no occurrence, so only one
  // reaching into the replacement is possible. Both give every occurrence,
  // including those that earlier replacements create.
  const bool selfContaining = repl.find(find) != std::string::npos;
  int p = s.find(find, 0);
  while (p >= 0 && !s.overflowed()) {
    s.replace(p, L, repl);
    p = s.find(find, selfContaining ? p + R : std::max(0, p - L + 1));
  }
}

namespace {

bool validList(int list) {
  return list >= 0 && list < totalFileBuffers && list < static_cast<int>(abbSizes.size()) &&
         list < static_cast<int>(abbLists.size()) && list < static_cast<int>(abbListsSubstitutions.size());
}

}  // namespace

void applyReplaceWithFile(stringWithLetterPosition& s, int list, const std::string& flags, int optionalRules) {
  if (!flags.empty() && flags[0] == 'N' && !optionalRules) return;
  if (!validList(list)) return;
  const int entries = std::min<int>(abbSizes[list], kMaxListEntries);
  for (int i = 0; i < entries && !s.overflowed(); ++i) {
    const char* abb = abbLists[list][i];
    if (!*abb) continue;  // no abbreviation: never searched for
    applyReplace(s, abb, abbListsSubstitutions[list][i]);
  }
}

void applyAbbSeparateWord(stringWithLetterPosition& s, int list, const std::string& flags, int optionalRules) {
  if (flags.size() >= 2 && flags[1] == 'N' && !optionalRules) return;
  if (!validList(list)) return;
  const bool neverSentenceEnd = !flags.empty() && flags[0] == 'R';
  const int entries = std::min<int>(abbSizes[list], kMaxListEntries);
  for (int e = 0; e < entries && !s.overflowed(); ++e) {
    const std::string a = abbLists[list][e];
    const std::string r = abbListsSubstitutions[list][e];
    if (a.empty()) continue;
    const int L = static_cast<int>(a.size());
    const bool endsWithDot = a.back() == '.';
    int p = s.find(a, 0);
    while (p >= 0 && !s.overflowed()) {
      const bool separate = (p == 0 || inClass(wordSeparators, s.at(p - 1))) &&
                            (p + L >= s.length() || inClass(wordSeparators, s.at(p + L)) || endsWithDot);
      int step = L;
      if (separate) {
        bool sentenceEnd = false;
        if (endsWithDot) {
          // A word glued to the full stop is moved away from it; a line end
          // stays where it is, so that the test below still sees it.
          if (p + L + 1 < s.length() && s.at(p + L) != ' ' && s.at(p + L) != '\n') s.insert(p + L, 1, ' ');
          if (p + L + 2 < s.length() && s.at(p + L) == ' ' && inClass(upperLetters, s.at(p + L + 1)) &&
              (inClass(lowerLetters, s.at(p + L + 2)) || s.at(p + L + 2) == ' ') && p + L + 3 < s.length() &&
              inClass(lowerLetters, s.at(p + L + 3)) && !neverSentenceEnd)
            sentenceEnd = true;
          if (s.at(p + L) == '\n') sentenceEnd = true;
        }
        if (sentenceEnd) {
          s.replace(p, L - 1, r);
          step = static_cast<int>(r.size()) + 1;
        } else {
          s.replace(p, L, r);
          step = static_cast<int>(r.size());
        }
      }
      p = s.find(a, p + step + 1);
    }
  }
}

void applyRomanNumerals(stringWithLetterPosition& s, const std::string& numeral, const std::string& word) {
  if (numeral.empty() || word.empty()) return;
  const bool fifth = numeral.size() >= 2 && numeral[1] == 'V';
  const char* ordinal = fifth ? "\nPEN~KTAS" : "\nPI^RMAS";
  int p = s.find(numeral, 0);
  while (p >= 0 && !s.overflowed()) {
    const int q = s.find(word, 0);
    if (q >= 0) {
      const int d = fifth ? p - q : q - p;
      if (d >= 1 && d <= 499) s.replace(p, static_cast<int>(numeral.size()), ordinal);
    }
    p = s.find(numeral, p + 1);
  }
}

void applyToUppercase(stringWithLetterPosition& s) {
  static const unsigned char lithuanianLower[] = {cp1257Byte("ą"), cp1257Byte("į"), cp1257Byte("ę"),
                                                  cp1257Byte("č"), cp1257Byte("ė"), cp1257Byte("š"),
                                                  cp1257Byte("ų"), cp1257Byte("ū"), cp1257Byte("ž")};
  const int n = s.length();
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s.at(i));
    if ((c >= 'a' && c <= 'z') ||
        std::find(std::begin(lithuanianLower), std::end(lithuanianLower), c) != std::end(lithuanianLower))
      s.set_at(i, static_cast<char>(c - 0x20));
  }
}
