// Real Lithuanian sentences through the whole engine, when the development
// corpus is present: every sentence is spoken, also at the limits of rate
// and pitch, the stream is consistent with the samples, and every letter of
// the text is heard.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/engine/engine_support.h"

using namespace entest;

namespace {


bool lithuanianLetter(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return c != u'q' && c != u'Q' && c != u'w' && c != u'W' && c != u'x' && c != u'X';
  return std::u16string(u"\u0104\u0105\u010C\u010D\u0118\u0119\u0116\u0117\u012E\u012F\u0160\u0161\u0172\u0173\u016A\u016B\u017D\u017E").find(c) != std::u16string::npos;
}

}  // namespace

TEST(Corpus, EveryLetterOfRealTextIsSpoken) {
  std::ifstream in(std::string(TOVMIR_SHARED_DIR) + "/corpus/alksnis-dev.txt");
  if (!in) GTEST_SKIP() << "no development corpus";
  std::vector<std::u16string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(fromUtf8(line));
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  int failures = 0;
  auto check = [&](const std::u16string& text, const std::string& where) {
    // The longest unit of the voice has 1323 samples: room for every letter.
    Spoken s = speak(text, 100, 100, 1400 * static_cast<uint32_t>(text.size()) + 10000);
    ASSERT_EQ(s.rc, 0) << where;
    int64_t sum = 0;
    std::vector<bool> heard(text.size() + 1, false);
    for (const event& e : s.events) {
      ASSERT_EQ(e.signOffset, sum) << where;
      ASSERT_GE(e.charOffset, 0) << where;
      ASSERT_LE(e.charOffset, static_cast<int>(text.size())) << where;
      if (e.Id == kPhonemeEvent) {
        sum += e.phonviz == kPauseId ? tvoice::kPauseLength : tvoice::phonemeLength(e.phonviz);
        heard[e.charOffset] = true;
      }
    }
    EXPECT_EQ(sum, s.nsamples) << where;
    // Letters of tokens with digits are left to the number rules, which
    // these normalization rules do not have.
    std::vector<bool> numeric(text.size(), false);
    for (size_t i = 0; i < text.size();) {
      size_t j = i;
      bool digit = false;
      while (j < text.size() && text[j] != u' ' && text[j] != u'\n') {
        digit = digit || (text[j] >= u'0' && text[j] <= u'9');
        j++;
      }
      for (size_t k = i; k < j; k++) numeric[k] = digit;
      i = j + 1;
    }
    for (size_t i = 0; i < text.size() && failures < 20; i++) {
      if (lithuanianLetter(text[i]) && !numeric[i] && !heard[i]) {
        ADD_FAILURE() << where << ": letter " << i << " not heard";
        failures++;
      }
    }
  };
  for (size_t i = 0; i < lines.size(); i++) check(lines[i], "line " + std::to_string(i + 1));
  // At the limits of rate and pitch every third line is spoken too, and its
  // events still follow the samples.
  const struct {
    int rate, pitch;
  } limits[] = {{30, 75}, {30, 133}, {300, 75}, {300, 133}};
  for (const auto& l : limits) {
    for (size_t i = 0; i < lines.size(); i += 3) {
      const std::u16string& text = lines[i];
      Spoken s = speak(text, l.rate, l.pitch, 5000 * static_cast<uint32_t>(text.size()) + 10000);
      const std::string where = "line " + std::to_string(i + 1) + " at rate " + std::to_string(l.rate) +
                                ", pitch " + std::to_string(l.pitch);
      ASSERT_EQ(s.rc, 0) << where;
      int64_t last = 0;
      for (const event& e : s.events) {
        ASSERT_GE(e.signOffset, last) << where;
        last = e.signOffset;
      }
      EXPECT_EQ(last, s.nsamples) << where;
    }
  }
  // Many lines in one text, longer than the first normalization buffer.
  std::u16string joined;
  for (size_t i = 0; i < lines.size() && joined.size() < 15000; i++) joined += lines[i] + u"\n";
  check(joined, "joined lines");
  unloadLibraries();
}
