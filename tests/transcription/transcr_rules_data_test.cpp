// The Lithuanian transcription rules of data/transcription: the file's
// shape, a table of words with their expected phonemes, words read with
// short foreign O, and the phonemes reachable over a large word list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "base/phonemes.h"
#include "transcription/kirctranskr.h"
#include "transcription/phrase_internal.h"
#include "transcription/transkr.h"
#include "tests/support/files.h"

namespace {

const std::string kRulesDir = std::string(TOVMIR_SOURCE_DIR) + "/data/transcription/";
const std::string kTableFile =
    std::string(TOVMIR_SOURCE_DIR) + "/tests/transcription/word_table.txt";
const std::string kScriptFile =
    std::string(TOVMIR_SOURCE_DIR) + "/data/voicebuild/recording_script.txt";

constexpr int kPhonemeCount = 92;

// ---------------------------------------------------------------- text helpers

using tsupport::readFile;

// One code point of UTF-8 text in Windows-1257 capitals: ASCII letters are
// upper-cased, the Lithuanian letters mapped, other ASCII kept; 0 for any
// other character.
char toCapital1257(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return static_cast<char>(cp - 'a' + 'A');
  if (cp < 0x80) return static_cast<char>(cp);
  switch (cp) {
    case 0x104: case 0x105: return '\xC0';  // Ą
    case 0x10C: case 0x10D: return '\xC8';  // Č
    case 0x118: case 0x119: return '\xC6';  // Ę
    case 0x116: case 0x117: return '\xCB';  // Ė
    case 0x12E: case 0x12F: return '\xC1';  // Į
    case 0x160: case 0x161: return '\xD0';  // Š
    case 0x172: case 0x173: return '\xD8';  // Ų
    case 0x16A: case 0x16B: return '\xDB';  // Ū
    case 0x17D: case 0x17E: return '\xDE';  // Ž
    default: return 0;
  }
}

// Decodes UTF-8 into code points (an invalid byte becomes U+FFFD).
std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// A UTF-8 line in Windows-1257 capitals; false when it holds a character
// that has no place in the engine's text.
bool toSentence(const std::string& utf8, std::string* out) {
  out->clear();
  for (uint32_t cp : decodeUtf8(utf8)) {
    char c = toCapital1257(cp);
    if (c == 0) return false;
    out->push_back(c);
  }
  return true;
}

bool isLetter1257(char c) {
  return (c >= 'A' && c <= 'Z') || std::strchr("\xC0\xC8\xC6\xCB\xC1\xD0\xD8\xDB\xDE", c) != nullptr;
}

bool isVowel1257(char c) { return c != '\0' && std::strchr("A\xC0" "E\xC6\xCBIY\xC1OU\xDB\xD8", c) != nullptr; }

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Phoneme names of a transcription text (separators dropped).
std::vector<std::string> names(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '+' || c == '\n') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// An accented phoneme has an upper-case letter in its name ("S", "Z" and
// "tS", "dZ" are the hushing sibilants, not accents).
bool isAccented(uint16_t id) {
  if (id >= 1 && id <= 34) {
    for (const char* p = id2fv(id); *p; ++p)
      if (*p >= 'A' && *p <= 'Z') return true;
    return false;
  }
  static const std::set<std::string> kAccentedSonorants = {"J", "W", "L", "L'", "R", "R'",
                                                           "M", "M'", "N", "N'"};
  return kAccentedSonorants.count(id2fv(id)) != 0;
}

// ---------------------------------------------------------------- running sentences

struct Result {
  int n = 0;
  std::string text;
  std::vector<uint16_t> ids = std::vector<uint16_t>(kTranscrMaxUnits);
  std::vector<uint16_t> seps = std::vector<uint16_t>(kTranscrMaxUnits);
  std::vector<int32_t> lets = std::vector<int32_t>(kTranscrMaxUnits);
};

// The phrase driver with the real syllabification. accentuate == nullptr
// uses the real word accentuation too.
Result transcribe(const std::string& sentence, tovmir_phrase::AccentuateFn accentuate = nullptr) {
  Result r;
  std::vector<char> s(sentence.begin(), sentence.end());
  s.push_back('\0');
  std::vector<int32_t> letPos(sentence.size() + 1);
  for (size_t i = 0; i < letPos.size(); ++i) letPos[i] = static_cast<int32_t>(i);
  std::vector<char> out(1000);
  if (accentuate == nullptr) {
    r.n = KircTranskr(s.data(), out.data(), static_cast<int>(out.size()), r.ids.data(),
                      r.seps.data(), r.lets.data(), letPos.data(), autoAccentRulesDriverCount);
  } else {
    r.n = tovmir_phrase::kircTranskrWith(accentuate, skiem, s.data(), out.data(),
                                         static_cast<int>(out.size()), r.ids.data(), r.seps.data(),
                                         r.lets.data(), letPos.data(), autoAccentRulesDriverCount);
  }
  if (r.n > 0) r.text = out.data();
  return r;
}

// Word accentuation of the tests: one variant per word, from gVariant.
struct_variantas gVariant;
bool gHaveVariant = false;
int fakeAccentuate(const char*, const char* flags, struct_variantas* out) {
  if (!gHaveVariant) return 0;
  out[0] = gVariant;
  std::memset(out[0].syllableFlags, 0, sizeof out[0].syllableFlags);
  std::strncpy(out[0].syllableFlags, flags, 50);
  return 1;
}

void setVariant(int stressPos, int accentType, uint8_t foreignOMask) {
  gVariant = struct_variantas{};
  gVariant.kind = kKindNoun;
  gVariant.stressPos = stressPos;
  gVariant.accentType = accentType;
  gVariant.priority = 1;
  gVariant.foreignOMask = foreignOMask;
  gHaveVariant = true;
}

class LithuanianRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { loadStatus = initTranscrOKSA(kRulesDir.c_str()); }
  void SetUp() override {
    ASSERT_EQ(loadStatus, 0) << kRulesDir << "transcr_rules.txt";
    gHaveVariant = false;
  }
  static int loadStatus;
};
int LithuanianRules::loadStatus = -1;

// ---------------------------------------------------------------- the file

// Groups by letter whose skips reach the next group, phonemes of the
// inventory, and a rule at the end of every group that always fires, so that
// no letter is passed over silently.
TEST_F(LithuanianRules, FileIsGroupedByLetterAndEveryGroupEndsWithACatchAll) {
  ASSERT_GT(rkiek, 0);
  ASSERT_LE(rkiek, kTranscrRuleMax);
  std::set<char> seen;
  int start = 0;
  while (start < rkiek) {
    const char letter = Taisykl[start].letter;
    EXPECT_TRUE(seen.insert(letter).second) << "letter " << letter << " has two groups";
    int end = start;
    while (end < rkiek && Taisykl[end].letter == letter) ++end;
    for (int r = start; r < end; ++r) {
      const TranscrRule& R = Taisykl[r];
      EXPECT_EQ(R.skip, end - r) << "rule " << r << ": the skip must reach the next group";
      EXPECT_GE(R.advance, 1) << "rule " << r;
      EXPECT_LE(R.advance, 2) << "rule " << r;
      if (R.phoneme[0] != '\0') {
        EXPECT_TRUE(std::strcmp(R.phoneme, "_") == 0 || fv2id(R.phoneme) != 0)
            << "rule " << r << ": phoneme " << R.phoneme << " is not in the inventory";
      }
    }
    const TranscrRule& last = Taisykl[end - 1];
    EXPECT_TRUE(last.leftContext[0] == '\0' && last.rightContext1[0] == '\0' &&
                last.rightContext2[0] == '\0' && (last.accentMask & 31) == 31 &&
                last.softnessMask == 3 && (last.voicingMask & 3) == 3 &&
                (last.positionMask == 0 || last.positionMask == 7) && last.phoneme[0] != '\0')
        << "the last rule of group " << letter << " (rule " << end - 1 << ") can fail to fire";
    start = end;
  }
  // Every letter of the alphabet (Q, W, X become K, V, KS before this) has a group.
  const std::string alphabet = "A\xC0" "BC\xC8" "DE\xC6\xCB" "FGHI\xC1YJKLMNOPRS\xD0TU\xD8\xDBVZ\xDE";
  for (char c : alphabet) EXPECT_TRUE(seen.count(c)) << "no rules for letter " << c;
}

// ---------------------------------------------------------------- the word table

struct TableEntry {
  int line;
  std::string sentence;  // Windows-1257
  std::string expected;  // phonemes between "_+" and "+_"
};

std::vector<TableEntry> readTable() {
  std::vector<TableEntry> out;
  std::istringstream in(readFile(kTableFile));
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t bar = t.find('|');
    TableEntry e;
    e.line = no;
    if (bar == std::string::npos || !toSentence(trim(t.substr(0, bar)), &e.sentence)) {
      ADD_FAILURE() << kTableFile << ":" << no << ": malformed line";
      continue;
    }
    e.expected = trim(t.substr(bar + 1));
    out.push_back(e);
  }
  return out;
}

TEST_F(LithuanianRules, WordTable) {
  const std::vector<TableEntry> table = readTable();
  ASSERT_FALSE(table.empty()) << kTableFile;
  for (const TableEntry& e : table) {
    Result r = transcribe(e.sentence);
    const std::string want = "_+" + e.expected + "+_\n";
    EXPECT_EQ(r.text, want) << "word_table.txt:" << e.line;
    // The units agree with the text: one per name, each an inventory phoneme.
    std::vector<std::string> n = names(r.text);
    ASSERT_EQ(static_cast<int>(n.size()), r.n) << "word_table.txt:" << e.line;
    for (int k = 1; k + 1 < r.n; ++k) {
      EXPECT_EQ(r.ids[k], fv2id(n[k].c_str())) << "word_table.txt:" << e.line << " unit " << k;
      EXPECT_NE(r.ids[k], 0) << "word_table.txt:" << e.line << " unit " << k;
    }
  }
}

// ---------------------------------------------------------------- analysed words

// Words the accentuation reads with short foreign O, or without a stress:
// the unaccented letters keep their plain phonemes and no stress is made up.
TEST_F(LithuanianRules, ForeignShortOAndWordsWithoutStress) {
  struct Case {
    const char* word;
    int stressPos;  // 1-based, -1 none
    int accentType;
    uint8_t foreignOMask;
    const char* expected;
  };
  const Case cases[] = {
      // kompiùteris: the O is short although unstressed
      {"KOMPIUTERIS", 6, kAccentShort, 1, "k o m'-p' U-t' e-r' i s"},
      // the same word with a native reading of the O
      {"KOMPIUTERIS", 6, kAccentShort, 0, "k oo m'-p' U-t' e-r' i s"},
      // programà: only the first O is in the mask
      {"PROGRAMA", 8, kAccentShort, 1, "p r o-g r a-m A"},
      // robòtas with an acute on a short O: short and accented
      {"ROBOTAS", 4, kAccentAcute, 3, "r o-b O-t a s"},
      // a circumflex on a long first O, the second O short
      {"ROBOTAS", 2, kAccentCircumflex, 2, "r oO-b o-t a s"},
      // no stressed letter: the mask still shortens the O
      {"MOTORAS", -1, kAccentNone, 2, "m oo-t o-r a s"},
  };
  for (const Case& c : cases) {
    setVariant(c.stressPos, c.accentType, c.foreignOMask);
    Result r = transcribe(c.word, fakeAccentuate);
    EXPECT_EQ(r.text, std::string("_+") + c.expected + "+_\n") << c.word << " " << c.stressPos;
  }
  // A word the accentuation does not know stays unaccented.
  gHaveVariant = false;
  EXPECT_EQ(transcribe("NAMAS", fakeAccentuate).text, "_+n a-m a s+_\n");
  EXPECT_EQ(transcribe("DAUG KAS", fakeAccentuate).text, "_+d a w k+k a s+_\n");
}

// ---------------------------------------------------------------- coverage

// Words of the recording script and of the word table, in capitals.
std::vector<std::string> wordList() {
  std::set<std::string> words;
  auto addText = [&](const std::string& utf8) {
    std::string word;
    bool ok = true;
    auto flush = [&]() {
      if (!word.empty() && ok && word.size() < 40) words.insert(word);
      word.clear();
      ok = true;
    };
    for (uint32_t cp : decodeUtf8(utf8)) {
      char c = toCapital1257(cp);
      if (c != 0 && isLetter1257(c)) {
        word.push_back(c);
      } else if (cp >= 0x80 && c == 0 && cp != 0x2014 && cp != 0x2013 && cp != 0x201E &&
                 cp != 0x201C && cp != 0xAB && cp != 0xBB) {
        ok = false;  // a letter of another alphabet: leave the word out
        word.push_back('?');
      } else {
        flush();
      }
    }
    flush();
  };
  addText(readFile(kScriptFile));
  for (const TableEntry& e : readTable()) {
    std::string plain;
    for (char c : e.sentence)
      if (isLetter1257(c) || c == ' ') plain.push_back(c);
    std::istringstream in(plain);
    std::string w;
    while (in >> w) words.insert(w);
  }
  return std::vector<std::string>(words.begin(), words.end());
}

// Over every word, read unaccented, with each accent on each vowel, with a
// circumflex on each sonorant after a vowel, and with short foreign O, the
// rules produce every phoneme of the inventory except the pause, which the
// engine writes around each sentence. No unaccented reading has an
// accented phoneme, no reading has two, and every word yields phonemes.
TEST_F(LithuanianRules, EveryPhonemeIsReachableOverAWordList) {
  const std::vector<std::string> words = wordList();
  ASSERT_FALSE(words.empty());
  std::vector<int> produced(kPhonemeCount, 0);
  std::set<std::string> failures;
  auto count = [&](const Result& r, const std::string& reading, int maxAccented) {
    if (r.n < 3) {
      failures.insert(reading + ": no phoneme");
      return;
    }
    int accented = 0;
    for (int k = 1; k + 1 < r.n; ++k) {
      if (r.ids[k] < kPhonemeCount) produced[r.ids[k]]++;
      if (r.ids[k] == 0) failures.insert(reading + ": a pause inside the word");
      if (isAccented(r.ids[k])) ++accented;
    }
    if (accented > maxAccented) failures.insert(reading + ": " + r.text);
  };
  for (const std::string& w : words) {
    gHaveVariant = false;
    count(transcribe(w, fakeAccentuate), w, 0);
    if (w.find('O') != std::string::npos) {
      setVariant(-1, kAccentNone, 0xFF);
      count(transcribe(w, fakeAccentuate), w + " (short O)", 0);
      size_t o = w.find('O');
      setVariant(static_cast<int>(o) + 1, kAccentAcute, 0xFF);
      count(transcribe(w, fakeAccentuate), w + " (short O, acute)", 1);
      gHaveVariant = false;
    }
    for (size_t i = 0; i < w.size(); ++i) {
      const bool vowel = isVowel1257(w[i]);
      const bool sonorant = i > 0 && isVowel1257(w[i - 1]) && std::strchr("LMNR", w[i]) != nullptr;
      if (!vowel && !sonorant) continue;
      for (char mark : std::string(vowel ? "`^~" : "~")) {
        std::string marked = w.substr(0, i + 1) + mark + w.substr(i + 1);
        count(transcribe(marked), marked, 1);
      }
    }
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;

  std::string never;
  for (int id = 0; id < kPhonemeCount; ++id)
    if (produced[id] == 0) never += std::string(never.empty() ? "" : " ") + std::to_string(id) + " \"" + id2fv(id) + "\"";
  std::cout << "[ coverage ] " << words.size() << " words; ids never produced by the rules: "
            << (never.empty() ? "none" : never) << "\n";
  for (int id = 1; id < kPhonemeCount; ++id) EXPECT_GT(produced[id], 0) << "id " << id << " \"" << id2fv(id) << "\"";
  EXPECT_EQ(produced[0], 0) << "the pause is written by the engine, not by a letter rule";
}


// Words the accent dictionary settles on its own (every analysis agrees):
// the accent it places, on whichever letter of the syllable, gives exactly
// one accented phoneme.
TEST_F(LithuanianRules, DictionaryAccentsGiveOneAccentedPhoneme) {
  int settled = 0;
  for (const std::string& w : wordList()) {
    if (w.size() >= 49 || ArKirciuoti("_", w.c_str(), "_") == 0) continue;
    std::string text = "_" + w;
    std::string flags(text.size(), '\x01');
    skiem(text.c_str(), &flags[0]);
    std::vector<struct_variantas> v(kVariantSlots);
    int n = Kirciuoti(w.c_str(), flags.c_str(), v.data());
    if (n < 1) continue;
    bool agree = v[0].stressPos >= 1 && v[0].accentType >= 0 && v[0].accentType <= 2;
    for (int i = 1; i < n; ++i)
      agree = agree && v[i].stressPos == v[0].stressPos && v[i].accentType == v[0].accentType;
    if (!agree) continue;
    ++settled;
    Result r = transcribe(w);
    int accented = 0;
    for (int k = 1; k + 1 < r.n; ++k) accented += isAccented(r.ids[k]) ? 1 : 0;
    const char marks[] = "`^~";
    std::string marked = w.substr(0, v[0].stressPos) + marks[v[0].accentType] + w.substr(v[0].stressPos);
    EXPECT_EQ(accented, 1) << marked << ": " << r.text;
  }
  std::cout << "[ dictionary ] " << settled << " words settled by the accent dictionary\n";
}

}  // namespace
