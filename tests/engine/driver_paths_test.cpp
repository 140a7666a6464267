// The driver's other roads: normalization retried with larger buffers, a
// failing unit search, and the diagnostic log of one synthesis.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "base/oksa_log.h"
#include "tests/engine/engine_support.h"

using namespace entest;

namespace {

class DriverPaths : public ::testing::Test {
 protected:
  void TearDown() override { unloadLibraries(); }
  // Loads the default voice with normalization rules of its own.
  void loadWithRules(const std::string& rules) {
    unloadLibraries();
    const std::string dir = tvoice::writeTextNorm(rules);
    ASSERT_EQ(initOKSA(dir.c_str(), defaultVoiceDir().c_str()), 0);
  }
};

std::vector<int> phonemePositions(const std::vector<event>& ev) {
  std::vector<int> p;
  for (const event& e : ev) {
    if (e.Id == kPhonemeEvent && e.phonviz != kPauseId) p.push_back(e.charOffset);
  }
  return p;
}

}  // namespace

TEST_F(DriverPaths, NormalizationIsRetriedWithLargerBuffers) {
  // Every 5 becomes twenty (digits are not spoken without a numbers rule):
  // 3000 of them need 60000 bytes, three doublings of the first 10000.
  loadWithRules("Replace:5@55555555555555555555@\nToUPPERCASE:\n");
  const std::string text = std::string(3000, '5') + " la";
  Spoken s = speak(u16(text));
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(phonemePositions(s.events), (std::vector<int>{3001, 3002}));
}

TEST_F(DriverPaths, FiveNormalizationAttempts) {
  // Each 5 grows a hundredfold. The fifth attempt has 10000 * 2^4 bytes:
  // 1500 of them fit there, 2000 never fit, and then the outputs are left
  // as they came in.
  loadWithRules("Replace:5@" + std::string(100, '5') + "@\nToUPPERCASE:\n");
  Spoken fits = speak(u16(std::string(1500, '5') + " la"));
  EXPECT_EQ(fits.rc, 0);
  EXPECT_EQ(phonemePositions(fits.events), (std::vector<int>{1501, 1502}));
  Spoken s = speak(u16(std::string(2000, '5') + " la"), 100, 100, 50000, 700);
  EXPECT_EQ(s.rc, -22);
  EXPECT_EQ(s.nsamples, 50000u);
  EXPECT_EQ(s.nevents, 700);
}

TEST_F(DriverPaths, FailingUnitSearchEndsTheCall) {
  // No unit for b: the search of the second sentence fails. Its code is the
  // result and the counts are left as they came in.
  tvoice::VoiceSpec v = tvoice::defaultVoice();
  tvoice::retire(v, "b");
  const std::string voice = tvoice::writeVoice(v);
  ASSERT_EQ(initOKSA(textNormDir().c_str(), voice.c_str()), 0);
  Spoken ok = speak(u"la.");
  EXPECT_EQ(ok.rc, 0);
  Spoken s = speak(u"la. baba. la.", 100, 100, 100000, 500);
  EXPECT_EQ(s.rc, -54);
  EXPECT_EQ(s.nsamples, 100000u);
  EXPECT_EQ(s.nevents, 500);
}

TEST_F(DriverPaths, LogOfOneSynthesis) {
  std::string tmpl = ::testing::TempDir() + "engine_log_XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  const std::string dir = buf.data();
  setLogDirectory(dir.c_str());
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  debug1 = 1;
  Spoken s = speak(u"La? Jo!");
  debug1 = 0;
  setLogDirectory(nullptr);
  ASSERT_EQ(s.rc, 0);
  std::ifstream in(dir + "/OKSA_log.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string log = ss.str();
  std::remove((dir + "/OKSA_log.txt").c_str());
  rmdir(dir.c_str());
  // The sentences are logged without their end marks, which the last units
  // carry instead ('?' 63, '!' 33).
  for (const char* line : {"Normalizuotas tekstas: [LA?\n JO!\n]", "letPos masyvas:", "Sakinys: [LA]",
                           "Sakinys: [ JO]", "unitsRows masyvas:", "unitsRowsNextSeparators masyvas:",
                           "[ [0, 43], [1, 32], [2, 43], [3, 63],  ]", "[ [0, 43], [1, 32], [2, 43], [3, 33],  ]",
                           "unitsLet masyvas:", "letPos masyvas nuo lp=0 vietos:",
                           "letPos masyvas nuo lp=4 vietos:"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

TEST_F(DriverPaths, MissingBuffersAreRefused) {
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  const std::u16string text = u"la";
  const uint16_t* t = reinterpret_cast<const uint16_t*>(text.data());
  std::vector<int16_t> samples(10000, 0);
  std::vector<event> events(100);
  uint32_t ns = 10000;
  int ne = 100;
  EXPECT_EQ(synthesizeWholeText(nullptr, 2, samples.data(), &ns, events.data(), &ne, 100, 100, 4, 1, 1, 0), -15);
  EXPECT_EQ(synthesizeWholeText(t, 2, nullptr, &ns, events.data(), &ne, 100, 100, 4, 1, 1, 0), -15);
  EXPECT_EQ(synthesizeWholeText(t, 2, samples.data(), nullptr, events.data(), &ne, 100, 100, 4, 1, 1, 0), -15);
  EXPECT_EQ(synthesizeWholeText(t, 2, samples.data(), &ns, nullptr, &ne, 100, 100, 4, 1, 1, 0), -15);
  EXPECT_EQ(synthesizeWholeText(t, 2, samples.data(), &ns, events.data(), nullptr, 100, 100, 4, 1, 1, 0), -15);
  ne = 0;
  EXPECT_EQ(synthesizeWholeText(t, 2, samples.data(), &ns, events.data(), &ne, 100, 100, 4, 1, 1, 0), -15);
  EXPECT_EQ(ns, 10000u);
  EXPECT_EQ(ne, 0);
  // No text at all is an empty text.
  ne = 100;
  EXPECT_EQ(synthesizeWholeText(nullptr, 0, samples.data(), &ns, events.data(), &ne, 100, 100, 4, 1, 1, 0), 0);
  EXPECT_EQ(ns, 0u);
  EXPECT_EQ(ne, 0);
}

TEST_F(DriverPaths, NothingLoadedSpeaksNothing) {
  // After an unload the fixed-size tables of transcription and unit search
  // still hold the old voice, but its recording is gone: the first unit
  // fails instead of reading released memory.
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  unloadLibraries();
  Spoken s = speak(u"LA", 100, 100, 10000, 100);
  EXPECT_EQ(s.rc, -81);
  EXPECT_EQ(s.nsamples, 0u);
  EXPECT_EQ(s.nevents, 1);
}
