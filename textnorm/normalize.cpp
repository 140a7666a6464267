// normalizeText: the frame (conversion, final line end, copy-out) and the
// dispatch of the rules of "rules.txt" to their stages.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "base/oksa_log.h"
#include "textnorm/rule_stages.h"
#include "textnorm/rules_tables.h"
#include "textnorm/stages.h"
#include "textnorm/textnorm.h"

// Turns UTF-16 text into code page bytes ending in a line feed, while a parallel array maps output
// bytes to source positions. Both public entry points run the same routine, which converts first,
// then edits one shared string in place, rule by rule in table order, so each rule sees what
// earlier ones left. The rule tables are globals that must be loaded beforehand; with none loaded,
// only the conversion takes effect. The caller's text buffer is written only at the end, once the
// result is known to fit.
const char bracketChars[] = "[{()}]\"'";
const char digitChars[] = "0123456789";

// strchr also finds the terminating NUL of the set, so without the first test a NUL byte would
// count as a member of every class.
bool inClass(const char* set, char c) {
  return c != '\0' && std::strchr(set, c) != nullptr;
}

namespace {

// Expects `from` to be two characters long, as the erased length is fixed at 2. The search resumes
// on the character just written, which is harmless because no caller writes a backslash.
void replaceAllIn(std::string& s, const char* from, char to) {
  size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) s.replace(p, 2, 1, to);
}

struct ParsedRule {
  std::string keyword, param1, param2;
  int count = 0;
};

// keyword ':' param1 '@' param2 '@', with the escapes \r, \n, \t decoded.
ParsedRule parseRule(const std::string& line) {
  std::string rule = line;
  replaceAllIn(rule, "\\r", '\r');
  replaceAllIn(rule, "\\n", '\n');
  replaceAllIn(rule, "\\t", '\t');
  ParsedRule r;
  size_t colon = rule.find(':');
  if (colon == std::string::npos) {
    // Without a colon the whole line is the keyword, including any line end the loader kept, so
    // "Numbers:" matches its stage where "Numbers" plus a line feed does not.
    r.keyword = rule;
    return r;
  }
  r.keyword = rule.substr(0, colon);
  size_t at1 = rule.find('@', colon + 1);
  if (at1 == std::string::npos) return r;
  r.param1 = rule.substr(colon + 1, at1 - colon - 1);
  size_t at2 = rule.find('@', at1 + 1);
  if (at2 != std::string::npos) r.param2 = rule.substr(at1 + 1, at2 - at1 - 1);
  // An empty first parameter is not counted, but an empty second one is if its '@' is present.
  // "Replace:a@@" gives 2 and deletes every "a"; "Replace:@b@" gives 1, so applyRule skips it.
  r.count = (r.param1.empty() ? 0 : 1) + (at2 != std::string::npos ? 1 : 0);
  // '@' separates the parameters, so a parameter names it as backslash-"a"
  // (decoded after the split; the count is that of the written parameters).
  replaceAllIn(r.param1, "\\a", '@');
  replaceAllIn(r.param2, "\\a", '@');
  return r;
}

void applyRule(stringWithLetterPosition& s, int r, int digitGroupSize, int symbolLevel, int optionalRules) {
  const ParsedRule rule = parseRule(rulesArray[r]);
  const std::string& kw = rule.keyword;
  const int n = rule.count;
  if (kw == "Replace") {
    if (n == 2) applyReplace(s, rule.param1, rule.param2);
  } else if (kw == "ReplaceWithFile") {
    // The file name in param1 was used at load time; here the list number selects the entries and
    // param2 carries the flags.
    applyReplaceWithFile(s, ruleListNumber[r], rule.param2, optionalRules);
  } else if (kw == "RomanNumerals") {
    if (n == 2 && optionalRules) applyRomanNumerals(s, rule.param1, rule.param2);
  } else if (kw == "DigitsPattern") {
    if (n == 1 || n == 2) applyDigitsPatternRule(s, rule.param1, rule.param2);
  } else if (kw == "ReadByLetter") {
    if (n == 1 || n == 2) applyReadByLetterRule(s, rule.param1, rule.param2, symbolLevel);
  } else if (kw == "Date") {
    if (n == 1 && digitGroupSize == 4 && optionalRules) applyDateRule(s, rule.param1);
  } else if (kw == "Time") {
    if (n == 1 && digitGroupSize == 4 && optionalRules) applyTimeRule(s, rule.param1);
  } else if (kw == "AbbSeparateWord") {
    applyAbbSeparateWord(s, ruleListNumber[r], rule.param2, optionalRules);
  } else if (kw == "Numbers") {
    if (n == 0) applyNumbersRule(s, digitGroupSize, optionalRules);
  } else if (kw == "Phrases") {
    if (n == 0) applyPhrases(s);
  } else if (kw == "ToUPPERCASE") {
    if (n == 0) applyToUppercase(s);
  }
}

}  // namespace

namespace {

// The conversion to the code page and, when `applyRules`, the loaded rules.
int normalizeWith(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                  int digitGroupSize, int symbolLevel, int optionalRules, int readEmoji,
                  bool applyRules) {
  try {
    if (!text) len = 0;
    // Keeps the length, plus one more byte, within a 32-bit int.
    if (len > 0x7FFFFFFEu) return kTextNormNoMemory;
    const int n = static_cast<int>(len);
    // An unusable output becomes capacity 0, which ends in the too-small result below.
    if (outSize < 0 || !out || !letPos) outSize = 0;
    stringWithLetterPosition s(std::string(static_cast<size_t>(n), '_').c_str(), outSize > 0 ? letPos : nullptr,
                               outSize);
    if (debug2) {
      spausdinti_loga("normalizeText: letPos masyvas pries UtoChar:");
      spausdinti_int_masyva<int>(letPos, std::min(n, outSize));
    }
    UtoChar(text, s, n, readEmoji);
    if (debug2) {
      spausdinti_loga("normalizeText: letPos masyvas po UtoChar:");
      spausdinti_int_masyva<int>(letPos, std::min(s.length(), outSize));
    }
    if (s.length() == 0 || s.at(s.length() - 1) != '\n') s.append("\n");

    // Once an edit has reached the capacity the result is reported as too
    // small whatever follows, so the remaining rules are not applied.
    for (int r = 0; applyRules && r < totalRules && r < kMaxRules && !s.overflowed(); ++r)
      applyRule(s, r, digitGroupSize, symbolLevel, optionalRules);

    // The extra byte is the NUL, added in 64 bits so it cannot overflow. Empty input yields just a
    // line feed and so needs outSize of at least 2.
    if (s.overflowed() || static_cast<int64_t>(s.length()) + 1 > outSize) return kTextNormOutputTooSmall;
    std::memcpy(out, s.c_str(), static_cast<size_t>(s.length()) + 1);
    s.positions();  // the plain layout for the caller
    return 0;
  } catch (const std::bad_alloc&) {
    return kTextNormNoMemory;
  }
}

}  // namespace

int normalizeText(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                  int digitGroupSize, int symbolLevel, int optionalRules, int readEmoji) {
  return normalizeWith(text, len, out, outSize, letPos, digitGroupSize, symbolLevel, optionalRules,
                       readEmoji, true);
}

int convertText(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                int readEmoji) {
  // The three zeros are placeholders: with applyRules false the rule loop never runs.
  return normalizeWith(text, len, out, outSize, letPos, 0, 0, 0, readEmoji, false);
}
