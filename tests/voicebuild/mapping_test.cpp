// The phoneme mapping file, the espeak-ng input built from it, the event
// alignment and the provisional front end's reading of espeak-ng phonemes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/phonemes.h"
#include "tools/voicebuild/espeak_source.h"
#include "tools/voicebuild/front_end.h"
#include "tools/voicebuild/phoneme_map.h"

using namespace voicebuild;

namespace {

const std::string kMapping = std::string(TOVMIR_SOURCE_DIR) + "/data/voicebuild/espeak_phonemes.txt";

// Uses EXPECT because the fatal ASSERT forms only work in functions that return void. After a
// failed load the map is still returned, and the test goes on with a failure recorded.
PhonemeMap shippedMap() {
  PhonemeMap m;
  std::string err;
  EXPECT_TRUE(m.load(kMapping, &err)) << err;
  return m;
}

// The text form cannot be empty, because the last phone is accessed without a check. Its separator
// is replaced by endMark, so "_+" at the end becomes "_." by default.
Utterance parse(const char* text, char endMark = '.') {
  uint16_t ids[kUnitListMax], seps[kUnitListMax];
  int n = trText2UnitList(text, ids, seps);
  Utterance u;
  for (int i = 0; i < n; ++i) u.phones.push_back({ids[i], static_cast<char>(seps[i])});
  u.phones.back().sep = endMark;
  return u;
}

// Writes each name followed by its separator, so word, syllable and phrase marks are compared
// along with the phonemes.
std::string names(const std::vector<Phone>& ph) {
  std::string s;
  for (const Phone& p : ph) {
    s += id2fv(p.id);
    s += p.sep == ' ' ? std::string(" ") : std::string(1, p.sep);
  }
  return s;
}

}  // namespace

TEST(PhonemeMap, ShippedFileMapsEveryPhonemeAndMarksTheAccentedForms) {
  PhonemeMap m = shippedMap();
  for (int id = 0; id < kPhonemeCount; ++id) EXPECT_FALSE(m.espeak[id].empty()) << id2fv(id);
  for (const char* acc : {"A", "Ii", "iI", "Uo", "L", "N'", "J", "W"}) EXPECT_TRUE(m.accented[fv2id(acc)]) << acc;
  for (const char* plain : {"a", "ii", "uo", "l", "n'", "j", "w", "_"}) EXPECT_FALSE(m.accented[fv2id(plain)]) << plain;
}

TEST(PhonemeMap, RejectsBrokenFiles) {
  std::ifstream in(kMapping);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first case cuts the file at its last N', and the other three add one bad line to the
  // complete file, so that line alone must cause the rejection.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a phoneme missing", full.substr(0, full.rfind("N'"))},
      {"a phoneme twice", full + "a a\n"},
      {"an unknown name", full + "qq a\n"},
      {"a name without mnemonic", full + "a\n"},
  };
  std::string path = testing::TempDir() + "vb_mapping.txt";
  for (const Case& c : cases) {
    // Each case overwrites the same file, and the temporary stream closes it before load opens it.
    std::ofstream(path) << c.text;
    PhonemeMap m;
    std::string err;
    EXPECT_FALSE(m.load(path, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
  std::remove(path.c_str());
}

TEST(PhonemeMap, EspeakInputPlacesStressAndPhrases) {
  PhonemeMap m = shippedMap();
  std::vector<std::vector<std::string>> expected;
  // An accented vowel takes the stress mark; an accented sonorant hands it to
  // its syllable's vowel; a phrase pause closes the phoneme block.
  Utterance u = parse("_+k a-l' A+v' i L k a s+_+t a s+_", '?');
  // Phone 11 is the pause between "k a s" and "t a s". The text gave it a word mark, and the comma
  // turns it into the phrase pause that splits the output into two blocks.
  u.phones[11].sep = ',';
  std::string in = m.toEspeakInput(u, &expected);
  EXPECT_EQ(in, "[[kal;'a v;'il:kas]], [[tas]]?");
  // There must be one entry for each phone, even an empty one, because the alignment pairs them by
  // position.
  ASSERT_EQ(expected.size(), u.phones.size());
  EXPECT_TRUE(expected[0].empty());  // the leading pause is padding
  EXPECT_EQ(expected[3], (std::vector<std::string>{"l;"}));
  EXPECT_EQ(expected[5], (std::vector<std::string>{"v", ";"}));
  // The accented L is written as "l:" in the input, yet the event expected for it is a plain "l"
  // without the length mark.
  EXPECT_EQ(expected[7], (std::vector<std::string>{"l"}));
  EXPECT_EQ(expected[11], (std::vector<std::string>{"_"}));
  EXPECT_EQ(expected.back(), (std::vector<std::string>{"_"}));
}

TEST(AlignEvents, ExtraEventsJoinThePhoneBeforeAndMissingOnesAreInterpolated) {
  // Expected: pause, s, r', a, t, a, pause. espeak-ng adds a schwa after s,
  // says nothing for the second a, and ends with two pause events.
  std::vector<std::vector<std::string>> expected = {{}, {"s"}, {"r", ";"}, {"a"}, {"t"}, {"a"}, {"_"}};
  std::vector<std::string> ev = {"s", "@-", "r", ";", "a", "t", "_:", "_"};
  std::vector<uint32_t> at = {0, 800, 1000, 1300, 1500, 2000, 3000, 3100};
  std::vector<uint32_t> starts;
  std::vector<uint8_t> timed;
  // The schwa at 800 starts no phone, so s lasts until 1000. The soft r' starts with its "r" at
  // 1000, not with the ";" at 1300. The second a has no event and is placed halfway between t at
  // 2000 and the pause at 3000, which gives 2500 and the only 0 in timed.
  alignEvents(expected, ev, at, 3200, &starts, &timed);
  EXPECT_EQ(starts, (std::vector<uint32_t>{0, 0, 1000, 1500, 2000, 2500, 3000}));
  EXPECT_EQ(timed, (std::vector<uint8_t>{1, 1, 1, 1, 1, 0, 1}));
}

class FrontEndTest : public testing::Test {
 protected:
  // Runs before each test of the fixture. If the map or espeak-ng cannot be loaded, the fatal
  // check keeps the test body from running.
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(map_.load(kMapping, &err)) << err;
    ASSERT_TRUE(initEspeak("lt", &err)) << err;
  }
  PhonemeMap map_;
};

TEST_F(FrontEndTest, ReadsEspeakPhonemesBackIntoTheInventory) {
  EspeakFrontEnd fe(map_);
  // Stress picks the accented form: "'i:" becomes Ii, while the unstressed "i:" in the last row
  // becomes ii. A space between words turns into a word mark on the phoneme before it, and no
  // pauses are added at this stage.
  struct Case {
    const char* espeak;
    const char* phones;
  } cases[] = {
      // stress, length, palatalisation, the epenthetic schwa
      {"l'abas @-r;'i:tas", "l A b a s+r' Ii t a s+"},
      // diphthongs become vowel + glide; stressed short i; ę
      {"k'aip m;'ISka: t;'eAs;t;i", "k A j p+m' I S k aa+t' Ea s' t' i+"},
      // a doubled consonant inside a word is spoken once; ';;' is one mark
      {"dv;'Id;eS;imtt@-ri:s tS;;'ul;pt;i", "d v' I d' e S' i m t r ii s+tS' U l' p t' i+"},
  };
  for (const Case& c : cases) EXPECT_EQ(names(fe.phonesOf(c.espeak)), c.phones) << c.espeak;
}

TEST_F(FrontEndTest, SentencesBecomePauseFramedUtterances) {
  EspeakFrontEnd fe(map_);
  Utterance u;
  std::string err;
  ASSERT_TRUE(fe.transcribe("Labas rytas, Lietuva! Kaip sekasi?", &u, &err)) << err;
  ASSERT_GE(u.phones.size(), 10u);
  EXPECT_EQ(u.phones.front().id, 0);
  EXPECT_EQ(u.phones.back().id, 0);
  EXPECT_EQ(u.phones.back().sep, '?');
  int words = 0, pauses = 0;
  for (size_t k = 1; k + 1 < u.phones.size(); ++k) {
    if (u.phones[k].id == 0) {
      ++pauses;
      // Pauses inside the utterance carry a comma whatever mark stood in the text. Only the
      // closing pause keeps a sentence mark, here that of the last sentence.
      EXPECT_EQ(u.phones[k].sep, ',');
    } else if (u.phones[k].sep == '+') {
      ++words;
    }
  }
  EXPECT_EQ(words, 5);
  // Only a lower bound, so the test does not fix how many pauses the two inner punctuation marks
  // give.
  EXPECT_GE(pauses, 1);
  // Text made of spaces alone must be reported as a failure and not as an empty utterance.
  EXPECT_FALSE(fe.transcribe("   ", &u, &err));
}

TEST(Syllabify, SplitsConsonantClustersBetweenVowels) {
  // A single consonant goes to the next vowel, "j m" splits in the middle, and of "s t r" only the
  // s stays behind. Two vowels in a row are split as well, while a word mark already separates
  // syllables and is left alone.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"_+k a j m a s+_", "_+k a j-m a s+_."},
      {"_+g e l' E Z' i s+_", "_+g e-l' E-Z' i s+_."},
      {"_+a s t r a+_", "_+a s-t r a+_."},
      {"_+k a s+t a+_", "_+k a s+t a+_."},
      {"_+i e+_", "_+i-e+_."},
  };
  for (const Case& c : cases) {
    Utterance u = parse(c.in);
    // Works in place and only changes separators: in "k a j m a s" the blank after j becomes a
    // hyphen. The full stop at the end of each expected text comes from parse.
    syllabify(&u.phones);
    EXPECT_EQ(names(u.phones), c.out) << c.in;
  }
}
