#include "tools/voicebuild/word_carriers.h"

#include <algorithm>
#include <cctype>
#include <queue>

#include "base/phonemes.h"

namespace voicebuild {

namespace {

constexpr int N = kPhonemeCount;

// Windows-1257 capitals: A A-ogonek B C C-caron D E E-ogonek E-dot F G H I
// I-ogonek Y J K L M N O P R S S-caron T U U-ogonek U-macron V Z Z-caron.
const char* const kLetters[] = {"A", "\xC0", "B", "C", "\xC8", "D", "E", "\xC6", "\xCB", "F", "G",
                                "H", "I", "\xC1", "Y", "J", "K", "L", "M", "N", "O", "P",
                                "R", "S", "\xD0", "T", "U", "\xD8", "\xDB", "V", "Z", "\xDE"};
// Vowel frames before and after the letter pair ("" for the word's edge).
const char* const kBefore[] = {"", "A", "E", "I", "U"};
const char* const kAfter[] = {"", "A", "E", "I", "O", "U", "\xCB", "Y", "IA", "IU"};
// Accent marks written after a letter: acute, circumflex, grave.
const char kMarks[] = {'^', '~', '`'};

bool isVowelLetter(const std::string& s) {
  static const std::string v = "AEIOUY\xC0\xC6\xCB\xC1\xD8\xDB";
  return s.size() == 1 && v.find(s[0]) != std::string::npos;
}

std::vector<Phone> innerPhones(const LineUnits& l) {
  std::vector<Phone> out;
  for (size_t k = 1; k + 1 < l.ids.size(); ++k) {
    char sep = static_cast<char>(l.seps[k]);
    if (sep != '+' && sep != '-') sep = ' ';
    out.push_back({l.ids[k], sep});
  }
  if (!out.empty()) out.back().sep = '+';
  return out;
}

std::string lowerName(uint16_t id) {
  std::string s = id2fv(id);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<ProbeWord> probeWords(const EngineFrontEnd& frontEnd) {
  // Words of one letter pair in a frame, unmarked and with each mark after
  // each letter that can carry one (a vowel, or a sonorant closing a
  // syllable).
  std::vector<std::string> words;
  for (const char* x : kLetters)
    for (const char* y : kLetters)
      for (const char* b : kBefore)
        for (const char* a : kAfter) {
          std::vector<std::string> parts = {b, x, y, a};
          std::string plain;
          for (const std::string& p : parts) plain += p;
          if (plain.size() < 2) continue;
          words.push_back(plain);
          for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].empty()) continue;
            bool vowel = isVowelLetter(parts[i]) || parts[i].size() == 2;
            bool sonorant = parts[i] == "L" || parts[i] == "M" || parts[i] == "N" || parts[i] == "R" ||
                            parts[i] == "J" || parts[i] == "V";
            if (!vowel && !sonorant) continue;
            for (char m : kMarks) {
              if (sonorant && m != '~') continue;
              std::string w;
              for (size_t j = 0; j < parts.size(); ++j) {
                w += parts[j];
                if (j == i) w += m;
              }
              words.push_back(w);
            }
          }
        }
  std::vector<ProbeWord> out;
  out.reserve(words.size());
  for (const std::string& w : words) {
    std::vector<LineUnits> lines;
    if (!frontEnd.transcribeNormalized(w, &lines) || lines.size() != 1) continue;
    ProbeWord p{w, innerPhones(lines[0])};
    if (!p.phones.empty()) out.push_back(std::move(p));
  }
  return out;
}

DiphoneCoverage producedDiphones(const std::vector<ProbeWord>& probes, const std::vector<Utterance>& recorded,
                                 const std::vector<uint16_t>& ruleOutput) {
  DiphoneCoverage c;
  c.produced.assign(N * N, 0);
  c.phonemes.assign(N, 0);
  c.phonemes[0] = 1;
  for (uint16_t p : ruleOutput)
    if (p < N) c.phonemes[p] = 1;
  for (const ProbeWord& p : probes) {
    for (size_t k = 0; k < p.phones.size(); ++k) {
      c.phonemes[p.phones[k].id] = 1;
      if (k + 1 < p.phones.size()) c.produced[p.phones[k].id * N + p.phones[k + 1].id] = 1;
    }
  }
  // Phonemes of the recorded sentences count as produced; their pairs across
  // word boundaries depend on the neighbouring words and are not required.
  for (const Utterance& u : recorded)
    for (const Phone& p : u.phones) c.phonemes[p.id] = 1;
  for (uint8_t v : c.produced) c.producedPairs += v;
  return c;
}

std::vector<Utterance> wordCarriers(const std::vector<Utterance>& recorded, const std::vector<ProbeWord>& probes,
                                    int minDiphone, int minPhoneme, int wordsPerCarrier,
                                    const std::vector<uint16_t>& ruleOutput) {
  DiphoneCoverage cov = producedDiphones(probes, recorded, ruleOutput);
  std::vector<int> needPair(N * N, 0), needPhone(N, 0);
  {
    std::vector<int> pairCount(N * N, 0), phoneCount(N, 0);
    for (const Utterance& u : recorded)
      for (size_t k = 0; k < u.phones.size(); ++k) {
        ++phoneCount[u.phones[k].id];
        if (k + 1 < u.phones.size()) ++pairCount[u.phones[k].id * N + u.phones[k + 1].id];
      }
    for (int i = 0; i < N * N; ++i)
      if (cov.produced[i]) needPair[i] = std::max(0, minDiphone - pairCount[i]);
    for (int p = 1; p < N; ++p)
      if (cov.phonemes[p]) needPhone[p] = std::max(0, minPhoneme - phoneCount[p]);
  }
  // What a probe word would still add: needed pairs (inside the word and at
  // its pauses) and needed phonemes.
  auto gain = [&](const ProbeWord& w) {
    std::vector<std::pair<int, int>> seen;
    int g = 0;
    auto take = [&](int key, const std::vector<int>& need) {
      int used = 0;
      for (auto& s : seen)
        if (s.first == key) used = ++s.second;
      if (!used) seen.push_back({key, used = 1});
      if (used <= need[static_cast<size_t>(key >= N * N ? key - N * N : key)]) ++g;
    };
    for (size_t k = 0; k + 1 < w.phones.size(); ++k) take(w.phones[k].id * N + w.phones[k + 1].id, needPair);
    for (const Phone& p : w.phones) take(N * N + p.id, needPhone);
    // Per phone (and the word's share of a carrier's pauses), so that short
    // words covering the same pairs win.
    return g * 1000 / (static_cast<int>(w.phones.size()) + 1);
  };
  auto consume = [&](const ProbeWord& w) {
    for (size_t k = 0; k + 1 < w.phones.size(); ++k) {
      int& n = needPair[w.phones[k].id * N + w.phones[k + 1].id];
      if (n > 0) --n;
    }
    for (const Phone& p : w.phones)
      if (needPhone[p.id] > 0) --needPhone[p.id];
  };
  // Lazy greedy: gains per phone only fall, so a word whose fresh gain still tops the
  // queue is the best one. Ties go to the earlier word.
  using Entry = std::pair<int, long>;  // gain, -index
  std::priority_queue<Entry> q;
  for (size_t i = 0; i < probes.size(); ++i) {
    int g = gain(probes[i]);
    if (g > 0) q.push({g, -static_cast<long>(i)});
  }
  std::vector<size_t> chosen;
  while (!q.empty()) {
    Entry e = q.top();
    q.pop();
    const ProbeWord& w = probes[static_cast<size_t>(-e.second)];
    int g = gain(w);
    if (g <= 0) continue;
    if (!q.empty() && g < q.top().first) {
      q.push({g, e.second});
      continue;
    }
    consume(w);
    chosen.push_back(static_cast<size_t>(-e.second));
    // A word may be needed again (a pair that only it produces).
    g = gain(w);
    if (g > 0) q.push({g, e.second});
  }
  // Phonemes still short that no probe holds: probe words with a phoneme
  // of the same letter (the name without case) take it in that place.
  std::vector<ProbeWord> extra;
  for (int p = 1; p < N; ++p) {
    if (needPhone[p] <= 0) continue;
    std::string want = lowerName(static_cast<uint16_t>(p));
    // Round after round over the probes, one word each, until enough.
    for (bool found = true; found && needPhone[p] > 0;) {
      found = false;
      for (size_t i = 0; i < probes.size() && needPhone[p] > 0; ++i) {
        const ProbeWord& w = probes[i];
        for (size_t k = 0; k < w.phones.size(); ++k) {
          if (w.phones[k].id == p || lowerName(w.phones[k].id) != want) continue;
          ProbeWord v = w;
          v.phones[k].id = static_cast<uint16_t>(p);
          for (const Phone& ph : v.phones)
            if (needPhone[ph.id] > 0) --needPhone[ph.id];
          extra.push_back(std::move(v));
          found = true;
          break;
        }
      }
    }
  }
  std::vector<const ProbeWord*> words;
  for (size_t i : chosen) words.push_back(&probes[i]);
  for (const ProbeWord& w : extra) words.push_back(&w);
  std::vector<Utterance> out;
  for (size_t i = 0; i < words.size(); i += static_cast<size_t>(wordsPerCarrier)) {
    Utterance u;
    u.carrier = true;
    u.phones.push_back({0, '+'});
    for (size_t j = i; j < words.size() && j < i + static_cast<size_t>(wordsPerCarrier); ++j) {
      const std::vector<Phone>& ph = words[j]->phones;
      u.phones.insert(u.phones.end(), ph.begin(), ph.end());
    }
    u.phones.push_back({0, '.'});
    out.push_back(std::move(u));
  }
  return out;
}

}  // namespace voicebuild
