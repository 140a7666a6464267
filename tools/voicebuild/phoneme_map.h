// The mapping between the 92 phonemes and espeak-ng's Lithuanian phoneme
// mnemonics, read from data/voicebuild/espeak_phonemes.txt.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/phonemes.h"
#include "tools/voicebuild/recording_source.h"

namespace voicebuild {

// Splits espeak-ng phoneme text into mnemonics by longest match over the
// mnemonics of the Lithuanian phoneme table; stress marks (' , %) come out as
// their own one-character tokens, ':' likewise; spaces end a token and are
// dropped. Characters that start no known mnemonic come out one by one.
std::vector<std::string> tokenizeEspeak(const std::string& text);

// True for the mnemonics espeak-ng uses for pauses ("_", "_:", "_!", ...).
bool isEspeakPause(const std::string& token);

struct PhonemeMap {
  std::array<std::string, kPhonemeCount> espeak;  // mnemonics, without the stress mark
  std::array<bool, kPhonemeCount> accented{};     // the file's leading '

  // Reads the mapping file. Every one of the 92 names must appear exactly once.
  bool load(const std::string& path, std::string* error);

  // The espeak-ng input for one utterance: phoneme blocks "[[...]]" with words
  // separated by spaces, a ", " between phrases and the end mark at the end.
  // The leading and trailing pauses are not part of it (the source pads them).
  // expected receives, for each phone index, the mnemonics espeak-ng should
  // report for it (stress and length marks removed).
  std::string toEspeakInput(const Utterance& u, std::vector<std::vector<std::string>>* expected) const;
};

}  // namespace voicebuild
