// Streaming synthesis: joined, the stream's calls give exactly the samples
// and events of the whole-text call for the same input, also where a unit's
// windows add across a sentence boundary in either direction; a callback
// that asks to stop ends the call at once; a failure frees everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "base/status.h"
#include "ratechange/greitis.h"
#include "tests/engine/engine_support.h"
#include "tests/support/files.h"

using namespace entest;

namespace {

// Several recordings of every phoneme with uneven lengths and pitch-mark
// spacings, pauses among them short and with marks of their own, so that
// at a fast rate the first vowel of a sentence, pitch-changed, adds its
// window into the end of the sentence before, and the last one adds its
// tail beyond its sentence's end.
const std::string& crossingVoiceDir() {
  static const std::string dir = [] {
    Lcg g{19u};
    tvoice::VoiceSpec v = tvoice::defaultVoice();
    for (int k = 0; k < 3; k++) {
      for (int p = 1; p < kPhonemeCount; p++) {
        const bool vowel = isBalsis(p);
        v.units.push_back({"_", 40, static_cast<int>(g.next(60)),
                           k == 1 ? 70 + static_cast<int>(g.next(60)) : 0});
        v.units.push_back({id2fv(static_cast<uint16_t>(p)), 300 + static_cast<int>(g.next(2200)),
                           static_cast<int>(g.next(80)),
                           vowel || p % 3 == 0 ? 120 + static_cast<int>(g.next(200)) : 0});
      }
    }
    v.units.push_back({"_", 500, 0});
    // Pauses of a few samples: a sentence's edges are short.
    for (size_t u = 1; u < v.units.size(); u++) {
      if (v.units[u].name == "_") v.units[u].length = 3 + static_cast<int>(g.next(30));
    }
    v.durations[0] = 1;
    return tvoice::writeVoice(v);
  }();
  return dir;
}

inline std::string readAll(const std::string& path) { return tsupport::readFile(path); }

// The real normalization rules when present, so that numbers and
// abbreviations of real sentences are read out; else the test rules.
std::string normalizationDir() {
  const std::string real = TOVMIR_TEXTNORM_DATA_DIR;
  return readAll(real + "rules.txt").empty() ? textNormDir() : real;
}

struct Streamed {
  int rc = 0;
  int calls = 0;
  int eventCalls = 0;  // calls that carried events
  std::vector<int16_t> samples;
  std::vector<event> events;
  int stopAt = 0;  // the call (from 1) that asks to stop, 0 never
};

int collect(void* user, const int16_t* samples, uint32_t n, const event* events, int nevents) {
  Streamed& s = *static_cast<Streamed*>(user);
  s.calls++;
  if (nevents > 0) s.eventCalls++;
  s.samples.insert(s.samples.end(), samples, samples + n);
  s.events.insert(s.events.end(), events, events + nevents);
  return s.calls == s.stopAt ? 1 : 0;
}

Streamed stream(const std::u16string& text, int rate, int pitch, int stopAt = 0) {
  Streamed s;
  s.stopAt = stopAt;
  s.rc = synthesizeStreaming(reinterpret_cast<const uint16_t*>(text.data()),
                             static_cast<uint32_t>(text.size()), rate, pitch, 4, 1, 1, 0, collect, &s);
  return s;
}

int sentenceEnds(const std::vector<event>& events) {
  int n = 0;
  for (size_t i = 1; i < events.size(); i++) n += events[i].Id == kSentenceEvent ? 1 : 0;
  return n;
}

// Compares the stream with the whole-text call; returns false after the
// first difference (reported).
bool sameAsWholeText(const std::u16string& text, int rate, int pitch, const std::string& where) {
  Spoken w = speak(text, rate, pitch, 6000 * static_cast<uint32_t>(text.size()) + 200000,
                   4 * static_cast<int>(text.size()) + 7000);
  Streamed s = stream(text, rate, pitch);
  EXPECT_EQ(w.rc, 0) << where;
  EXPECT_EQ(s.rc, w.rc) << where;
  if (w.rc != 0 || s.rc != 0) return false;
  EXPECT_EQ(s.samples.size(), w.nsamples) << where;
  EXPECT_EQ(s.events.size(), w.events.size()) << where;
  if (s.samples.size() != w.nsamples || s.events.size() != w.events.size()) return false;
  for (size_t i = 0; i < s.samples.size(); i++) {
    if (s.samples[i] != w.samples[i]) {
      ADD_FAILURE() << where << ": sample " << i << " is " << s.samples[i] << ", the whole text has "
                    << w.samples[i];
      return false;
    }
  }
  for (size_t i = 0; i < s.events.size(); i++) {
    if (!sameEvent(s.events[i], w.events[i])) {
      ADD_FAILURE() << where << ": event " << i << " differs";
      return false;
    }
  }
  // One call per spoken sentence, and one more for the held-back samples.
  EXPECT_EQ(s.eventCalls, sentenceEnds(w.events)) << where;
  EXPECT_LE(s.calls, s.eventCalls + 1) << where;
  return true;
}

class Streaming : public ::testing::Test {
 protected:
  void SetUp() override {
    unloadLibraries();
    ASSERT_FALSE(crossingVoiceDir().empty());
    ASSERT_EQ(initOKSA(normalizationDir().c_str(), crossingVoiceDir().c_str()), 0);
  }
  void TearDown() override { unloadLibraries(); }
};

std::u16string longLine() {
  std::u16string t;
  for (int i = 0; i < 40; i++) t += u"ai oi ua ";
  return t + u"Baigta.";
}

}  // namespace

// The first 60 lines of a UTF-8 file, each into `lines` and all of them
// joined into `texts`; nothing when the file is absent.
static void addRealLines(const std::string& path, std::vector<std::u16string>& texts,
                  std::vector<std::u16string>& lines) {
  std::ifstream in(path);
  std::u16string joined;
  int count = 0;
  for (std::string line; std::getline(in, line) && count < 60; count++) {
    lines.push_back(fromUtf8(line));
    joined += fromUtf8(line) + u"\n";
  }
  if (!joined.empty()) texts.push_back(joined);
}

TEST_F(Streaming, JoinedStreamEqualsTheWholeText) {
  std::vector<std::u16string> texts = {
      u"",
      u"A.",
      u"Ai. Oi! Ua? Ei.",
      u"Labas rytas, Lietuva!\nKaip sekasi?\n\n \nGerai.",
      u"Alus ir vynas. Obuoliai ir slyvos. Upe teka, o aitvaras skrenda.",
      longLine(),                                            // cut at spaces
      std::u16string(300, u'a') + u". Oi.",                   // one word too long for a pass
      u"Vienas du trys keturi penki \u0161e\u0161i septyni a\u0161tuoni devyni de\u0161imt.",
  };
  // The held-out sentences of the voice build, one line each and a few
  // dozen lines joined.
  std::vector<std::u16string> real;
  addRealLines(std::string(TOVMIR_SOURCE_DIR) + "/data/voicebuild/heldout_sentences.txt", texts, real);
  const struct {
    int rate, pitch;
  } settings[] = {{100, 100}, {30, 133}, {30, 75}, {300, 75}, {160, 120}};
  for (const auto& st : settings) {
    for (size_t i = 0; i < texts.size(); i++) {
      const std::string where = "text " + std::to_string(i) + " at rate " + std::to_string(st.rate) +
                                ", pitch " + std::to_string(st.pitch);
      if (!sameAsWholeText(texts[i], st.rate, st.pitch, where)) return;
    }
  }
  for (size_t i = 0; i < real.size(); i++) {
    if (!sameAsWholeText(real[i], 30, 133, "real line " + std::to_string(i + 1))) return;
  }
}

TEST_F(Streaming, JoinedStreamEqualsTheWholeTextOnTheDevelopmentCorpus) {
  std::vector<std::u16string> texts, real;
  addRealLines(std::string(TOVMIR_SHARED_DIR) + "/corpus/alksnis-dev.txt", texts, real);
  if (real.empty()) GTEST_SKIP() << "no development corpus";
  for (size_t i = 0; i < texts.size(); i++) {
    if (!sameAsWholeText(texts[i], 100, 100, "joined corpus lines")) return;
  }
  for (size_t i = 0; i < real.size(); i++) {
    if (!sameAsWholeText(real[i], 30, 133, "corpus line " + std::to_string(i + 1))) return;
  }
}

TEST_F(Streaming, CallbackStopsTheCallAtOnce) {
  std::u16string text;
  for (int i = 0; i < 30; i++) text += u"Ai oi ua. ";
  Streamed all = stream(text, 30, 133);
  ASSERT_EQ(all.rc, 0);
  ASSERT_GE(all.eventCalls, 30);
  for (int stopAt : {1, 2, 17}) {
    SCOPED_TRACE(stopAt);
    Streamed s = stream(text, 30, 133, stopAt);
    EXPECT_EQ(s.rc, kStreamStopped);
    // Nothing is called after the call that asked to stop, and what came
    // before is the beginning of the full stream.
    EXPECT_EQ(s.calls, stopAt);
    ASSERT_LE(s.samples.size(), all.samples.size());
    ASSERT_LE(s.events.size(), all.events.size());
    EXPECT_TRUE(std::equal(s.samples.begin(), s.samples.end(), all.samples.begin()));
    for (size_t i = 0; i < s.events.size(); i++) EXPECT_TRUE(sameEvent(s.events[i], all.events[i])) << i;
    EXPECT_EQ(sentenceEnds(s.events), stopAt);
  }
  // A stopped call leaves nothing behind: the next one streams in full.
  Streamed again = stream(text, 30, 133);
  EXPECT_EQ(again.rc, 0);
  EXPECT_EQ(again.samples, all.samples);
  EXPECT_STREQ(tovmirStatusMessage(kStreamStopped), "the synthesis was stopped by its caller");
}

namespace {

void* refuse(void*, size_t) { return nullptr; }

}  // namespace

TEST_F(Streaming, FailuresEndTheStreamCleanly) {
  // A buffer that cannot grow: -81, nothing more is called, and the buffer
  // (freed by the unit synthesis when it cannot grow) is not freed twice.
  std::u16string text;
  for (int i = 0; i < 40; i++) text += u"aaaa oooo ";
  auto saved = ratechange::pailginimo_realloc;
  ratechange::pailginimo_realloc = refuse;
  Streamed s = stream(text, 300, 75);
  ratechange::pailginimo_realloc = saved;
  EXPECT_EQ(s.rc, -81);
  Streamed ok = stream(text, 300, 75);
  EXPECT_EQ(ok.rc, 0);
  EXPECT_LT(s.samples.size(), ok.samples.size());
  // Bad arguments.
  EXPECT_EQ(synthesizeStreaming(nullptr, 3, 100, 100, 4, 1, 1, 0, collect, &s), -15);
  const uint16_t a[] = {'A'};
  EXPECT_EQ(synthesizeStreaming(a, 1, 100, 100, 4, 1, 1, 0, nullptr, nullptr), -15);
}
