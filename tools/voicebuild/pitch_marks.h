// Pitch marks: the builder's own epoch (glottal-pulse) detector and the
// fitting of its marks to the units, so that every voiced unit has marks that
// the prosody modification can use (inside the unit, no gap over 20 ms).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voicebuild {

constexpr uint32_t kMaxMarkGap = 441;  // 20 ms at 22050 Hz

// Frame-wise pitch of a signal: period in samples (0 = unvoiced) for frames
// of kPitchHop samples, frame f centred at f * kPitchHop.
constexpr int kPitchHop = 110;  // 5 ms
std::vector<float> trackPitch(const int16_t* x, size_t n, int sampleRate);

// Epochs of a signal: one mark per glottal cycle in voiced stretches, at the
// main peak of the cycle in a low-passed copy of the signal, ascending.
std::vector<uint32_t> detectEpochs(const int16_t* x, size_t n, int sampleRate);

// The class a unit gets in the prosody modification from its name: 1 for the
// unvoiced names (first letter S _ f k p s t x), 2 for those voiced only when
// their marks are regular (Z h z), 0 for the others (vowels, sonorants, voiced
// stops and affricates; the trill r counts here too).
int voicingClassOfName(const char* name);

// The regularity test of the prosody modification: marks[first..first+count)
// lie in [start, end), the first within 441 samples of start, end within 441
// samples of the last, and no two consecutive marks more than 441 apart.
bool marksRegular(const std::vector<uint32_t>& marks, size_t first, size_t count, uint32_t start, uint32_t end);

// Moves unit boundaries between a voiced unit (class 0) and an unvoiced one
// (class 1, the pause included) to where the detected voicing ends or starts,
// when the voiced unit's detected marks stop (start) more than 441 samples
// before (after) the boundary: the silent closure of a stop then belongs to
// the stop, and the voiced unit ends one period after its last pulse (starts
// half a period before its first). Units keep at least minSamples samples.
// Returns the number of boundaries moved.
int refineVoicingBoundaries(const std::vector<uint32_t>& detected, const std::vector<const char*>& names,
                            uint32_t defaultPeriod, uint32_t minSamples, std::vector<uint32_t>* boundaries);

struct MarkFitStats {
  int voicedUnits = 0;     // units of class 0
  int regularAsFound = 0;  // of those, regular with the detected marks alone
  int filled = 0;          // made regular by inserting marks
  int voicedFricativesKept = 0;  // Z h z with regular marks
};

// Fits detected marks (ascending) to consecutive units given by their start
// samples (boundaries, units + 1 entries) and names: marks are removed from
// unvoiced units, and voiced units get marks inserted where the detected
// ones leave a gap over 441 samples at either end or in between, spaced by
// the nearest detected period (or defaultPeriod). Z, h and z keep their marks
// only when those are regular (else none). filled[u] is the share (percent,
// at least 1) of inserted marks among the unit's marks, 0 when none was
// inserted. Returns the marks, ascending.
std::vector<uint32_t> fitMarksToUnits(const std::vector<uint32_t>& detected,
                                      const std::vector<uint32_t>& boundaries,
                                      const std::vector<const char*>& names, uint32_t defaultPeriod,
                                      std::vector<uint8_t>* filled, MarkFitStats* stats);

}  // namespace voicebuild
