// The engine with the project's own Lithuanian data: the transcription rules
// of data/transcription and, when present, the normalization rules built
// from data/textnorm, over the test voice (which has a unit for every phoneme).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/engine/engine_support.h"
#include "tests/support/files.h"

using namespace entest;

namespace {


using tsupport::readFile;

// Speaks every text over the test voice with the project's rules and checks
// that the events account for every sample.
void speaksAll(const std::vector<std::u16string>& all) {
  const std::string rules = readFile(std::string(TOVMIR_SOURCE_DIR) + "/data/transcription/transcr_rules.txt");
  const std::string textNorm = TOVMIR_TEXTNORM_DATA_DIR;
  tvoice::VoiceSpec v = tvoice::defaultVoice();
  v.transcriptionRules = rules;
  const std::string voice = tvoice::writeVoice(v);
  unloadLibraries();
  ASSERT_EQ(initOKSA(textNorm.c_str(), voice.c_str()), 0);
  for (const std::u16string& text : all) {
    SCOPED_TRACE(&text - &all[0]);
    Spoken s = speak(text);
    ASSERT_EQ(s.rc, 0);
    EXPECT_GT(s.nsamples, 0u);
    int64_t sum = 0;
    for (const event& e : s.events) {
      ASSERT_EQ(e.signOffset, sum);
      ASSERT_GE(e.charOffset, 0);
      ASSERT_LE(e.charOffset, static_cast<int>(text.size()));
      if (e.Id == kPhonemeEvent) {
        sum += e.phonviz == kPauseId ? tvoice::kPauseLength : tvoice::phonemeLength(e.phonviz);
      }
    }
    EXPECT_EQ(sum, s.nsamples);
  }
  unloadLibraries();
}

bool haveLithuanianData() {
  return !readFile(std::string(TOVMIR_SOURCE_DIR) + "/data/transcription/transcr_rules.txt").empty() &&
         !readFile(std::string(TOVMIR_TEXTNORM_DATA_DIR) + "rules.txt").empty();
}

}  // namespace

TEST(RealRules, LithuanianTextIsSpoken) {
  if (!haveLithuanianData()) GTEST_SKIP() << "no Lithuanian data";
  speaksAll({
      u"Labas rytas, Lietuva!",
      u"2024 m. gegu\u017E\u0117s 5 d. 14:30 val. kaina \u2013 12,50 \u20AC.",
      u"\u0104\u017Euolas \u0161lam\u0117jo, o sesut\u0117 \u010Diulb\u0117jo.",
      u"Kiek kainuoja? Tris \u0161imtus eur\u0173!",
      u"www.lrt.lt, info@vu.lt, tel. +370 612 34567",
  });
}

// The development corpus, one sentence a line.
TEST(RealRules, TheDevelopmentCorpusIsSpoken) {
  if (!haveLithuanianData()) GTEST_SKIP() << "no Lithuanian data";
  std::ifstream corpus(std::string(TOVMIR_SHARED_DIR) + "/corpus/alksnis-dev.txt");
  if (!corpus) GTEST_SKIP() << "no development corpus";
  std::vector<std::u16string> all;
  for (std::string line; std::getline(corpus, line);) all.push_back(fromUtf8(line));
  speaksAll(all);
}
