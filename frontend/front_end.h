// The front half of the road of a text: UTF-16 text in, sentence by sentence
// out, each with what the later stages need. The text is normalized (with
// the driver's retries on larger buffers), cut into lines and into pieces
// that fit a sentence buffer, and every piece is accented, split into
// syllables and transcribed; a piece whose transcription does not fit the
// unit arrays is halved at the space nearest its middle (or, in a single
// word that long, between two letters) until every half fits, so that no
// word is lost. The synthesis driver, the streaming path, the stage dumps of
// the command-line tool, the voice builder and the benchmarks all read text
// through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transcription/transkr.h"

namespace frontend {

// Normalization options, as the entry points take them.
struct TextOptions {
  int digitGroupSize = 4;
  int symbolLevel = 1;
  int optionalRules = 1;
  int readEmoji = 1;
};

// Bytes of one sentence piece, and units of one transcribed sentence.
constexpr int kSentenceMax = 199;
constexpr int kUnitsMax = kTranscrMaxUnits;
constexpr int kTranscriptionSize = 500;

// The normalized text of one call: Windows-1257 lines, and the source
// position (UTF-16 index) of every byte.
struct NormalizedText {
  std::vector<char> text;
  std::vector<int32_t> letPos;
  int length = 0;  // bytes before the terminating NUL
};

// Normalizes `len` units of `text`, retrying with doubled buffers when the
// result does not fit. Returns 0 or the status of the normalization (-15
// and -16 when memory runs out). With `rules` false the text is only
// converted to the code page, as for spelling.
int normalize(const uint16_t* text, uint32_t len, const TextOptions& options, NormalizedText& out,
              bool rules = true);

// Removes the sentence's final punctuation and returns its end mark:
// '!', '?' or '.'.
char sentenceEndMark(char* sentence);

// One sentence as it is spoken.
struct Sentence {
  const char* text;       // the piece as it was cut, NUL-terminated, before its end mark went
  const int32_t* letPos;  // letPos[i]: source position of text[i]
  char endMark;           // '.', '!' or '?'
  int count;              // units; 0 when the walk does not transcribe
  const uint16_t* rows;   // phoneme ids
  const uint16_t* separators;  // '+', '-' or ' ' after each unit
  const int32_t* positions;    // source position of each unit
  const char* transcription;   // the transcription text of the rules
  std::string accented;   // words with accent marks, when asked for
  std::string syllables;  // words with '-' between syllables, when asked for
};

// What a walk gives beyond the units.
enum Detail : unsigned {
  kAccents = 1u,          // Sentence::accented
  kSyllables = 2u,        // Sentence::syllables
  kNoTranscription = 4u,  // accent and syllables only, one sentence per piece
  kWholeLines = 8u,       // every line as one piece, uncut, and no sentences
};

// Receives a walk's output in text order.
class Visitor {
 public:
  virtual ~Visitor() = default;
  // A piece of a line of the normalized text, at most kSentenceMax bytes,
  // cut where the driver cuts it, or with kWholeLines the whole line
  // (NUL-terminated, without its line feed).
  virtual void piece(const char* /*text*/, const int32_t* /*letPos*/) {}
  // A sentence with at least three units (or, without transcription, every
  // piece with a letter).
  virtual void sentence(const Sentence& s) = 0;
  // Asked before every piece and sentence: true ends the walk.
  virtual bool stopped() const { return false; }
};

// Walks the normalized text line by line, piece by piece, sentence by
// sentence. `detail` is a set of Detail flags.
void walk(const NormalizedText& text, unsigned detail, Visitor& visitor);

// Spells one line of Windows-1257 text character by character (growing the
// buffer as needed) into `out`; returns 0 or the spelling's status.
int spellLine(const std::string& line, std::string& out);

}  // namespace frontend
