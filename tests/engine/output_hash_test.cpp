// The exact output of fixed syntheses: a hash of the samples and the events
// of a few texts at several rates and pitches, over a voice of the test
// fixture with many candidates per phoneme, pitch marks and uneven costs, so
// that the unit search, the duration heuristics and the overlap-add all take
// part. Any change of a single sample or event changes the hash: speed work
// on the pipeline must keep these values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/engine/engine_support.h"

using namespace entest;

namespace {

// A cost table of `rows` rows of 92 values from the generator.
std::string randomCostTable(Lcg& g, int rows, uint32_t range) {
  std::string s;
  for (int r = 0; r < rows; r++) {
    for (int c = 0; c < kPhonemeCount; c++) s += std::to_string(g.next(range)) + ' ';
    s += '\n';
  }
  return s;
}

// The default layout plus four more recordings of every phoneme with other
// lengths, weights and pitch-mark spacings, random join and substitution
// costs below costRange and the given search settings.
std::string writeRichVoice(const std::string& settings, uint32_t costRange) {
  Lcg g{20261220u};
  tvoice::VoiceSpec v = tvoice::defaultVoice();
  for (int k = 0; k < 4; k++) {
    for (int p = 1; p < kPhonemeCount; p++) {
      const bool vowel = isBalsis(p);
      v.units.push_back({"_", 200 + static_cast<int>(g.next(400)), static_cast<int>(g.next(60))});
      v.units.push_back({id2fv(static_cast<uint16_t>(p)), 300 + static_cast<int>(g.next(2500)),
                         static_cast<int>(g.next(80)),
                         vowel || p % 4 == 0 ? 90 + static_cast<int>(g.next(120)) : 0});
    }
  }
  v.units.push_back({"_", 500, 0});
  v.omit = {"jungimo_kainos.txt", "keitimo_kainos_KK.txt", "keitimo_kainos_DK.txt",
            "UnitSelectionSettings.txt"};
  std::string d = tvoice::writeVoice(v);
  if (d.empty()) return d;
  bool ok = tvoice::writeFile(d + "jungimo_kainos.txt", randomCostTable(g, kPhonemeCount, costRange + 100));
  ok = ok && tvoice::writeFile(d + "keitimo_kainos_KK.txt",
                               randomCostTable(g, kPhonemeCount * kPhonemeCount, costRange));
  ok = ok && tvoice::writeFile(d + "keitimo_kainos_DK.txt",
                               randomCostTable(g, kPhonemeCount * kPhonemeCount, costRange));
  ok = ok && tvoice::writeFile(d + "UnitSelectionSettings.txt", settings);
  return ok ? d : std::string();
}

const std::string& richVoiceDir() {
  static const std::string dir = writeRichVoice("40\n25\n0.8\n0.6\n100\n90\n70\n2\n", 200);
  return dir;
}

uint64_t fnv(uint64_t h, const void* data, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; i++) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t hashOf(const Spoken& s) {
  uint64_t h = 14695981039346656037ull;
  h = fnv(h, &s.nsamples, sizeof s.nsamples);
  h = fnv(h, s.samples.data(), s.nsamples * sizeof(int16_t));
  for (const event& e : s.events) {
    const int32_t f[4] = {e.Id, e.phonviz, e.charOffset, e.signOffset};
    h = fnv(h, f, sizeof f);
  }
  return h;
}

}  // namespace

TEST(OutputHash, FixedSynthesesKeepTheirSamplesAndEvents) {
  const std::string& voice = richVoiceDir();
  ASSERT_FALSE(voice.empty());
  unloadLibraries();
  ASSERT_EQ(loadVoice(voice), 0);
  const std::u16string paragraph =
      u"Valanda rytiniuose ir vakariniuose automobili\u0173 kam\u0161\u010Diuose, "
      u"apsipirkin\u0117jimas piko valandomis. Viso to galima i\u0161vengti nusprendus dirbti "
      u"namuose! Ar \u017Einai, kas d\u017Eiugina?";
  const struct {
    std::u16string text;
    int rate, pitch;
    uint64_t hash;
  } cases[] = {
      {u"Labas rytas, Lietuva.", 100, 100, 0x3a9fc20294be3347ull},
      {paragraph, 100, 100, 0x4967d5ce9d86d971ull},
      {paragraph, 60, 125, 0xf6f32918b6976c69ull},
      {paragraph, 250, 80, 0xf04e1feaf096283cull},
      {paragraph, 137, 100, 0xa7dc4744a8903240ull},
      {paragraph, 100, 111, 0xb5776a189f83ca35ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - &cases[0]));
    Spoken s = speak(c.text, c.rate, c.pitch, 6000 * static_cast<uint32_t>(c.text.size()) + 100000);
    ASSERT_EQ(s.rc, 0);
    ASSERT_GT(s.nsamples, 0u);
    char got[32];
    std::snprintf(got, sizeof got, "0x%016llxull", static_cast<unsigned long long>(hashOf(s)));
    EXPECT_EQ(hashOf(s), c.hash) << "hash " << got;
  }
  unloadLibraries();
}

// The same text under settings that take the search's other ways: a
// negative length weight (no candidate is passed over early), costs so
// large that the limits of the cost sums act (no predecessor is then cheap
// enough, and the search fails with its status), and a negative
// substitution weight. A failed synthesis hashes its status alone.
TEST(OutputHash, OtherSearchSettingsKeepTheirSamplesAndEvents) {
  const std::u16string text =
      u"Viso to galima i\u0161vengti nusprendus dirbti namuose, o ne biure.";
  const struct {
    const char* settings;
    uint32_t costRange;
    uint64_t hash;
  } cases[] = {
      {"40\n25\n0.8\n0.6\n100\n90\n70\n-3\n", 200, 0xcaac52b17e2d47e3ull},
      {"40\n25\n1.5\n0.6\n2000000000\n2000000000\n70\n2\n", 2000000000u, 0x047d76ff5d630f1full},
      {"40\n25\n0.8\n0.6\n-50\n90\n70\n2\n", 200, 0xf102be9c42f966c1ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - &cases[0]));
    const std::string voice = writeRichVoice(c.settings, c.costRange);
    ASSERT_FALSE(voice.empty());
    unloadLibraries();
    ASSERT_EQ(loadVoice(voice), 0);
    Spoken s = speak(text, 100, 100, 6000 * static_cast<uint32_t>(text.size()) + 100000);
    const uint64_t h = s.rc == 0 ? hashOf(s) : fnv(14695981039346656037ull, &s.rc, sizeof s.rc);
    char got[32];
    std::snprintf(got, sizeof got, "0x%016llxull", static_cast<unsigned long long>(h));
    EXPECT_EQ(h, c.hash) << "hash " << got << " status " << s.rc;
  }
  unloadLibraries();
}
