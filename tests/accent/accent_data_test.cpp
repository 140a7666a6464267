// The accent dictionary against the development gold list: every form of
// tests/data/accent_dev_gold.tsv is accentuated as the phrase driver does it
// (priority cut, then the preference rules of data/lexicon/autoAccentRules.txt
// with the driver's count), and the share of forms whose stressed letter and
// accent type come out exactly as in the list is reported and held above a
// threshold. Every stem type with endings must be reached by a right form.
// Rows may name their lemma in a third column; a noun, adjective or verb form
// other than its lemma is an inflected open-class form, whose share is
// reported apart: those are the forms the stem records and ending tables have
// to produce, where a dictionary-form row only checks one record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "accent/lexicon.h"
#include "tests/support/unaccented_words.h"
#include "tests/support/files.h"

namespace {

// Exact-match share of the whole list (percent) below which the test fails.
// The list runs ahead of the dictionary (it holds forms of lemmas still to be
// written), so this is the share the dictionary has to reach, not a record
// of the present figure.
constexpr double kMinExactShare = 95.0;

// How many wrong forms the report lists.
constexpr int kListedMisses = 40;

const std::string kSource = TOVMIR_SOURCE_DIR;

using tsupport::readFile;

// UTF-8 Lithuanian capitals to Windows-1257; other multi-byte characters
// give an empty result (the line is reported as malformed).
std::string toCp1257(const std::string& s) {
  static const std::map<unsigned, unsigned char> table = {
      {0x0104, 0xC0}, {0x012E, 0xC1}, {0x0118, 0xC6}, {0x010C, 0xC8}, {0x0116, 0xCB},
      {0x0160, 0xD0}, {0x0172, 0xD8}, {0x016A, 0xDB}, {0x017D, 0xDE}};
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    if ((c >> 5) != 6 || i + 1 >= s.size()) return "";
    unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
    auto it = table.find(cp);
    if (it == table.end()) return "";
    out.push_back(static_cast<char>(it->second));
    i += 2;
  }
  return out;
}

struct GoldForm {
  std::string text;   // as written in the list (UTF-8, with its mark)
  std::string word;   // Windows-1257, no mark
  int stressPos = 0;  // 1-based index of the stressed letter
  int accent = -1;
  std::string group;
  std::string lemma;  // UTF-8 as written; empty when the row names none
  int line = 0;

  bool inflectedOpenClass() const {
    if (group != "noun" && group != "adjective" && group != "verb") return false;
    if (lemma.empty()) return false;
    std::string bare;
    for (char c : text)
      if (c != '`' && c != '^' && c != '~') bare.push_back(c);
    return bare != lemma;
  }
};

std::vector<GoldForm> readGold(std::string* error) {
  std::vector<GoldForm> forms;
  std::istringstream in(readFile(kSource + "/tests/data/accent_dev_gold.tsv"));
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (line.empty() || line[0] == '#') continue;
    GoldForm g;
    g.line = no;
    std::vector<std::string> cols;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      cols.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    g.text = cols[0];
    if (cols.size() > 1) g.group = cols[1];
    if (cols.size() > 2) g.lemma = cols[2];
    if (cols.size() > 3 || g.lemma.find_first_of("`^~ ") != std::string::npos ||
        (cols.size() > 2 && (g.lemma.empty() || toCp1257(g.lemma).empty()))) {
      *error += "line " + std::to_string(no) + ": malformed columns \"" + line + "\"\n";
      continue;
    }
    const std::string marked = toCp1257(g.text);
    for (char c : marked) {
      if (c == '`' || c == '^' || c == '~') {
        if (g.stressPos != 0) break;
        g.stressPos = static_cast<int>(g.word.size());
        g.accent = c == '`' ? kAccentShort : c == '^' ? kAccentAcute : kAccentCircumflex;
      } else {
        g.word.push_back(c);
      }
    }
    if (marked.empty() || g.stressPos <= 0 || g.word.empty() || g.word.size() > 49) {
      *error += "line " + std::to_string(no) + ": malformed form \"" + g.text + "\"\n";
      continue;
    }
    forms.push_back(g);
  }
  return forms;
}

// Preference rules and the driver's count, read from the data file the
// transcription engine compiles in.
struct Rules {
  std::vector<std::vector<int>> rows;
  int driverCount = 0;
};

Rules readRules() {
  Rules r;
  std::istringstream in(readFile(kSource + "/data/lexicon/autoAccentRules.txt"));
  std::string line;
  while (std::getline(in, line)) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream f(line);
    std::string first;
    if (!(f >> first)) continue;
    if (first == "driver-count") {
      f >> r.driverCount;
      continue;
    }
    if (first == "total-count") continue;
    std::vector<int> row{std::stoi(first)};
    int v;
    while (f >> v) row.push_back(v);
    if (row.size() == 6) r.rows.push_back(row);
  }
  return r;
}

// A word (Windows-1257, no mark) with the stress of a variant in the list's
// notation, back in UTF-8, so a wrong form reads like a row of the list.
std::string withMark(const std::string& word, const struct_variantas& v) {
  static const std::map<unsigned char, const char*> back = {
      {0xC0, "\xC4\x84"}, {0xC1, "\xC4\xAE"}, {0xC6, "\xC4\x98"}, {0xC8, "\xC4\x8C"}, {0xCB, "\xC4\x96"},
      {0xD0, "\xC5\xA0"}, {0xD8, "\xC5\xB2"}, {0xDB, "\xC5\xAA"}, {0xDE, "\xC5\xBD"}};
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    auto it = back.find(c);
    if (it != back.end())
      out += it->second;
    else
      out.push_back(static_cast<char>(c));
    if (static_cast<int>(i) + 1 == v.stressPos)
      out.push_back(v.accentType == kAccentShort ? '`' : v.accentType == kAccentAcute ? '^' : '~');
  }
  return out;
}

bool sameStress(const struct_variantas& a, const struct_variantas& b) {
  return a.stressPos == b.stressPos && a.accentType == b.accentType;
}

void values(const struct_variantas& v, int* a, int* b) {
  if (v.kind == kKindNoun) {
    *a = v.formCode & 0xFF;
    *b = v.formCode >> 8;
  } else {
    *a = v.formCode;
    *b = -1;
  }
}

bool matches(int want, int have) { return want == -1 || want == have; }

// The phrase driver's choice among the variants of one word: the priority
// cut, then the preference rules; -1 when the word stays unaccented.
int choose(struct_variantas* v, int n, const Rules& rules) {
  if (n <= 0) return -1;
  // VienasVarKirc1: the leading verb and invariable readings, then every
  // later variant whose priority reaches the last one counted; the driver
  // keeps that many of the first variants.
  int c = 0;
  while (c < n && (v[c].kind == kKindVerb || v[c].kind == kKindInvariable)) ++c;
  int threshold = c > 0 ? 20 : 0;
  int kept = c;
  for (int i = c; i < n; ++i) {
    if (v[i].priority >= threshold) {
      ++kept;
      threshold = v[i].priority;
    }
  }
  c = kept;
  int m = c;
  if (m > 1) {
    bool agree = true;
    for (int i = 1; i < m; ++i) agree = agree && sameStress(v[0], v[i]);
    if (agree) return 0;
    std::vector<bool> alive(m, true);
    const int count = std::min<int>(rules.driverCount, static_cast<int>(rules.rows.size()));
    for (int i = 0; i < m; ++i) {
      if (!alive[i]) continue;
      for (int j = 0; j < m; ++j) {
        if (!alive[j] || sameStress(v[i], v[j])) continue;
        int ia, ib, ja, jb;
        values(v[i], &ia, &ib);
        values(v[j], &ja, &jb);
        for (int r = 0; r < count; ++r) {
          const auto& row = rules.rows[r];
          if (row[0] == v[i].kind && matches(row[1], ia) && matches(row[2], ib) && row[3] == v[j].kind &&
              matches(row[4], ja) && matches(row[5], jb)) {
            alive[j] = false;
            break;
          }
        }
      }
    }
    int k = 0;
    for (int i = 0; i < m; ++i)
      if (alive[i]) v[k++] = v[i];
    for (int i = 1; i < k; ++i)
      if (!sameStress(v[0], v[i])) return -1;
    m = 1;
  }
  return 0;
}

// Stem types a right noun variant reached: its record's type or one of the
// types the expansion adds, whichever has the slot with the word's ending.
const std::map<int, std::vector<int>>& expansions() {
  static const std::map<int, std::vector<int>> t = {
      {16, {17, 28, 29}}, {37, {38, 28, 29}}, {18, {19, 30, 31}}, {20, {21, 32, 31}}, {22, {23, 32, 31}},
      {24, {25}},         {39, {40}},         {26, {27, 33, 31}}, {41, {42, 43, 29}}, {44, {45, 89, 90}},
      {46, {47, 91, 92}}, {49, {50}},         {51, {52}},         {53, {54}},         {55, {56}},
      {57, {58}},         {59, {60}},         {66, {68}},         {69, {70}},         {71, {72}},
      {73, {74}},         {80, {75, 96, 97}}, {81, {76, 98, 99}}, {93, {77, 105}},    {82, {78, 105}},
      {83, {79}},         {84, {104, 100, 101}}, {94, {79, 102, 103}}, {106, {107}}};
  return t;
}

bool endsWith(const std::string& word, const char* reversedEnding) {
  std::string e(reversedEnding);
  if (e.size() >= word.size()) return false;
  return std::equal(e.begin(), e.end(), word.rbegin());
}

void reachedTypes(const std::string& word, const struct_variantas& v, std::set<int>* types) {
  const int slot = v.formCode & 0xFF, own = v.formCode >> 8;
  std::vector<int> cands{own};
  auto it = expansions().find(own);
  if (it != expansions().end()) cands.insert(cands.end(), it->second.begin(), it->second.end());
  for (int t : cands) {
    if (t < 0 || t >= StemType_count) continue;
    for (int k = 0; k < kGalVietPairs && GalViet[t][k][1] >= 0; ++k)
      if (GalViet[t][k][0] == slot && endsWith(word, GalMasDB[GalViet[t][k][1]].ending)) types->insert(t);
  }
}

TEST(AccentData, GoldListSharePassesTheThreshold) {
  initKircOKSA();
  std::string error;
  const std::vector<GoldForm> gold = readGold(&error);
  EXPECT_EQ(error, "");
  ASSERT_GE(gold.size(), 600u);
  const Rules rules = readRules();
  ASSERT_GE(rules.rows.size(), 2u);

  struct Tally {
    int total = 0, exact = 0, among = 0, none = 0;
  };
  std::map<std::string, Tally> byGroup;
  Tally all, inflected;
  std::set<int> reached;
  std::string misses, allMisses;
  int listed = 0;
  for (const GoldForm& g : gold) {
    std::string sentence = "_" + g.word;
    std::vector<char> flags(sentence.size() + 1, 1);
    flags[sentence.size()] = 0;
    skiem(sentence.c_str(), flags.data());
    struct_variantas v[kVariantSlots];
    const int n = Kirciuoti(g.word.c_str(), flags.data(), v);
    bool among = false;
    for (int i = 0; i < n; ++i) {
      if (v[i].stressPos == g.stressPos && v[i].accentType == g.accent) {
        among = true;
        if (v[i].kind == kKindNoun) reachedTypes(g.word, v[i], &reached);
      }
    }
    if (const char* show = std::getenv("TOVMIR_GOLD_SHOW"); show != nullptr && g.text.find(show) == 0) {
      for (int i = 0; i < n; ++i)
        std::cout << g.text << " kind " << v[i].kind << " form " << v[i].formCode << " stem " << v[i].stemIndex
                  << " pos " << v[i].stressPos << " acc " << v[i].accentType << " prio " << v[i].priority << "\n";
    }
    const int k = choose(v, n, rules);
    const bool exact = k >= 0 && v[k].stressPos == g.stressPos && v[k].accentType == g.accent;
    std::vector<Tally*> tallies{&all, &byGroup[g.group]};
    if (g.inflectedOpenClass()) tallies.push_back(&inflected);
    for (Tally* t : tallies) {
      ++t->total;
      t->exact += exact;
      t->among += among;
      t->none += n == 0;
    }
    if (!exact) {
      const std::string miss = " " + g.text + "=" + (n == 0 ? "none" : k < 0 ? "open" : withMark(g.word, v[k]));
      if (listed++ < kListedMisses) misses += miss;
      allMisses += miss;
    }
  }
  auto pct = [](int a, int b) { return b == 0 ? 0.0 : 100.0 * a / b; };
  std::ostringstream report;
  report.setf(std::ios::fixed);
  report.precision(1);
  report << "accent gold list: " << all.exact << "/" << all.total << " exact (" << pct(all.exact, all.total)
         << "%), right stress among the variants " << pct(all.among, all.total) << "%, no analysis "
         << all.none << "\n";
  for (const auto& [group, t] : byGroup)
    report << "  " << group << ": " << t.exact << "/" << t.total << " (" << pct(t.exact, t.total) << "%)\n";
  report << "  inflected open-class forms: " << inflected.exact << "/" << inflected.total << " exact ("
         << pct(inflected.exact, inflected.total) << "%), " << pct(inflected.total, all.total) << "% of the rows\n";
  if (listed > 0)
    report << "  wrong (gold=engine; none: no analysis, open: readings left unsettled; first "
           << std::min(listed, kListedMisses) << " of " << listed << "):" << misses << "\n";
  std::cout << report.str();
  if (std::getenv("TOVMIR_GOLD_MISSES") != nullptr) std::cout << "misses:" << allMisses << "\n";
  ::testing::Test::RecordProperty("exact_share", std::to_string(pct(all.exact, all.total)));
  ::testing::Test::RecordProperty("inflected_exact_share", std::to_string(pct(inflected.exact, inflected.total)));
  EXPECT_GE(pct(all.exact, all.total), kMinExactShare) << report.str();

  // Every stem type that has endings is reached by some right form.
  std::string unreached;
  for (int t = 0; t < StemType_count; ++t)
    if (GalViet[t][0][1] >= 0 && reached.count(t) == 0) unreached += " " + std::to_string(t);
  EXPECT_EQ(unreached, "") << "stem types no gold form reaches";
}

TEST(AccentData, GoldListIsWellFormedAndHasNoDuplicates) {
  std::string error;
  const std::vector<GoldForm> gold = readGold(&error);
  EXPECT_EQ(error, "");
  std::set<std::string> words;
  for (const GoldForm& g : gold) {
    EXPECT_TRUE(words.insert(g.word).second) << "line " << g.line << ": " << g.text << " given twice";
    EXPECT_FALSE(g.group.empty()) << "line " << g.line;
  }
}

// ---- corpus coverage -------------------------------------------------------
//
// Over the development corpus (../shared/corpus/, when present): the share of
// alphabetic word tokens, outside the function words the phrase driver leaves
// unaccented, whose accentuation the driver settles (one stress after the
// priority cut and the preference rules, as above). Printed, not held to a
// threshold here: the corpus is a development aid.

// Words the phrase driver leaves unaccented (inside a sentence).
using tsupport::unaccentedWords;

// UTF-8 text to Windows-1257 capitals, one word at a time; a word with a
// letter outside the Lithuanian alphabet is dropped.
std::vector<std::string> words1257(const std::string& text) {
  static const std::map<unsigned, unsigned char> lt = {
      {0x0104, 0xC0}, {0x012E, 0xC1}, {0x0118, 0xC6}, {0x010C, 0xC8}, {0x0116, 0xCB}, {0x0160, 0xD0},
      {0x0172, 0xD8}, {0x016A, 0xDB}, {0x017D, 0xDE}, {0x0105, 0xC0}, {0x012F, 0xC1}, {0x0119, 0xC6},
      {0x010D, 0xC8}, {0x0117, 0xCB}, {0x0161, 0xD0}, {0x0173, 0xD8}, {0x016B, 0xDB}, {0x017E, 0xDE}};
  std::vector<std::string> out;
  std::string cur;
  bool bad = false, letters = false;
  auto flush = [&] {
    if (letters && !bad && !cur.empty() && cur.size() < 50) out.push_back(cur);
    cur.clear();
    bad = letters = false;
  };
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned cp = c;
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
    if (n) {
      cp = n == 1 ? (c & 0x1Fu) : n == 2 ? (c & 0x0Fu) : (c & 0x07u);
      for (int k = 1; k <= n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    i += n + 1;
    if (cp < 0x80 && std::isalpha(static_cast<int>(cp))) {
      cur.push_back(static_cast<char>(std::toupper(static_cast<int>(cp))));
      letters = true;
      if (cp == 'q' || cp == 'w' || cp == 'x' || cp == 'Q' || cp == 'W' || cp == 'X') bad = true;
    } else if (lt.count(cp)) {
      cur.push_back(static_cast<char>(lt.at(cp)));
      letters = true;
    } else if (cp >= 0x80 && cp != 0x2013 && cp != 0x2014 && cp != 0x201E && cp != 0x201C && cp != 0xA0 &&
               cp != 0x2026 && cp != 0x201D) {
      cur.push_back('?');  // a letter of another alphabet: not a word of this dictionary
      bad = true;
    } else {
      flush();
    }
  }
  flush();
  return out;
}

// 1 when the driver settles the word's accent.
bool settled(const std::string& word, const Rules& rules) {
  std::string sentence = "_" + word;
  std::vector<char> flags(sentence.size() + 1, 1);
  flags[sentence.size()] = 0;
  skiem(sentence.c_str(), flags.data());
  struct_variantas v[kVariantSlots];
  const int n = Kirciuoti(word.c_str(), flags.data(), v);
  return choose(v, n, rules) >= 0;
}

TEST(AccentData, CorpusCoverage) {
  const std::string dir = kSource + "/../shared/corpus/";
  const std::string text = readFile(dir + "alksnis-dev.txt");
  const std::string freq = readFile(dir + "lt-subtitles-50k.txt");
  if (text.empty() && freq.empty()) GTEST_SKIP() << "no development corpus at " << dir;
  initKircOKSA();
  const Rules rules = readRules();
  std::map<std::string, bool> memo;
  std::map<std::string, long> missed, missedText;
  auto check = [&](const std::string& w, long count, long* total, long* good) {
    if (unaccentedWords().count(w)) return;
    auto it = memo.find(w);
    if (it == memo.end()) it = memo.emplace(w, settled(w, rules)).first;
    *total += count;
    if (it->second)
      *good += count;
    else
      missed[w] += count;
  };
  long textTotal = 0, textGood = 0, subTotal = 0, subGood = 0, subWords = 0, subWordsGood = 0;
  for (const std::string& w : words1257(text)) check(w, 1, &textTotal, &textGood);
  missedText.swap(missed);
  std::istringstream in(freq);
  std::string line;
  int rank = 0;
  while (rank < 8000 && std::getline(in, line)) {
    std::istringstream f(line);
    std::string form;
    long count = 0;
    if (!(f >> form >> count)) continue;
    std::vector<std::string> w = words1257(form);
    if (w.size() != 1) continue;
    ++rank;
    long t0 = subTotal;
    check(w[0], count, &subTotal, &subGood);
    if (subTotal != t0) {
      ++subWords;
      subWordsGood += memo[w[0]];
    }
  }
  auto pct = [](long a, long b) { return b == 0 ? 0.0 : 100.0 * a / b; };
  std::ostringstream report;
  report.setf(std::ios::fixed);
  report.precision(1);
  report << "corpus coverage: running text " << textGood << "/" << textTotal << " tokens settled ("
         << pct(textGood, textTotal) << "%); subtitle top 8000 forms " << pct(subGood, subTotal)
         << "% of their tokens, " << subWordsGood << "/" << subWords << " forms\n";
  std::cout << report.str();
  ::testing::Test::RecordProperty("corpus_text_share", std::to_string(pct(textGood, textTotal)));
  ::testing::Test::RecordProperty("corpus_subtitle_share", std::to_string(pct(subGood, subTotal)));
  if (std::getenv("TOVMIR_COVERAGE_MISSES") != nullptr) {
    // The words left unsettled, most frequent first: running text, then the
    // subtitle forms.
    std::ofstream out(std::getenv("TOVMIR_COVERAGE_MISSES"), std::ios::binary);
    for (const auto* m : {&missedText, &missed}) {
      std::vector<std::pair<long, std::string>> top;
      for (const auto& [w, c] : *m) top.push_back({c, w});
      std::sort(top.rbegin(), top.rend());
      for (const auto& [c, w] : top) out << w << "\t" << c << "\n";
    }
  }
  EXPECT_GT(textTotal + subTotal, 0);
}

}  // namespace
