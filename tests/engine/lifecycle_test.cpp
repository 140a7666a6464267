// Loading and unloading: which files initOKSA reads, what a failed load
// leaves behind, and directory strings too long to use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/engine/engine_support.h"
#include "textnorm/textnorm.h"

using namespace entest;

namespace {

// Whether the loaded normalization rules are in force ("la" comes out in
// capitals only with them).
std::string normalized(const std::u16string& text) {
  std::vector<char> out(256);
  std::vector<int32_t> pos(256);
  for (size_t k = 0; k < text.size(); k++) pos[k] = static_cast<int32_t>(k);
  pos[text.size()] = 0;
  if (normalizeText(reinterpret_cast<const uint16_t*>(text.data()),
                    static_cast<uint32_t>(text.size()), out.data(), 256, pos.data(), 4, 1, 1, 0) != 0)
    return "?";
  return out.data();
}

void removeFiles(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { unloadLibraries(); }
  void TearDown() override { unloadLibraries(); }
};

}  // namespace

TEST_F(Lifecycle, SameVoiceTwiceOpensNothing) {
  const std::string voice = tvoice::writeVoice();
  const std::string rules = tvoice::writeTextNorm();
  ASSERT_EQ(initOKSA(rules.c_str(), voice.c_str()), 0);
  removeFiles(voice);
  removeFiles(rules);
  // Nothing is left to open: a second call that opened any file would fail.
  EXPECT_EQ(initOKSA(rules.c_str(), voice.c_str()), 0);
  EXPECT_EQ(initOKSA("/nonexistent/", voice.c_str()), 0);  // the rules directory is ignored
  Spoken s = speak(u"la");
  EXPECT_EQ(s.rc, 0);
  EXPECT_GT(s.nsamples, 0u);
  // Once unloaded, the same call reads the files again.
  unloadLibraries();
  EXPECT_EQ(initOKSA(rules.c_str(), voice.c_str()), -20);
}

TEST_F(Lifecycle, FirstFailingLoaderUnloadsEverything) {
  const struct {
    const char* missing;
    int code;
  } cases[] = {
      {"transcr_rules.txt", -35},     {"faktoriai.txt", -37},         {"UnitSelectionSettings.txt", -40},
      {"jungimo_kainos.txt", -42},    {"keitimo_kainos_KK.txt", -44}, {"keitimo_kainos_DK.txt", -46},
      {"db_fon_weights.txt", -51},    {"db.raw", -60},                {"db_pik.txt", -73},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    // Start from a loaded voice, so that the failure also has to release it.
    ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
    tvoice::VoiceSpec v = tvoice::defaultVoice();
    v.omit.push_back(c.missing);
    const std::string broken = tvoice::writeVoice(v);
    unloadLibraries();
    EXPECT_EQ(initOKSA(textNormDir().c_str(), broken.c_str()), c.code);
    // Text normalization is unloaded too ...
    EXPECT_EQ(normalized(u"la"), "la\n");
    // ... and nothing counts as loaded: the next call reads "rules.txt" again.
    EXPECT_EQ(initOKSA("/nonexistent/", defaultVoiceDir().c_str()), -20);
    EXPECT_EQ(loadVoice(defaultVoiceDir()), 0);
    EXPECT_EQ(normalized(u"la"), "LA\n");
  }
}

TEST_F(Lifecycle, FailureOverALoadedVoiceReleasesIt) {
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  tvoice::VoiceSpec v = tvoice::defaultVoice();
  v.omit.push_back("faktoriai.txt");
  const std::string broken = tvoice::writeVoice(v);
  EXPECT_EQ(loadVoice(broken), -37);
  EXPECT_EQ(normalized(u"la"), "la\n");
  // The same voice as before counts as new: it is loaded again.
  EXPECT_EQ(initOKSA("/nonexistent/", defaultVoiceDir().c_str()), -20);
}

TEST_F(Lifecycle, VoiceDirectoryWithoutTrailingSlash) {
  std::string dir = defaultVoiceDir();
  dir.pop_back();
  EXPECT_EQ(loadVoice(dir), -35);
  EXPECT_EQ(normalized(u"la"), "la\n");
}

TEST_F(Lifecycle, SwitchingVoicesKeepsTheFirstRules) {
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  const std::string otherRules = tvoice::writeTextNorm("Phrases:\n");
  ASSERT_EQ(initOKSA(otherRules.c_str(), exampleVoice().dir.c_str()), 0);
  EXPECT_EQ(normalized(u"la"), "LA\n");
  // The new voice is the one that speaks.
  Spoken s = speak(u"la.");
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(s.nsamples, 5000u);
}

TEST_F(Lifecycle, UnloadIsHarmlessWhenEmpty) {
  unloadLibraries();
  unloadLibraries();
  EXPECT_EQ(loadVoice(defaultVoiceDir()), 0);
  unloadLibraries();
  unloadLibraries();
  EXPECT_EQ(normalized(u"la"), "la\n");
  EXPECT_EQ(loadVoice(defaultVoiceDir()), 0);
}

TEST_F(Lifecycle, DirectoryStringsOf200BytesOrMoreAreRefused) {
  // Extra slashes keep the directory the same while making its string longer.
  auto padded = [](std::string dir, size_t length) { return dir + std::string(length - dir.size(), '/'); };
  const struct {
    size_t rulesLength, voiceLength;
    int code;
  } cases[] = {
      {199, 199, 0}, {200, 199, -20}, {1000, 199, -20}, {199, 200, -35}, {199, 4096, -35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rulesLength) + " " + std::to_string(c.voiceLength));
    unloadLibraries();
    const std::string rules = padded(textNormDir(), c.rulesLength);
    const std::string voice = padded(defaultVoiceDir(), c.voiceLength);
    EXPECT_EQ(initOKSA(rules.c_str(), voice.c_str()), c.code);
    EXPECT_EQ(normalized(u"la"), c.code == 0 ? "LA\n" : "la\n");
  }
  // A voice directory that is too long, over a loaded voice: refused, and
  // everything is released.
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  EXPECT_EQ(loadVoice(padded(exampleVoice().dir, 300)), -35);
  EXPECT_EQ(normalized(u"la"), "la\n");
}

TEST_F(Lifecycle, EmptyOrNullDirectoriesAreRefused) {
  EXPECT_EQ(initOKSA(nullptr, defaultVoiceDir().c_str()), -20);
  EXPECT_EQ(initOKSA("", defaultVoiceDir().c_str()), -20);
  // An empty voice directory equals the empty name of "nothing loaded"; it
  // must not pass for a loaded voice.
  EXPECT_EQ(initOKSA(textNormDir().c_str(), nullptr), -35);
  EXPECT_EQ(normalized(u"la"), "la\n");
  EXPECT_EQ(initOKSA(textNormDir().c_str(), ""), -35);
  EXPECT_EQ(normalized(u"la"), "la\n");
  ASSERT_EQ(loadVoice(defaultVoiceDir()), 0);
  EXPECT_EQ(initOKSA(textNormDir().c_str(), ""), -35);
  EXPECT_EQ(normalized(u"la"), "la\n");
}
