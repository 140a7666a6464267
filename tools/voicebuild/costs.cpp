/*
 * Computes the numeric tables of a voice from phoneme names and measurements of the recorded
 * units. Names are turned into phonetic features, whose weighted differences fill the context
 * substitution tables. Cepstra at the unit edges give a join cost for each phoneme pair, with
 * coarser estimates where a pair is rare. Durations are fitted per phoneme as a range scaled by
 * context factors; the same feature bits must be used when fitting and when computing a duration.
 */
#include "tools/voicebuild/costs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace voicebuild {

PhoneFeatures featuresOf(uint16_t id) {
  PhoneFeatures f;
  // The pause and ids out of range keep the defaults, so they count as kind 0.
  if (id == 0 || id >= kN) return f;
  std::string name = id2fv(id);
  if (isBalsis(id)) {
    f.kind = 1;
    std::string q = name;
    for (char& c : q) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Case carries the accent: a capital first letter gives 1 and, in two-letter names, a capital
    // second letter gives 2. Letters are compared with their lowercase copy, so the quality below
    // is looked up without regard to accent.
    if (q.size() == 1) {
      f.length = 0;
      f.accent = name[0] != q[0] ? 1 : 0;
    } else {
      f.length = (q == "ie" || q == "uo") ? 2 : 1;
      f.accent = name[0] != q[0] ? 1 : (name[1] != q[1] ? 2 : 0);
    }
    char v = q[0];
    if (q == "ie") v = 'j';  // high front gliding to mid
    if (q == "uo") v = 'w';
    // Without its own letter, this would fall into the case for plain e.
    if (q == "ea") v = 'q';  // open front
    switch (v) {
      case 'i': f.height = 3; f.backness = 0; break;
      case 'j': f.height = 2.5; f.backness = 0; break;
      case 'e': f.height = 2; f.backness = 0; break;
      case 'q': f.height = 1; f.backness = 0; break;
      case 'a': f.height = 0; f.backness = 0.5; break;
      case 'o': f.height = 1.5; f.backness = 1; break;
      case 'w': f.height = 2.5; f.backness = 1; break;
      default: f.height = 3; f.backness = 1; break;  // u
    }
    return f;
  }
  f.kind = 2;
  std::string base = name;
  if (base.size() > 1 && base.back() == '\'') {
    f.soft = true;
    base.pop_back();
  }
  if (id == 69) f.soft = true;  // j'
  // A single capital marks an accented consonant, except S and Z, which are consonants of their
  // own in the table below.
  bool upper = base.size() == 1 && std::isupper(static_cast<unsigned char>(base[0])) && base != "S" && base != "Z";
  if (upper) {
    f.accent = 1;
    base[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(base[0])));
  }
  struct C { const char* n; int place, manner; bool voiced; };
  static const C table[] = {
      {"p", 0, 0, false}, {"b", 0, 0, true},  {"t", 1, 0, false}, {"d", 1, 0, true},   {"k", 4, 0, false},
      {"g", 4, 0, true},  {"ts", 1, 1, false}, {"dz", 1, 1, true}, {"tS", 2, 1, false}, {"dZ", 2, 1, true},
      {"s", 1, 2, false}, {"z", 1, 2, true},  {"S", 2, 2, false}, {"Z", 2, 2, true},   {"x", 4, 2, false},
      {"h", 5, 2, true},  {"f", 0, 2, false}, {"v", 0, 6, true},  {"j", 3, 6, true},   {"w", 0, 6, true},
      {"l", 1, 4, true},  {"r", 1, 5, true},  {"m", 0, 3, true},  {"n", 1, 3, true},
  };
  for (const C& c : table)
    if (base == c.n) {
      f.place = c.place;
      f.manner = c.manner;
      f.voiced = c.voiced;
      // Manners 0 to 2 are obstruents. As v has manner 6, it is not one, and the voicing agreement
      // of obstruent clusters does not bind it.
      f.obstruent = c.manner <= 2;
    }
  return f;
}

int featureDistance(uint16_t wanted, uint16_t recorded) {
  if (wanted == recorded) return 0;
  PhoneFeatures a = featuresOf(wanted), b = featuresOf(recorded);
  // These fixed values, and those for vowel against consonant, stand in for a feature sum, because
  // the two sides share no features to compare.
  if (a.kind == 0 || b.kind == 0) {
    const PhoneFeatures& o = a.kind == 0 ? b : a;
    // A voiceless stop starts and ends in silence, as a pause does.
    if (o.kind == 2 && o.manner == 0 && !o.voiced) return 30;
    return 50;
  }
  if (a.kind != b.kind) {
    const PhoneFeatures& c = a.kind == 2 ? a : b;
    return c.obstruent ? 50 : 40;
  }
  double d = 0;
  if (a.kind == 1) {
    // The sum cannot exceed 18 + 10 + 4 + 4 + 3 = 39, so for a wanted vowel another vowel is
    // nearer than a consonant (40 or 50) or a pause (50). Short against long costs 4, short
    // against diphthong 8.
    d = 6 * std::fabs(a.height - b.height) + 10 * std::fabs(a.backness - b.backness) +
        4 * std::abs(std::min(a.length, 1) - std::min(b.length, 1)) + 4 * ((a.length == 2) != (b.length == 2)) +
        3 * (a.accent != b.accent);
  } else {
    // The place gap is capped at 2, so p against k costs 16 rather than 32. Stop against affricate
    // costs 5, other changes of manner 10: p against ts is 8 + 5 = 13.
    int dp = std::abs(a.place - b.place);
    d = 8 * std::min(dp, 2) + (a.manner == b.manner ? 0 : (a.manner <= 1 && b.manner <= 1 ? 5 : 10)) +
        6 * (a.voiced != b.voiced) + 12 * (a.soft != b.soft) + 3 * (a.accent != b.accent);
  }
  // Different phonemes can have equal features; the minimum of 1 keeps 0 for an exact match.
  return std::max(1, static_cast<int>(std::lround(d)));
}

std::vector<int> substitutionCosts(bool rightNeighbour) {
  std::vector<int> t(static_cast<size_t>(kN) * kN * kN, 0);
  for (int p = 0; p < kN; ++p) {
    PhoneFeatures fp = featuresOf(static_cast<uint16_t>(p));
    // For t against d, distance 6, a vowel is charged 6, a sonorant 5, an obstruent 4 and a pause
    // 1 after rounding.
    double scale = fp.kind == 1 ? 1.0 : (fp.kind == 2 ? (fp.obstruent ? 0.6 : 0.8) : 0.2);
    for (int w = 0; w < kN; ++w)
      for (int r = 0; r < kN; ++r) {
        double d = featureDistance(static_cast<uint16_t>(w), static_cast<uint16_t>(r));
        // Only consonants are ever marked soft, so a soft consonant against a vowel or pause also
        // gets this. Hard against soft t after a vowel costs 12 + 6 = 18.
        if (rightNeighbour && fp.kind == 1 && featuresOf(static_cast<uint16_t>(w)).soft !=
                                                   featuresOf(static_cast<uint16_t>(r)).soft)
          d += 6;  // a vowel before a soft consonant is fronted towards it
        t[(static_cast<size_t>(p) * kN + w) * kN + r] = w == r ? 0 : std::max(1, static_cast<int>(std::lround(d * scale)));
      }
  }
  return t;
}

namespace {

// A fixed sequence of pseudo-random indices (the same on every machine).
uint32_t mix(uint32_t x) {
  // Scrambles consecutive inputs into well-spread values, so the draws below do not run through
  // the instances in order.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

constexpr int kJoinSamples = 40;

}  // namespace

// All vectors run parallel to `ids`, in recording order, so unit i + 1 is taken as the right
// neighbour of unit i. Ids must be below kN.
std::vector<int> joinCosts(const std::vector<uint16_t>& ids, const std::vector<Cepstrum>& head,
                           const std::vector<Cepstrum>& tail, const std::vector<uint8_t>& usable,
                           int* measuredPairs) {
  const size_t n = ids.size();
  std::vector<std::vector<uint32_t>> instances(static_cast<size_t>(kN) * kN);
  std::vector<std::vector<uint32_t>> ofPhone(kN);
  for (size_t i = 0; i < n; ++i) {
    if (!usable[i]) continue;
    ofPhone[ids[i]].push_back(static_cast<uint32_t>(i));
    // Stores the index of the left unit; both units of the pair must be usable.
    if (i + 1 < n && usable[i + 1]) instances[static_cast<size_t>(ids[i]) * kN + ids[i + 1]].push_back(static_cast<uint32_t>(i));
  }
  std::vector<double> value(static_cast<size_t>(kN) * kN, -1.0);
  int measured = 0;
  double sum = 0;
  int count = 0;
  for (int l = 0; l < kN; ++l)
    for (int r = 0; r < kN; ++r) {
      const std::vector<uint32_t>& d = instances[static_cast<size_t>(l) * kN + r];
      double acc = 0;
      int m = 0;
      // The seed depends on the pair alone, so its draws do not change with the order or number of
      // other pairs.
      uint32_t seed = static_cast<uint32_t>(l * kN + r) * 2654435761U;
      if (d.size() >= 2) {
        for (int k = 0; k < kJoinSamples; ++k) {
          uint32_t a = d[mix(seed + 2 * k) % d.size()], b = d[mix(seed + 2 * k + 1) % d.size()];
          // Drawing the same instance twice would add a distance of 0 and pull the mean down, so
          // such draws are dropped and m counts the rest.
          if (a == b) continue;
          acc += 0.5 * (melCepstralDistance(tail[a], tail[b]) + melCepstralDistance(head[a + 1], head[b + 1]));
          ++m;
        }
        if (m > 0) ++measured;
      }
      // Reached when the pair gave no samples. Left and right units are now drawn independently
      // from all usable units of each phoneme, and the result does not count as measured.
      if (m == 0 && ofPhone[l].size() >= 2 && ofPhone[r].size() >= 2) {
        const std::vector<uint32_t>& L = ofPhone[l];
        const std::vector<uint32_t>& R = ofPhone[r];
        for (int k = 0; k < kJoinSamples; ++k) {
          uint32_t a = L[mix(seed + 4 * k) % L.size()], b = L[mix(seed + 4 * k + 1) % L.size()];
          uint32_t c = R[mix(seed + 4 * k + 2) % R.size()], e = R[mix(seed + 4 * k + 3) % R.size()];
          if (a == b || c == e) continue;
          acc += 0.5 * (melCepstralDistance(tail[a], tail[b]) + melCepstralDistance(head[c], head[e]));
          ++m;
        }
      }
      if (m > 0) {
        value[static_cast<size_t>(l) * kN + r] = acc / m;
        sum += acc / m;
        ++count;
      }
    }
  // Pairs without any estimate take the mean of the others, each pair weighing the same, or 5 dB
  // if there are none.
  double fallback = count > 0 ? sum / count : 5.0;
  std::vector<int> out(static_cast<size_t>(kN) * kN);
  for (size_t i = 0; i < out.size(); ++i) {
    double v = value[i] < 0 ? fallback : value[i];
    // Stored in tenths of a dB and capped at 200 dB: 4.27 dB becomes 43.
    out[i] = std::max(0, std::min(2000, static_cast<int>(std::lround(10.0 * v))));
  }
  if (measuredPairs) *measuredPairs = measured;
  return out;
}

// Sets at most one bit in each group: 0 to 2 for what follows a vowel; 3 or 4, 8 or 9, and 32 or
// 33 for a consonant. A pause gets no bits, and the last unit gets no bit for what follows.
uint64_t durationFeatures(const std::vector<uint16_t>& s, size_t i) {
  const size_t n = s.size();
  uint64_t f = 0;
  auto set = [&](int b) { f |= uint64_t{1} << b; };
  uint16_t id = s[i];
  bool hasNext = i + 1 < n;
  if (isBalsis(id)) {
    if (hasNext && s[i + 1] == 0) {
      set(0);
    } else if (hasNext) {
      bool one = false;
      // Bit 1 means that only consonants stand between the vowel and the next pause; bit 2 covers
      // the rest. A vowel followed by s, t and a pause gets 1, one followed by s and a vowel gets
      // 2.
      if (isPriebalsis(s[i + 1])) {
        size_t j = i + 1;
        while (j < n && isPriebalsis(s[j])) ++j;
        one = j < n && s[j] == 0;
      }
      set(one ? 1 : 2);
    }
  } else if (isPriebalsis(id)) {
    if (hasNext) set(s[i + 1] == 0 ? 3 : 4);
    if (i == 0 || s[i - 1] == 0) set(8);
    else set(9);
    bool cons = (i > 0 && isPriebalsis(s[i - 1])) || (hasNext && isPriebalsis(s[i + 1]));
    set(cons ? 32 : 33);
  }
  return f;
}

// Scales the range by the product of the factors whose bits are set. With shortest 40, longest 120
// and one factor of 0.5, the result is 40 + 80 * 0.5 = 80.
double modelDuration(const DurationRecord& r, uint64_t features) {
  double x = 1.0;
  for (int f = 0; f < 36; ++f)
    if (features >> f & 1) x *= r.factors[f];
  return r.shortest + (static_cast<double>(r.longest) - r.shortest) * x;
}

namespace {

// Takes the lower neighbour without interpolating: at 0.05, up to 20 values give the minimum. The
// vector is copied, so sorting leaves the caller's order alone.
double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t k = static_cast<size_t>(std::floor(q * (v.size() - 1)));
  return v[k];
}

uint16_t toU16(double v) { return static_cast<uint16_t>(std::max(1.0, std::min(60000.0, std::round(v)))); }

}  // namespace

std::vector<DurationRecord> fitDurations(const std::vector<uint16_t>& ids, const std::vector<double>& ms,
                                         const std::vector<uint64_t>& features,
                                         const std::vector<uint8_t>& usable) {
  std::vector<DurationRecord> out(kN);
  std::vector<std::vector<size_t>> of(kN);
  for (size_t i = 0; i < ids.size(); ++i)
    if (usable[i] && ids[i] < kN) of[ids[i]].push_back(i);
  // These bit numbers must match the ones durationFeatures sets; the groups are what the fit
  // normalises by.
  const std::vector<std::vector<int>> vowelGroups = {{0, 1, 2}};
  const std::vector<std::vector<int>> consonantGroups = {{3, 4}, {8, 9}, {32, 33}};
  std::vector<bool> fitted(kN, false);
  for (int p = 0; p < kN; ++p) {
    DurationRecord& r = out[p];
    r.id = static_cast<uint16_t>(p);
    r.factors.fill(1.0);
    std::vector<double> d;
    for (size_t i : of[p]) d.push_back(ms[i]);
    // No feature bits are set for a pause, so its modelled duration is `longest`, here the median.
    if (p == 0) {
      r.longest = toU16(d.empty() ? 200.0 : percentile(d, 0.5));
      r.shortest = toU16(d.empty() ? 50.0 : percentile(d, 0.05));
      if (r.shortest > r.longest) r.shortest = r.longest;
      fitted[p] = true;
      continue;
    }
    if (d.size() < 5) continue;
    const auto& groups = isBalsis(static_cast<uint16_t>(p)) ? vowelGroups : consonantGroups;
    // Nine tenths of the 5th percentile puts the floor below most durations, and the gap of at
    // least 1 avoids a division by zero. With percentiles of 50 and 125, s is 45 and l is 125, so
    // 85 ms lies at 0.5.
    double s = percentile(d, 0.05) * 0.9;
    double l = std::max(s + 1.0, percentile(d, 0.95));
    std::vector<double> y;  // log of the position in the range
    // Clamping keeps the log finite for durations at or below s and limits the pull of outliers.
    for (size_t i : of[p]) y.push_back(std::log(std::max(0.05, std::min(1.5, (ms[i] - s) / (l - s)))));
    std::array<double, 36> a{};
    // Logs turn the product of factors into a sum. Each pass sets a feature's term to the mean of
    // what the other terms leave unexplained, and later features use the new value at once.
    // Several passes are needed because the groups occur together.
    for (int iter = 0; iter < 6; ++iter)
      for (const auto& g : groups)
        for (int f : g) {
          double acc = 0;
          int m = 0;
          for (size_t k = 0; k < of[p].size(); ++k) {
            uint64_t fs = features[of[p][k]];
            if (!(fs >> f & 1)) continue;
            double rest = y[k];
            for (int o = 0; o < 36; ++o)
              if (o != f && (fs >> o & 1)) rest -= a[o];
            acc += rest;
            ++m;
          }
          // With fewer than three durations the term stays neutral at 0 instead of following one
          // or two recordings.
          a[f] = m >= 3 ? acc / m : 0.0;
        }
    // Each group's largest factor becomes 1, so that longest is the
    // duration of the longest context.
    for (const auto& g : groups) {
      // Terms of -0.1 and -0.8 become factors of 1 and about 0.50.
      double mx = -1e9;
      for (int f : g) mx = std::max(mx, a[f]);
      for (int f : g) r.factors[f] = std::exp(a[f] - mx);
    }
    // Normalising changed the scale, so the range is refitted by least squares through s. If x = 1
    // goes with 80 ms above s and x = 0.5 with 50 ms, the range is 105 / 1.25 = 84.
    double num = 0, den = 0;
    for (size_t i : of[p]) {
      double x = 1.0;
      for (int f = 0; f < 36; ++f)
        if (features[i] >> f & 1) x *= r.factors[f];
      num += x * (ms[i] - s);
      den += x * x;
    }
    double range = den > 0 ? num / den : l - s;
    r.shortest = toU16(s);
    r.longest = toU16(s + std::max(1.0, range));
    for (double& v : r.factors) v = std::round(v * 10000.0) / 10000.0;
    fitted[p] = true;
  }
  // Phonemes with too few recordings take their class's average.
  for (int cls = 1; cls <= 2; ++cls) {
    double lo = 0, hi = 0;
    std::array<double, 36> fac{};
    int m = 0;
    for (int p = 1; p < kN; ++p) {
      bool inClass = cls == 1 ? isBalsis(static_cast<uint16_t>(p)) : isPriebalsis(static_cast<uint16_t>(p));
      if (!inClass || !fitted[p]) continue;
      lo += out[p].shortest;
      hi += out[p].longest;
      for (int f = 0; f < 36; ++f) fac[f] += out[p].factors[f];
      ++m;
    }
    for (int p = 1; p < kN; ++p) {
      bool inClass = cls == 1 ? isBalsis(static_cast<uint16_t>(p)) : isPriebalsis(static_cast<uint16_t>(p));
      if (!inClass || fitted[p]) continue;
      out[p].shortest = toU16(m ? lo / m : (cls == 1 ? 50 : 40));
      out[p].longest = toU16(m ? hi / m : (cls == 1 ? 150 : 110));
      for (int f = 0; f < 36; ++f) out[p].factors[f] = m ? std::round(fac[f] / m * 10000.0) / 10000.0 : 1.0;
    }
  }
  return out;
}

}  // namespace voicebuild
