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

struct Lcg {
  uint32_t s;
  uint32_t next(uint32_t n) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) % n;
  }
};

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
// lengths, weights and pitch-mark spacings, and random join and substitution
// costs and search settings.
const std::string& richVoiceDir() {
  static const std::string dir = [] {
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
    bool ok = tvoice::writeFile(d + "jungimo_kainos.txt", randomCostTable(g, kPhonemeCount, 300));
    ok = ok && tvoice::writeFile(d + "keitimo_kainos_KK.txt",
                                 randomCostTable(g, kPhonemeCount * kPhonemeCount, 200));
    ok = ok && tvoice::writeFile(d + "keitimo_kainos_DK.txt",
                                 randomCostTable(g, kPhonemeCount * kPhonemeCount, 200));
    ok = ok && tvoice::writeFile(d + "UnitSelectionSettings.txt", "40\n25\n0.8\n0.6\n100\n90\n70\n2\n");
    return ok ? d : std::string();
  }();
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
