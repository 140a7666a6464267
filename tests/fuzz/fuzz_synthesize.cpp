// synthesizeWholeText end to end on the small test voice, under the rules
// file that uses every normalization stage. Input: rate, pitch and the four
// option bytes, then the text as little-endian UTF-16 code units (at most
// 3000 are used).
//
// Checked: the status is one the driver defines; on 0, -17 and -81 the
// counts stay inside the buffers, events run forward in the samples, and
// every event's (so every spoken word's) character position lies inside the
// input.
#include <cstdint>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "fuzz_util.h"
#include "tests/support/test_voice.h"
#include "textnorm_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    const std::string voice = tvoice::writeVoice();
    FZ_CHECK(!voice.empty());
    const std::string& rules = fz::workDir();
    FZ_CHECK(fzrules::writeRulesDir(rules));
    FZ_CHECK(initOKSA(rules.c_str(), voice.c_str()) == 0);
    return true;
  }();
  (void)init;
  if (size < 6) return 0;
  const int rate = 20 + data[0] * 2;   // 20 .. 530, clamped by the driver
  const int pitch = 60 + data[1] / 2;  // 60 .. 187
  const int digitGroupSize = data[2] % 7 - 1;
  const int symbolLevel = data[3] % 6 - 1;
  const int optionalRules = data[4] & 1;
  const int readEmoji = data[5] & 1;
  data += 6;
  size -= 6;
  uint32_t len = static_cast<uint32_t>(size / 2);
  if (len > 3000) len = 3000;
  std::vector<uint16_t> text(len + 1);
  for (uint32_t i = 0; i < len; ++i) text[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));

  // The Java binding's capacities, with the sample buffer capped.
  const int eventCapacity = static_cast<int>(2 * len + 100);
  uint32_t sampleCapacity = 5000 * len;
  if (sampleCapacity > 1000000) sampleCapacity = 1000000;
  std::vector<event> events(eventCapacity);
  std::vector<int16_t> samples(sampleCapacity + 1);
  uint32_t nsamples = sampleCapacity;
  int nevents = eventCapacity;
  const int rc = synthesizeWholeText(text.data(), len, samples.data(), &nsamples, events.data(),
                                     &nevents, rate, pitch, digitGroupSize, symbolLevel,
                                     optionalRules, readEmoji);
  FZ_CHECK(rc == 0 || rc == -15 || rc == -16 || rc == -17 || rc == -22 || rc == -81 ||
           (rc <= -53 && rc >= -58));
  if (rc == 0 || rc == -17 || rc == -81) {
    FZ_CHECK(nsamples <= sampleCapacity);
    FZ_CHECK(nevents >= 0 && nevents <= eventCapacity);
    int32_t lastSample = 0;
    for (int i = 0; i < nevents; ++i) {
      const event& e = events[i];
      FZ_CHECK(e.Id == kSentenceEvent || e.Id == kWordEvent || e.Id == kPhonemeEvent);
      FZ_CHECK(e.phonviz < kPhonemeCount);
      FZ_CHECK(e.charOffset >= 0);
      FZ_CHECK(len == 0 ? e.charOffset == 0 : e.charOffset < static_cast<int32_t>(len));
      FZ_CHECK(e.signOffset >= lastSample && e.signOffset <= static_cast<int32_t>(nsamples));
      lastSample = e.signOffset;
    }
    const std::vector<int64_t> words = wordTriples(events.data(), nevents);
    FZ_CHECK(words.size() % 3 == 0);
    for (size_t w = 0; w < words.size(); w += 3) {
      FZ_CHECK(words[w] >= 0 && words[w] <= nsamples);
      FZ_CHECK(words[w + 1] >= 0 && words[w + 1] < (len == 0 ? 1 : len));
      FZ_CHECK(words[w + 2] >= 0 && words[w + 2] < (len == 0 ? 1 : len));
    }
  }
  return 0;
}
