/*
 * Finds the pitch pulses of 16-bit speech and fits them to labelled units. detectEpochs takes a
 * period for each frame from trackPitch and puts marks on the peaks of the low-passed signal,
 * about one period apart. refineVoicingBoundaries shifts unit boundaries towards the detected
 * marks, and fitMarksToUnits keeps, drops or fills in marks unit by unit, using voicingClassOfName
 * and marksRegular. Marks must be in ascending order, and boundaries holds one entry more than
 * names. No state is kept between calls.
 */
#include "tools/voicebuild/pitch_marks.h"

#include <algorithm>
#include <cmath>

namespace voicebuild {

namespace {

// Dividing the rate by four cuts both the number of lags and the window length to a quarter, so
// the correlation costs about a sixteenth.
constexpr int kDecimate = 4;

// Zero-phase one-pole low-pass (forward then backward).
std::vector<float> lowPass(const int16_t* x, size_t n, double cutoffHz, int rate) {
  std::vector<float> y(n);
  // The pole for the cutoff: 900 Hz at 22050 Hz gives about 0.77. The weight 1 - a keeps the gain
  // at 1 for a constant signal.
  const double a = std::exp(-2.0 * M_PI * cutoffHz / rate);
  double s = 0;
  for (size_t i = 0; i < n; ++i) {
    s = (1 - a) * x[i] + a * s;
    y[i] = static_cast<float>(s);
  }
  // The forward pass delays the signal, and running backward over its output cancels that delay.
  // Without it the peaks, and the marks set on them, would come late.
  s = 0;
  for (size_t i = n; i-- > 0;) {
    s = (1 - a) * y[i] + a * s;
    y[i] = static_cast<float>(s);
  }
  return y;
}

}  // namespace

// Returns one period per kPitchHop samples, measured in samples at the full rate, with 0 for an
// unvoiced frame. Each frame is compared with itself at lags from 400 Hz down to 60 Hz.
std::vector<float> trackPitch(const int16_t* x, size_t n, int sampleRate) {
  const size_t frames = n / kPitchHop + 1;
  std::vector<float> period(frames, 0.0f);
  if (n == 0) return period;
  // Low-pass twice below 1 kHz and keep every fourth sample.
  std::vector<float> lp = lowPass(x, n, 1000.0, sampleRate);
  std::vector<float> lp2(n);
  {
    // This pass runs forward only. Its delay shifts the whole signal alike, so the distance
    // between pulses stays the same.
    const double a = std::exp(-2.0 * M_PI * 1000.0 / sampleRate);
    double s = 0;
    for (size_t i = 0; i < n; ++i) {
      s = (1 - a) * lp[i] + a * s;
      lp2[i] = static_cast<float>(s);
    }
  }
  const size_t nd = n / kDecimate;
  std::vector<float> d(nd);
  for (size_t i = 0; i < nd; ++i) d[i] = lp2[i * kDecimate];
  const double rate = static_cast<double>(sampleRate) / kDecimate;
  // At 22050 Hz the reduced rate is 5512.5, which gives lags 13 to 92 and a window of 220 samples.
  const int minLag = static_cast<int>(std::floor(rate / 400.0));
  const int maxLag = static_cast<int>(std::ceil(rate / 60.0));
  const int window = static_cast<int>(rate * 0.040);
  // The extra room holds r[maxLag + 1], which the peak test and the parabola below read as right
  // neighbour of the longest lag.
  std::vector<double> r(maxLag + 2);
  for (size_t f = 0; f < frames; ++f) {
    long centre = static_cast<long>(f * kPitchHop / kDecimate);
    long begin = centre - window / 2;
    // The window and its furthest shifted copy must lie inside the signal, so frames close to
    // either end stay unvoiced.
    if (begin < 0 || begin + window + maxLag + 1 >= static_cast<long>(nd)) continue;
    // Energy of the frame at full rate.
    double e = 0;
    long fb = std::max(0L, static_cast<long>(f * kPitchHop) - 220);
    long fe = std::min(static_cast<long>(n), static_cast<long>(f * kPitchHop) + 220);
    for (long i = fb; i < fe; ++i) e += static_cast<double>(x[i]) * x[i];
    double rms = std::sqrt(e / std::max(1L, fe - fb));
    // Frames this quiet on the 16-bit scale count as silence, however periodic they are.
    if (rms < 80.0) continue;
    const float* s = &d[begin];
    double e0 = 0;
    for (int i = 0; i < window; ++i) e0 += static_cast<double>(s[i]) * s[i];
    if (e0 <= 0) continue;
    double best = 0;
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
      double c = 0, el = 0;
      for (int i = 0; i < window; ++i) {
        c += static_cast<double>(s[i]) * s[i + lag];
        el += static_cast<double>(s[i + lag]) * s[i + lag];
      }
      // Dividing by the energy of both windows keeps the value between -1 and 1, so a voice that
      // swells or fades still matches itself.
      r[lag] = el > 0 ? c / std::sqrt(e0 * el) : 0;
      if (lag <= maxLag) best = std::max(best, r[lag]);
    }
    if (best < 0.6) continue;
    // The shortest lag at a local peak close to the best one avoids
    // doubled periods.
    int chosen = -1;
    // With peaks of 0.93 at lag 40 and 0.95 at lag 80 the bar is 0.855, so 40 is taken. The search
    // starts at minLag + 1 because r has no value below minLag.
    for (int lag = minLag + 1; lag <= maxLag; ++lag) {
      if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && r[lag] >= 0.9 * best) {
        chosen = lag;
        break;
      }
    }
    // The best value can sit at the end of the range without being a local peak; such a frame
    // stays unvoiced.
    if (chosen < 0) continue;
    // A parabola through the peak and its neighbours gives a fraction of a lag. Values 0.80, 0.90
    // and 0.86 around lag 40 give an offset of 0.21, so the period is about 160.9 samples. A flat
    // top has denom 0 and keeps the whole lag.
    double a = r[chosen - 1], b = r[chosen], c = r[chosen + 1];
    double denom = a - 2 * b + c;
    double offset = denom != 0 ? 0.5 * (a - c) / denom : 0;
    offset = std::max(-0.5, std::min(0.5, offset));
    period[f] = static_cast<float>((chosen + offset) * kDecimate);
  }
  // Median of three against single-frame jumps; isolated voiced frames go.
  std::vector<float> smooth(period);
  // Reads period and writes smooth, so one correction does not influence the next. Neighbours 160
  // and 162 turn a jump to 320 into 162. A frame with one voiced neighbour keeps its value, as do
  // the first and last frames.
  for (size_t f = 1; f + 1 < frames; ++f) {
    float a = period[f - 1], b = period[f], c = period[f + 1];
    if (b == 0) continue;
    if (a == 0 && c == 0) {
      smooth[f] = 0;
      continue;
    }
    if (a != 0 && c != 0) smooth[f] = std::max(std::min(a, b), std::min(std::max(a, b), c));
  }
  return smooth;
}

// Handles each run of voiced frames by itself, walking from peak to peak. The marks returned are
// strictly ascending.
std::vector<uint32_t> detectEpochs(const int16_t* x, size_t n, int sampleRate) {
  std::vector<uint32_t> marks;
  std::vector<float> period = trackPitch(x, n, sampleRate);
  std::vector<float> y = lowPass(x, n, 900.0, sampleRate);
  const size_t frames = period.size();
  size_t f = 0;
  while (f < frames) {
    if (period[f] == 0) {
      ++f;
      continue;
    }
    size_t g = f;
    while (g + 1 < frames && period[g + 1] != 0) ++g;
    // The stretch reaches half a hop beyond its first and last frame, cut off at the ends of the
    // signal.
    long rs = std::max(0L, static_cast<long>(f * kPitchHop) - kPitchHop / 2);
    long re = std::min(static_cast<long>(n), static_cast<long>(g * kPitchHop) + kPitchHop / 2);
    // Polarity of the stronger peaks in this stretch.
    float hi = 0, lo = 0;
    for (long i = rs; i < re; ++i) {
      hi = std::max(hi, y[i]);
      lo = std::min(lo, y[i]);
    }
    // One polarity holds for the whole stretch, so marks do not jump between crests and troughs.
    // With peaks of 3000 and -5000 the sign is -1 and the troughs are marked.
    const float sign = hi >= -lo ? 1.0f : -1.0f;
    // Clamped to frames f to g, whose periods are not 0, so the search windows below cannot shrink
    // to nothing.
    auto periodAt = [&](long pos) {
      size_t fr = std::min(frames - 1, static_cast<size_t>(std::max(0L, pos) / kPitchHop));
      if (fr < f) fr = f;
      if (fr > g) fr = g;
      return static_cast<double>(period[fr]);
    };
    // Searches a up to but not including b, clipped to the stretch. Returns -1 when nothing is
    // left, and the first of equal peaks.
    auto peakIn = [&](long a, long b) {
      long best = -1;
      float bv = 0;
      for (long i = std::max(a, rs); i < std::min(b, re); ++i)
        if (best < 0 || sign * y[i] > bv) {
          best = i;
          bv = sign * y[i];
        }
      return best;
    };
    // A peak much weaker than its neighbourhood, or hardly above silence, is
    // no glottal pulse (a stretch's edges reach into silence).
    auto strongEnough = [&](long p, double T) {
      // Compares with the strongest value within one and a half periods on either side: next to
      // 2000 a peak needs 400, next to 100 the floor of 50 applies.
      long span = static_cast<long>(1.5 * T);
      float local = 0;
      for (long i = std::max(0L, p - span); i < std::min(static_cast<long>(n), p + span); ++i)
        local = std::max(local, sign * y[i]);
      return sign * y[p] >= std::max(50.0f, 0.2f * local);
    };
    long cursor = rs;  // where the next search window starts
    long last = -1;    // the last mark placed
    while (cursor < re) {
      double T = periodAt(last >= 0 ? last : cursor);
      // After a mark the next peak is sought 0.75 to 1.25 periods on: a mark at 1000 with T 200
      // searches 1150 to 1250. Without one, a full period from cursor is searched.
      long a = last >= 0 ? last + static_cast<long>(std::lround(0.75 * T)) : cursor;
      long b = last >= 0 ? last + static_cast<long>(std::lround(1.25 * T)) + 1
                         : cursor + static_cast<long>(std::lround(T)) + 1;
      if (a >= re) break;
      long p = peakIn(a, b);
      if (p < 0) break;
      if (!strongEnough(p, T)) {
        // Nothing here: look one period further, starting afresh.
        cursor = std::max(a, b - 1);
        // Forgetting the last mark makes the next window a full period from cursor instead of the
        // narrow one.
        last = -1;
        continue;
      }
      // Keeps the list strictly ascending, which the binary searches and the unsigned differences
      // further down depend on.
      if (marks.empty() || static_cast<uint32_t>(p) > marks.back()) marks.push_back(static_cast<uint32_t>(p));
      last = p;
      cursor = p + 1;
    }
    f = g + 1;
  }
  return marks;
}

// Decides by the first letter, and case matters. Class 1 gets no marks, class 2 keeps its marks
// only when they are regular, and class 0, which any unlisted letter falls into, has its gaps
// filled.
int voicingClassOfName(const char* name) {
  switch (name[0]) {
    case 'S': case '_': case 'f': case 'k': case 'p': case 's': case 't': case 'x':
      return 1;
    case 'Z': case 'h': case 'z':
      return 2;
    default:
      return 0;
  }
}

// Holds when the chosen marks lie in the unit and no gap, including those to its two edges,
// exceeds kMaxMarkGap. No marks at all count as irregular.
bool marksRegular(const std::vector<uint32_t>& marks, size_t first, size_t count, uint32_t start, uint32_t end) {
  if (count == 0 || first + count > marks.size()) return false;
  if (marks[first] < start || marks[first + count - 1] >= end) return false;
  // The range test before this keeps the unsigned subtraction from wrapping.
  if (marks[first] - start > kMaxMarkGap) return false;
  if (end - marks[first + count - 1] > kMaxMarkGap) return false;
  for (size_t i = first + 1; i < first + count; ++i)
    if (marks[i] - marks[i - 1] > kMaxMarkGap) return false;
  return true;
}

// Moves a boundary between a class 0 and a class 1 unit when the marks stop well before it or
// begin well after it. Other pairs stay as they are. Returns the number of boundaries moved.
int refineVoicingBoundaries(const std::vector<uint32_t>& detected, const std::vector<const char*>& names,
                            uint32_t defaultPeriod, uint32_t minSamples, std::vector<uint32_t>* boundaries) {
  std::vector<uint32_t>& b = *boundaries;
  int moved = 0;
  auto period = [&](size_t i) -> uint32_t {  // spacing of the detected marks around index i
    // Takes the gap before the mark, then the one after it, and the default when neither is
    // plausible.
    if (i > 0 && i < detected.size()) {
      uint32_t g = detected[i] - detected[i - 1];
      if (g >= 50 && g <= kMaxMarkGap) return g;
    }
    if (i + 1 < detected.size()) {
      uint32_t g = detected[i + 1] - detected[i];
      if (g >= 50 && g <= kMaxMarkGap) return g;
    }
    return defaultPeriod;
  };
  for (size_t k = 1; k < names.size(); ++k) {
    int left = voicingClassOfName(names[k - 1]), right = voicingClassOfName(names[k]);
    // Boundaries are changed in place from left to right, so lo may already have been moved while
    // hi has not.
    const uint32_t lo = b[k - 1], at = b[k], hi = b[k + 1];
    if (left == 0 && right == 1) {
      // The last detected mark of the voiced unit.
      auto it = std::lower_bound(detected.begin(), detected.end(), at);
      if (it == detected.begin() || *(it - 1) < lo) continue;
      size_t i = static_cast<size_t>(it - detected.begin()) - 1;
      uint32_t m = detected[i];
      if (at - m <= kMaxMarkGap) continue;
      // The voiced unit ends one period after its last mark: a mark at 5000 with spacing 200 gives
      // 5200. The move is made only if it goes backward and leaves the unit minSamples.
      uint32_t nb = m + period(i);
      if (nb < at && nb >= lo + minSamples) {
        b[k] = nb;
        ++moved;
      }
    } else if (left == 1 && right == 0) {
      auto it = std::lower_bound(detected.begin(), detected.end(), at);
      if (it == detected.end() || *it >= hi) continue;
      size_t i = static_cast<size_t>(it - detected.begin());
      uint32_t m = detected[i];
      if (m - at <= kMaxMarkGap) continue;
      // The voiced unit starts half a period before its first mark, so 5000 with spacing 200 gives
      // 4900. The test nb <= m below catches a subtraction that wrapped under zero.
      uint32_t nb = m - period(i) / 2;
      if (nb > at && nb + minSamples <= hi && nb <= m) {
        b[k] = nb;
        ++moved;
      }
    }
  }
  return moved;
}

// Returns the marks for the whole recording and sets filled for each unit: 0 if nothing was filled
// in, otherwise the percentage of inserted marks.
std::vector<uint32_t> fitMarksToUnits(const std::vector<uint32_t>& detected,
                                      const std::vector<uint32_t>& boundaries,
                                      const std::vector<const char*>& names, uint32_t defaultPeriod,
                                      std::vector<uint8_t>* filled, MarkFitStats* stats) {
  std::vector<uint32_t> out;
  const size_t units = names.size();
  filled->assign(units, 0);
  defaultPeriod = std::max<uint32_t>(50, std::min<uint32_t>(400, defaultPeriod));
  size_t di = 0;
  // Carried from unit to unit, so a voiced unit with fewer than two marks takes the spacing last
  // measured before it.
  double lastPeriod = defaultPeriod;
  for (size_t u = 0; u < units; ++u) {
    const uint32_t start = boundaries[u], end = boundaries[u + 1];
    while (di < detected.size() && detected[di] < start) ++di;
    std::vector<uint32_t> in;
    while (di < detected.size() && detected[di] < end) in.push_back(detected[di++]);
    int cls = voicingClassOfName(names[u]);
    if (cls == 1) continue;
    if (cls == 2) {
      // Taken whole or not at all; gaps in this class are not filled.
      if (marksRegular(in, 0, in.size(), start, end)) {
        out.insert(out.end(), in.begin(), in.end());
        if (stats) ++stats->voicedFricativesKept;
      }
      continue;
    }
    if (stats) ++stats->voicedUnits;
    if (in.size() >= 2) {
      std::vector<uint32_t> gaps;
      for (size_t i = 1; i < in.size(); ++i) gaps.push_back(in[i] - in[i - 1]);
      // The median ignores a single missed or doubled pulse: of 180, 200, 210 and 400 it takes
      // 210, the upper of the middle two.
      std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
      uint32_t g = gaps[gaps.size() / 2];
      if (g >= 50 && g <= 400) lastPeriod = g;
    }
    if (marksRegular(in, 0, in.size(), start, end)) {
      if (stats) ++stats->regularAsFound;
      out.insert(out.end(), in.begin(), in.end());
      continue;
    }
    if (stats) ++stats->filled;
    // lastPeriod stays within 50 to 400, so P is not 0 and the loops below advance.
    const uint32_t P = static_cast<uint32_t>(std::lround(lastPeriod));
    std::vector<uint32_t> m;
    if (in.empty()) {
      uint32_t len = end - start;
      // With no marks, an even grid starts half a period in: a unit from 1000 to 1500 with P 200
      // gets 1100 and 1300. A unit shorter than P gets one mark in its middle.
      uint32_t pos = start + std::min(P / 2, len / 2);
      while (pos < end) {
        m.push_back(pos);
        pos += P;
      }
    } else {
      // Before the first detected mark.
      std::vector<uint32_t> front;
      uint32_t pos = in.front();
      // Steps back from the first detected mark until the start is near enough, with a last step
      // shorter than P landing on start itself. The marks come out in reverse and are turned round
      // below.
      while (pos - start > kMaxMarkGap) {
        pos = pos >= start + P ? pos - P : start;
        front.push_back(pos);
      }
      m.assign(front.rbegin(), front.rend());
      for (size_t i = 0; i < in.size(); ++i) {
        if (i > 0) {
          uint32_t gap = in[i] - in[i - 1];
          if (gap > kMaxMarkGap) {
            // Rounding up keeps each step at or below P: where a gap of 900 is over the limit, P
            // 200 gives 5 steps of 180.
            uint32_t parts = (gap + P - 1) / P;
            for (uint32_t k = 1; k < parts; ++k) m.push_back(in[i - 1] + static_cast<uint32_t>((uint64_t)gap * k / parts));
          }
        }
        m.push_back(in[i]);
      }
      pos = m.back();
      // The last mark is held at end - 1, which ends the loop and keeps end - pos from wrapping.
      while (end - pos > kMaxMarkGap) {
        pos += P;
        if (pos >= end) pos = end - 1;
        m.push_back(pos);
      }
    }
    // Strictly ascending inside the unit.
    size_t before = out.size();
    // out.back() may belong to an earlier unit, so the order holds across units as well.
    for (uint32_t v : m)
      if (v >= start && v < end && (out.empty() || v > out.back())) out.push_back(v);
    size_t kept = out.size() - before;
    // With 3 detected marks and 5 kept, 2 were inserted and the unit gets 40. The floor of 1 tells
    // a unit that went through filling from one left as found.
    size_t inserted = kept > in.size() ? kept - in.size() : 0;
    (*filled)[u] = static_cast<uint8_t>(kept ? std::max<size_t>(1, 100 * inserted / kept) : 100);
  }
  return out;
}

}  // namespace voicebuild
