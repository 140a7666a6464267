// Whole-text synthesis over the test voices: the event stream, the samples,
// truncation by either capacity, and long lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/engine/engine_support.h"

using namespace entest;

namespace {

class Driver : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(loadVoice(defaultVoiceDir()), 0); }
};

class Example : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(loadVoice(exampleVoice().dir), 0); }
};

// The one-word sentence of the example: "la." becomes _ l a _ with unit
// positions 0, 0, 1, 2 and units of 1000, 800, 1200 and 2000 samples.
const std::vector<event> kExampleEvents = {
    {1, 0, 0, 0},    {4, 0, 0, 0},    {2, 76, 0, 1000}, {4, 76, 0, 1000},
    {4, 3, 1, 1800}, {2, 0, 2, 3000}, {4, 0, 2, 3000},  {1, 0, 2, 5000},
};

void expectEvents(const std::vector<event>& got, const std::vector<event>& want) {
  ASSERT_EQ(got.size(), want.size()) << show(got);
  for (size_t i = 0; i < want.size(); i++) EXPECT_TRUE(sameEvent(got[i], want[i])) << i << ": " << show(got);
}

}  // namespace

TEST_F(Example, EightEventsAndFiveThousandSamples) {
  Spoken s = speak(u"la.");
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.nsamples, 5000u);
  expectEvents(s.events, kExampleEvents);
  // Each unit's samples land where its phoneme event says, and nothing
  // beyond the output.
  const int first = exampleVoice().firstUnit;
  const int bounds[] = {0, 1000, 1800, 3000, 5000};
  for (int u = 0; u < 4; u++) {
    for (int i = bounds[u]; i < bounds[u + 1]; i++) {
      ASSERT_EQ(s.samples[i], tvoice::sampleValue(first + u)) << i;
    }
  }
  EXPECT_EQ(s.samples[5000], 0);
  EXPECT_EQ(wordTriples(s.events.data(), s.nevents), (std::vector<int64_t>{1000, 0, 1}));
}

TEST_F(Example, EventCapacityEndsTheSynthesis) {
  // Every write that fills the array ends the call with -17; a phoneme event
  // that fills it leaves its samples uncounted.
  const struct {
    int capacity;
    uint32_t samples;
  } cases[] = {{1, 0}, {2, 0}, {3, 1000}, {4, 1000}, {5, 1800}, {7, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    Spoken s = speak(u"la.", 100, 100, 0, c.capacity);
    EXPECT_EQ(s.rc, -17);
    EXPECT_EQ(s.nevents, c.capacity);
    EXPECT_EQ(s.nsamples, c.samples);
    expectEvents(s.events, std::vector<event>(kExampleEvents.begin(), kExampleEvents.begin() + c.capacity));
  }
  // Eight events fill an array of eight only with the last write.
  Spoken s = speak(u"la.", 100, 100, 0, 8);
  EXPECT_EQ(s.rc, -17);
  EXPECT_EQ(s.nsamples, 5000u);
  EXPECT_EQ(speak(u"la.", 100, 100, 0, 9).rc, 0);
}

TEST_F(Example, FullSampleBufferKeepsTheCompletePhonemes) {
  const struct {
    uint32_t capacity;
    uint32_t samples;
    int events;
  } cases[] = {
      {999, 0, 1},      // not even the leading pause
      {2500, 1800, 4},  // the a does not fit
      {3000, 3000, 6},  // the a fits exactly, the final pause does not
      {4999, 3000, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    Spoken s = speak(u"la.", 100, 100, c.capacity);
    EXPECT_EQ(s.rc, -81);
    EXPECT_EQ(s.nsamples, c.samples);
    EXPECT_EQ(s.nevents, c.events);
    expectEvents(s.events, std::vector<event>(kExampleEvents.begin(), kExampleEvents.begin() + c.events));
  }
  // The word cut short closes at the last event written (the l).
  Spoken cut = speak(u"la.", 100, 100, 2500);
  EXPECT_EQ(wordTriples(cut.events.data(), cut.nevents), (std::vector<int64_t>{1000, 0, 0}));
  Spoken exact = speak(u"la.", 100, 100, 5000);
  EXPECT_EQ(exact.rc, 0);
  EXPECT_EQ(exact.nsamples, 5000u);
}

TEST_F(Driver, TextsWithoutSpeechGiveNothing) {
  // Empty text, empty lines, a line of one space, punctuation only, and
  // characters that transcribe to no phoneme (fewer than 3 units).
  for (const std::u16string text : {u"", u"\n\n\n", u" ", u" \n \n", u"...", u"?!", u"5", u"5 6 -"}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    Spoken s = speak(text);
    EXPECT_EQ(s.rc, 0);
    EXPECT_EQ(s.nsamples, 0u);
    EXPECT_EQ(s.nevents, 0);
  }
  // Such lines between sentences leave no trace either.
  Spoken a = speak(u"la\n \n5\nla");
  Spoken b = speak(u"la\nla");
  ASSERT_EQ(a.rc, 0);
  EXPECT_EQ(a.nsamples, b.nsamples);
  EXPECT_EQ(a.nevents, b.nevents);
}

TEST_F(Driver, RateAndPitchAreClamped) {
  const std::u16string text = u"Labas rytas, sesute. Kaip sekasi?";
  auto same = [](const Spoken& a, const Spoken& b) {
    if (a.rc != b.rc || a.nsamples != b.nsamples || a.nevents != b.nevents) return false;
    for (size_t i = 0; i < a.events.size(); i++) {
      if (!sameEvent(a.events[i], b.events[i])) return false;
    }
    return std::memcmp(a.samples.data(), b.samples.data(), a.nsamples * sizeof(int16_t)) == 0;
  };
  const struct {
    int rate, pitch, clampedRate, clampedPitch;
  } cases[] = {
      {10, 100, 30, 100}, {-5, 100, 30, 100}, {1000, 100, 300, 100},
      {100, 50, 100, 75}, {100, 0, 100, 75},  {100, 200, 100, 133},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.pitch));
    Spoken out = speak(text, c.rate, c.pitch);
    ASSERT_EQ(out.rc, 0);
    EXPECT_TRUE(same(out, speak(text, c.clampedRate, c.clampedPitch)));
    // The limits themselves change the output, so the comparison shows
    // something.
    EXPECT_FALSE(same(out, speak(text, 100, 100)));
  }
}

TEST_F(Driver, PhonemeEventsSumTheSamplesBeforeThem) {
  const std::string text = "Labas rytas, sesute. Kaip sekasi? Gerai!";
  Spoken s = speak(u16(text));
  ASSERT_EQ(s.rc, 0);
  int sentences = 0;
  int64_t sum = 0;
  int phonemes = 0;
  for (int i = 0; i < s.nevents; i++) {
    const event& e = s.events[i];
    if (e.Id == kPhonemeEvent) {
      // Every unit of this voice is copied unchanged at rate and pitch 100:
      // a pause (chosen beside its neighbour) has 300 samples, a phoneme
      // the length of its only unit.
      EXPECT_EQ(e.signOffset, sum) << i;
      const int length = e.phonviz == kPauseId ? tvoice::kPauseLength : tvoice::phonemeLength(e.phonviz);
      if (e.phonviz != kPauseId) {
        EXPECT_EQ(s.samples[sum], tvoice::sampleValue(tvoice::defaultUnitOf(e.phonviz))) << i;
        EXPECT_EQ(s.samples[sum + length - 1], tvoice::sampleValue(tvoice::defaultUnitOf(e.phonviz))) << i;
        phonemes++;
      }
      sum += length;
    } else {
      EXPECT_EQ(e.signOffset, sum) << i;  // boundaries take effect where the next unit starts
      if (e.Id == kSentenceEvent) sentences++;
    }
  }
  EXPECT_EQ(sum, s.nsamples);
  EXPECT_EQ(sentences, 4);  // the opening event and one per sentence
  EXPECT_EQ(phonemes, 31);  // one per letter
  EXPECT_EQ(wordEventPositions(s.events), wordStarts(text));
}

TEST_F(Driver, WordTriplesFollowTheWordsOfTheText) {
  const std::string text = "Labas rytas. Jo sesute, gerai!";
  Spoken s = speak(u16(text));
  ASSERT_EQ(s.rc, 0);
  std::vector<int64_t> t = wordTriples(s.events.data(), s.nevents);
  const std::vector<int> starts = wordStarts(text), ends = wordEnds(text);
  ASSERT_EQ(t.size(), 3 * starts.size());
  std::vector<int> wordSamples;
  for (const event& e : s.events) {
    if (e.Id == kWordEvent && e.phonviz != kPauseId) wordSamples.push_back(e.signOffset);
  }
  for (size_t w = 0; w < starts.size(); w++) {
    SCOPED_TRACE(w);
    EXPECT_EQ(t[3 * w], wordSamples[w]);
    EXPECT_EQ(t[3 * w + 1], starts[w]);
    EXPECT_EQ(t[3 * w + 2], ends[w]);  // each letter is one phoneme here
  }
}

namespace {

// Positions of the letters of an ASCII text. An accent mark written after a
// letter is not a letter of its own: the letter takes the mark's position.
std::vector<int> letterPositions(const std::string& text) {
  std::vector<int> p;
  for (size_t i = 0; i < text.size(); i++) {
    if (!std::isalpha(static_cast<unsigned char>(text[i]))) continue;
    const bool marked = i + 1 < text.size() && std::strchr("`^~", text[i + 1]) != nullptr;
    p.push_back(static_cast<int>(marked ? i + 1 : i));
  }
  return p;
}

// Source positions of the phonemes spoken (pauses left out).
std::vector<int> phonemePositions(const std::vector<event>& ev) {
  std::vector<int> p;
  for (const event& e : ev) {
    if (e.Id == kPhonemeEvent && e.phonviz != kPauseId) p.push_back(e.charOffset);
  }
  return p;
}

std::string wordsLine(size_t length) {
  static const char* words[] = {"labas", "rytas", "sesute", "kaip", "sekasi", "gerai", "diena",
                                "jo", "namai", "upe", "vakaras", "mokykla", "o"};
  std::string s;
  for (size_t i = 0; s.size() < length; i++) {
    if (!s.empty()) s += ' ';
    s += words[(i * 7) % (sizeof words / sizeof words[0])];
  }
  return s;
}

}  // namespace

TEST_F(Driver, LongLinesLoseNoText) {
  // Lines longer than one sentence buffer, pieces whose phonemes do not fit
  // one pass, and words too long for either: every letter is spoken once,
  // in order, and every word of the text opens a word.
  const struct {
    const char* name;
    std::string text;
    bool wholeWords;  // words too long for a pass are cut, so they open twice
  } cases[] = {
      {"2000 characters", wordsLine(2000), true},
      {"a full sentence buffer", wordsLine(199), true},
      {"many phonemes in one sentence", wordsLine(190) + ".", true},
      {"a 150-letter word", "la " + std::string(150, 'a') + " la", false},
      {"a 450-letter word", std::string(450, 'a'), false},
      {"lines of 2000 characters", wordsLine(2000) + "\n" + wordsLine(2000), true},
      {"a run of 1000 spaces", "labas" + std::string(1000, ' ') + "rytas", true},
      {"accented 301-letter word", [] {
         std::string w = "a";  // so that the 200th byte is an accent mark
         for (int i = 0; i < 100; i++) w += "la`a";
         return w;
       }(), false},
  };
  // Phrase splitting cuts long lines short; without it the driver meets
  // them whole.
  static const std::string withoutPhrases = tvoice::writeTextNorm("ToUPPERCASE:\n");
  for (const std::string& rules : {textNormDir(), withoutPhrases}) {
    unloadLibraries();
    ASSERT_EQ(initOKSA(rules.c_str(), defaultVoiceDir().c_str()), 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + std::string(rules == withoutPhrases ? ", whole lines" : ", phrases"));
      Spoken s = speak(u16(c.text));
      ASSERT_EQ(s.rc, 0);
      EXPECT_EQ(phonemePositions(s.events), letterPositions(c.text));
      if (c.wholeWords) {
        EXPECT_EQ(wordEventPositions(s.events), wordStarts(c.text));
      }
      // And the stream stays whole: events follow the samples.
      int64_t last = -1;
      for (const event& e : s.events) {
        EXPECT_GE(e.signOffset, last);
        last = e.signOffset;
      }
      EXPECT_EQ(last, s.nsamples);
    }
  }
  unloadLibraries();
}

TEST_F(Driver, SynthesizePhonemeIn64Bits) {
  // 300 % of 400 ms at 22050 Hz: 300 * 400 * 22050 passes 2^31, so in 32
  // bits the percentage would come out negative and the unit fail.
  const uint32_t s = static_cast<uint32_t>(tvoice::defaultUnitOf(fv2id("s")));
  const int recorded = tvoice::phonemeLength(fv2id("s"));
  const int64_t percent = 300LL * 400 * 22050 / 1000 / recorded;
  std::vector<int16_t> out(200000, 0);
  int n = synthesizePhoneme(300, 100, 400, s, out.data(), static_cast<uint32_t>(out.size()));
  const int64_t wanted = recorded * percent / 100;
  EXPECT_GT(n, 0);
  EXPECT_NEAR(n, wanted, wanted / 50);
  // At rate 100 and its own duration the unit comes out unchanged.
  std::vector<int16_t> same(200000, 0);
  EXPECT_EQ(synthesizePhoneme(100, 100, 20 * tvoice::lengthFactor(fv2id("s")), s, same.data(), 200000), recorded);
  EXPECT_EQ(same[0], tvoice::sampleValue(static_cast<int>(s)));
  EXPECT_EQ(same[recorded - 1], tvoice::sampleValue(static_cast<int>(s)));
  EXPECT_EQ(same[recorded], 0);
  // Units outside the database, no room, no buffer.
  EXPECT_EQ(synthesizePhoneme(100, 100, 100, 1u << 30, same.data(), 200000), -81);
  EXPECT_EQ(synthesizePhoneme(100, 100, 100, tvoice::kMinUnits + 5, same.data(), 200000), -81);
  EXPECT_EQ(synthesizePhoneme(100, 100, 40, s, same.data(), 10), -81);
  EXPECT_EQ(synthesizePhoneme(100, 100, 40, s, nullptr, 200000), -81);
}

TEST_F(Driver, OddTextsKeepTheStreamWhole) {
  // Control characters, line ends of every kind, accent-mark characters in
  // the input, lone and paired surrogates, emoji and long runs of
  // punctuation: each is spoken or skipped, and the stream stays consistent
  // with the samples.
  const std::u16string cases[] = {
      u"la\r\nla\r\n",
      u"\r\r\r",
      u"la`^~ ~~~ `la",
      u"\x01\x02\x1F la \x7F",
      u"la \xD800 la \xDC00",
      u"la \U0001F600 la",
      std::u16string(3000, u'.') + u" la",
      std::u16string(5000, u'\n') + u"la",
      u"la" + std::u16string(1000, u' ') + u"la",
      u"\u0104\u017euolas-\u0161lam\u0117jo--la -la- la-",
      u"?la?la?",
  };
  for (const std::u16string& text : cases) {
    SCOPED_TRACE(&text - &cases[0]);
    Spoken s = speak(text);
    ASSERT_EQ(s.rc, 0);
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
}
