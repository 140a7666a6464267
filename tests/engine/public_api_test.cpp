// The public headers' promises that the rest of the engine tests do not
// cover: one status name per documented code, the version, tovmirStop, the
// C form of the phrase filter and the debug-level setter.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/oksa_log.h"
#include "tests/engine/engine_support.h"
#include "textnorm/textnorm.h"
#include "tovmir.h"
#include "tovmir_stages.h"

namespace {

using entest::Spoken;

const int kAllStatuses[] = {
    TOVMIR_OK, TOVMIR_ERR_TEXT_OVERFLOW, TOVMIR_ERR_JNI_SAMPLES, TOVMIR_ERR_JNI_WORDS,
    TOVMIR_ERR_NO_MEMORY, TOVMIR_ERR_NO_MEMORY_GROW, TOVMIR_ERR_EVENTS_FULL, TOVMIR_ERR_STOPPED,
    TOVMIR_ERR_RULES_OPEN, TOVMIR_ERR_LIST_FILE_OPEN, TOVMIR_ERR_NORMALIZED_TOO_LONG,
    TOVMIR_ERR_TRANSCR_RULES_OPEN, TOVMIR_ERR_TRANSCR_RULES_MALFORMED, TOVMIR_ERR_FACTORS_OPEN,
    TOVMIR_ERR_FACTORS_MALFORMED, TOVMIR_ERR_SETTINGS_OPEN, TOVMIR_ERR_SETTINGS_MALFORMED,
    TOVMIR_ERR_JOIN_COSTS_OPEN, TOVMIR_ERR_JOIN_COSTS_MALFORMED, TOVMIR_ERR_KK_COSTS_OPEN,
    TOVMIR_ERR_KK_COSTS_MALFORMED, TOVMIR_ERR_DK_COSTS_OPEN, TOVMIR_ERR_DK_COSTS_MALFORMED,
    TOVMIR_ERR_UNIT_LIST_OPEN, TOVMIR_ERR_UNIT_LIST_MALFORMED, TOVMIR_ERR_SEARCH_NO_MEMORY,
    TOVMIR_ERR_SEARCH_NO_UNIT, TOVMIR_ERR_SEARCH_NO_PREDECESSOR,
    TOVMIR_ERR_SEARCH_FALLBACK_NO_PREDECESSOR, TOVMIR_ERR_SEARCH_NO_PATH,
    TOVMIR_ERR_SEARCH_PATH_TOO_LONG, TOVMIR_ERR_SIGNAL_OPEN, TOVMIR_ERR_SIGNAL_SIZE,
    TOVMIR_ERR_SIGNAL_ODD, TOVMIR_ERR_SIGNAL_NO_MEMORY, TOVMIR_ERR_SIGNAL_READ,
    TOVMIR_ERR_SIGNAL_SHORT, TOVMIR_ERR_ANNOTATION_OPEN, TOVMIR_ERR_ANNOTATION_SIZE,
    TOVMIR_ERR_ANNOTATION_READ, TOVMIR_ERR_ANNOTATION_SHORT, TOVMIR_ERR_ANNOTATION_NO_MEMORY,
    TOVMIR_ERR_ANNOTATION_NO_LENGTH, TOVMIR_ERR_ANNOTATION_BAD_LENGTH, TOVMIR_ERR_PITCH_MARKS_OPEN,
    TOVMIR_ERR_PITCH_MARKS_SIZE, TOVMIR_ERR_PITCH_MARKS_READ, TOVMIR_ERR_PITCH_MARKS_SHORT,
    TOVMIR_ERR_PITCH_MARKS_NO_MEMORY, TOVMIR_ERR_PITCH_MARKS_BAD_VALUE,
    TOVMIR_ERR_PITCH_TABLES_NO_MEMORY, TOVMIR_ERR_DB_RATE_CHANGE, TOVMIR_ERR_UNIT_FAILED,
    TOVMIR_ERR_JNI_EVENTS,
};

}  // namespace

// Every name is a known code with a message of its own, and the message
// table knows no code without a name.
TEST(PublicApi, EveryStatusHasOneNameAndOneMessage) {
  std::set<int> codes;
  std::set<std::string> texts;
  const std::string unknown = tovmirStatusMessage(12345);
  for (int c : kAllStatuses) {
    EXPECT_TRUE(codes.insert(c).second) << c << " named twice";
    EXPECT_EQ(tovmirStatusKnown(c), 1) << c;
    EXPECT_NE(tovmirStatusMessage(c), unknown) << c;
    EXPECT_TRUE(texts.insert(tovmirStatusMessage(c)).second) << c << " shares its message";
  }
  for (int c = -1000; c <= 1000; c++) {
    if (tovmirStatusKnown(c)) {
      EXPECT_EQ(codes.count(c), 1u) << c << " has a message but no name";
    }
  }
  // The documented values of the codes hosts test for.
  EXPECT_EQ(TOVMIR_ERR_EVENTS_FULL, -17);
  EXPECT_EQ(TOVMIR_ERR_STOPPED, -18);
  EXPECT_EQ(TOVMIR_ERR_UNIT_FAILED, -81);
  EXPECT_EQ(kStreamStopped, TOVMIR_ERR_STOPPED);
}

TEST(PublicApi, VersionFollowsTheProject) {
  const std::string v = std::to_string(TOVMIR_VERSION_MAJOR) + "." +
                        std::to_string(TOVMIR_VERSION_MINOR) + "." +
                        std::to_string(TOVMIR_VERSION_PATCH);
  EXPECT_EQ(v, TOVMIR_PROJECT_VERSION);
  EXPECT_EQ(v, TOVMIR_VERSION_STRING);
  EXPECT_STREQ(tovmirVersion(), TOVMIR_VERSION_STRING);
}

TEST(PublicApi, DebugLevelsAreSetAndReadBack) {
  int saved[4];
  tovmirGetDebugLevels(&saved[0], &saved[1], &saved[2], &saved[3]);
  tovmirSetDebugLevels(1001, 2, 3, 201);
  EXPECT_EQ(debug, 1001);
  EXPECT_EQ(debug1, 2);
  EXPECT_EQ(debug2, 3);
  EXPECT_EQ(debuginam, 201);
  int d1 = 0;
  tovmirGetDebugLevels(nullptr, &d1, nullptr, nullptr);
  EXPECT_EQ(d1, 2);
  tovmirSetDebugLevels(saved[0], saved[1], saved[2], saved[3]);
}

// The C form of the phrase filter does what the letter-position string form
// does, and reports a buffer too small instead of writing past it.
TEST(PublicApi, PhraseFilterOverAPlainBuffer) {
  std::string text;
  for (int i = 0; i < 30; i++) text += "A BE CE (DE) \"E\", ";
  const int32_t cap = 4096;
  std::vector<char> buf(cap, 0);
  std::vector<int32_t> pos(cap, 0);
  std::memcpy(buf.data(), text.c_str(), text.size() + 1);
  for (size_t i = 0; i <= text.size(); i++) pos[i] = static_cast<int32_t>(3 * i);
  std::vector<int32_t> expectPos = pos;
  std::string expect;
  {
    stringWithLetterPosition s(text.c_str(), expectPos.data(), cap);
    ASSERT_EQ(applyPhrasesFilter(s), 0);
    expect = s.c_str();
  }
  ASSERT_EQ(applyPhrasesFilter(buf.data(), pos.data(), cap), TOVMIR_OK);
  EXPECT_EQ(std::string(buf.data()), expect);
  EXPECT_NE(expect, text);
  for (size_t i = 0; i <= expect.size(); i++) EXPECT_EQ(pos[i], expectPos[i]) << i;

  std::vector<char> small(text.begin(), text.end());
  small.push_back('\0');
  std::vector<int32_t> smallPos(small.size(), 0);
  EXPECT_EQ(applyPhrasesFilter(small.data(), smallPos.data(), 10), TOVMIR_ERR_NORMALIZED_TOO_LONG);
  EXPECT_EQ(applyPhrasesFilter(nullptr, smallPos.data(), 10), TOVMIR_ERR_NORMALIZED_TOO_LONG);
}

namespace {

class Stop : public ::testing::Test {
 protected:
  void SetUp() override {
    unloadLibraries();
    ASSERT_EQ(entest::loadVoice(entest::defaultVoiceDir()), 0);
    for (int i = 0; i < 200; i++) text += u"Ai oi ua. ";
  }
  void TearDown() override { unloadLibraries(); }
  std::u16string text;
};

struct StopStream {
  int calls = 0;
  int stopAt = 0;
  std::vector<int16_t> samples;
  std::vector<event> events;
};

int stopFromCallback(void* user, const int16_t* samples, uint32_t n, const event* events, int nevents) {
  StopStream& s = *static_cast<StopStream*>(user);
  s.calls++;
  s.samples.insert(s.samples.end(), samples, samples + n);
  s.events.insert(s.events.end(), events, events + nevents);
  if (s.calls == s.stopAt) tovmirStop();
  return 0;
}

bool isPrefix(const Spoken& part, const Spoken& all) {
  if (part.nsamples > all.nsamples || part.events.size() > all.events.size()) return false;
  for (uint32_t i = 0; i < part.nsamples; i++) {
    if (part.samples[i] != all.samples[i]) return false;
  }
  for (size_t i = 0; i < part.events.size(); i++) {
    if (!entest::sameEvent(part.events[i], all.events[i])) return false;
  }
  return true;
}

}  // namespace

// A stop asked for from a stream's callback ends the stream before the next
// unit: no further call, the calls made are the start of the full stream.
TEST_F(Stop, StreamStopsBeforeTheNextUnit) {
  StopStream all;
  ASSERT_EQ(synthesizeStreaming(reinterpret_cast<const uint16_t*>(text.data()),
                                static_cast<uint32_t>(text.size()), 100, 100, 4, 1, 1, 0,
                                stopFromCallback, &all),
            TOVMIR_OK);
  StopStream part;
  part.stopAt = 3;
  EXPECT_EQ(synthesizeStreaming(reinterpret_cast<const uint16_t*>(text.data()),
                                static_cast<uint32_t>(text.size()), 100, 100, 4, 1, 1, 0,
                                stopFromCallback, &part),
            TOVMIR_ERR_STOPPED);
  EXPECT_EQ(part.calls, 3);
  ASSERT_LT(part.samples.size(), all.samples.size());
  EXPECT_TRUE(std::equal(part.samples.begin(), part.samples.end(), all.samples.begin()));
  for (size_t i = 0; i < part.events.size(); i++) EXPECT_TRUE(entest::sameEvent(part.events[i], all.events[i]));
}

// A stop made while nothing runs is forgotten when the next synthesis starts.
TEST_F(Stop, EarlierStopIsClearedAtTheStart) {
  Spoken all = entest::speak(text);
  ASSERT_EQ(all.rc, 0);
  tovmirStop();
  Spoken again = entest::speak(text);
  EXPECT_EQ(again.rc, 0);
  EXPECT_EQ(again.nsamples, all.nsamples);
}

// From another thread: the whole-text call returns the stopped status and
// its counts describe the (complete) beginning of the full output.
TEST_F(Stop, WholeTextStopsFromAnotherThread) {
#ifdef TOVMIR_TESTS_NO_THREADS
  GTEST_SKIP() << "this emulator does not start threads";
#endif
  Spoken all = entest::speak(text);
  ASSERT_EQ(all.rc, 0);
  // The stopper asks every millisecond while the synthesis runs. A loaded
  // machine may let a synthesis end before the stopper runs at all: such a
  // run must then give the whole output, and the next one is tried.
  bool stopped = false;
  for (int attempt = 0; attempt < 20 && !stopped; attempt++) {
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread stopper([&] {
      started = true;
      while (!done.load()) {
        tovmirStop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    while (!started.load()) std::this_thread::yield();
    Spoken part = entest::speak(text);
    done = true;
    stopper.join();
    if (part.rc == 0) {
      EXPECT_EQ(part.nsamples, all.nsamples);
      continue;
    }
    ASSERT_EQ(part.rc, TOVMIR_ERR_STOPPED);
    EXPECT_LT(part.nsamples, all.nsamples);
    EXPECT_TRUE(isPrefix(part, all));
    stopped = true;
  }
  EXPECT_TRUE(stopped);
}
