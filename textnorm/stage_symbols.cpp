// "ReadByLetter" (symbols read by name, or words without vowels spelled out)
// and spellText.
#include <cstring>
#include <new>
#include <string>

#include "base/cp1257.h"
#include "textnorm/spelling.h"
#include "textnorm/stages.h"
#include "textnorm/textnorm.h"

namespace {

constexpr auto kVowels = cp1257Text("aeiyouąęėįųūAEIYOUĄĘĖĮŲŪ");

// The bytes between the braces of "{...}", or false when text is not of
// that form.
bool bracedSet(const std::string& text, std::string* set) {
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
  *set = text.substr(1, text.size() - 2);
  return true;
}

// Every byte of `set` in the text gets a space on either side and is then
// replaced by its name (keepSymbol false) or preceded by it (keepSymbol
// true, so that punctuation keeps its effect on phrasing). A byte without a
// name is removed. The search resumes after the inserted text, so neither
// the names nor the inserted spaces are examined again.
void readSymbols(stringWithLetterPosition& s, const std::string& set, bool keepSymbol) {
  if (set.empty()) return;
  int p = s.find_first_of(set.c_str(), 0);
  while (p >= 0 && !s.overflowed()) {
    const char* name = SimbPavad(static_cast<unsigned char>(s.at(p)));
    const int n = static_cast<int>(std::strlen(name));
    if (p > 0 && s.at(p - 1) != ' ') {
      s.insert(p, 1, ' ');
      ++p;
    }
    int spaceAfter = 0;
    if (p < s.length() - 1 && s.at(p + 1) != ' ') {
      s.insert(p + 1, 1, ' ');
      spaceAfter = 1;
    }
    int next;
    if (n == 0) {
      s.erase(p, 1);
      next = p + spaceAfter;
    } else if (!keepSymbol) {
      s.replace(p, 1, name);
      next = p + n + spaceAfter;
    } else {
      s.insert(p, name);
      next = p + n + 1 + spaceAfter;
    }
    p = s.find_first_of(set.c_str(), next);
  }
}

// Words without a vowel (abbreviations such as station or company codes)
// are spelled out, the names of their bytes joined by '-'.
void spellWordsWithoutVowels(stringWithLetterPosition& s) {
  int start = 0;
  int end = s.find_first_of(wordSeparators, start);
  while (end >= 0 && !s.overflowed()) {
    bool vowel = false;
    for (int i = start; i < end && !vowel; ++i) vowel = inClass(kVowels, s.at(i));
    if (end > start && !vowel) {
      for (int i = start; i < end;) {
        const char* name = SimbPavad(static_cast<unsigned char>(s.at(i)));
        const int n = static_cast<int>(std::strlen(name));
        if (n == 0) {
          s.erase(i, 1);
          --end;
          continue;
        }
        s.replace(i, 1, name);
        end += n - 1;
        i += n - 1;
        if (i < end - 1) {
          s.insert(i + 1, 1, '-');
          ++end;
          ++i;
        }
        ++i;
      }
    }
    start = end + 1;
    end = s.find_first_of(wordSeparators, start);
  }
}

}  // namespace

void applyReadByLetterRule(stringWithLetterPosition& s, const std::string& param1, const std::string& param2,
                           int symbolLevel) {
  std::string set1;
  if (!bracedSet(param1, &set1)) {
    if (param1 == "WordNoVowels") spellWordsWithoutVowels(s);
    return;
  }
  if (symbolLevel > 1) readSymbols(s, set1, false);
  // Sets 2 and 3 are "{...}#{...}"; a level whose set is missing or not in
  // braces does nothing.
  const size_t hash = param2.find('#');
  if (hash == std::string::npos) return;
  std::string set;
  if (symbolLevel > 2 && bracedSet(param2.substr(0, hash), &set)) readSymbols(s, set, true);
  if (symbolLevel > 3 && bracedSet(param2.substr(hash + 1), &set)) readSymbols(s, set, true);
}

int spellText(const char* text, char* out, int32_t outSize, int32_t* letPos) {
  if (!out || !letPos || outSize <= 0) return kTextNormOutputTooSmall;
  try {
    stringWithLetterPosition s(text ? text : "", letPos, outSize);
    if (s.length() == 0 || s.at(s.length() - 1) != '\n') s.append("\n");
    // The loop also stops at the end of the text, which has no line feed
    // when the buffer was too small to take one.
    int i = 0;
    while (i < s.length() && s.at(i) != '\n' && !s.overflowed()) {
      const char* name = SimbPavad(static_cast<unsigned char>(s.at(i)));
      s.replace(i, 1, name);
      i += static_cast<int>(std::strlen(name));
      if (s.at(i) != ' ') s.insert(i, 1, ' ');
      ++i;
    }
    if (!s.overflowed()) applyPhrasesFilter(s);
    // Positions are kept only while the text stays below the capacity.
    if (s.overflowed() || static_cast<int64_t>(s.length()) + 1 > outSize) return kTextNormOutputTooSmall;
    std::memcpy(out, s.c_str(), static_cast<size_t>(s.length()) + 1);
    return 0;
  } catch (const std::bad_alloc&) {
    return kTextNormNoMemory;
  }
}
