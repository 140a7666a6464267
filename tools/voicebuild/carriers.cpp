/*
 * Invents phone sequences that supply the diphones and phonemes a set of recordings lacks.
 * coverageCarriers() turns the shortfall into a table of needed pairs, restricted to those
 * plausibleDiphone() accepts, and then walks from phoneme to phoneme along accepted pairs, using
 * up needs as it goes. The tables need and outNeed must fall together, which append() takes care
 * of. A carrier opens and closes with a pause, and the walk stops when nothing needed is left or
 * can be reached.
 */
#include "tools/voicebuild/carriers.h"

#include <algorithm>
#include <deque>
#include <string>

#include "base/phonemes.h"
#include "tools/voicebuild/costs.h"
#include "tools/voicebuild/front_end.h"

namespace voicebuild {

namespace {

bool frontVowel(uint16_t id) {
  PhoneFeatures f = featuresOf(id);
  return f.kind == 1 && f.backness == 0;
}
bool accentedSonorant(uint16_t id) { return isPriebalsis(id) && featuresOf(id).accent != 0; }
bool accented(uint16_t id) { return featuresOf(id).accent != 0; }
bool unpaired(uint16_t id) { return id == 69 || id == 70 || id == 71 || id == 74 || id == 75; }  // j' j J w W

// Same consonant, soft or hard (no geminates).
bool sameConsonant(uint16_t a, uint16_t b) {
  // The trailing apostrophe marks softness, so t and t' compare equal once it is removed.
  std::string x = id2fv(a), y = id2fv(b);
  if (!x.empty() && x.back() == '\'') x.pop_back();
  if (!y.empty() && y.back() == '\'') y.pop_back();
  return x == y;
}

// Neither limit is strict: a path to a distant phoneme is appended whole, and an accented sonorant
// may still join a full word.
constexpr int kMaxCarrierPhones = 40;
constexpr int kMaxWordPhones = 7;

}  // namespace

bool plausibleDiphone(uint16_t a, uint16_t b) {
  if (a >= kPhonemeCount || b >= kPhonemeCount) return false;
  if (a == 0 && b == 0) return false;
  // An accented sonorant needs a vowel before it, so it cannot follow a pause.
  if (a == 0) return !accentedSonorant(b);
  if (b == 0) return true;
  PhoneFeatures fa = featuresOf(a), fb = featuresOf(b);
  if (fa.kind == 1 && fb.kind == 1) return !accented(a);
  if (fa.kind == 2 && fb.kind == 1) {
    if (accentedSonorant(a)) return false;
    // A front vowel needs a soft consonant before it, except after consonants without a soft and
    // hard pair.
    if (frontVowel(b) && !fa.soft && !unpaired(a)) return false;
    return true;
  }
  if (fa.kind == 1 && fb.kind == 2) {
    if (!accentedSonorant(b)) return true;
    // The circumflex of a mixed diphthong: a short unaccented vowel before.
    if (fa.length != 0 || fa.accent != 0) return false;
    if (b == 71) return a == 3 || a == 2 || a == 5;  // ai ei ui
    if (b == 75) return a == 3 || a == 2;              // au eu
    return a == 3 || a == 2 || a == 1 || a == 5;
  }
  // Two consonants.
  if (accentedSonorant(b)) return false;
  if (sameConsonant(a, b)) return false;
  // Neighbouring consonants agree in softness unless one of them is unpaired; the next test asks
  // the same of voicing between obstruents, with an exception for manner 6.
  if (fa.soft != fb.soft && !unpaired(a) && !unpaired(b)) return false;
  if (fa.obstruent && fb.obstruent && fa.voiced != fb.voiced && fb.manner != 6) return false;
  return true;
}

std::vector<Utterance> coverageCarriers(const std::vector<Utterance>& recorded, int minDiphone, int minPhoneme) {
  const int N = kPhonemeCount;
  std::vector<int> pairCount(N * N, 0), phoneCount(N, 0);
  for (const Utterance& u : recorded)
    for (size_t k = 0; k < u.phones.size(); ++k) {
      ++phoneCount[u.phones[k].id];
      if (k + 1 < u.phones.size()) ++pairCount[u.phones[k].id * N + u.phones[k + 1].id];
    }
  std::vector<int> need(N * N, 0);
  // For each phoneme, its allowed successors in ascending order; these are the edges of the walk
  // below.
  std::vector<std::vector<uint16_t>> next(N);
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b)
      if (plausibleDiphone(static_cast<uint16_t>(a), static_cast<uint16_t>(b))) {
        next[a].push_back(static_cast<uint16_t>(b));
        need[a * N + b] = std::max(0, minDiphone - pairCount[a * N + b]);
      }
  // Phonemes still short of candidates get extra diphones ending in them.
  for (int b = 1; b < N; ++b) {
    // Counts what is recorded plus what the diphone needs will add anyway.
    int have = phoneCount[b];
    std::vector<int> into;
    for (int a = 0; a < N; ++a) {
      have += need[a * N + b];
      if (plausibleDiphone(static_cast<uint16_t>(a), static_cast<uint16_t>(b))) into.push_back(a);
    }
    // The shortfall is dealt out in turn over the possible predecessors. With 27 of 30 and two
    // predecessors, the first gets 2 more and the second 1.
    for (size_t k = 0; have < minPhoneme && !into.empty(); ++k, ++have) ++need[into[k % into.size()] * N + b];
  }
  std::vector<int> outNeed(N, 0);
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < N; ++b) outNeed[a] += need[a * N + b];

  std::vector<Utterance> out;
  Utterance cur;
  int wordPhones = 0;
  bool wordAccented = false;
  auto append = [&](uint16_t b) {
    uint16_t a = cur.phones.back().id;
    // Steps taken just to get somewhere also satisfy a need if their pair has one.
    if (need[a * N + b] > 0) {
      --need[a * N + b];
      --outNeed[a];
    }
    if (b == 0) {
      cur.phones.push_back({0, '.'});
      syllabify(&cur.phones);
      cur.carrier = true;
      out.push_back(cur);
      // An empty cur makes the main loop open a new carrier with a pause.
      cur.phones.clear();
      return;
    }
    // A new word before a second accent, or when the word grows long; never
    // between a vowel and the accented sonorant that closes its syllable.
    if (a != 0 && !accentedSonorant(b) &&
        ((accented(b) && wordAccented) || wordPhones >= kMaxWordPhones || (isBalsis(a) && isBalsis(b)))) {
      // The word boundary is stored on the phone before it, so it has to be set before b is added.
      cur.phones.back().sep = '+';
      wordPhones = 0;
      wordAccented = false;
    }
    if (a == 0) {
      wordPhones = 0;
      wordAccented = false;
    }
    cur.phones.push_back({b, ' '});
    ++wordPhones;
    wordAccented = wordAccented || accented(b);
  };
  auto total = [&]() {
    long t = 0;
    for (int v : outNeed) t += v;
    return t;
  };
  while (total() > 0) {
    if (cur.phones.empty()) {
      cur.phones.push_back({0, '+'});
      wordPhones = 0;
      wordAccented = false;
    }
    uint16_t a = cur.phones.back().id;
    bool tooLong = static_cast<int>(cur.phones.size()) >= kMaxCarrierPhones;
    if (tooLong) {
      append(0);
      continue;
    }
    int bestB = -1;
    // The largest need wins, and the lowest id among equals.
    for (uint16_t b : next[a])
      if (need[a * N + b] > 0 && (bestB < 0 || need[a * N + b] > need[a * N + bestB])) bestB = b;
    // A pause is accepted once two phones follow the opening one, so that a carrier is not closed
    // after a single phone.
    if (bestB > 0 || (bestB == 0 && cur.phones.size() > 2)) {
      append(static_cast<uint16_t>(bestB));
      continue;
    }
    // Walk to the nearest phoneme that still has diphones to record.
    std::vector<int> from(N, -2);
    std::deque<int> q;
    from[a] = -1;
    q.push_back(a);
    int goal = -1;
    while (!q.empty() && goal < 0) {
      int x = q.front();
      q.pop_front();
      for (uint16_t y : next[x]) {
        // The path may not run through a pause, since appending one would end the carrier.
        if (y == 0 || from[y] != -2) continue;
        from[y] = x;
        if (outNeed[y] > 0) {
          goal = y;
          break;
        }
        q.push_back(y);
      }
    }
    if (goal < 0) {
      if (cur.phones.size() <= 1) break;  // nothing reachable even from a pause
      append(0);
      continue;
    }
    std::vector<uint16_t> path;
    // Collected from the goal backwards without the start, so the next loop appends it in reverse.
    for (int y = goal; y != a; y = from[y]) path.push_back(static_cast<uint16_t>(y));
    for (size_t k = path.size(); k-- > 0;) append(path[k]);
  }
  // The last need may be met in the middle of a carrier, which still needs its closing pause.
  if (cur.phones.size() > 1) append(0);
  return out;
}

}  // namespace voicebuild
