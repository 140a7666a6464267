#include <random>
#include <string>
#include <vector>

#include "textnorm/rule_stages.h"
#include "tn_helpers.h"

namespace {

using Normalize = RulesDir;

std::vector<int32_t> range(int from, int to) {  // from .. to inclusive
  std::vector<int32_t> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<int32_t> cat(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

TEST_F(Normalize, WorkedExamplePhrasesThenUppercase) {
  ASSERT_EQ(load("Phrases:\nToUPPERCASE:\n"), 0);
  const std::u16string in = u"Labas, pasauli! Kaip sekasi?";
  NormResult r = runNormalize(in, 30, 4, 0, 1, 0);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "LABAS PASAULI!\n KAIP SEKASI?\n");
  EXPECT_EQ(r.pos, cat({range(0, 4), {6}, range(7, 14), {15, 15}, range(16, 27), {27}}));
  EXPECT_EQ(runNormalize(in, 29, 4, 0, 1, 0).rc, -22);  // the NUL does not fit
}

TEST_F(Normalize, Frame) {
  ASSERT_EQ(load("Unknown:x@y@\n"), 0);
  const struct {
    const char* name;
    std::u16string in;
    int outSize;
    int rc;
    std::string out;
  } cases[] = {
      {"empty input", u"", 2, 0, "\n"},
      {"final line feed added", u"ab", -1, 0, "ab\n"},
      {"no second line feed", u"ab\n", -1, 0, "ab\n"},
      {"inner line feeds stay", u"a\nb", -1, 0, "a\nb\n"},
      {"exactly outSize bytes", u"abc\n", 4, -22, ""},
  };
  for (const auto& c : cases) {
    NormResult r = runNormalize(c.in, c.outSize);
    EXPECT_EQ(r.rc, c.rc) << c.name;
    if (c.rc == 0) {
      EXPECT_EQ(r.text, c.out) << c.name;
    }
  }
  // A buffer of len + 1 bytes: the final line feed is refused and the text
  // goes on without it.
  NormResult tight = runNormalize(u"abc", 5);
  ASSERT_EQ(tight.rc, 0);
  EXPECT_EQ(tight.text, "abc\n");
  std::vector<char> out(4);
  std::vector<int32_t> lp = {0, 1, 2, 0};
  EXPECT_EQ(normalizeText(reinterpret_cast<const uint16_t*>(u"abc"), 3, out.data(), 4, lp.data(), 4, 0, 0, 0), 0);
  EXPECT_STREQ(out.data(), "abc");
}

TEST_F(Normalize, NoRulesLoaded) {
  unloadTextNormalization();
  NormResult r = runNormalize(u"\u0160ok \u0105");
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "\xD0ok \xE0\n");
  EXPECT_EQ(r.pos, (std::vector<int32_t>{0, 1, 2, 3, 4, 4}));
}

TEST_F(Normalize, RuleParameters) {
  const struct {
    const char* rule;
    std::string in, out;
  } cases[] = {
      {"Replace:x@@\n", "axbxc", "abc\n"},
      {"Replace:x@\n", "axbxc", "axbxc\n"},        // one parameter: nothing happens
      {"Replace:@x@\n", "a@b", "a@b\n"},           // empty param1: count 1
      {"Replace:.@.\\n@\n", "a. b", "a.\n b\n"},    // escaped line feed inserts a break
      {"Replace:\\n@ @\n", "a\nb", "a b "},        // ... or removes one, the final one too
      {"Replace:\\t@_@\n", "a\tb", "a_b\n"},
      {"Replace:b@c@ trailing\r\n", "abc", "acc\n"},  // after the second '@' nothing counts
      {"Replace :b@c@\n", "abc", "abc\n"},         // the keyword has no spaces around it
      {"replace:b@c@\n", "abc", "abc\n"},          // ... and is case-sensitive
      {"Phrases:x@\n", "a, b", "a, b\n"},          // with a parameter Phrases does nothing
      {"\n", "a", "a\n"},                          // empty rule
  };
  for (const auto& c : cases) {
    ASSERT_EQ(load(c.rule), 0) << c.rule;
    NormResult r = runNormalize(ascii16(c.in));
    ASSERT_EQ(r.rc, 0) << c.rule;
    EXPECT_EQ(r.text, c.out) << c.rule;
    unloadTextNormalization();
  }
}

TEST_F(Normalize, ReplaceResults) {
  const struct {
    const char* find;
    const char* repl;
    const char* in;
    const char* out;
  } cases[] = {
      {"aa", "a", "aaaa", "a\n"},                   // restarts find the new occurrences
      {"ab", "b", "aaab", "b\n"},
      {"a", "aa", "banana", "baanaanaa\n"},         // replacement holds its own search string: ends
      {"x", "xyx", "axbx", "axyxbxyx\n"},
      {"ba", "ab", "bbba", "abbb\n"},
      {"lt", "LT", "lt lt", "LT LT\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(load(std::string("Replace:") + c.find + "@" + c.repl + "@\n"), 0);
    NormResult r = runNormalize(ascii16(c.in));
    ASSERT_EQ(r.rc, 0) << c.find;
    EXPECT_EQ(r.text, c.out) << c.find << " -> " << c.repl;
    unloadTextNormalization();
  }
}

TEST_F(Normalize, BackslashANamesTheAtSignInAParameter) {
  // '@' separates a rule's parameters; written as backslash-"a" it can be
  // searched for and written.
  ASSERT_EQ(load("Replace:\\a@ eta @\nReplace:(at)@\\a@\n"), 0);
  NormResult r = runNormalize(ascii16("a@b (at) c"));
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "a eta b @ c\n");
  unloadTextNormalization();
}

// Restarting from index 0 after every replacement, as the rule is defined;
// gives up (returns false) when it does not end.
bool replaceFromStart(stringWithLetterPosition& s, const std::string& f, const std::string& r) {
  int guard = 0;
  for (int p = s.find(f, 0); p >= 0; p = s.find(f, 0)) {
    if (++guard > 5000) return false;
    s.replace(p, static_cast<int>(f.size()), r);
  }
  return true;
}

TEST(ReplaceRule, ResumingSearchGivesTheSameTextAndPositions) {
  std::mt19937 rng(3);
  auto word = [&](int maxLen) {
    std::string w;
    const int n = static_cast<int>(rng() % maxLen);
    for (int i = 0; i < n; ++i) w.push_back("abc"[rng() % 3]);
    return w;
  };
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string f = word(4);
    if (f.empty()) f = "a";
    const std::string r = word(5);
    if (r.find(f) != std::string::npos) continue;
    const std::string text = word(30);
    std::vector<int32_t> p1(400), p2(400);
    for (int i = 0; i < 400; ++i) p1[i] = p2[i] = i;
    stringWithLetterPosition a(text.c_str(), p1.data(), 400), b(text.c_str(), p2.data(), 400);
    if (!replaceFromStart(b, f, r) || b.overflowed()) continue;
    applyReplace(a, f, r);
    ASSERT_STREQ(a.c_str(), b.c_str()) << f << " -> " << r << " in " << text;
    a.positions();
    b.positions();
    for (int i = 0; i <= a.length(); ++i) ASSERT_EQ(p1[i], p2[i]) << f << " -> " << r << " in " << text;
    ++compared;
  }
  EXPECT_GT(compared, 1000);
}

TEST_F(Normalize, ReplacementKeepsTheFirstPosition) {
  ASSERT_EQ(load("Replace:km@kilometr\xF8@\n"), 0);
  NormResult r = runNormalize(u"5 km.");
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "5 kilometr\xF8.\n");
  EXPECT_EQ(r.pos, cat({{0, 1}, std::vector<int32_t>(9, 2), {4, 4}}));
}

TEST_F(Normalize, EditReachingTheCapacityReportsTooSmallEvenIfTheTextFitsLater) {
  ASSERT_EQ(load("Replace:b@XXXXXXXXXX@\nReplace:XXXXXXXXXX@b@\n"), 0);
  EXPECT_EQ(runNormalize(u"abc", 8).rc, -22);  // grew to 13 bytes on the way
  NormResult r = runNormalize(u"abc", 16);     // the driver's retry
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "abc\n");
  EXPECT_EQ(r.pos, (std::vector<int32_t>{0, 1, 2, 2}));
}

TEST_F(Normalize, ReplaceWithFileLists) {
  write("a.txt", "dr.@daktaras@\n");
  // An entry holding its own search string; an empty line, which deletes
  // every line feed.
  write("b.txt", "ab@AB@\nx@[x]@\n\n");
  ASSERT_EQ(load("ReplaceWithFile:a.txt@N@\nReplaceWithFile:b.txt@@\n"), 0);
  NormResult r = runNormalize(u"dr.ab\nxdr.", -1, 4, 0, 0);  // optionalRules 0: list 0 skipped
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "dr.AB[x]dr.");
  r = runNormalize(u"dr.ab\nxdr.", -1, 4, 0, 1);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "daktarasAB[x]daktaras");  // also inside a word
}

TEST_F(Normalize, ListEntryWithoutAbbreviationIsNeverSearched) {
  write("l.txt", "@x@\nab@c@\n");
  ASSERT_EQ(load("ReplaceWithFile:l.txt@@\nAbbSeparateWord:l.txt@@\n"), 0);
  NormResult r = runNormalize(u"abab ab");
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "cc c\n");
}

TEST_F(Normalize, AbbSeparateWord) {
  write("a.txt", "kt.@kita@\npvz@pavyzd\xFEiui@\n");
  const struct {
    const char* flags;
    std::u16string in;
    int optionalRules;
    std::string out;
  } cases[] = {
      {"", u"ir kt. Jis", 1, "ir kita. Jis\n"},         // a capitalised word follows: sentence end
      {"R", u"ir kt. Jis", 1, "ir kita Jis\n"},
      {"", u"ir kt. jis", 1, "ir kita jis\n"},
      {"", u"kt.jis", 1, "kita jis\n"},                 // a space is put after the full stop
      {"", u"ir kt.", 1, "ir kita.\n"},                 // the final line feed follows
      {"", u"ir kt.\nJis", 1, "ir kita.\nJis\n"},       // a line feed inside the text too
      {"", u"ktx kt.", 1, "ktx kita.\n"},
      {"", u"akt. pvz pvzz", 1, "akt. pavyzd\xFEiui pvzz\n"},  // only separate words
      {"xN", u"pvz", 0, "pvz\n"},                       // second flag 'N' without optionalRules
      {"xN", u"pvz", 1, "pavyzd\xFEiui\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(load(std::string("AbbSeparateWord:a.txt@") + c.flags + "@\n"), 0);
    NormResult r = runNormalize(c.in, -1, 4, 0, c.optionalRules);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, c.out) << c.flags << " " << r.text;
    unloadTextNormalization();
  }
}

TEST_F(Normalize, RomanNumerals) {
  const struct {
    std::u16string in;
    int optionalRules;
    std::string out;
  } cases[] = {
      {u"per I pasaulinis", 1, "per\nPI^RMAS pasaulinis\n"},
      {u"per I pasaulinis", 0, "per I pasaulinis\n"},
      {u"pasaulinis I karas", 1, "pasaulinis I karas\n"},  // the word must follow an I
      {u"am\u017Eius V a.", 1, "am\xFEius\nPEN~KTAS a.\n"},
      {u"V am\u017Eius", 1, "V am\xFEius\n"},                 // ... and precede a V
  };
  ASSERT_EQ(load("RomanNumerals: I@pasaulinis@\nRomanNumerals: V@am\xFEius@\n"), 0);
  for (const auto& c : cases) {
    NormResult r = runNormalize(c.in, -1, 4, 0, c.optionalRules);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, c.out);
  }
}

TEST(UppercaseRule, LithuanianAndAsciiLettersOnly) {
  std::vector<int32_t> p(32, 0);
  stringWithLetterPosition s("az\xE0\xE1\xE6\xE8\xEB\xF0\xF8\xFB\xFE\xE4\xF5\xC0Z5-", p.data(), 32);
  applyToUppercase(s);
  EXPECT_STREQ(s.c_str(), "AZ\xC0\xC1\xC6\xC8\xCB\xD0\xD8\xDB\xDE\xE4\xF5\xC0Z5-");
}

// Phrases on plain ASCII text; positions are the byte indices.
struct Phrased {
  std::string text;
  std::vector<int32_t> pos;
};
Phrased phrase(const std::string& in, bool spelled = false) {
  std::vector<int32_t> p(in.size() * 2 + 16, -1);
  for (size_t i = 0; i <= in.size(); ++i) p[i] = static_cast<int32_t>(i);
  stringWithLetterPosition s(in.c_str(), p.data(), static_cast<int32_t>(p.size()));
  if (spelled)
    applyPhrasesFilter(s);
  else
    applyPhrases(s);
  s.positions();
  return {s.c_str(), std::vector<int32_t>(p.begin(), p.begin() + s.length())};
}

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> v;
  size_t b = 0;
  for (size_t e; (e = t.find('\n', b)) != std::string::npos; b = e + 1) v.push_back(t.substr(b, e - b));
  if (b < t.size()) v.push_back(t.substr(b));
  return v;
}

TEST(Phrases, PunctuationBreaks) {
  const std::string a10(10, 'a'), a30(30, 'a'), a40(40, 'a');
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"close comma deleted", a10 + ", b\n", a10 + " b\n"},
      {"distant comma breaks", a30 + ", b\n", a30 + ",\n b\n"},
      {"spaced dash breaks", a40 + " \x96 b\n", a40 + " \x96\n b\n"},
      {"unspaced dash deleted", a40 + "\x96" "b\n", a40 + "b\n"},
      {"close dash deleted", a10 + " \x96 b\n", a10 + "  b\n"},
      {"hyphen stays", "a - b-c\n", "a - b-c\n"},
      {"sentence marks", "a. b? c! d; e: f\n", "a.\n b?\n c!\n d;\n e:\n f\n"},
      {"carriage return", "a\rb\n", "a\r\nb\n"},
      {"no second line feed", "a.\nb\n", "a.\nb\n"},
      {"brackets and quotes removed", "(a) [b] {c} \"d\" 'e'\n", "a b c d e\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(phrase(c.in).text, c.out) << c.name;
}

TEST(Phrases, LongSentencesAreCut) {
  std::string words;
  while (words.size() < 300) words += "zodis ";
  words += "\n";
  Phrased p = phrase(words);
  for (const auto& l : lines(p.text)) EXPECT_LE(l.size(), 121u) << l;
  EXPECT_GE(lines(p.text).size(), 3u);

  // A conjunction between bytes 55 and 120 takes the break; "ir" inside
  // "dirba" (before byte 55 here) is no conjunction.
  std::string conj = std::string(30, 'x') + " dirba " + std::string(40, 'y') + " ir " + std::string(60, 'z') + "\n";
  Phrased c = phrase(conj);
  ASSERT_GE(lines(c.text).size(), 2u);
  EXPECT_EQ(lines(c.text)[1].substr(0, 3), "ir ");

  // A closing quote 80 bytes into a 130-byte phrase: the break follows it.
  std::string quoted = "\"" + std::string(78, 'q') + "\" " + std::string(49, 'r') + "\n";
  Phrased q = phrase(quoted);
  EXPECT_EQ(lines(q.text)[0], std::string(78, 'q'));

  // One 200-byte word is cut at 120 bytes.
  Phrased w = phrase(std::string(200, 'w') + "\n");
  EXPECT_EQ(lines(w.text)[0].size(), 120u);
  EXPECT_EQ(w.pos[120], 120);  // the line feed takes the position of the byte after it
}

TEST(Phrases, SpelledTextBreaksOnlyBetweenCharacters) {
  // Names of 3 to 14 bytes, each name's bytes sharing one source position,
  // separated by spaces: like the output of spelling.
  std::string text;
  std::vector<int32_t> pos;
  const std::string names[] = {"\xC0~", "B\xCB~", "DVI`GUBA V\xCB~", "Y~ ILGO^JI", "KETURI`"};
  for (int ch = 0; text.size() < 300; ++ch) {
    const std::string& n = names[ch % 5];
    for (char c : n) {
      text.push_back(c);
      pos.push_back(ch);
    }
    text.push_back(' ');
    pos.push_back(ch);
  }
  text.push_back('\n');
  pos.push_back(pos.back());
  std::vector<int32_t> p(text.size() * 2 + 8, 0);
  std::copy(pos.begin(), pos.end(), p.begin());
  stringWithLetterPosition s(text.c_str(), p.data(), static_cast<int32_t>(p.size()));
  EXPECT_EQ(applyPhrasesFilter(s), 0);
  s.positions();
  const std::string out = s.c_str();
  EXPECT_GE(lines(out).size(), 3u);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\n' || i + 1 >= out.size()) continue;
    EXPECT_EQ(out[i - 1], ' ') << "break inside a name at " << i;
    EXPECT_NE(p[i - 2], p[i + 1]) << "break inside a name at " << i;
  }
  for (const auto& l : lines(out)) EXPECT_LE(l.size(), 121u);
}

TEST(Phrases, FilterDeletesCloseCommasAndBreaksDistantOnes) {
  EXPECT_EQ(phrase(std::string(10, 'a') + ", b\n", true).text, std::string(10, 'a') + " b\n");
  EXPECT_EQ(phrase(std::string(30, 'a') + ", b\n", true).text, std::string(30, 'a') + ",\n b\n");
  EXPECT_EQ(phrase("a. b\n", true).text, "a.\n b\n");
}

}  // namespace
