// Mel-frequency cepstra of short frames and the mel-cepstral distance, for
// the join costs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace voicebuild {

constexpr int kCepstra = 13;  // c0 .. c12
constexpr int kCepFrame = 256;
using Cepstrum = std::array<float, kCepstra>;

// Cepstrum of the Hann-windowed frame x[begin, begin + kCepFrame) of a signal
// of n samples (samples outside it count as 0).
Cepstrum melCepstrum(const int16_t* x, size_t n, long begin, int sampleRate);

// Mel-cepstral distance in dB over c1..c12.
double melCepstralDistance(const Cepstrum& a, const Cepstrum& b);

}  // namespace voicebuild
