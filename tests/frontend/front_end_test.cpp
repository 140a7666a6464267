// The front end over the project's normalization and transcription rules:
// how a text is cut into pieces and sentences, that nothing of it is lost on
// the way, and the accents and syllables it reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/utf8.h"
#include "frontend/front_end.h"
#include "textnorm/textnorm.h"
#include "transcription/transkr.h"

namespace {

const std::string kSource = TOVMIR_SOURCE_DIR;

class FrontEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(initTextNorm(TOVMIR_TEXTNORM_DATA_DIR, "rules.txt"), 0);
    ASSERT_EQ(initTranscrOKSA((kSource + "/data/transcription/").c_str()), 0);
  }
  static void TearDownTestSuite() { unloadTextNormalization(); }
};

struct Record {
  std::vector<std::string> pieces;
  std::vector<std::string> sentences;  // the text of each spoken sentence
  std::vector<int> units;
  std::vector<std::string> accented;
  std::vector<std::string> syllables;
};

class Recorder : public frontend::Visitor {
 public:
  explicit Recorder(Record& r, int stopAfter = -1) : r_(r), stopAfter_(stopAfter) {}
  void piece(const char* text, const int32_t*) override { r_.pieces.push_back(text); }
  void sentence(const frontend::Sentence& s) override {
    r_.sentences.push_back(s.text);
    r_.units.push_back(s.count);
    r_.accented.push_back(s.accented);
    r_.syllables.push_back(s.syllables);
  }
  bool stopped() const override {
    return stopAfter_ >= 0 && static_cast<int>(r_.sentences.size()) >= stopAfter_;
  }

 private:
  Record& r_;
  int stopAfter_;
};

Record walkText(const std::string& utf8, unsigned detail = 0, int stopAfter = -1) {
  const std::vector<uint16_t> t = utf8::utf8ToUtf16(utf8);
  frontend::NormalizedText nt;
  EXPECT_EQ(frontend::normalize(t.data(), static_cast<uint32_t>(t.size()), {}, nt), 0);
  Record r;
  Recorder rec(r, stopAfter);
  frontend::walk(nt, detail, rec);
  return r;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

std::string withoutSpaces(std::string s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

TEST_F(FrontEnd, LongTextsAreCutAndHalvedWithoutLosingALetter) {
  const std::string sentence400 = repeat("Labas rytas, mieli klausytojai ir klausytojos, ", 9);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"a word of 120 letters", repeat("xa", 60)},
      {"a sentence of 400 characters", sentence400},
      {"a line break inside a sentence", "Sakinys su\neilutės lūžiu viduryje."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Record r = walkText(c.text);
    ASSERT_FALSE(r.sentences.empty());
    std::string pieces, spoken;
    for (const std::string& p : r.pieces) {
      EXPECT_LE(p.size(), static_cast<size_t>(frontend::kSentenceMax));
      pieces += p;
    }
    for (size_t i = 0; i < r.sentences.size(); i++) {
      EXPECT_GE(r.units[i], 3);
      EXPECT_LT(r.units[i], frontend::kUnitsMax);
      std::string s = r.sentences[i];
      while (!s.empty() && std::string(".,!?:;").find(s.back()) != std::string::npos) s.pop_back();
      spoken += s;
    }
    // Halves and pieces together are the whole normalized text, but for the
    // final marks and the spaces at the cuts.
    std::string expected = withoutSpaces(pieces);
    while (!expected.empty() && std::string(".,!?:;").find(expected.back()) != std::string::npos) expected.pop_back();
    std::string got = withoutSpaces(spoken);
    for (const char* mark : {",", "."}) {
      for (size_t at; (at = expected.find(mark)) != std::string::npos;) expected.erase(at, 1);
      for (size_t at; (at = got.find(mark)) != std::string::npos;) got.erase(at, 1);
    }
    EXPECT_EQ(got, expected);
  }
  // The long word does not fit one pass: it is spoken in more than one part.
  EXPECT_GT(walkText(repeat("xa", 60)).sentences.size(), 1u);
}

TEST_F(FrontEnd, ReportsAccentsAndSyllablesOfEverySentence) {
  const Record r = walkText("Labas rytas.", frontend::kAccents | frontend::kSyllables);
  ASSERT_EQ(r.sentences.size(), 1u);
  EXPECT_EQ(r.syllables[0], "LA-BAS RY-TAS");
  // One mark per word, each right after a vowel of the word.
  EXPECT_EQ(withoutSpaces(r.accented[0]).size(), std::string("LABASRYTAS").size() + 2);
  // Without transcription the accents are the same, one sentence per piece.
  const Record plain = walkText("Labas rytas.", frontend::kAccents | frontend::kNoTranscription);
  ASSERT_EQ(plain.sentences.size(), 1u);
  EXPECT_EQ(plain.accented[0], r.accented[0]);
  EXPECT_EQ(plain.units[0], 0);
}

TEST_F(FrontEnd, AStoppedVisitorEndsTheWalk) {
  const Record r = walkText("Pirmas sakinys. Antras sakinys. Trečias sakinys.", 0, 1);
  EXPECT_EQ(r.sentences.size(), 1u);
}

TEST(SentenceEndMark, StripsTheFinalPunctuation) {
  const struct {
    const char* in;
    char mark;
    const char* out;
  } cases[] = {
      {"LA?", '?', "LA"}, {"LA!", '!', "LA"},   {"LA.", '.', "LA"},     {"LA,", '.', "LA"},
      {"LA:", '.', "LA"}, {"LA;", '.', "LA"},   {"LA", '.', "LA"},      {"LA?\r", '?', "LA"},
      {"LA\r", '.', "LA"}, {"?", '.', "?"},     {"", '.', ""},          {"!?", '?', "!"},
      {"L?\r", '?', "L"}, {"LA-", '.', "LA-"},
  };
  for (const auto& c : cases) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s", c.in);
    EXPECT_EQ(frontend::sentenceEndMark(buf), c.mark) << c.in;
    EXPECT_STREQ(buf, c.out) << c.in;
  }
}

}  // namespace
