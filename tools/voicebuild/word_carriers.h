// Carrier phrases made of words that the engine's own front end transcribes:
// probe words built from every pair of letters in several vowel frames, with
// every accent mark the text may carry, show which diphones the
// transcription rules produce (accented forms included), and a greedy cover
// picks probe words until each produced diphone has been recorded a few
// times and each produced phoneme often enough. The carriers' labels are
// therefore exactly what synthesis asks for.
#pragma once

#include <string>
#include <vector>

#include "tools/voicebuild/engine_front_end.h"

namespace voicebuild {

// One probe word (Windows-1257 capitals with accent marks) and its phones
// without the pauses; the last phone's separator is '+'.
struct ProbeWord {
  std::string text;
  std::vector<Phone> phones;
};

// Transcribes the probe words (in a fixed order; words that give no phoneme
// are left out). Loads nothing: the front end must be loaded.
std::vector<ProbeWord> probeWords(const EngineFrontEnd& frontEnd);

struct DiphoneCoverage {
  std::vector<uint8_t> produced;  // kPhonemeCount^2: the rules produce the pair inside a word
  std::vector<uint8_t> phonemes;  // kPhonemeCount: the rules produce the phoneme
  size_t producedPairs = 0, coveredPairs = 0;  // covered: recorded at least minDiphone times
};

// The pairs the probes produce inside a word (pairs across a word boundary
// or at a pause depend on the neighbouring words); the phonemes of the
// probes and of the recorded utterances.
// ruleOutput: phonemes the rules can emit (ruleOutputPhonemes()); they count
// as produced even when no probe shows them (a form that only the accent
// dictionary's flags select, such as the short o of foreign words).
DiphoneCoverage producedDiphones(const std::vector<ProbeWord>& probes, const std::vector<Utterance>& recorded,
                                 const std::vector<uint16_t>& ruleOutput = {});

// Carrier utterances of probe words, chosen greedily (deterministic) until
// every produced diphone occurs at least minDiphone times and every
// produced phoneme at least minPhoneme times in `recorded` plus the
// carriers, as far as the probes allow. At most wordsPerCarrier words a
// carrier.
// A produced phoneme that no probe word holds is recorded in probe words
// whose phoneme of the same letter and another accent or length (o for O,
// say) is put in its place.
std::vector<Utterance> wordCarriers(const std::vector<Utterance>& recorded, const std::vector<ProbeWord>& probes,
                                    int minDiphone, int minPhoneme, int wordsPerCarrier = 10,
                                    const std::vector<uint16_t>& ruleOutput = {});

}  // namespace voicebuild
