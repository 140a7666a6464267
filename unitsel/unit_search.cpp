#include "unitsel/unit_search.h"

#include <cmath>
#include <memory>
#include <new>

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

// Position class as a mask over first (1), middle (2), last (4); 5 when the
// word or syllable is the only one.
inline int positionClass(int index, int count) {
  if (count == 1) return 5;
  if (index == 1) return 1;
  if (index == count) return 4;
  return 2;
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
  const double lW = static_cast<double>(static_cast<float>(unitsLengthsKoef) / 100.0f);
  const bool lengthTerm = unitsLengthsKoef != 0;

  int plusCount = 0;
  for (int i = 0; i < n; ++i) plusCount += (seps[i] == '+');
  const int words = plusCount - 2;

  int wordIndex = 0;
  int syllableIndex = 0;
  int syllableCount = 0;

  // Stretch of the previous position: [prevBegin, prevEnd); its diphone
  // nodes [prevBegin, prevDiphoneEnd) are in increasing unit order, and a
  // fallback node, if any, is the last one.
  int prevBegin = 0, prevDiphoneEnd = 0, prevEnd = 0;

  for (int m = 1; m <= n - 2; ++m) {
    const uint16_t sep = seps[m - 1];
    if (sep == '+') {
      ++wordIndex;
      syllableIndex = 1;
      syllableCount = 1;
      for (int k = m; k < n && seps[k] != '+'; ++k) syllableCount += (seps[k] == '-');
    } else if (sep == '-') {
      ++syllableIndex;
    }
    const int wordClass = positionClass(wordIndex, words);
    const int syllableClass = positionClass(syllableIndex, syllableCount);

    const uint16_t here = ids[m];
    const uint16_t before = ids[m - 1];
    const uint16_t after = ids[m + 1];

    int64_t J = jungimo_kainos_precalculated[before][here];
    if (sep == '+') {
      J = truncToInt(static_cast<float>(J) * JK_koef1);
    } else if (sep == '-') {
      J = truncToInt(static_cast<float>(J) * JK_koef2);
    }
    J = limitCost(J);
    const int64_t Jw = limitCost(truncToInt(static_cast<float>(J) * jW));

    int bestPrev = -1;
    int64_t bestPrevCost = 0;
    if (m > 1) {
      bestPrev = cheapestNode(nodes, prevBegin, prevEnd);
      if (bestPrev >= 0) bestPrevCost = nodes[bestPrev].cost;
    }
    const int prevFallback = prevDiphoneEnd < prevEnd ? prevEnd - 1 : -1;

    const int32_t listLength = unit_segments_lengths[here];
    if (listLength <= 0) return -54;
    const UnitCandidate* cand = candidateRecords + candidateStart[here];
    const int32_t* kkRow = keitimo_kaina_KK_precalculated[here][before];
    const int32_t* dkRow = keitimo_kaina_DK_precalculated[here][after];
    const uint16_t target = dur[m];
    const float targetSamples = static_cast<float>(target) * 22.05f;

    const int begin = used;
    int64_t minHere = kUnreachableCost;
    bool haveFallback = false;
    int32_t fbUnit = 0;
    int fbPred = -1;
    int64_t fbL = 0;
    int64_t fbCost = kUnreachableCost;
    int contigCursor = prevBegin;  // merge pointer over the sorted diphone nodes

    // Predecessor of candidate unit c with target cost L: the cheapest node
    // plus the join cost, or the node of unit c - 1 (recorded just before c)
    // for free; ties go to the contiguous unit.
    auto choose = [&](int32_t c, uint16_t recordedBefore, int64_t L, int* pred, int64_t* cost) {
      int contig = -1;
      if (c > 0 && recordedBefore == before) {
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
        *cost = limitPath(bestPrevCost + Jw + L);
      } else {
        *pred = contig;
        *cost = limitPath(nodes[contig].cost + L);
      }
    };

    for (int32_t k = 0; k < listLength; ++k) {
      const UnitCandidate& r = cand[k];
      int64_t L = static_cast<int64_t>(static_cast<float>(static_cast<int64_t>(kkRow[r.prevId]) + dkRow[r.nextId]) * kW) +
                  static_cast<int64_t>(static_cast<float>(r.weight) * wW);
      if (lengthTerm && r.length > 0 && target != 0) {
        const float diff = static_cast<float>(r.length) - targetSamples;
        L += static_cast<int64_t>(std::fabs(static_cast<double>(diff)) * lW);
      }
      if ((r.e1 & wordClass) == 0) L += E1_koef;
      if ((r.e2 & syllableClass) == 0) L += E2_koef;
      L = limitCost(L);

      if (r.nextId == after) {
        int pred = -1;
        int64_t cost = L;
        if (m > 1) {
          if (bestPrev < 0) return -55;
          choose(r.unit, r.prevId, L, &pred, &cost);
        }
        if (static_cast<size_t>(used) >= capacity) return -53;
        nodes[used++] = LatticeNode{r.unit, pred, cost};
        if (cost < minHere) minHere = cost;
      } else if (L < minHere && L < fbCost) {
        int pred = -1;
        int64_t cost = L;
        if (m > 1) {
          if (bestPrev < 0) return -55;
          choose(r.unit, r.prevId, L, &pred, &cost);
        }
        if (cost < fbCost) {
          haveFallback = true;
          fbUnit = r.unit;
          fbPred = pred;
          fbL = L;
          fbCost = cost;
        }
      }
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

  const int bestEnd = cheapestNode(nodes, prevBegin, prevEnd);
  if (bestEnd < 0) return -57;

  int pos = n - 2;
  for (int k = bestEnd; k >= 0; k = nodes[k].pred) {
    if (pos < 1) return -58;
    dst[pos--] = static_cast<uint32_t>(nodes[k].unit);
  }

  const int64_t first = static_cast<int64_t>(dst[1]) - 1;
  dst[0] = (first >= 0 && first < n_total_DBunits && unitsDB_ID[first] == kPauseId &&
            unitsWeights[first] < 99)
               ? static_cast<uint32_t>(first)
               : 0u;
  const int64_t last = static_cast<int64_t>(dst[n - 2]) + 1;
  dst[n - 1] = (last < n_total_DBunits && unitsDB_ID[last] == kPauseId && unitsWeights[last] < 99)
                   ? static_cast<uint32_t>(last)
                   : static_cast<uint32_t>(n_total_DBunits - 1);
  *totalCost = static_cast<uint32_t>(nodes[bestEnd].cost);
  return 0;
}
