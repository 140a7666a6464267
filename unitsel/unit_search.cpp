#include "unitsel/unit_search.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "base/phonemes.h"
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
// stays below 10^17 and converts to int64 directly; the terms of a target
// cost can be added in any order. The join cost is scaled by a real setting
// that may be anything, so it is converted with a check. Both the join cost
// and a candidate's target cost are then held within +-kCostLimit, and
// cumulative costs within +-kPathLimit, both far outside any cost a real
// voice produces, so that no sum can overflow however long the sentence.
constexpr int64_t kCostLimit = 1000000000000000LL;     // 10^15
constexpr int64_t kPathLimit = 4000000000000000000LL;  // 4 x 10^18

inline int64_t limitCost(int64_t v) { return v > kCostLimit ? kCostLimit : (v < -kCostLimit ? -kCostLimit : v); }
inline int64_t limitPath(int64_t v) { return v > kPathLimit ? kPathLimit : (v < -kPathLimit ? -kPathLimit : v); }

// Truncation toward zero of a single-precision product, held inside the
// 64-bit range (a float may be far beyond it, or NaN).
inline int64_t truncToInt(float v) {
  if (!(v == v)) return 0;
  if (v >= 9.2e18f) return INT64_MAX;
  if (v <= -9.2e18f) return INT64_MIN;
  return static_cast<int64_t>(v);
}

// ---------------------------------------------------------------------------
// Candidates

// One candidate as the search reads it, derived from its record in the
// lists: the weight term under the current weight setting, and which of the
// four position classes (1, 2, 4, 5) each of its two masks misses, so that
// the scan adds a looked-up position penalty instead of testing masks.
struct Candidate {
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
constexpr uint16_t kNoPredecessor = 0xFFFE;  // the contiguity phoneme of no candidate

inline int classIndex(int positionClass) {
  return positionClass == 1 ? 0 : positionClass == 2 ? 1 : positionClass == 4 ? 2 : 3;
}

// The derived candidates of every list, rebuilt when the lists or the
// weight setting change; static storage like the candidate lists.
Candidate candidates[kMaxDBUnits];

struct CandidatesState {
  uint32_t generation = 0;
  float weightSetting = 0.0f;
  bool valid = false;
  double maxWeightTerm = 0.0;  // largest |weightTerm|
  double maxLength = 0.0;      // largest |length|
};

CandidatesState derived;

const Candidate* derivedCandidates(float wW) {
  if (derived.valid && derived.generation == candidateListsGeneration && derived.weightSetting == wW &&
      !(wW != wW)) {
    return candidates;
  }
  int32_t total = 0;
  for (int p = 0; p < kPhonemeCount; ++p) {
    const int32_t end = candidateStart[p] + unit_segments_lengths[p];
    if (end > total) total = end;
  }
  derived.maxWeightTerm = 0.0;
  derived.maxLength = 0.0;
  for (int32_t i = 0; i < total && i < kMaxDBUnits; ++i) {
    const UnitCandidate& r = candidateRecords[i];
    Candidate& h = candidates[i];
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
    if (w > derived.maxWeightTerm) derived.maxWeightTerm = w;
    if (l > derived.maxLength) derived.maxLength = l;
  }
  derived.generation = candidateListsGeneration;
  derived.weightSetting = wW;
  derived.valid = true;
  return candidates;
}

// The weight settings as the cost terms apply them, and the candidates
// derived under them.
struct Weights {
  float substitution;  // keitimoKainuSvoris / 100
  float join;          // jungimoKainuSvoris / 100
  double length;       // unitsLengthsKoef / 100, in single precision
  bool lengthTerm;     // unitsLengthsKoef != 0
  const Candidate* candidates;
};

Weights currentWeights() {
  Weights w;
  w.substitution = static_cast<float>(keitimoKainuSvoris) / 100.0f;
  w.join = static_cast<float>(jungimoKainuSvoris) / 100.0f;
  w.candidates = derivedCandidates(static_cast<float>(unitsWeightsKoef) / 100.0f);
  w.length = static_cast<double>(static_cast<float>(unitsLengthsKoef) / 100.0f);
  w.lengthTerm = unitsLengthsKoef != 0;
  return w;
}

// ---------------------------------------------------------------------------
// Positions of the sentence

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

// ---------------------------------------------------------------------------
// Costs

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

// Target cost of a candidate at one position: its context term (the two
// substitution tables), its weight and position terms, and its length term.
// The parts are exposed so that a scan can stop as soon as a partial sum
// shows a candidate cannot win.
class TargetCost {
 public:
  TargetCost(uint16_t here, uint16_t before, uint16_t after, uint16_t targetMs, int wordClass,
             int syllableClass, const Weights& w)
      : kk_(keitimo_kaina_KK_precalculated[here][before]),
        dk_(keitimo_kaina_DK_precalculated[here][after]),
        substitution_(w.substitution),
        length_(w.length),
        targetSamples_(static_cast<float>(targetMs) * 22.05f),
        useLength_(w.lengthTerm && targetMs != 0) {
    // Penalty of each missed-class pattern at this position.
    const int wc = classIndex(wordClass);
    const int sc = classIndex(syllableClass);
    for (int b = 0; b < 256; ++b) {
      int64_t e = 0;
      if (b & (1 << wc)) e += E1_koef;
      if (b & (1 << (4 + sc))) e += E2_koef;
      penalty_[b] = e;
    }
  }

  bool usesLength() const { return useLength_; }
  bool lengthNonNegative() const { return length_ >= 0.0; }

  // The weight and position terms.
  int64_t fixedTerms(const Candidate& r) const { return r.weightTerm + penalty_[r.missed]; }

  // The context term added to `fixed`.
  int64_t withContext(const Candidate& r, int64_t fixed) const {
    return contextTerm(static_cast<int64_t>(kk_[r.prevId]) + dk_[r.nextId]) + fixed;
  }

  // The length term added to `base`; with kLength false there is none.
  template <bool kLength>
  int64_t withLength(const Candidate& r, int64_t base) const {
    if (kLength && r.length > 0.0f) {
      const float diff = r.length - targetSamples_;
      base += static_cast<int64_t>(std::fabs(static_cast<double>(diff)) * length_);
    }
    return base;
  }

  template <bool kLimits, bool kLength>
  int64_t of(const Candidate& r) const {
    const int64_t L = withLength<kLength>(r, withContext(r, fixedTerms(r)));
    return kLimits ? limitCost(L) : L;
  }

  // The least context term of the position: the term is non-decreasing in
  // the table sum when the weight is not negative, so the two rows' least
  // values bound it from below.
  int64_t leastContextTerm() const {
    if (!(substitution_ >= 0.0f)) return -kCostLimit;
    int64_t kkLeast = kk_[0], dkLeast = dk_[0];
    for (int i = 1; i < kPhonemeCount; ++i) {
      if (kk_[i] < kkLeast) kkLeast = kk_[i];
      if (dk_[i] < dkLeast) dkLeast = dk_[i];
    }
    return contextTerm(kkLeast + dkLeast);
  }

  // An upper bound of |target cost| over every candidate.
  double bound() const {
    int64_t kkMax = 0, dkMax = 0;
    for (int i = 0; i < kPhonemeCount; ++i) {
      const int64_t a = kk_[i] < 0 ? -static_cast<int64_t>(kk_[i]) : kk_[i];
      const int64_t d = dk_[i] < 0 ? -static_cast<int64_t>(dk_[i]) : dk_[i];
      if (a > kkMax) kkMax = a;
      if (d > dkMax) dkMax = d;
    }
    const double slack = 1.0 + 1e-5;
    double b = static_cast<double>(kkMax + dkMax) * std::fabs(static_cast<double>(substitution_)) * slack + 2.0;
    b += derived.maxWeightTerm + 1.0;
    if (useLength_) {
      b += (derived.maxLength + std::fabs(static_cast<double>(targetSamples_)) + 1.0) * std::fabs(length_) * slack + 2.0;
    }
    b += std::fabs(static_cast<double>(E1_koef)) + std::fabs(static_cast<double>(E2_koef));
    return b;
  }

 private:
  int64_t contextTerm(int64_t tableSum) const {
    return static_cast<int64_t>(static_cast<float>(tableSum) * substitution_);
  }

  const int32_t* kk_;
  const int32_t* dk_;
  float substitution_;
  double length_;
  float targetSamples_;
  bool useLength_;
  int64_t penalty_[256];
};

// ---------------------------------------------------------------------------
// The lattice

struct LatticeNode {
  int32_t unit;
  int32_t pred;  // node of the previous position, -1 at the first
  int64_t cost;  // cumulative
};

// The nodes of one position: [begin, end). Its diphone nodes
// [begin, diphoneEnd) are in increasing unit order, and a fallback node, if
// any, is the last one.
struct Stretch {
  int begin = 0;
  int diphoneEnd = 0;
  int end = 0;
};

// Every position's nodes, one stretch after another, in storage the caller
// owns.
struct Lattice {
  LatticeNode* nodes = nullptr;
  size_t capacity = 0;
  int used = 0;

  // Room for every candidate recorded before the phoneme that follows it,
  // plus one fallback node per position; sized from the diphone counts so
  // that no sentence can overflow it.
  static size_t capacityFor(const uint16_t* ids, int n) {
    size_t capacity = 0;
    for (int m = 1; m <= n - 2; ++m) {
      capacity += static_cast<size_t>(diphoneCandidates[ids[m]][ids[m + 1]]) + 1;
    }
    return capacity;
  }

  bool add(const LatticeNode& node) {
    if (static_cast<size_t>(used) >= capacity) return false;
    nodes[used++] = node;
    return true;
  }

  // Lowest-cost node of the stretch: the last of equally cheap nodes wins,
  // and nodes dearer than kUnreachableCost never qualify. -1 when none does.
  int cheapest(const Stretch& s) const {
    int64_t best = kUnreachableCost;
    int index = -1;
    for (int k = s.begin; k < s.end; ++k) {
      if (nodes[k].cost <= best) {
        best = nodes[k].cost;
        index = k;
      }
    }
    return index;
  }
};

// What the candidates of a position can follow: the cheapest node of the
// previous stretch at the join cost, or the node of the unit recorded just
// before the candidate for free. At the first position there is neither,
// and a candidate's path cost is its target cost.
class Predecessors {
 public:
  Predecessors(const Lattice& lattice, const Stretch& prev, bool first, uint16_t before, int64_t join)
      : nodes_(lattice.nodes),
        prev_(prev),
        before_(first ? kNoPredecessor : before),
        fallback_(prev.diphoneEnd < prev.end ? prev.end - 1 : -1),
        cursor_(prev.begin) {
    if (!first) {
      best_ = lattice.cheapest(prev);
      if (best_ >= 0) viaBest_ = nodes_[best_].cost + join;
    }
    missing_ = !first && best_ < 0;
  }

  // No node of the previous position is within reach.
  bool missing() const { return missing_; }
  int best() const { return best_; }
  // Path cost, before the target cost, of following the cheapest node.
  int64_t viaBest() const { return viaBest_; }
  // The contiguity phoneme of a candidate that may follow its recorded
  // predecessor.
  uint16_t before() const { return before_; }

  // The node of candidate `unit` with target cost L. Candidates come in
  // increasing unit order, so the contiguous predecessor is found by a
  // merge pointer over the previous diphone nodes. Ties go to the
  // contiguous unit.
  template <bool kLimits>
  LatticeNode settle(int32_t unit, uint16_t recordedBefore, int64_t L) {
    // recordedBefore is the contiguity phoneme, never `before` for unit 0.
    const int contig = recordedBefore == before_ ? contiguous(unit - 1) : -1;
    if (contig < 0 || viaBest_ < nodes_[contig].cost) {
      return LatticeNode{unit, best_, kLimits ? limitPath(viaBest_ + L) : viaBest_ + L};
    }
    const int64_t c = nodes_[contig].cost;
    return LatticeNode{unit, contig, kLimits ? limitPath(c + L) : c + L};
  }

 private:
  int contiguous(int32_t want) {
    while (cursor_ < prev_.diphoneEnd && nodes_[cursor_].unit < want) ++cursor_;
    if (cursor_ < prev_.diphoneEnd && nodes_[cursor_].unit == want) return cursor_;
    if (fallback_ >= 0 && nodes_[fallback_].unit == want) return fallback_;
    return -1;
  }

  const LatticeNode* nodes_;
  Stretch prev_;
  uint16_t before_;
  int fallback_;
  int cursor_;
  int best_ = -1;
  int64_t viaBest_ = 0;
  bool missing_ = false;
};

// The cheapest candidate of a position that is not recorded before the
// phoneme that follows: it enters the lattice only when it is cheaper than
// every diphone node.
struct Fallback {
  bool present = false;
  LatticeNode node{0, -1, kUnreachableCost};
  int64_t targetCost = 0;
};

// ---------------------------------------------------------------------------
// The steps of one position

// Without a usable predecessor a position fails as soon as any candidate
// would take a node: one recorded before the phoneme that follows, or one
// cheap enough to be the fallback (its target cost taken with the limits,
// and with the length term only where the search itself counts it).
bool needsPredecessor(const Candidate* list, int32_t count, uint16_t after, const TargetCost& target) {
  for (int32_t k = 0; k < count; ++k) {
    const Candidate& r = list[k];
    const int64_t cost = target.usesLength() ? target.of<true, true>(r) : target.of<true, false>(r);
    if (r.nextId == after || cost < kUnreachableCost) return true;
  }
  return false;
}

// Bounds of a position's sums: when every target cost lies well inside
// +-kCostLimit and every path cost inside +-kPathLimit, the limits cannot
// change a value and the scan leaves them out.
bool limitsCannotAct(const TargetCost& target, int64_t join, const Lattice& lattice, const Stretch& prev,
                     bool first) {
  const double bound = target.bound();
  double pathBound = bound + std::fabs(static_cast<double>(join));
  if (!first) {
    double prevMax = 0.0;
    for (int k = prev.begin; k < prev.end; ++k) {
      const double c = std::fabs(static_cast<double>(lattice.nodes[k].cost));
      if (c > prevMax) prevMax = c;
    }
    pathBound += prevMax;
  }
  return bound < 1e14 && pathBound < 1e18;
}

// The first candidate from r on that may win, in a scan that prunes: a
// candidate off the diphone without a contiguous predecessor has the path
// cost viaBest + L, so it needs L below `need`. As the length term is never
// negative there, the candidate is passed over as soon as its other terms
// reach that: first its fixed terms with the least context term of the
// position, then with its own.
inline const Candidate* nextContender(const Candidate* r, const Candidate* end, uint16_t after, uint16_t before,
                                     const TargetCost& target, int64_t leastContext, int64_t need) {
  const int64_t fixedNeed = need - leastContext;
  for (; r != end; ++r) {
    if (r->nextId == after || r->contigId == before) break;
    const int64_t fixed = target.fixedTerms(*r);
    if (fixed >= fixedNeed) continue;
    if (target.withContext(*r, fixed) < need) break;
  }
  return r;
}

// The scan of a position's candidate list: every candidate recorded before
// the phoneme that follows becomes a node; of the others the cheapest so far
// is kept as the fallback, and only with a cost below every node and the
// fallback before it (held together in `below`). False when a node does not
// fit. kPrune: only without limits, and with a length term that is never
// negative.
//
// The scan moves its own copy of the predecessors' merge pointer, and grows
// a local copy of the lattice, which is known not to change when a node is
// stored.
template <bool kLimits, bool kLength, bool kPrune>
bool scanCandidates(const Candidate* list, int32_t count, uint16_t after, const TargetCost& target,
                    Predecessors preds, Lattice& lattice, Fallback* out) {
  Lattice grown = lattice;
  Fallback fallback;
  int64_t below = kUnreachableCost;
  const int64_t viaBest = preds.viaBest();
  const int64_t leastContext = kPrune ? target.leastContextTerm() : 0;
  int64_t need = std::min(below, fallback.node.cost - viaBest);

  const Candidate* const end = list + count;
  for (const Candidate* r = list; r != end; ++r) {
    if (kPrune) {
      r = nextContender(r, end, after, preds.before(), target, leastContext, need);
      if (r == end) break;
    }
    const int64_t L = target.of<kLimits, kLength>(*r);
    const bool onDiphone = r->nextId == after;
    if (!onDiphone && L >= below) continue;
    const LatticeNode node = preds.settle<kLimits>(r->unit, r->contigId, L);
    if (onDiphone) {
      if (!grown.add(node)) return false;
    } else {
      if (node.cost >= fallback.node.cost) continue;
      fallback = Fallback{true, node, L};
    }
    if (node.cost < below) below = node.cost;
    if (kPrune) need = std::min(below, fallback.node.cost - viaBest);
  }
  lattice = grown;
  *out = fallback;
  return true;
}

// The scan in the variant the position allows.
bool gatherCandidates(const Candidate* list, int32_t count, uint16_t after, const TargetCost& target,
                      const Predecessors& preds, bool withoutLimits, Lattice& lattice, Fallback* out) {
  const bool length = target.usesLength();
  if (withoutLimits && target.lengthNonNegative()) {
    return length ? scanCandidates<false, true, true>(list, count, after, target, preds, lattice, out)
                  : scanCandidates<false, false, true>(list, count, after, target, preds, lattice, out);
  }
  if (withoutLimits) {
    return length ? scanCandidates<false, true, false>(list, count, after, target, preds, lattice, out)
                  : scanCandidates<false, false, false>(list, count, after, target, preds, lattice, out);
  }
  return length ? scanCandidates<true, true, false>(list, count, after, target, preds, lattice, out)
                : scanCandidates<true, false, false>(list, count, after, target, preds, lattice, out);
}

// Adds the fallback, if any, after the position's diphone nodes. Its path
// cost is taken afresh from its predecessor: the join cost is paid unless
// that node is the unit recorded just before it.
int addFallback(const Fallback& fallback, bool first, int64_t join, Lattice& lattice) {
  if (!fallback.present) return 0;
  const LatticeNode& f = fallback.node;
  int64_t cost = fallback.targetCost;
  if (!first) {
    if (f.pred < 0) return TOVMIR_ERR_SEARCH_FALLBACK_NO_PREDECESSOR;
    const LatticeNode& pred = lattice.nodes[f.pred];
    cost = pred.cost + fallback.targetCost;
    if (pred.unit != f.unit - 1) cost += join;
    cost = limitPath(cost);
  }
  return lattice.add(LatticeNode{f.unit, f.pred, cost}) ? 0 : TOVMIR_ERR_SEARCH_NO_MEMORY;
}

// ---------------------------------------------------------------------------
// The search

// The forward pass of the dynamic programming: position by position, the
// candidates of the position joined to the nodes of the one before. On
// success *last is the stretch of the last searched position.
int forwardPass(const uint16_t* ids, const uint16_t* seps, const uint16_t* dur, int n, Lattice& lattice,
                Stretch* last) {
  const Weights weights = currentWeights();
  PositionClasses classes(seps, n);
  Stretch prev;
  for (int m = 1; m <= n - 2; ++m) {
    classes.enter(m);
    const bool first = m == 1;
    const uint16_t before = ids[m - 1];
    const uint16_t here = ids[m];
    const uint16_t after = ids[m + 1];
    const int64_t join = joinCost(before, here, seps[m - 1], weights.join);
    const Predecessors preds(lattice, prev, first, before, first ? 0 : join);

    const int32_t count = unit_segments_lengths[here];
    if (count <= 0) return TOVMIR_ERR_SEARCH_NO_UNIT;
    const Candidate* list = weights.candidates + candidateStart[here];
    const TargetCost target(here, before, after, dur[m], classes.word(), classes.syllable(), weights);

    const int begin = lattice.used;
    Fallback fallback;
    if (preds.missing()) {
      if (needsPredecessor(list, count, after, target)) return TOVMIR_ERR_SEARCH_NO_PREDECESSOR;
    } else {
      const bool withoutLimits = limitsCannotAct(target, join, lattice, prev, first);
      if (!gatherCandidates(list, count, after, target, preds, withoutLimits, lattice, &fallback)) return TOVMIR_ERR_SEARCH_NO_MEMORY;
    }
    const int diphoneEnd = lattice.used;
    if (const int status = addFallback(fallback, first, join, lattice)) return status;
    prev = Stretch{begin, diphoneEnd, lattice.used};
  }
  *last = prev;
  return 0;
}

// The chosen units, dst[1 .. n - 2], from the cheapest node of the last
// searched position back to the first; *cost is the cost of that path.
int backtrace(const Lattice& lattice, const Stretch& last, int n, uint32_t* dst, int64_t* cost) {
  const int bestEnd = lattice.cheapest(last);
  if (bestEnd < 0) return TOVMIR_ERR_SEARCH_NO_PATH;
  int pos = n - 2;
  for (int k = bestEnd; k >= 0; k = lattice.nodes[k].pred) {
    if (pos < 1) return TOVMIR_ERR_SEARCH_PATH_TOO_LONG;
    dst[pos--] = static_cast<uint32_t>(lattice.nodes[k].unit);
  }
  *cost = lattice.nodes[bestEnd].cost;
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
  if (!ids || !seps || !dur || !dst || !totalCost || n < 3) return TOVMIR_ERR_SEARCH_NO_PATH;
  for (int i = 0; i < n; ++i) {
    if (ids[i] >= kPhonemeCount) return TOVMIR_ERR_SEARCH_NO_UNIT;  // no candidate list, no table row
  }
  Lattice lattice;
  lattice.capacity = Lattice::capacityFor(ids, n);
  std::unique_ptr<LatticeNode[]> storage(new (std::nothrow) LatticeNode[lattice.capacity]);
  if (!storage) return TOVMIR_ERR_SEARCH_NO_MEMORY;
  lattice.nodes = storage.get();
  Stretch last;
  if (const int status = forwardPass(ids, seps, dur, n, lattice, &last)) return status;
  int64_t cost = 0;
  if (const int status = backtrace(lattice, last, n, dst, &cost)) return status;
  surroundingPauses(n, dst);
  *totalCost = static_cast<uint32_t>(cost);
  return 0;
}
