// The numbers of a voice: join costs measured on the recording, context
// substitution costs from a phonetic feature distance, the duration model
// fitted to the recorded durations, and the search settings.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/phonemes.h"
#include "tools/voicebuild/cepstrum.h"

namespace voicebuild {

constexpr int kN = kPhonemeCount;
constexpr int kUnusable = 999;

// Phonetic description of a phoneme, derived from its name.
struct PhoneFeatures {
  int kind = 0;  // 0 pause, 1 vowel, 2 consonant
  // vowels
  double height = 0, backness = 0;
  int length = 0;  // 0 short, 1 long, 2 diphthong
  int accent = 0;  // 0 none, 1 accented (short) or on the first half, 2 on the second half
  // consonants
  int place = 0;   // 0 labial, 1 alveolar, 2 postalveolar, 3 palatal, 4 velar, 5 glottal
  int manner = 0;  // 0 stop, 1 affricate, 2 fricative, 3 nasal, 4 lateral, 5 trill, 6 approximant
  bool voiced = false, soft = false, obstruent = false;
};
PhoneFeatures featuresOf(uint16_t id);

// Distance between a wanted and a recorded neighbour (0 when equal).
int featureDistance(uint16_t wanted, uint16_t recorded);

// Substitution table [phoneme][wanted][recorded], block-major, for the left
// (KK) or the right (DK) neighbour: the feature distance weighted by how much
// the phoneme itself takes on its neighbour (vowels most, pauses least; for
// vowels the softness of the right neighbour counts more).
std::vector<int> substitutionCosts(bool rightNeighbour);

// Join table [left][right] from the recording: for a phoneme pair with at
// least two recorded instances, the mean mel-cepstral distance between the
// end of one instance's left unit and the other's (and likewise the starts
// of their right units), that is how far a joined pair strays from what was
// recorded; pairs seldom recorded use the spread of the two phonemes' units
// alone. In tenths of a dB. `usable[i]` leaves out units of no use.
std::vector<int> joinCosts(const std::vector<uint16_t>& ids, const std::vector<Cepstrum>& head,
                           const std::vector<Cepstrum>& tail, const std::vector<uint8_t>& usable,
                           int* measuredPairs);

// The duration context features of unit i of a sentence (bit f = feature f).
uint64_t durationFeatures(const std::vector<uint16_t>& sentence, size_t i);

struct DurationRecord {
  uint16_t id = 0;
  uint16_t longest = 0, shortest = 0;
  std::array<double, 36> factors{};
};

// Fits the duration model to recorded durations (ms) with their feature
// masks: shortest is the 5th percentile of the phoneme's durations, and the
// factors of each feature group (vowels: what follows; consonants: what
// follows, what precedes, consonant neighbours) are fitted on log scale by
// backfitting, then longest is chosen by least squares. Phonemes with fewer
// than 5 durations get their class's average record.
std::vector<DurationRecord> fitDurations(const std::vector<uint16_t>& ids, const std::vector<double>& ms,
                                         const std::vector<uint64_t>& features,
                                         const std::vector<uint8_t>& usable);

// Target duration the engine computes from a record (for checks).
double modelDuration(const DurationRecord& r, uint64_t features);

struct SearchSettings {
  int E1_koef = 20;
  int E2_koef = 15;
  float JK_koef1 = 0.5f;
  float JK_koef2 = 0.8f;
  int keitimoKainuSvoris = 400;
  int jungimoKainuSvoris = 60;
  int unitsWeightsKoef = 100;
  int unitsLengthsKoef = 2;
};

}  // namespace voicebuild
