// "DigitsPattern": strings such as telephone numbers and codes, described by
// a literal prefix and groups of character classes with repetition ranges,
// are read character by character instead of as numbers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "textnorm/stages.h"
#include "textnorm/textnorm.h"

namespace {

struct Group {
  std::string classes;  // class letters and literal bytes, tried in order
  int min = 0;
  int max = 0;
};

// Reads a decimal number with an optional sign from text at *pos; large
// values are cut to a bound far beyond any text length.
bool readNumber(const std::string& text, size_t* pos, int* value) {
  const char* begin = text.c_str() + *pos;
  char* end = nullptr;
  long v = std::strtol(begin, &end, 10);
  if (end == begin) return false;
  constexpr long kBound = 1000000000L;
  v = std::max(-kBound, std::min(kBound, v));
  *value = static_cast<int>(v);
  *pos += static_cast<size_t>(end - begin);
  return true;
}

// Splits the groups of a pattern (the part after its prefix) as the matcher
// takes them off one by one: a group's content lies between its first byte
// and the first ')' from its third byte on; the classes stand before '[' and
// the range "min-max" between '[' and ']'. Returns false for a pattern that
// is not made of such groups.
bool parseGroups(std::string rest, std::vector<Group>* groups) {
  while (!rest.empty()) {
    const size_t close = rest.find(')', 2);
    if (close == std::string::npos) return false;
    const std::string content = rest.substr(1, close - 1);
    rest.erase(0, close + 1);
    const size_t open = content.find('[');
    if (open == std::string::npos) return false;
    const size_t shut = content.find(']', open + 1);
    if (shut == std::string::npos) return false;
    const std::string range = content.substr(open + 1, shut - open - 1);
    Group g;
    g.classes = content.substr(0, open);
    size_t at = 0;
    if (!readNumber(range, &at, &g.min) || at >= range.size() || range[at] != '-') return false;
    ++at;
    if (!readNumber(range, &at, &g.max)) return false;
    groups->push_back(g);
  }
  return !groups->empty();
}

// Action letter of the first class of g that matches c, or 0.
char matchClass(const std::string& classes, char c) {
  for (char k : classes) {
    bool hit;
    switch (k) {
      case 'D':
      case 'S': hit = c >= '0' && c <= '9'; break;
      case 'L': hit = inClass(upperLetters, c); break;
      case 'l': hit = inClass(allLetters, c); break;
      case 'W': hit = inClass(wordSeparators, c); break;
      case 'x': hit = c == ' '; break;
      default: hit = c == k && c != '\0'; break;
    }
    if (hit) return k;
  }
  return 0;
}

}  // namespace

void applyDigitsPatternRule(stringWithLetterPosition& s, const std::string& param1, const std::string& param2) {
  const size_t paren = param1.find('(');
  if (paren == std::string::npos) return;
  const std::string prefix = param1.substr(0, paren);
  const int P = static_cast<int>(prefix.size());
  std::vector<Group> groups;
  if (!parseGroups(param1.substr(paren), &groups)) return;
  const bool pauses = param2 == "addPauses";

  int found = prefix.empty() ? 0 : s.find(prefix, 0);
  while (found >= 0 && found < s.length() && !s.overflowed()) {
    const int start = found + P;
    int last = start;
    std::string actions;
    size_t g = 0;
    int max = groups[0].max;
    int count = 0;
    bool ok = true;
    int i = start;
    while (i < s.length() && g < groups.size()) {
      const char action = matchClass(groups[g].classes, s.at(i));
      if (action) {
        actions.push_back(action);
        ++count;
        last = i;
        if (max - 1 < 1) {
          count = 0;
          if (++g < groups.size()) max = groups[g].max;
        } else {
          --max;
        }
        ++i;
      } else if (count < groups[g].min) {
        ok = false;
        break;
      } else {
        count = 0;
        if (++g < groups.size()) max = groups[g].max;
      }
    }

    if (ok && last > start) {
      int k = start;
      const size_t n = actions.size();
      for (size_t t = 0; t < n; ++t) {
        if (pauses && s.at(k) == ' ' && inClass(wordSeparators, s.at(k - 1))) s.set_at(k - 1, '.');
        const char a = actions[t];
        if (a == 'D' || a == 'L') {
          const char* name = SimbPavad(static_cast<unsigned char>(s.at(k)));
          if (*name == '\0') {
            s.erase(k, 1);
            continue;
          }
          const char before = s.at(k - 1);
          if (k > 0 && before != ' ' && before != '\n' && before != '\r' && before != '-') {
            s.insert(k, 1, ' ');
            ++k;
          }
          s.replace(k, 1, name);
          k += static_cast<int>(std::strlen(name));
          if (t + 1 < n) {
            s.insert(k, 1, (a == 'L' && actions[t + 1] == 'L') ? '-' : ' ');
            ++k;
          }
        } else if (a == 'x') {
          s.erase(k, 1);
        } else {
          ++k;
        }
      }
      // The next search starts at the last byte of the rewritten stretch
      // (never before its start, so that every candidate is tried once).
      last = std::max(k - 1, start);
    }

    if (prefix.empty()) {
      const int sep = s.find_first_of(wordSeparators, last);
      found = sep < 0 ? -1 : sep + 1;
    } else {
      found = s.find(prefix, last);
    }
  }
}
