#include "unitsel/unit_search.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>

#include "engine/phonemes.h"
#include "unitsel/cost_tables.h"
#include "unitsel/unit_database.h"

namespace {

// Node costs and cost terms are held in 64 bits: the tables and settings are
// 32-bit values, and their weighted sums over a sentence can pass 2^31.
// Every value the search keeps (cost 999999 or less) is the same as with
// 32-bit arithmetic where that does not overflow.
//
// Bounds that keep the 64-bit sums exact: a weight setting / 100 is at most
// 2^31 / 100 in size, so each single-precision product of a target-cost term
// (a table sum below 2^32, a unit weight or a length difference below 2^32)
// stays below 10^17 and converts to int64 directly. The join cost is scaled
// by a real setting that may be anything, so it is converted with a check.
// Both the join cost and a candidate's target cost are then held within
// +-kCostLimit, and cumulative costs within +-kPathLimit, both far outside
// any cost a real voice produces, so that no sum can overflow however long
// the sentence.
constexpr int64_t kCostLimit = 1000000000000000LL;     // 10^15
constexpr int64_t kPathLimit = 4000000000000000000LL;  // 4 x 10^18

inline int64_t limitCost(int64_t v) { return v > kCostLimit ? kCostLimit : (v < -kCostLimit ? -kCostLimit : v); }
inline int64_t limitPath(int64_t v) { return v > kPathLimit ? kPathLimit : (v < -kPathLimit ? -kPathLimit : v); }

struct LatticeNode {
  int32_t unit;
  int32_t pred;  // node of the previous position, -1 at the first
  int64_t cost;  // cumulative
};

// Truncation toward zero of a single-precision product, held inside the
// 64-bit range (a float may be far beyond it, or NaN).
inline int64_t truncToInt(float v) {
  if (!(v == v)) return 0;
  if (v >= 9.2e18f) return INT64_MAX;
  if (v <= -9.2e18f) return INT64_MIN;
  return static_cast<int64_t>(v);
}


// Lowest-cost node of [begin, end): the last of equally cheap nodes wins,
// and nodes dearer than kUnreachableCost never qualify. -1 when none does.
inline int cheapestNode(const LatticeNode* nodes, int begin, int end) {
  int64_t best = kUnreachableCost;
  int index = -1;
  for (int k = begin; k < end; ++k) {
    if (nodes[k].cost <= best) {
      best = nodes[k].cost;
      index = k;
    }
  }
  return index;
}

// What the search reads of one candidate, derived from its record: the
// weight term under the current weight setting, and which of the four
// position classes (1, 2, 4, 5) each of its two masks misses, so that the
// scan adds a looked-up position penalty instead of testing masks.
struct HotCandidate {
  int64_t weightTerm;  // (int64) ((float) weight * weight setting / 100)
  int32_t unit;
  float length;        // as a float; above 0 exactly when the recorded length is
  uint16_t prevId;
  uint16_t nextId;
  uint16_t contigId;   // prevId, or kNoPhoneme for unit 0 (nothing recorded before it)
  uint8_t missed;      // bit c: e1 misses class c; bit 4 + c: e2 misses class c
};

constexpr int kPositionClasses[4] = {1, 2, 4, 5};
constexpr uint16_t kNoPhoneme = 0xFFFF;

inline int classIndex(int positionClass) {
  return positionClass == 1 ? 0 : positionClass == 2 ? 1 : positionClass == 4 ? 2 : 3;
}

// The derived candidates of every list, rebuilt when the lists or the
// weight setting change; static storage like the candidate lists.
HotCandidate hotRecords[kMaxDBUnits];

struct HotCandidates {
  uint32_t generation = 0;
  float weightSetting = 0.0f;
  bool valid = false;
  double maxWeightTerm = 0.0;  // largest |weightTerm|
  double maxLength = 0.0;      // largest |length|
};

HotCandidates hot;

const HotCandidate* hotCandidates(float wW) {
  if (hot.valid && hot.generation == candidateListsGeneration && hot.weightSetting == wW &&
      !(wW != wW)) {
    return hotRecords;
  }
  int32_t total = 0;
  for (int p = 0; p < kPhonemeCount; ++p) {
    const int32_t end = candidateStart[p] + unit_segments_lengths[p];
    if (end > total) total = end;
  }
  hot.maxWeightTerm = 0.0;
  hot.maxLength = 0.0;
  for (int32_t i = 0; i < total && i < kMaxDBUnits; ++i) {
    const UnitCandidate& r = candidateRecords[i];
    HotCandidate& h = hotRecords[i];
    h.weightTerm = static_cast<int64_t>(static_cast<float>(r.weight) * wW);
    h.unit = r.unit;
    h.length = static_cast<float>(r.length);
    h.prevId = r.prevId;
    h.nextId = r.nextId;
    h.contigId = r.unit > 0 ? r.prevId : kNoPhoneme;
    uint8_t missed = 0;
    for (int c = 0; c < 4; ++c) {
      if ((r.e1 & kPositionClasses[c]) == 0) missed |= static_cast<uint8_t>(1u << c);
      if ((r.e2 & kPositionClasses[c]) == 0) missed |= static_cast<uint8_t>(1u << (4 + c));
    }
    h.missed = missed;
    const double w = std::fabs(static_cast<double>(h.weightTerm));
    const double l = std::fabs(static_cast<double>(r.length));
    if (w > hot.maxWeightTerm) hot.maxWeightTerm = w;
    if (l > hot.maxLength) hot.maxLength = l;
  }
  hot.generation = candidateListsGeneration;
  hot.weightSetting = wW;
  hot.valid = true;
  return hotRecords;
}

// Position class as a mask over first (1), middle (2), last (4); 5 when the
// word or syllable is the only one.
inline int positionClass(int index, int count) {
  if (count == 1) return 5;
  if (index == 1) return 1;
  if (index == count) return 4;
  return 2;
}

// The word and syllable of each searched position, walked from the
// separators in order from position 1.
class PositionClasses {
 public:
  PositionClasses(const uint16_t* seps, int n) : seps_(seps), n_(n) {
    int plusCount = 0;
    for (int i = 0; i < n; ++i) plusCount += (seps[i] == '+');
    words_ = plusCount - 2;
  }

  void enter(int m) {
    const uint16_t sep = seps_[m - 1];
    if (sep == '+') {
      ++word_;
      syllable_ = 1;
      syllables_ = 1;
      for (int k = m; k < n_ && seps_[k] != '+'; ++k) syllables_ += (seps_[k] == '-');
    } else if (sep == '-') {
      ++syllable_;
    }
  }

  int word() const { return positionClass(word_, words_); }
  int syllable() const { return positionClass(syllable_, syllables_); }

 private:
  const uint16_t* seps_;
  int n_;
  int words_ = 0;
  int word_ = 0;
  int syllable_ = 0;
  int syllables_ = 0;
};

// Weighted cost of joining a unit of `before` to one of `here` across the
// separator between them.
int64_t joinCost(uint16_t before, uint16_t here, uint16_t sep, float weight) {
  int64_t J = jungimo_kainos_precalculated[before][here];
  if (sep == '+') {
    J = truncToInt(static_cast<float>(J) * JK_koef1);
  } else if (sep == '-') {
    J = truncToInt(static_cast<float>(J) * JK_koef2);
  }
  J = limitCost(J);
  return limitCost(truncToInt(static_cast<float>(J) * weight));
}

// The chosen units, dst[1 .. n - 2], from the cheapest node of the last
// searched position back to the first; *cost is the cost of that path.
int backtrace(const LatticeNode* nodes, int lastBegin, int lastEnd, int n, uint32_t* dst, int64_t* cost) {
  const int bestEnd = cheapestNode(nodes, lastBegin, lastEnd);
  if (bestEnd < 0) return -57;
  int pos = n - 2;
  for (int k = bestEnd; k >= 0; k = nodes[k].pred) {
    if (pos < 1) return -58;
    dst[pos--] = static_cast<uint32_t>(nodes[k].unit);
  }
  *cost = nodes[bestEnd].cost;
  return 0;
}

// The pauses around the chosen units: the recording's own pause before the
// first and after the last where it is a usable pause, else the first and
// the last unit of the database.
void surroundingPauses(int n, uint32_t* dst) {
  const int64_t first = static_cast<int64_t>(dst[1]) - 1;
  dst[0] = (first >= 0 && first < n_total_DBunits && unitsDB_ID[first] == kPauseId &&
            unitsWeights[first] < 99)
               ? static_cast<uint32_t>(first)
               : 0u;
  const int64_t last = static_cast<int64_t>(dst[n - 2]) + 1;
  dst[n - 1] = (last < n_total_DBunits && unitsDB_ID[last] == kPauseId && unitsWeights[last] < 99)
                   ? static_cast<uint32_t>(last)
                   : static_cast<uint32_t>(n_total_DBunits - 1);
}

}  // namespace

int selectUnits(const uint16_t* ids, const uint16_t* seps, const uint16_t* dur, int n,
                uint32_t* dst, uint32_t* totalCost) {
  if (!ids || !seps || !dur || !dst || !totalCost || n < 3) return -57;
  for (int i = 0; i < n; ++i) {
    if (ids[i] >= kPhonemeCount) return -54;  // no candidate list, no table row
  }

  // The lattice holds every candidate recorded before the phoneme that
  // follows it, plus one fallback node per position; sized from the diphone
  // counts so that no sentence can overflow it.
  size_t capacity = 0;
  for (int m = 1; m <= n - 2; ++m) {
    capacity += static_cast<size_t>(diphoneCandidates[ids[m]][ids[m + 1]]) + 1;
  }
  std::unique_ptr<LatticeNode[]> storage(new (std::nothrow) LatticeNode[capacity]);
  if (!storage) return -53;
  LatticeNode* nodes = storage.get();
  int used = 0;

  const float kW = static_cast<float>(keitimoKainuSvoris) / 100.0f;
  const float jW = static_cast<float>(jungimoKainuSvoris) / 100.0f;
  const float wW = static_cast<float>(unitsWeightsKoef) / 100.0f;
  const HotCandidate* hotList = hotCandidates(wW);
  const double lW = static_cast<double>(static_cast<float>(unitsLengthsKoef) / 100.0f);
  const bool lengthTerm = unitsLengthsKoef != 0;

  PositionClasses classes(seps, n);

  // Stretch of the previous position: [prevBegin, prevEnd); its diphone
  // nodes [prevBegin, prevDiphoneEnd) are in increasing unit order, and a
  // fallback node, if any, is the last one.
  int prevBegin = 0, prevDiphoneEnd = 0, prevEnd = 0;

  for (int m = 1; m <= n - 2; ++m) {
    classes.enter(m);
    const int wordClass = classes.word();
    const int syllableClass = classes.syllable();

    const uint16_t here = ids[m];
    const uint16_t before = ids[m - 1];
    const uint16_t after = ids[m + 1];

    const int64_t Jw = joinCost(before, here, seps[m - 1], jW);

    int bestPrev = -1;
    int64_t bestPrevCost = 0;
    if (m > 1) {
      bestPrev = cheapestNode(nodes, prevBegin, prevEnd);
      if (bestPrev >= 0) bestPrevCost = nodes[bestPrev].cost;
    }
    const int prevFallback = prevDiphoneEnd < prevEnd ? prevEnd - 1 : -1;

    const int32_t listLength = unit_segments_lengths[here];
    if (listLength <= 0) return -54;
    const HotCandidate* cand = hotList + candidateStart[here];
    const int32_t* kkRow = keitimo_kaina_KK_precalculated[here][before];
    const int32_t* dkRow = keitimo_kaina_DK_precalculated[here][after];
    const uint16_t target = dur[m];
    const float targetSamples = static_cast<float>(target) * 22.05f;
    const bool useLength = lengthTerm && target != 0;
    // Penalty of each missed-class pattern at this position.
    int64_t penalty[256];
    {
      const int wc = classIndex(wordClass);
      const int sc = classIndex(syllableClass);
      for (int b = 0; b < 256; ++b) {
        int64_t e = 0;
        if (b & (1 << wc)) e += E1_koef;
        if (b & (1 << (4 + sc))) e += E2_koef;
        penalty[b] = e;
      }
    }

    const int begin = used;
    int64_t minHere = kUnreachableCost;
    bool haveFallback = false;
    int32_t fbUnit = 0;
    int fbPred = -1;
    int64_t fbL = 0;
    int64_t fbCost = kUnreachableCost;
    int contigCursor = prevBegin;  // merge pointer over the sorted diphone nodes

    // Bounds of this position's sums: when every target cost lies well
    // inside +-kCostLimit and every path cost inside +-kPathLimit, the
    // limits cannot change a value and the scan leaves them out.
    bool withinLimits = false;
    {
      int64_t kkMax = 0, dkMax = 0;
      for (int i = 0; i < kPhonemeCount; ++i) {
        const int64_t a = kkRow[i] < 0 ? -static_cast<int64_t>(kkRow[i]) : kkRow[i];
        const int64_t d = dkRow[i] < 0 ? -static_cast<int64_t>(dkRow[i]) : dkRow[i];
        if (a > kkMax) kkMax = a;
        if (d > dkMax) dkMax = d;
      }
      const double slack = 1.0 + 1e-5;
      double bound = static_cast<double>(kkMax + dkMax) * std::fabs(static_cast<double>(kW)) * slack + 2.0;
      bound += hot.maxWeightTerm + 1.0;
      if (useLength) {
        bound += (hot.maxLength + std::fabs(static_cast<double>(targetSamples)) + 1.0) * std::fabs(lW) * slack + 2.0;
      }
      bound += std::fabs(static_cast<double>(E1_koef)) + std::fabs(static_cast<double>(E2_koef));
      double pathBound = bound + std::fabs(static_cast<double>(Jw));
      if (m > 1) {
        double prevMax = 0.0;
        for (int k = prevBegin; k < prevEnd; ++k) {
          const double c = std::fabs(static_cast<double>(nodes[k].cost));
          if (c > prevMax) prevMax = c;
        }
        pathBound += prevMax;
      }
      withinLimits = bound < 1e14 && pathBound < 1e18;
    }

    // Predecessor of candidate unit c with target cost L: the cheapest node
    // plus the join cost, or the node of unit c - 1 (recorded just before c)
    // for free; ties go to the contiguous unit.
    auto choose = [&](auto limits, int32_t c, uint16_t recordedBefore, int64_t L, int* pred,
                      int64_t* cost) {
      constexpr bool kLimits = decltype(limits)::value;
      int contig = -1;
      if (recordedBefore == before) {  // the contiguity phoneme, never `before` for unit 0
        const int32_t want = c - 1;
        while (contigCursor < prevDiphoneEnd && nodes[contigCursor].unit < want) ++contigCursor;
        if (contigCursor < prevDiphoneEnd && nodes[contigCursor].unit == want) {
          contig = contigCursor;
        } else if (prevFallback >= 0 && nodes[prevFallback].unit == want) {
          contig = prevFallback;
        }
      }
      if (contig < 0 || bestPrevCost + Jw < nodes[contig].cost) {
        *pred = bestPrev;
        *cost = kLimits ? limitPath(bestPrevCost + Jw + L) : bestPrevCost + Jw + L;
      } else {
        *pred = contig;
        *cost = kLimits ? limitPath(nodes[contig].cost + L) : nodes[contig].cost + L;
      }
    };

    // Target cost of candidate r.
    auto targetCost = [&](auto limits, auto length, const HotCandidate& r) {
      constexpr bool kLimits = decltype(limits)::value;
      constexpr bool kLength = decltype(length)::value;
      int64_t L = static_cast<int64_t>(static_cast<float>(static_cast<int64_t>(kkRow[r.prevId]) + dkRow[r.nextId]) * kW) +
                  r.weightTerm;
      if (kLength && r.length > 0.0f) {
        const float diff = r.length - targetSamples;
        L += static_cast<int64_t>(std::fabs(static_cast<double>(diff)) * lW);
      }
      L += penalty[r.missed];
      return kLimits ? limitCost(L) : L;
    };

    // Without limits the target cost is its base (all terms but the length
    // term) plus the length term, which is never negative when the length
    // setting is not: a candidate off the diphone whose base alone cannot
    // beat the fallback so far is passed over without its length term.
    const bool lengthNonNegative = lW >= 0.0;
    // The least substitution term of this position: the term is
    // non-decreasing in the table sum when the weight is not negative, so
    // the two rows' least values bound it from below.
    int64_t t1Min = -kCostLimit;
    if (kW >= 0.0f) {
      int64_t kkLeast = kkRow[0], dkLeast = dkRow[0];
      for (int i = 1; i < kPhonemeCount; ++i) {
        if (kkRow[i] < kkLeast) kkLeast = kkRow[i];
        if (dkRow[i] < dkLeast) dkLeast = dkRow[i];
      }
      t1Min = static_cast<int64_t>(static_cast<float>(kkLeast + dkLeast) * kW);
    }
    auto baseCost = [&](const HotCandidate& r) {
      return static_cast<int64_t>(static_cast<float>(static_cast<int64_t>(kkRow[r.prevId]) + dkRow[r.nextId]) * kW) +
             r.weightTerm + penalty[r.missed];
    };
    auto lengthCost = [&](auto length, const HotCandidate& r) -> int64_t {
      if (decltype(length)::value && r.length > 0.0f) {
        const float diff = r.length - targetSamples;
        return static_cast<int64_t>(std::fabs(static_cast<double>(diff)) * lW);
      }
      return 0;
    };

    // The scan of the candidate list; false when a node does not fit. A
    // candidate off the diphone enters as the fallback only with a target
    // cost below both minHere and fbCost, held together in `below`.
    int64_t below = kUnreachableCost;
    auto scan = [&](auto limits, auto length, auto pruning) {
      constexpr bool prune = decltype(pruning)::value;
      if (m == 1) {
        for (int32_t k = 0; k < listLength; ++k) {
          const HotCandidate& r = cand[k];
          if (prune && r.nextId != after) {
            const int64_t base = baseCost(r);
            if (base >= below) continue;
            const int64_t L = base + lengthCost(length, r);
            if (L < below) {
              haveFallback = true;
              fbUnit = r.unit;
              fbPred = -1;
              fbL = L;
              fbCost = L;
              below = L;
            }
            continue;
          }
          const int64_t L = targetCost(limits, length, r);
          if (r.nextId == after) {
            if (static_cast<size_t>(used) >= capacity) return false;
            nodes[used++] = LatticeNode{r.unit, -1, L};
            if (L < minHere) minHere = L;
            if (L < below) below = L;
          } else if (L < below) {
            haveFallback = true;
            fbUnit = r.unit;
            fbPred = -1;
            fbL = L;
            fbCost = L;
            below = L;
          }
        }
        return true;
      }
      // Without a contiguous predecessor the path cost is pathBase + L, so
      // such a candidate off the diphone needs a base below `need`.
      const int64_t pathBase = bestPrevCost + Jw;
      int64_t need = std::min(below, fbCost - pathBase);
      // A candidate off the diphone becomes the position's fallback when it
      // is the cheapest so far.
      auto offerFallback = [&](int32_t unit, int pred, int64_t L, int64_t cost) {
        if (cost >= fbCost) return;
        haveFallback = true;
        fbUnit = unit;
        fbPred = pred;
        fbL = L;
        fbCost = cost;
        if (cost < below) below = cost;
        if (prune) need = std::min(below, fbCost - pathBase);
      };
      for (int32_t k = 0; k < listLength; ++k) {
        const HotCandidate& r = cand[k];
        if (prune && r.nextId != after && r.contigId != before) {
          const int64_t rest = r.weightTerm + penalty[r.missed];
          if (rest + t1Min >= need) continue;
          const int64_t base = static_cast<int64_t>(static_cast<float>(static_cast<int64_t>(kkRow[r.prevId]) + dkRow[r.nextId]) * kW) + rest;
          if (base >= need) continue;
          const int64_t L = base + lengthCost(length, r);
          if (L < below) {
            offerFallback(r.unit, bestPrev, L, pathBase + L);
          }
          continue;
        }
        const int64_t L = targetCost(limits, length, r);
        if (r.nextId == after) {
          int pred = -1;
          int64_t cost = L;
          choose(limits, r.unit, r.contigId, L, &pred, &cost);
          if (static_cast<size_t>(used) >= capacity) return false;
          nodes[used++] = LatticeNode{r.unit, pred, cost};
          if (cost < minHere) minHere = cost;
          if (cost < below) below = cost;
          if (prune) need = std::min(below, fbCost - pathBase);
        } else if (L < below) {
          int pred = -1;
          int64_t cost = L;
          choose(limits, r.unit, r.contigId, L, &pred, &cost);
          offerFallback(r.unit, pred, L, cost);
        }
      }
      return true;
    };
    using Yes = std::true_type;
    using No = std::false_type;

    if (m > 1 && bestPrev < 0) {
      // No predecessor: any candidate that would take a node fails.
      for (int32_t k = 0; k < listLength; ++k) {
        const HotCandidate& r = cand[k];
        if (r.nextId == after || targetCost(Yes(), Yes(), r) < kUnreachableCost) return -55;
      }
    } else {
      bool fits;
      if (withinLimits && lengthNonNegative) {
        fits = useLength ? scan(No(), Yes(), Yes()) : scan(No(), No(), Yes());
      } else if (withinLimits) {
        fits = useLength ? scan(No(), Yes(), No()) : scan(No(), No(), No());
      } else {
        fits = useLength ? scan(Yes(), Yes(), No()) : scan(Yes(), No(), No());
      }
      if (!fits) return -53;
    }
    const int diphoneEnd = used;
    if (haveFallback) {
      int64_t cost = fbL;
      if (m > 1) {
        if (fbPred < 0) return -56;
        cost = nodes[fbPred].cost + fbL;
        if (nodes[fbPred].unit != fbUnit - 1) cost += Jw;
        cost = limitPath(cost);
      }
      if (static_cast<size_t>(used) >= capacity) return -53;
      nodes[used++] = LatticeNode{fbUnit, fbPred, cost};
    }
    prevBegin = begin;
    prevDiphoneEnd = diphoneEnd;
    prevEnd = used;
  }

  int64_t cost = 0;
  if (const int status = backtrace(nodes, prevBegin, prevEnd, n, dst, &cost)) return status;
  surroundingPauses(n, dst);
  *totalCost = static_cast<uint32_t>(cost);
  return 0;
}
