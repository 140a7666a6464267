// Long and odd texts through the whole engine, on the small test voice under
// a rules file that uses every normalization stage: every call returns a
// status the engine defines, and every event (so every spoken word) points
// at a character inside the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "engine/Tovmir_interface.h"
#include "tests/fuzz/textnorm_rules.h"
#include "tests/support/test_voice.h"
#include "textnorm/textnorm.h"

namespace {

const std::string& rulesDir() {
  static const std::string d = [] {
    std::string dir = tvoice::makeTempDir();
    if (!dir.empty() && !fzrules::writeRulesDir(dir)) dir.clear();
    return dir;
  }();
  return d;
}

class LongInputs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    unloadLibraries();
    const std::string voice = tvoice::writeVoice();
    ASSERT_FALSE(voice.empty());
    ASSERT_FALSE(rulesDir().empty());
    ASSERT_EQ(initOKSA(rulesDir().c_str(), voice.c_str()), 0);
  }
  static void TearDownTestSuite() { unloadLibraries(); }
};

struct Options {
  int digitGroupSize = 4;
  int symbolLevel = 4;
  int optionalRules = 1;
  int readEmoji = 1;
};

struct Outcome {
  int rc = 0;
  uint32_t nsamples = 0;
  int nevents = 0;
};

// Speaks the text and checks the result. The capacities are the Java
// binding's (2 len + 100 events, 5000 len samples, here capped at
// sampleCap), or the ones given.
Outcome speakChecked(const std::u16string& text, const Options& o = Options(),
                     uint32_t sampleCap = 4000000, int eventCap = 0) {
  const uint32_t len = static_cast<uint32_t>(text.size());
  const int eventCapacity = eventCap > 0 ? eventCap : static_cast<int>(2 * len + 100);
  uint64_t samples64 = eventCap > 0 ? sampleCap : 5000ull * len;
  const uint32_t sampleCapacity = static_cast<uint32_t>(samples64 < sampleCap ? samples64 : sampleCap);
  std::vector<event> events(static_cast<size_t>(eventCapacity));
  std::vector<int16_t> samples(sampleCapacity + 1);
  Outcome out;
  out.nsamples = sampleCapacity;
  out.nevents = eventCapacity;
  out.rc = synthesizeWholeText(reinterpret_cast<const uint16_t*>(text.data()), len, samples.data(),
                               &out.nsamples, events.data(), &out.nevents, 100, 100,
                               o.digitGroupSize, o.symbolLevel, o.optionalRules, o.readEmoji);
  // Statuses of the driver, of normalization and of the unit search.
  const int rc = out.rc;
  EXPECT_TRUE(rc == 0 || rc == -15 || rc == -16 || rc == -17 || rc == -22 || rc == -81 ||
              (rc <= -53 && rc >= -58))
      << rc;
  if (rc != 0 && rc != -17 && rc != -81) return out;
  EXPECT_LE(out.nsamples, sampleCapacity);
  EXPECT_GE(out.nevents, 0);
  EXPECT_LE(out.nevents, eventCapacity);
  if (out.nevents < 0 || out.nevents > eventCapacity) return out;
  int32_t last = 0;
  for (int i = 0; i < out.nevents; ++i) {
    const event& e = events[static_cast<size_t>(i)];
    if (len == 0) {
      EXPECT_EQ(e.charOffset, 0) << "event " << i;
    } else {
      EXPECT_GE(e.charOffset, 0) << "event " << i;
      EXPECT_LT(e.charOffset, static_cast<int32_t>(len)) << "event " << i;
    }
    EXPECT_GE(e.signOffset, last) << "event " << i;
    last = e.signOffset;
    if (::testing::Test::HasFailure()) return out;
  }
  EXPECT_LE(static_cast<uint32_t>(last), out.nsamples);
  const std::vector<int64_t> words = wordTriples(events.data(), out.nevents);
  for (size_t w = 0; w + 2 < words.size(); w += 3) {
    EXPECT_GE(words[w + 1], 0);
    EXPECT_LT(words[w + 1], len == 0 ? 1 : len);
    EXPECT_GE(words[w + 2], 0);
    EXPECT_LT(words[w + 2], len == 0 ? 1 : len);
  }
  return out;
}

std::u16string repeatTo(const std::u16string& piece, size_t n) {
  std::u16string s;
  s.reserve(n);
  while (s.size() < n) s += piece;
  s.resize(n);
  return s;
}

TEST_F(LongInputs, OneMegabyteOfText) {
  const std::u16string piece =
      u"Labas rytas, Lietuva! 2020-05-17 9:05 kaina 123 456 Eur, 5 km/h; pvz. g. 7 "
      u"\u0104\u017Euolas \u010Dia \u0161e\u0161\u0117lis \U0001F600 II pasaulinis #% \"kabut\u0117s\" ";
  const std::u16string text = repeatTo(piece, 1 << 20);
  const Outcome o = speakChecked(text);
  // The sample buffer is capped far below what the text needs: it is
  // spoken until the buffer is full.
  EXPECT_EQ(o.rc, -81);
  EXPECT_GT(o.nsamples, 0u);
}

TEST_F(LongInputs, OneWordOfFiveThousandLetters) {
  const std::u16string word = repeatTo(u"labas\u0105\u017E", 5000);
  const Outcome o = speakChecked(word);
  EXPECT_TRUE(o.rc == 0 || o.rc == -81) << o.rc;
  EXPECT_GT(o.nsamples, 0u);
}

TEST_F(LongInputs, TenThousandLineFeeds) {
  const Outcome o = speakChecked(std::u16string(10000, u'\n'));
  EXPECT_EQ(o.rc, 0);
  EXPECT_EQ(o.nsamples, 0u);
  EXPECT_EQ(o.nevents, 0);
  // Line feeds around one word: the word is spoken once.
  const Outcome w = speakChecked(std::u16string(5000, u'\n') + u"labas" + std::u16string(5000, u'\n'));
  EXPECT_EQ(w.rc, 0);
  EXPECT_GT(w.nsamples, 0u);
}

TEST_F(LongInputs, EverySingleCodeUnit) {
  for (int readEmoji = 0; readEmoji <= 1; ++readEmoji) {
    Options o;
    o.readEmoji = readEmoji;
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
      const std::u16string text(1, static_cast<char16_t>(c));
      speakChecked(text, o);
      ASSERT_FALSE(HasFailure()) << "code unit " << c << ", readEmoji " << readEmoji;
    }
  }
}

TEST_F(LongInputs, UnpairedSurrogates) {
  const std::vector<std::u16string> texts = {
      u"\xD800",  u"\xDFFF", u"a\xD83D", u"\xDE00z", u"\xDE00\xD83D", u"\xD83D\xD83D\xDE00",
      u"labas \xD83D rytas \xDC00 vakaras", repeatTo(u"\xD800", 3000), repeatTo(u"\xDC00" u"a", 3000),
  };
  for (int readEmoji = 0; readEmoji <= 1; ++readEmoji) {
    Options o;
    o.readEmoji = readEmoji;
    for (size_t i = 0; i < texts.size(); ++i) {
      speakChecked(texts[i], o);
      ASSERT_FALSE(HasFailure()) << "text " << i << ", readEmoji " << readEmoji;
    }
  }
}

TEST_F(LongInputs, OnlyEmoji) {
  const std::u16string emoji = u"\U0001F600\U0001F44D\U0001F1F1\U0001F1F9\u2764\uFE0F\u2708\U0001F468\u200D\U0001F469";
  for (int readEmoji = 0; readEmoji <= 1; ++readEmoji) {
    Options o;
    o.readEmoji = readEmoji;
    const Outcome r = speakChecked(repeatTo(emoji, 2000), o);
    EXPECT_TRUE(r.rc == 0 || r.rc == -81 || r.rc == -17) << r.rc;
    ASSERT_FALSE(HasFailure()) << "readEmoji " << readEmoji;
  }
}

TEST_F(LongInputs, ThreeHundredDigits) {
  std::u16string digits;
  for (int i = 0; i < 300; ++i) digits.push_back(static_cast<char16_t>(u'0' + (i * 7 + 3) % 10));
  const std::u16string text = u"Skai\u010Dius " + digits + u".";
  for (int group = -1; group <= 5; ++group) {
    Options o;
    o.digitGroupSize = group;
    // The binding's capacities, two per character, do not hold the events
    // of digits read one by one: the result is then cut short.
    const Outcome cut = speakChecked(text, o);
    EXPECT_TRUE(cut.rc == 0 || cut.rc == -17 || cut.rc == -81) << cut.rc << " group " << group;
    EXPECT_GT(cut.nsamples, 0u) << "group " << group;
    const Outcome whole = speakChecked(text, o, 8000000, 100000);
    EXPECT_EQ(whole.rc, 0) << "group " << group;
    EXPECT_GT(whole.nsamples, cut.nsamples / 2) << "group " << group;
    ASSERT_FALSE(HasFailure()) << "group " << group;
  }
}

// A word made of one derivational suffix repeated: every level of the
// suffix analysis tried each record of the suffix and recursed into the same
// remainder, so the time doubled with every two letters (seconds for one
// word of 47 letters, far longer under the sanitizers). Now the analysis of
// one chain stops after a fixed number of steps; such words get no variant,
// as before, and the sentence is spoken.
TEST_F(LongInputs, WordOfOneRepeatedSuffix) {
  initKircOKSA();
  for (const char* tail : {"S", "AS", "UKAS", "IS"}) {
    std::string word;
    while (word.size() + 2 + std::strlen(tail) <= static_cast<size_t>(kMaxWordLength)) word += "UK";
    word += tail;
    char letters[64] = {};
    char flags[64];
    std::memset(flags, 1, sizeof flags);
    letters[0] = '_';
    std::memcpy(letters + 1, word.data(), word.size());
    const int len = static_cast<int>(word.size()) + 1;
    flags[len - 1] = static_cast<char>(flags[len - 1] | 8);
    flags[len] = 0;
    skiem(letters, flags);
    struct_variantas variants[kVariantSlots];
    const int n = Kirciuoti(letters + 1, flags, variants);
    EXPECT_GE(n, 0) << word;
    EXPECT_LE(n, kMaxVariants) << word;
  }
  std::u16string sentence;
  for (int w = 0; w < 6; ++w) {
    for (int i = 0; i < 23; ++i) sentence += u"uk";
    sentence += w % 2 ? u"s " : u"x ";
  }
  const Outcome o = speakChecked(sentence + u".");
  EXPECT_TRUE(o.rc == 0 || o.rc == -81) << o.rc;
  EXPECT_GT(o.nsamples, 0u);
}

// A list entry that is only a line end removes the final line feed; the
// phrase rule then adds one at the very end of the text. It took the
// position the end of the text held, which was whatever the caller's array
// held behind the text (the driver's array is not cleared there).
TEST(TextEnd, LineFeedAddedAtTheEndTakesAPositionInsideTheInput) {
  const std::string dir = tvoice::makeTempDir();
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(tvoice::writeFile(dir + "rules.txt", "AbbSeparateWord:l.txt@@\nPhrases:\n"));
  ASSERT_TRUE(tvoice::writeFile(dir + "l.txt", "\n"));
  unloadLibraries();
  ASSERT_EQ(initTextNorm(dir.c_str(), "rules.txt"), 0);
  for (const std::u16string& text : {std::u16string(u"?"), std::u16string(u"Kas?"), std::u16string(u"a b!")}) {
    const uint32_t len = static_cast<uint32_t>(text.size());
    std::vector<char> out(100);
    std::vector<int32_t> letPos(100, -7);  // what lies behind the text is not cleared
    for (uint32_t k = 0; k < len; ++k) letPos[k] = static_cast<int32_t>(k);
    letPos[len] = 0;
    ASSERT_EQ(normalizeText(reinterpret_cast<const uint16_t*>(text.data()), len, out.data(), 100,
                            letPos.data(), 4, 4, 1, 0),
              0);
    const std::string s(out.data());
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), '\n');
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_GE(letPos[i], 0) << i;
      EXPECT_LT(letPos[i], static_cast<int32_t>(len)) << i;
    }
  }
  unloadTextNormalization();
}

}  // namespace
