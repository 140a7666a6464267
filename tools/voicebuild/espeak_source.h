// Recording source and provisional front end over espeak-ng's C API.
// espeak-ng keeps process-wide state and its output depends on what it spoke
// before, so every utterance is spoken in a child process forked from a
// parent that has only initialised it: the result is the same whatever the
// order, and the children run in parallel.
#pragma once

#include <string>

#include "tools/voicebuild/front_end.h"
#include "tools/voicebuild/phoneme_map.h"
#include "tools/voicebuild/recording_source.h"

namespace voicebuild {

// Initialises espeak-ng (synchronous mode, phoneme events) once per process
// and selects the voice, e.g. "lt" or "lt+m3". Returns false when espeak-ng
// or its Lithuanian voice is missing.
bool initEspeak(const std::string& voice, std::string* error);

// espeak-ng's own output rate (22050 for the stock voices).
int espeakSampleRate();

// Aligns the mnemonics espeak-ng reported (with their sample positions) to
// the mnemonics each phone should produce, and returns for each phone its
// start sample and whether that came from an event (edit-distance alignment:
// extra events join the phone before them, a phone without any event gets a
// start interpolated between its neighbours).
void alignEvents(const std::vector<std::vector<std::string>>& expected,
                 const std::vector<std::string>& eventNames, const std::vector<uint32_t>& eventSamples,
                 uint32_t totalSamples, std::vector<uint32_t>* starts, std::vector<uint8_t>* timed);

// Linear-phase windowed-sinc rate conversion of a whole signal.
std::vector<int16_t> resample(const std::vector<int16_t>& in, int fromRate, int toRate);

class EspeakRecordingSource : public RecordingSource {
 public:
  // jobs: how many utterances are spoken at once (child processes).
  EspeakRecordingSource(const PhonemeMap& map, int jobs) : map_(map), jobs_(jobs < 1 ? 1 : jobs) {}
  bool render(const Utterance& utterance, Recording* out, std::string* error) override;
  bool renderAll(const std::vector<Utterance>& utterances, std::vector<Recording>* out,
                 std::string* error) override;

  static constexpr uint32_t kLeadPause = 3307;  // 150 ms of silence before each utterance
  static constexpr uint32_t kTailPause = 1103;  // 50 ms after espeak-ng's own closing pause

 private:
  const PhonemeMap& map_;
  int jobs_;
};

// espeak-ng's Lithuanian phonemization (espeak_TextToPhonemes) mapped back to
// the 92 phonemes: each espeak-ng mnemonic becomes the phoneme whose mapping
// line names it (the first in id order, so an accented long vowel becomes its
// acute form; a plain consonant before a palatalised one spoken alike),
// diphthongs become vowel + j or w, the epenthetic schwa is
// dropped, and a doubled consonant inside a word is spoken once.
class EspeakFrontEnd : public FrontEnd {
 public:
  explicit EspeakFrontEnd(const PhonemeMap& map);
  bool transcribe(const std::string& utf8Sentence, Utterance* out, std::string* error) override;
  // The phones of espeak-ng phoneme text (one clause), with '+' after each word.
  std::vector<Phone> phonesOf(const std::string& espeakText) const;

 private:
  struct Key {
    std::string mnemonics;
    bool stressed;
    bool operator<(const Key& o) const {
      return mnemonics != o.mnemonics ? mnemonics < o.mnemonics : stressed < o.stressed;
    }
  };
  std::vector<std::pair<Key, uint16_t>> reverse_;  // sorted
  int lookup(const std::string& mnemonics, bool stressed) const;
};

}  // namespace voicebuild
