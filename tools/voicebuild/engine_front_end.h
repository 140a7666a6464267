// The engine's own front end for the builder: the engine's text
// normalization (rules.txt of a normalization directory) and its phrase
// accentuation and transcription (KircTranskr with a voice's
// "transcr_rules.txt"), run exactly as the synthesis driver runs them, so
// that the unit labels are the phonemes synthesis asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/voicebuild/front_end.h"

namespace voicebuild {

// The units of one normalized line, as KircTranskr gives them: unit 0 and
// the last unit are pauses, separators '+' word, '-' syllable, ' ' none.
struct LineUnits {
  std::vector<uint16_t> ids;
  std::vector<uint16_t> seps;
  char endMark = '.';  // the line's end mark: '.', '!' or '?'
};

class EngineFrontEnd : public FrontEnd {
 public:
  // Loads normDir + "rules.txt" (with the lists it names) and rulesDir +
  // "transcr_rules.txt" into the engine's process-wide tables. Both
  // directories end with '/'. Returns false with a message when either
  // cannot be loaded.
  bool load(const std::string& normDir, const std::string& rulesDir, std::string* error);

  // The normalized lines of a UTF-8 text, each transcribed. A line whose
  // transcription does not fit one pass is split at its middle space (or,
  // in a single word, between two letters) as the driver does. Lines that
  // give no phoneme are left out.
  bool lines(const std::string& utf8Text, std::vector<LineUnits>* out, std::string* error) const;

  // Transcribes one line that is already normalized (Windows-1257 capitals,
  // accent marks after their letters), as the driver does.
  bool transcribeNormalized(const std::string& cp1257Line, std::vector<LineUnits>* out) const;

  // One utterance of all lines: the pauses between lines become one phrase
  // pause (separator ','), the last pause carries the last line's end mark.
  bool transcribe(const std::string& utf8Sentence, Utterance* out, std::string* error) override;

  // Joins the lines of one text into an utterance as transcribe() does.
  static Utterance join(const std::vector<LineUnits>& lines);
};

// The phonemes that the loaded transcription rules can emit (ids, ascending).
std::vector<uint16_t> ruleOutputPhonemes();

}  // namespace voicebuild
