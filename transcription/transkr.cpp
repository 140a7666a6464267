// Transcription rules: loader of "transcr_rules.txt" and the rule engine.
#include "transcription/transkr.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "base/cp1257.h"
#include "base/phonemes.h"

extern "C" {
TranscrRule Taisykl[kTranscrRuleSlots];
int rkiek = 0;
}

namespace {

// Letter sets, Windows-1257 capitals.
constexpr auto kVowels = cp1257Text("AĄEĘĖIYĮOUŪŲ");
constexpr auto kFrontVowels = cp1257Text("EĘĖIYĮ");
constexpr auto kObstruents = cp1257Text("BDGPTKSŠZŽCČ");
constexpr auto kVoicedObstruents = cp1257Text("BDGZŽ");

// Membership of a non-NUL letter in a NUL-terminated set.
bool inSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Context test: an empty set is no condition; a word gap (NUL) satisfies
// every non-empty set.
bool contextHolds(const char* set, char c) {
  if (set[0] == '\0' || c == '\0') return true;
  return std::strchr(set, c) != nullptr;
}

// ---------------------------------------------------------------- loader

// Splits a line into whitespace-separated tokens.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' ||
                               line[i] == '\v' || line[i] == '\f'))
      i++;
    size_t start = i;
    while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == '\r' ||
                                line[i] == '\v' || line[i] == '\f'))
      i++;
    if (i > start) out.emplace_back(line, start, i - start);
  }
  return out;
}

// A whole token as a decimal integer.
bool toInt(const std::string& s, long* value) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || errno == ERANGE) return false;
  *value = v;
  return true;
}

// The integer at the start of a token ("12rules" gives 12).
bool leadingInt(const std::string& s, long* value) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || errno == ERANGE) return false;
  *value = v;
  return true;
}

bool copyField(char* dst, size_t cap, const std::string& src) {
  if (src.size() >= cap) return false;
  std::memcpy(dst, src.data(), src.size());
  dst[src.size()] = '\0';
  return true;
}

// Reads the eleven fields at the start of a line into *r; anything after
// them is a comment.
bool parseRule(const std::vector<std::string>& t, TranscrRule* r) {
  if (t.size() < 11) return false;
  long num[6];
  const int numIdx[6] = {4, 5, 6, 7, 9, 10};
  for (int i = 0; i < 6; i++)
    if (!toInt(t[numIdx[i]], &num[i])) return false;
  if (t[1].size() != 1) return false;
  TranscrRule rule{};
  if (!copyField(rule.leftContext, sizeof rule.leftContext, t[0]) ||
      !copyField(rule.rightContext1, sizeof rule.rightContext1, t[2]) ||
      !copyField(rule.rightContext2, sizeof rule.rightContext2, t[3]) ||
      !copyField(rule.phoneme, sizeof rule.phoneme, t[8]))
    return false;
  rule.letter = t[1][0];
  // Only the low 8 bits of each number are kept.
  rule.accentMask = static_cast<uint8_t>(num[0] & 0xFF);
  rule.softnessMask = static_cast<uint8_t>(num[1] & 0xFF);
  rule.voicingMask = static_cast<uint8_t>(num[2] & 0xFF);
  rule.positionMask = static_cast<uint8_t>(num[3] & 0xFF);
  rule.advance = static_cast<int8_t>(static_cast<uint8_t>(num[4] & 0xFF));
  rule.skip = static_cast<int8_t>(static_cast<uint8_t>(num[5] & 0xFF));
  *r = rule;
  return true;
}

void starToEmpty(char* s) {
  if (s[0] == '*' && s[1] == '\0') s[0] = '\0';
}

// True when, for every letter, the walk over the rules at one position ends:
// from rule 0 every path of "letter differs -> r + skip", "rule does not
// fire -> r + 1" and "rule fires without consuming -> r + skip" must leave
// the table past its end without revisiting a rule or stepping below 0.
// Firing with advance > 0 leaves the position, so a negative advance (which
// would walk back) is refused outright.
bool rulesTerminate(const TranscrRule* rules, int count) {
  for (int i = 0; i < count; i++)
    if (rules[i].advance < 0) return false;
  if (count == 0) return true;

  // Letters that matter: those of the rules, and one that matches none.
  bool used[256] = {};
  for (int i = 0; i < count; i++) used[static_cast<unsigned char>(rules[i].letter)] = true;
  int other = -1;
  for (int c = 0; c < 256 && other < 0; c++)
    if (!used[c]) other = c;

  std::vector<int> state(count);  // 0 unseen, 1 on the current path, 2 done
  std::vector<std::pair<int, int>> stack;
  for (int c = 0; c < 256; c++) {
    if (!used[c] && c != other) continue;
    std::fill(state.begin(), state.end(), 0);
    stack.clear();
    stack.emplace_back(0, 0);
    state[0] = 1;
    while (!stack.empty()) {
      int r = stack.back().first;
      int& edge = stack.back().second;
      const TranscrRule& R = rules[r];
      int next[2];
      int n = 0;
      if (static_cast<unsigned char>(R.letter) != c) {
        next[n++] = r + R.skip;
      } else {
        next[n++] = r + 1;
        if (R.advance == 0) next[n++] = r + R.skip;
      }
      if (edge >= n) {
        state[r] = 2;
        stack.pop_back();
        continue;
      }
      int t = next[edge++];
      if (t >= count) continue;  // off the end: the position is passed over
      if (t < 0 || state[t] == 1) return false;
      if (state[t] == 0) {
        state[t] = 1;
        stack.emplace_back(t, 0);
      }
    }
  }
  return true;
}

int loadRules(const char* voiceDir) {
  if (voiceDir == nullptr) return kTranscrRulesMissing;
  std::string path = std::string(voiceDir) + "transcr_rules.txt";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return kTranscrRulesMissing;

  std::vector<TranscrRule> rules(kTranscrRuleSlots);
  long declared = -1;
  bool haveCount = false;
  int counted = 0;
  bool firstLine = true;
  std::string line;
  int ch;
  bool more = true;
  while (more) {
    line.clear();
    while ((ch = std::fgetc(f)) != EOF && ch != '\n') line.push_back(static_cast<char>(ch));
    if (ch == EOF) {
      more = false;
      if (line.empty()) break;
    }
    std::vector<std::string> t = tokens(line);
    if (firstLine) {
      // The count, as formatted input reads it: blank lines before it are
      // skipped, and whatever follows its digits is ignored.
      if (t.empty()) continue;
      firstLine = false;
      haveCount = leadingInt(t[0], &declared);
      continue;
    }
    TranscrRule r;
    if (!parseRule(t, &r)) continue;
    // Rules past the 249th are read but no longer counted.
    if (counted < kTranscrRuleMax) rules[counted++] = r;
  }
  std::fclose(f);

  if (!haveCount || declared != counted) return kTranscrRulesMalformed;
  for (int i = 0; i < counted; i++) {
    starToEmpty(rules[i].leftContext);
    starToEmpty(rules[i].rightContext1);
    starToEmpty(rules[i].rightContext2);
    starToEmpty(rules[i].phoneme);
  }
  if (!rulesTerminate(rules.data(), counted)) return kTranscrRulesMalformed;

  std::memset(Taisykl, 0, sizeof Taisykl);
  std::memcpy(Taisykl, rules.data(), sizeof(TranscrRule) * counted);
  rkiek = counted;
  return 0;
}

}  // namespace

int initTranscrOKSA(const char* voiceDir) {
  int result;
  try {
    result = loadRules(voiceDir);
  } catch (const std::bad_alloc&) {
    result = kTranscrRulesMissing;
  }
  if (result != 0) {
    rkiek = 0;
    return result;
  }
  initKircOKSA();
  return 0;
}

// ---------------------------------------------------------------- engine

int transkr(char* letters, const char* accentClass, const char* syllableFlags,
            const char* shortFlags, char* out, int outCap, uint16_t* ids, uint16_t* seps,
            int32_t* lets, const int32_t* letterPos) {
  if (letters == nullptr || accentClass == nullptr || syllableFlags == nullptr ||
      shortFlags == nullptr || out == nullptr || outCap < 8 || ids == nullptr || seps == nullptr ||
      lets == nullptr || letterPos == nullptr)
    return TOVMIR_ERR_TEXT_OVERFLOW;
  const unsigned char* fl = reinterpret_cast<const unsigned char*>(syllableFlags);
  const unsigned char* ac = reinterpret_cast<const unsigned char*>(accentClass);

  int len = static_cast<int>(strnlen(syllableFlags, kTranscrMaxLength));
  const int nRules = rkiek < 0 ? 0 : rkiek > kTranscrRuleMax ? kTranscrRuleMax : rkiek;

  // Pauses around the sentence: position 0 and the two after the end.
  letters[0] = '_';
  letters[len] = '\0';
  letters[len + 1] = '_';
  letters[len + 2] = '_';
  letters[len + 3] = '\0';

  // Softness (1 soft, 2 hard) and voicing (1 voiced, 2 voiceless), right to left.
  uint8_t soft[kTranscrMaxLength + 1];
  uint8_t voice[kTranscrMaxLength + 1];
  {
    bool vowelPassed = true;
    uint8_t cls = 2;
    bool sonorantPassed = false;
    uint8_t vcls = 2;
    for (int p = len - 1; p >= 1; p--) {
      char c = letters[p];
      if (inSet(kVowels, c)) {
        vowelPassed = true;
      } else if (vowelPassed || c == 'J') {
        cls = (c == 'J' || inSet(kFrontVowels, letters[p + 1])) ? 1 : 2;
        vowelPassed = false;
      }
      soft[p] = cls;

      if (c != '\0') {
        if (inSet(kObstruents, c)) {
          if (sonorantPassed) {
            vcls = inSet(kVoicedObstruents, c) ? 1 : 2;
            sonorantPassed = false;
          }
        } else {
          sonorantPassed = true;
        }
      }
      voice[p] = vcls;
    }
  }

  int outLen = 2;
  out[0] = '_';
  out[1] = '+';
  out[2] = '\0';
  ids[0] = kPauseId;
  seps[0] = '+';
  lets[0] = letterPos[0];
  int k = 1;

  // Hands a boundary to the separator written last (of the phoneme before).
  auto markBoundary = [&](unsigned char f) {
    if (f & 8) {
      out[outLen - 1] = '+';
      seps[k - 1] = '+';
    } else if ((f & 2) && out[outLen - 1] == ' ') {
      out[outLen - 1] = '-';
      seps[k - 1] = '-';
    }
  };

  int p = 1;
  int r = 0;
  // The loader only accepts tables on which the walk at one position visits
  // each rule at most once; the step count guards tables set up otherwise.
  int stepsHere = 0;
  int stepsAt = p;
  while (p < len) {
    if (p != stepsAt) {
      stepsAt = p;
      stepsHere = 0;
    }
    if (r < 0 || r >= nRules || ++stepsHere > nRules + 1) {  // no (further) rule here
      r = 0;
      p++;
      continue;
    }
    const TranscrRule& R = Taisykl[r];
    if (R.letter != letters[p]) {
      r += R.skip;
    } else {
      int off = letters[p + 1] == '\0' ? 2 : 1;
      unsigned char f = fl[p];
      unsigned pos = R.positionMask & f & 7u;
      bool fires = contextHolds(R.leftContext, letters[p - 1]) &&
                   contextHolds(R.rightContext1, letters[p + off]) &&
                   contextHolds(R.rightContext2, letters[p + off + 1]) &&
                   (R.accentMask & ac[p]) != 0 && (R.softnessMask & 3 & soft[p]) != 0 &&
                   (R.voicingMask & voice[p]) != 0 &&
                   (pos == (f & 7u) || pos == R.positionMask || (R.positionMask == 8 && (f & 8))) &&
                   ((R.softnessMask & 4) == 0 || shortFlags[p] != 0);
      if (!fires) {
        r++;
      } else {
        lets[k] = letterPos[p - 1];
        const int firedAt = p;
        int advance = R.advance > 0 ? R.advance : 0;
        p += advance;
        if (p > len) p = len;  // a rule cannot consume more than is left
        if (outLen >= outCap - 8) {
          out[outLen] = '\0';
          return TOVMIR_ERR_TEXT_OVERFLOW;
        }
        if (advance > 1) {
          markBoundary(fl[p - 2]);
          if (letters[p - 1] == '\0') p++;
        }
        if (R.phoneme[0] != '\0') {
          if (k >= kTranscrMaxUnits - 1) {
            // Room only for the closing pause, which takes the position of
            // the first letter left out.
            p = firedAt;
            break;
          }
          size_t n = strnlen(R.phoneme, sizeof R.phoneme - 1);
          std::memcpy(out + outLen, R.phoneme, n);
          outLen += static_cast<int>(n);
          unsigned char g = fl[p - 1];
          char sep = (g & 8) ? '+' : ((g & 2) && advance > 0) ? '-' : ' ';
          out[outLen++] = sep;
          out[outLen] = '\0';
          char name[sizeof R.phoneme];
          std::memcpy(name, R.phoneme, n);
          name[n] = '\0';
          ids[k] = static_cast<uint16_t>(fv2id(name));
          seps[k] = static_cast<uint16_t>(sep);
          k++;
        } else {
          markBoundary(fl[p - 1]);
        }
        r = advance == 0 ? r + R.skip : 0;
      }
    }
    if (r > nRules - 1) {
      r = 0;
      p++;
    }
  }

  // Drop the separator after the last phoneme and close with the pause.
  outLen--;
  std::memcpy(out + outLen, "+_\n", 4);
  seps[k - 1] = '+';
  ids[k] = kPauseId;
  seps[k] = '+';
  if (p > len) p = len;
  lets[k] = letterPos[p - 1];
  return k + 1;
}
