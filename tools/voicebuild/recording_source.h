// The recording behind a voice: something that speaks a phoneme sequence and
// tells where each phoneme starts. The voice builder only ever talks to this
// interface, so a synthetic source (espeak-ng) and a studio recording (aligned
// WAV files with phoneme labels) are interchangeable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voicebuild {

constexpr int kSampleRate = 22050;

// One phoneme of an utterance: its id (0..91) and the separator after it
// ('+' word boundary, '-' syllable boundary, ' ' none; the last phoneme of an
// utterance carries the end mark '.', '!' or '?', an internal pause ',').
struct Phone {
  uint16_t id;
  char sep;
};

// One utterance to record. Utterances start and end with the pause (id 0).
struct Utterance {
  std::vector<Phone> phones;
  bool carrier = false;  // generated for diphone coverage, not a script sentence
};

// What a source hands back for one utterance.
struct Recording {
  std::vector<int16_t> samples;      // mono, kSampleRate
  std::vector<uint32_t> boundaries;  // phones.size() + 1 entries: start of phone k; last = samples.size()
  std::vector<uint8_t> timed;        // per phone: 1 when its start came from the source's own timing
};

class RecordingSource {
 public:
  virtual ~RecordingSource() = default;
  // Records one utterance. Returns false (with a message) when it cannot.
  virtual bool render(const Utterance& utterance, Recording* out, std::string* error) = 0;
  // Records many utterances; out[i] belongs to utterances[i]. Sources that can
  // work in parallel override this; the result must not depend on how.
  virtual bool renderAll(const std::vector<Utterance>& utterances, std::vector<Recording>* out,
                         std::string* error);
};

}  // namespace voicebuild
