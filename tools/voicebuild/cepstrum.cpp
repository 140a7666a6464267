/*
 * Turns a short frame of samples into a small vector describing its spectral shape, and measures
 * how far two such vectors lie apart. A frame is windowed, transformed, summed into triangular mel
 * bands, put on a log scale and passed through a cosine transform. The window, band and cosine
 * tables depend only on the sample rate and are reused between calls.
 */
#include "tools/voicebuild/cepstrum.h"

#include <cmath>
#include <complex>
#include <vector>

namespace voicebuild {

namespace {

constexpr int kBands = 24;

// In-place radix-2 transform, unscaled; the size must be a power of two, as kCepFrame is.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the elements in bit-reversed order, with j as the reversed counter: for n = 8, index 1
  // trades places with 4. The test i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    double ang = -2 * M_PI / len;
    std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t j = 0; j < len / 2; ++j) {
        std::complex<double> u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

double hzToMel(double f) { return 2595.0 * std::log10(1.0 + f / 700.0); }
double melToHz(double m) { return 700.0 * (std::pow(10.0, m / 2595.0) - 1.0); }

struct Tables {
  std::vector<double> window;
  std::vector<std::vector<double>> filters;  // per band, weights of bins 0..N/2
  std::vector<std::vector<double>> dct;
};

Tables build(int rate) {
  Tables t;
  t.window.resize(kCepFrame);
  for (int i = 0; i < kCepFrame; ++i) t.window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * (i + 0.5) / kCepFrame);
  const int bins = kCepFrame / 2 + 1;
  double lo = hzToMel(60.0), hi = hzToMel(std::min(8000.0, rate / 2.0));
  // Band b rises from edge b to a peak at edge b + 1 and falls to edge b + 2, so neighbouring
  // bands overlap and two extra edges are needed.
  std::vector<double> edges(kBands + 2);
  for (int b = 0; b < kBands + 2; ++b) edges[b] = melToHz(lo + (hi - lo) * b / (kBands + 1));
  t.filters.assign(kBands, std::vector<double>(bins, 0.0));
  for (int b = 0; b < kBands; ++b)
    for (int k = 0; k < bins; ++k) {
      double f = static_cast<double>(k) * rate / kCepFrame;
      double w = 0;
      if (f > edges[b] && f <= edges[b + 1]) w = (f - edges[b]) / (edges[b + 1] - edges[b]);
      else if (f > edges[b + 1] && f < edges[b + 2]) w = (edges[b + 2] - f) / (edges[b + 2] - edges[b + 1]);
      t.filters[b][k] = w;
    }
  t.dct.assign(kCepstra, std::vector<double>(kBands));
  for (int c = 0; c < kCepstra; ++c)
    for (int b = 0; b < kBands; ++b) t.dct[c][b] = std::cos(M_PI * c * (b + 0.5) / kBands) * std::sqrt(2.0 / kBands);
  return t;
}

const Tables& tables(int rate) {
  static const Tables common = build(22050);  // thread-safe initialisation
  if (rate == 22050) return common;
  thread_local Tables other;
  thread_local int otherRate = 0;
  // Each thread keeps tables for one other rate. A returned reference holds the new values once
  // the same thread asks for yet another rate.
  if (otherRate != rate) {
    other = build(rate);
    otherRate = rate;
  }
  return other;
}

}  // namespace

Cepstrum melCepstrum(const int16_t* x, size_t n, long begin, int sampleRate) {
  const Tables& t = tables(sampleRate);
  std::vector<std::complex<double>> a(kCepFrame);
  for (int i = 0; i < kCepFrame; ++i) {
    long p = begin + i;
    double v = (p >= 0 && p < static_cast<long>(n)) ? x[p] / 32768.0 : 0.0;
    a[i] = v * t.window[i];
  }
  fft(a);
  const int bins = kCepFrame / 2 + 1;
  double logE[kBands];
  for (int b = 0; b < kBands; ++b) {
    double e = 0;
    for (int k = 0; k < bins; ++k)
      if (t.filters[b][k] != 0) e += t.filters[b][k] * std::norm(a[k]);
    // The small floor keeps the log finite for silence, where each band gives about -18.4.
    logE[b] = std::log(e + 1e-8);
  }
  Cepstrum c{};
  for (int k = 0; k < kCepstra; ++k) {
    double s = 0;
    for (int b = 0; b < kBands; ++b) s += t.dct[k][b] * logE[b];
    c[k] = static_cast<float>(s);
  }
  return c;
}

double melCepstralDistance(const Cepstrum& a, const Cepstrum& b) {
  double s = 0;
  // Starts at 1 because c0 carries the overall level, so a mere change of loudness hardly counts.
  // A difference of 0.1 in one coefficient gives about 0.61 dB.
  for (int k = 1; k < kCepstra; ++k) {
    double d = static_cast<double>(a[k]) - b[k];
    s += d * d;
  }
  return 10.0 / std::log(10.0) * std::sqrt(2.0 * s);
}

}  // namespace voicebuild
