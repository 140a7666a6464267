// Accentuation speed: Kirciuoti over a list of 10000 words drawn from the
// dictionary's own stems, endings and prefix groups, with unknown words mixed
// in. Reports words per second for the whole list and for the two parts of
// it: the words whose noun analysis reaches a derivation record with a
// whole-table code (fifth code digit '1', which scans every sorted noun stem)
// and the rest. Syllable flags are prepared outside the timed loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "accent/lexicon.h"

namespace {

constexpr size_t kWords = 10000;

struct Word {
  std::string text;
  std::vector<char> flags;  // entry 0 = the '_' before the word
  bool wholeTable = false;
};

std::string rev(const char* s) {
  std::string r(s);
  std::reverse(r.begin(), r.end());
  return r;
}

// Does some stem candidate of the word reach a whole-table derivation code?
bool reachesWholeTableCode(const std::string& word) {
  const std::string R(word.rbegin(), word.rend());
  for (int e = 0; e < GalMasDB_count; ++e) {
    const size_t el = std::strlen(GalMasDB[e].ending);
    if (R.compare(0, el, GalMasDB[e].ending) != 0 || R.size() <= el) continue;
    const std::string cand = R.substr(el);
    for (int r = KamMasDB_plainCount; r < KamMasDB_count; ++r) {
      const char* t = KamMasDB[r].stem;
      const char* star = std::strchr(t, '*');
      if (star == nullptr || std::strlen(star) < 6 || star[5] != '1') continue;
      const size_t sl = static_cast<size_t>(star - t);
      if (cand.size() > sl && cand.compare(0, sl, t, sl) == 0) return true;
    }
  }
  return false;
}

// The dictionary's forms: noun and adjective forms of every plain stem,
// derived forms through every derivation suffix, verb forms (also after every
// prefix group) and the invariable words. There are hundreds of millions of
// them, so they are counted, not listed, and drawn at random, every form
// equally likely.
class Forms {
 public:
  Forms() {
    for (int i = 0; i < KamMasDB_plainCount; ++i) {
      int k = 0;
      while (k < kGalVietPairs && GalViet[KamMasDB[i].stemType][k][1] >= 0) ++k;
      nounPairs_.push_back(k);
      nouns_ += static_cast<uint64_t>(k);
    }
    derivations_ = static_cast<uint64_t>(KamMasDB_count - KamMasDB_plainCount);
    derived_ = static_cast<uint64_t>(KamMasDB_plainCount) * derivations_ * kDerivedEndings.size();
    verbs_ = static_cast<uint64_t>(KamMasV_count) * static_cast<uint64_t>(GalMasV_count) *
             static_cast<uint64_t>(PriesdGrup_count);
    total_ = nouns_ + derived_ + verbs_ + static_cast<uint64_t>(ZodMasN_count);
  }

  std::string draw(std::mt19937_64& rng) const {
    uint64_t n = rng() % total_;
    if (n < nouns_) {
      int i = 0;
      while (n >= static_cast<uint64_t>(nounPairs_[i])) n -= static_cast<uint64_t>(nounPairs_[i++]);
      const KamMasDBRecord& d = KamMasDB[i];
      return rev(d.stem) + rev(GalMasDB[GalViet[d.stemType][n][1]].ending);
    }
    n -= nouns_;
    if (n < derived_) {
      const uint64_t e = n % kDerivedEndings.size();
      n /= kDerivedEndings.size();
      const char* t = KamMasDB[KamMasDB_plainCount + static_cast<int>(n % derivations_)].stem;
      const std::string suffix = rev(std::string(t, std::strchr(t, '*')).c_str());
      return rev(KamMasDB[n / derivations_].stem) + suffix + kDerivedEndings[e];
    }
    n -= derived_;
    if (n < verbs_) {
      const int g = static_cast<int>(n % PriesdGrup_count);
      n /= PriesdGrup_count;
      const int m = static_cast<int>(n % GalMasV_count);
      const int v = static_cast<int>(n / GalMasV_count);
      const std::string form =
          std::string(KamMasV[v].stem) + KamMasV[v].forms[GalMasV[m].form].tail + rev(GalMasV[m].ending);
      return g == 0 ? form : PriesdGrup[g].prefix + form;
    }
    return ZodMasN[n - verbs_].word;
  }

 private:
  static constexpr std::array<const char*, 6> kDerivedEndings{"AS", "O", "AI", "US", "A", "IS"};
  std::vector<int> nounPairs_;
  uint64_t nouns_ = 0, derivations_ = 0, derived_ = 0, verbs_ = 0, total_ = 0;
};

std::vector<Word> buildList() {
  // Three quarters of the list are distinct forms of the dictionary.
  const Forms forms;
  std::mt19937_64 draws(2024);
  std::set<std::string> vocabulary;
  while (vocabulary.size() < kWords * 3 / 4) vocabulary.insert(forms.draw(draws));

  std::vector<std::string> known(vocabulary.begin(), vocabulary.end());
  std::mt19937 rng(2024);
  std::shuffle(known.begin(), known.end(), rng);
  const std::string letters = "AEIOUYBDGKLMNPRSTVZ\xC0\xC6\xCB\xC1\xDB\xD8\xC8\xD0\xDE";
  std::vector<Word> list;
  list.reserve(kWords);
  size_t next = 0;
  while (list.size() < kWords) {
    Word w;
    if (list.size() % 4 == 3 || known.empty()) {  // a quarter unknown words
      const size_t n = 2 + rng() % 12;
      for (size_t i = 0; i < n; ++i) w.text.push_back(letters[rng() % letters.size()]);
    } else {
      w.text = known[next++ % known.size()];
    }
    if (w.text.size() > static_cast<size_t>(kMaxWordLength)) continue;
    const std::string sentence = "_" + w.text;
    w.flags.assign(sentence.size() + 1, 1);
    w.flags.back() = 0;
    skiem(sentence.c_str(), w.flags.data());
    w.wholeTable = reachesWholeTableCode(w.text);
    list.push_back(std::move(w));
  }
  return list;
}

const std::vector<Word>& words() {
  static const std::vector<Word> list = [] {
    initKircOKSA();
    return buildList();
  }();
  return list;
}

void run(benchmark::State& state, int which) {  // 0 all, 1 whole-table words, 2 the rest
  std::vector<const Word*> subset;
  for (const Word& w : words())
    if (which == 0 || (which == 1) == w.wholeTable) subset.push_back(&w);
  struct_variantas variants[kVariantSlots];
  long found = 0;
  for (auto _ : state) {
    for (const Word* w : subset) {
      found += Kirciuoti(w->text.c_str(), w->flags.data(), variants);
      benchmark::DoNotOptimize(variants);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(subset.size()));
  state.counters["words"] = static_cast<double>(subset.size());
  state.counters["share_of_list"] = static_cast<double>(subset.size()) / static_cast<double>(words().size());
  state.counters["variants_per_word"] =
      subset.empty() ? 0.0
                     : static_cast<double>(found) / static_cast<double>(state.iterations()) /
                           static_cast<double>(subset.size());
}

void BM_Kirciuoti_10000Words(benchmark::State& state) { run(state, 0); }
void BM_Kirciuoti_WholeTableCodeWords(benchmark::State& state) { run(state, 1); }
void BM_Kirciuoti_OtherWords(benchmark::State& state) { run(state, 2); }

void BM_Skiem_Sentence(benchmark::State& state) {
  std::string sentence = "_";
  for (size_t i = 0; i < 12; ++i) sentence += (i ? " " : "") + words()[i].text;
  std::vector<char> flags(sentence.size() + 1);
  for (auto _ : state) {
    std::fill(flags.begin(), flags.end() - 1, 1);
    flags.back() = 0;
    skiem(sentence.c_str(), flags.data());
    benchmark::DoNotOptimize(flags.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_Kirciuoti_10000Words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kirciuoti_WholeTableCodeWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kirciuoti_OtherWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Skiem_Sentence);

}  // namespace

BENCHMARK_MAIN();
