// The builder's text front end: one sentence of the recording script in,
// the phoneme sequence the recording is labelled with out. The engine's own
// normalization, accentuation and transcription implement it
// (engine_front_end.h), so that unit labels are exactly what synthesis asks
// for; without the transcription rules the builder falls back to espeak-ng's
// Lithuanian phonemization (EspeakFrontEnd in espeak_source.h).
#pragma once

#include <string>

#include "tools/voicebuild/recording_source.h"

namespace voicebuild {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Transcribes one UTF-8 sentence into an utterance that starts and ends with
  // a pause; internal phrase pauses are pause phones with separator ','.
  // Returns false (with a message) when the sentence yields no phonemes.
  virtual bool transcribe(const std::string& utf8Sentence, Utterance* out, std::string* error) = 0;
};

// Puts syllable separators ('-') into a sequence of phones whose word
// boundaries ('+') are already set: a single consonant between two vowels
// starts the next syllable; of two consonants the second does, of three or
// more the last two do.
void syllabify(std::vector<Phone>* phones);

}  // namespace voicebuild
