// Phrase splitting: "Phrases" and its variant for spelled text,
// applyPhrasesFilter.
#include <cstring>
#include <new>
#include <string>

#include "base/cp1257.h"
#include "textnorm/rule_stages.h"
#include "textnorm/stages.h"
#include "textnorm/textnorm.h"

namespace {

constexpr int kMinBreak = 25;    // least distance of a comma or dash break; offset of the bracket search
constexpr int kConjFrom = 55;    // offset at which the conjunction search begins
constexpr int kMaxPhrase = 120;  // longest phrase
const char* const kConjunctions[] = {"ir", "bei", "ar", "arba"};

bool spacedDash(const stringWithLetterPosition& s, int p) {
  return p > 0 && p < s.length() - 1 && s.at(p - 1) == ' ' && s.at(p + 1) == ' ';
}

// Line feed after the punctuation at p, unless one is there already.
// Returns the index of the last byte of the phrase.
int breakAfter(stringWithLetterPosition& s, int p) {
  if (s.at(p) == '\n' || (p < s.length() - 1 && s.at(p + 1) == '\n')) return p;
  s.insert(p + 1, 1, '\n');
  return p + 1;
}

// Break of an over-long phrase at a bracket or before a conjunction. Returns
// the new phrase end, or -1 when neither is found.
//
// Only the first bracket and the first occurrence of each conjunction count,
// and only when they lie within the longest phrase; so the searches look at
// that stretch alone. (Searched to the end of the text, a conjunction that
// does not occur again cost a pass over the rest of the text for every long
// phrase, which made long texts take quadratic time.)
int breakAtBracketOrConjunction(stringWithLetterPosition& s, int start) {
  const std::string bracketWindow = s.substr(start + kMinBreak, kMaxPhrase - kMinBreak + 1);
  const size_t bw = bracketWindow.find_first_of(bracketChars);
  const int b = bw == std::string::npos ? -1 : start + kMinBreak + static_cast<int>(bw);
  if (b >= 0 && b <= start + kMaxPhrase) {
    s.insert(b + 1, 1, '\n');
    return b + 1;
  }
  int best = s.length();
  for (const char* w : kConjunctions) {
    const int lw = static_cast<int>(std::char_traits<char>::length(w));
    const std::string window = s.substr(start + kConjFrom, kMaxPhrase - kConjFrom + lw);
    const size_t fw = window.find(w);
    const int f = fw == std::string::npos ? -1 : start + kConjFrom + static_cast<int>(fw);
    if (f >= 0 && f < best && f <= start + kMaxPhrase && (f == 0 || inClass(wordSeparators, s.at(f - 1))) &&
        (f + lw >= s.length() || inClass(wordSeparators, s.at(f + lw))))
      best = f;
  }
  if (best < s.length()) {
    s.insert(best, 1, '\n');
    return best;
  }
  return -1;
}

int hardBreak(stringWithLetterPosition& s, int start) {
  s.insert(start + kMaxPhrase, 1, '\n');
  return start + kMaxPhrase;
}

// Break of an over-long phrase for running text: bracket, conjunction, last
// space or hyphen, or in the middle of a word.
int breakLongPhrase(stringWithLetterPosition& s, int start) {
  int p = breakAtBracketOrConjunction(s, start);
  if (p >= 0) return p;
  int r = s.rfind(' ', start + kMaxPhrase);
  if (r <= start) r = s.rfind('-', start + kMaxPhrase);
  if (r > start) {
    s.insert(r + 1, 1, '\n');
    return r + 1;
  }
  return hardBreak(s, start);
}

// The same for spelled text: the last resort is a space between the names of
// two different characters (all bytes of one name share a source position).
int breakLongSpelled(stringWithLetterPosition& s, int start) {
  int p = breakAtBracketOrConjunction(s, start);
  if (p >= 0) return p;
  int r = s.rfind(' ', start + kMaxPhrase);
  while (r > start) {
    if (r < s.length() - 1 && s.posAt(r - 1) != s.posAt(r + 1)) break;
    r = s.rfind(' ', r - 1);
  }
  if (r > start) {
    s.insert(r + 1, 1, '\n');
    return r + 1;
  }
  return hardBreak(s, start);
}

}  // namespace

void applyPhrases(stringWithLetterPosition& s) {
  int start = 0;
  int p = s.find_first_of(phrasePunctuation, start);
  while (p >= 0 && !s.overflowed()) {
    if (p - start <= kMaxPhrase) {
      const char c = s.at(p);
      if ((c == ',' && p - start < kMinBreak) ||
          (c == cp1257("–") && !(spacedDash(s, p) && p - start >= kMinBreak))) {
        s.erase(p, 1);
        p = s.find_first_of(phrasePunctuation, start);
        continue;
      }
      p = breakAfter(s, p);
    } else {
      p = breakLongPhrase(s, start);
    }
    start = p + 1;
    p = s.find_first_of(phrasePunctuation, start);
  }
  s.eraseAllOf(bracketChars);
}

int applyPhrasesFilter(stringWithLetterPosition& s) {
  int start = 0;
  int p = s.find_first_of(phrasePunctuation, start);
  while (p >= 0 && !s.overflowed()) {
    const char c = s.at(p);
    const int dist = p - start;
    const bool inRange = dist >= kMinBreak && dist <= kMaxPhrase;
    if ((c == ',' && !inRange) || (c == cp1257("–") && !(p >= 1 && spacedDash(s, p) && inRange))) {
      s.erase(p, 1);
      p = p - 1;
    } else {
      p = breakAfter(s, p);
    }
    if (p - start > kMaxPhrase) p = breakLongSpelled(s, start);
    start = p + 1;
    p = s.find_first_of(phrasePunctuation, start);
  }
  s.eraseAllOf(bracketChars);
  return 0;
}

int applyPhrasesFilter(char* text, int32_t* letPos, int32_t capacity) {
  if (text == nullptr || letPos == nullptr || capacity <= 0) return kTextNormOutputTooSmall;
  try {
    stringWithLetterPosition s(text, letPos, capacity);
    applyPhrasesFilter(s);
    // Positions are kept only while the text stays below the capacity.
    if (s.overflowed() || static_cast<int64_t>(s.length()) + 1 > capacity) return kTextNormOutputTooSmall;
    std::memcpy(text, s.c_str(), static_cast<size_t>(s.length()) + 1);
    return 0;
  } catch (...) {
    return kTextNormNoMemory;
  }
}
