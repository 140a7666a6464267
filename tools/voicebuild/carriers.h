// Carrier phrases: phoneme sequences made up so that every diphone that
// Lithuanian phonotactics allows occurs a few times in the recording and
// every phoneme has enough candidates, whatever the script sentences missed.
#pragma once

#include <vector>

#include "tools/voicebuild/recording_source.h"

namespace voicebuild {

// Whether phoneme b can follow phoneme a (a word boundary may stand between
// them): consonants before front vowels are soft, consonant clusters agree in
// softness and obstruent clusters in voicing, accented sonorants close a
// syllable after a short unaccented vowel, no doubled consonant, and a vowel
// meets a vowel only across a word boundary, the first unaccented.
bool plausibleDiphone(uint16_t a, uint16_t b);

// Carrier utterances covering every plausible diphone that occurs fewer than
// minDiphone times in `recorded`, and every phoneme that occurs fewer than
// minPhoneme times. Deterministic.
std::vector<Utterance> coverageCarriers(const std::vector<Utterance>& recorded, int minDiphone, int minPhoneme);

}  // namespace voicebuild
