// A plain, literal implementation of the unit search, step by step as the
// algorithm is written: it scans the previous position's whole stretch for
// the contiguous predecessor, reads the per-unit arrays and unit_segments
// directly and grows its lattice as needed. The tests compare the engine's
// search with it.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "unitsel/cost_tables.h"
#include "unitsel/unit_database.h"

namespace unitsel_test {

// Positions outside the database read as id 0, the pause id, so the first and last units can be
// asked for their neighbours. The signed 64-bit argument keeps c - 1 at -1 for unit 0 instead of
// wrapping.
inline uint16_t recordedId(int64_t u) { return (u >= 0 && u < n_total_DBunits) ? unitsDB_ID[u] : 0; }

// The classes are bit masks tested with & against a unit's recorded positions: 1 first, 2 middle,
// 4 last. A lone item gets 5 = 1 | 4, so a unit recorded at either edge suits it.
inline int positionClassLiteral(int index, int count) {
  if (count == 1) return 5;
  if (index == 1) return 1;
  if (index == count) return 4;
  return 2;
}

// Dynamic programming over the inner positions 1 to n - 2. Nodes of all positions lie in three
// parallel vectors, and pred holds indexes into them. The arrays need n entries, dst included. The
// result is 0 or a code from -54 to -58, and totalCost is written on success alone.
inline int literalSelectUnits(const uint16_t* ids, const uint16_t* seps, const uint16_t* dur, int n,
                       uint32_t* dst, uint32_t* totalCost) {
  if (n < 3) return -57;
  std::vector<int32_t> unit, pred;
  std::vector<int64_t> cost;
  // A sentence has one more '+' than words, plus one after the closing pause: '+', ' ', ' ', '+',
  // '+' is one word.
  int W = -2;
  for (int i = 0; i < n; ++i) W += seps[i] == '+';
  int word = 0, syl = 0, sylCount = 0;
  int prevBegin = 0, prevEnd = 0;
  for (int m = 1; m <= n - 2; ++m) {
    if (seps[m - 1] == '+') {
      ++word;
      syl = 1;
      sylCount = 1;
      // The syllable count is needed before the first unit is scored, so the scan looks ahead to
      // the end of the word. One '-' on the way means two syllables.
      for (int k = m; k < n && seps[k] != '+'; ++k) {
        if (seps[k] == '-') ++sylCount;
      }
    } else if (seps[m - 1] == '-') {
      ++syl;
    }
    const int wordClass = W == 1 ? 5 : (word == 1 ? 1 : (word == W ? 4 : 2));
    const int sylClass = positionClassLiteral(syl, sylCount);

    int64_t J = jungimo_kainos_precalculated[ids[m - 1]][ids[m]];
    if (seps[m - 1] == '+') {
      J = static_cast<int64_t>(J * JK_koef1);
    } else if (seps[m - 1] == '-') {
      J = static_cast<int64_t>(J * JK_koef2);
    }
    // The cost is cut to an integer after the boundary factor and again here, so merging the two
    // products could change results. For example, 101 at a weight of 50 becomes 50.
    const int64_t Jw = static_cast<int64_t>(J * (jungimoKainuSvoris / 100.0f));

    int bestPrev = -1;
    if (m > 1) {
      int64_t best = 999999;
      for (int k = prevBegin; k < prevEnd; ++k) {
        // With <=, the later of two equally cheap nodes wins. If all of them cost more than
        // 999999, bestPrev stays -1 and the search ends with -55.
        if (cost[k] <= best) {
          best = cost[k];
          bestPrev = k;
        }
      }
    }
    const int p = ids[m];
    if (unit_segments_lengths[p] == 0) return -54;

    const int begin = static_cast<int>(unit.size());
    int64_t minHere = 999999;
    bool fb = false;
    int32_t fbUnit = 0;
    int fbPred = -1;
    int64_t fbL = 0, fbCost = 999999;
    for (int k = 0; k < unit_segments_lengths[p]; ++k) {
      const int32_t c = unit_segments[p][k];
      // The substitution and weight parts are truncated separately: sums of 15 and 5, both at 50
      // percent, give 7 + 2 = 9, not 10.
      int64_t L = static_cast<int64_t>(
                      (keitimo_kaina_KK_precalculated[ids[m]][ids[m - 1]][recordedId(c - 1)] +
                       keitimo_kaina_DK_precalculated[ids[m]][ids[m + 1]][recordedId(c + 1)]) *
                      (keitimoKainuSvoris / 100.0f)) +
                  static_cast<int64_t>(unitsWeights[c] * (unitsWeightsKoef / 100.0f));
      // A zero length on either side means there is nothing to compare, so no penalty is added.
      if (unitsLengths[c] > 0 && dur[m] != 0) {
        float diff = unitsLengths[c] - dur[m] * 22.05f;
        L += static_cast<int64_t>(std::fabs(static_cast<double>(diff)) *
                                  static_cast<double>(unitsLengthsKoef / 100.0f));
      }
      if ((unitsDB_E1[c] & wordClass) == 0) L += E1_koef;
      if ((unitsDB_E2[c] & sylClass) == 0) L += E2_koef;

      // Chooses between the node holding unit c - 1, which needs no join cost, and the cheapest
      // node plus Jw. A tie keeps the contiguous one: 100 + 30 does not beat 130. bestPrev must be
      // valid, which both callers check first.
      auto choose = [&](int* pr, int64_t* cu) {
        int contig = -1;
        if (c > 0) {
          for (int q = prevBegin; q < prevEnd; ++q) {
            if (unit[q] == c - 1) {
              contig = q;
              break;
            }
          }
        }
        if (contig < 0 || cost[bestPrev] + Jw < cost[contig]) {
          *pr = bestPrev;
          *cu = cost[bestPrev] + Jw + L;
        } else {
          *pr = contig;
          *cu = cost[contig] + L;
        }
      };
      // Candidates recorded before the wanted next phoneme all become nodes; the rest compete for
      // one fallback place.
      if (recordedId(c + 1) == ids[m + 1]) {
        int pr = -1;
        int64_t cu = L;
        if (m > 1) {
          if (bestPrev < 0) return -55;
          choose(&pr, &cu);
        }
        unit.push_back(c);
        pred.push_back(pr);
        cost.push_back(cu);
        if (cu < minHere) minHere = cu;
      } else if (L < minHere && L < fbCost) {
        int pr = -1;
        int64_t cu = L;
        if (m > 1) {
          if (bestPrev < 0) return -55;
          choose(&pr, &cu);
        }
        if (cu < fbCost) {
          fb = true;
          fbUnit = c;
          fbPred = pr;
          fbL = L;
          fbCost = cu;
        }
      }
    }
    if (fb) {
      int64_t cu = fbL;
      if (m > 1) {
        if (fbPred < 0) return -56;
        // The join cost is left out whenever the predecessor holds the preceding unit, whichever
        // branch of choose picked it. The fallback is appended last, so it wins ties in the <=
        // scans.
        cu = unit[fbPred] == fbUnit - 1 ? cost[fbPred] + fbL : cost[fbPred] + fbL + Jw;
      }
      unit.push_back(fbUnit);
      pred.push_back(fbPred);
      cost.push_back(cu);
    }
    // Older nodes stay in the vectors because the walk back still follows pred through them.
    prevBegin = begin;
    prevEnd = static_cast<int>(unit.size());
  }
  int bestEnd = -1;
  int64_t best = 999999;
  for (int k = prevBegin; k < prevEnd; ++k) {
    if (cost[k] <= best) {
      best = cost[k];
      bestEnd = k;
    }
  }
  if (bestEnd < 0) return -57;
  int pos = n - 2;
  // The chain ends at a node of position 1, whose pred is -1. For n = 5 it fills dst[3], dst[2]
  // and dst[1].
  for (int k = bestEnd; k != -1; k = pred[k]) {
    if (pos < 0) return -58;
    dst[pos--] = static_cast<uint32_t>(unit[k]);
  }
  // The edge pauses are taken from next to the chosen units if the neighbour has id 0 and a weight
  // below 99; otherwise the first or last database unit is used. The signed type matters: dst[1] =
  // 0 gives -1 and falls back to unit 0.
  const int64_t before = static_cast<int64_t>(dst[1]) - 1;
  dst[0] = (before >= 0 && recordedId(before) == 0 && unitsWeights[before] < 99) ? before : 0;
  const int64_t after = static_cast<int64_t>(dst[n - 2]) + 1;
  dst[n - 1] = (after < n_total_DBunits && unitsDB_ID[after] == 0 && unitsWeights[after] < 99)
                   ? after
                   : n_total_DBunits - 1;
  *totalCost = static_cast<uint32_t>(cost[bestEnd]);
  return 0;
}

}  // namespace unitsel_test
