// The engine with the default Lithuanian voice of this build, when it has
// been built: real units with pitch marks, cut and joined by overlap-add.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/engine/engine_support.h"

using namespace entest;

#ifndef TOVMIR_BINARY_DIR
#define TOVMIR_BINARY_DIR ""
#endif

namespace {

// Loads the default voice with the project's normalization rules; false when
// the voice is not built.
bool loadDefaultVoice() {
  const std::string voice = std::string(TOVMIR_BINARY_DIR) + "/voices/default/";
  if (!std::ifstream(voice + "transcr_rules.txt")) return false;
  std::string rules = TOVMIR_TEXTNORM_DATA_DIR;
  if (!std::ifstream(rules + "rules.txt")) rules = textNormDir();
  unloadLibraries();
  return initOKSA(rules.c_str(), voice.c_str()) == 0;
}

}  // namespace

TEST(DefaultVoice, SpeaksLithuanian) {
  if (!std::ifstream(std::string(TOVMIR_BINARY_DIR) + "/voices/default/transcr_rules.txt")) {
    GTEST_SKIP() << "the default voice is not built";
  }
  ASSERT_TRUE(loadDefaultVoice());
  const std::string plain = "Labas rytas, Lietuva! Kaip sekasi?";
  const struct {
    std::u16string text;
    int rate, pitch;
  } cases[] = {
      {u16(plain), 100, 100},
      {u16(plain), 60, 125},
      {u16(plain), 250, 80},
      {u"\u0104\u017Euolas \u0161lam\u0117jo, o sesut\u0117 \u010Diulb\u0117jo.", 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - &cases[0]));
    Spoken s = speak(c.text, c.rate, c.pitch, 5000 * static_cast<uint32_t>(c.text.size()) + 100000);
    ASSERT_EQ(s.rc, 0);
    ASSERT_GT(s.nsamples, 22050u / 2);  // at least half a second of speech
    int64_t last = 0;
    for (const event& e : s.events) {
      ASSERT_GE(e.signOffset, last);
      ASSERT_GE(e.charOffset, 0);
      ASSERT_LE(e.charOffset, static_cast<int>(c.text.size()));
      last = e.signOffset;
    }
    EXPECT_EQ(last, s.nsamples);
    int loud = 0;
    for (uint32_t i = 0; i < s.nsamples; i++) loud += (s.samples[i] > 1000 || s.samples[i] < -1000);
    EXPECT_GT(loud, static_cast<int>(s.nsamples / 20));
    if (&c == &cases[0]) {
      EXPECT_EQ(wordEventPositions(s.events), wordStarts(plain));
    }
  }
  unloadLibraries();
}

// Every tenth sentence of the development corpus at a few rates and pitches.
TEST(DefaultVoice, SpeaksTheDevelopmentCorpus) {
  std::ifstream corpus(std::string(TOVMIR_SHARED_DIR) + "/corpus/alksnis-dev.txt");
  if (!corpus) GTEST_SKIP() << "no development corpus";
  if (!std::ifstream(std::string(TOVMIR_BINARY_DIR) + "/voices/default/transcr_rules.txt")) {
    GTEST_SKIP() << "the default voice is not built";
  }
  ASSERT_TRUE(loadDefaultVoice());
  int n = 0;
  for (std::string line; std::getline(corpus, line); n++) {
    if (n % 10 != 0) continue;
    const std::u16string text = fromUtf8(line);
    const int rate = 50 + (n * 37) % 200, pitch = 80 + (n * 13) % 50;
    Spoken s = speak(text, rate, pitch, 5000 * static_cast<uint32_t>(text.size()) + 100000);
    ASSERT_EQ(s.rc, 0) << "line " << n + 1;
    int64_t last = 0;
    for (const event& e : s.events) {
      ASSERT_GE(e.signOffset, last) << "line " << n + 1;
      last = e.signOffset;
    }
    EXPECT_EQ(last, s.nsamples) << "line " << n + 1;
  }
  unloadLibraries();
}
