/*
 * Turns a script into a voice directory in one pass through buildVoice(). Sentences are
 * transcribed, optionally thinned by selectSentences(), topped up with carriers and recorded; from
 * then on utterance i and recording i belong together. Each recording is trimmed and analysed on
 * its own, in parallel, and then all are joined into one signal and a set of arrays with one entry
 * per unit. Unit weights must be final before the usable flags are taken from them, because costs
 * and durations are computed with those flags. The files are written last, and the report gathers
 * counts along the way.
 */
#include "tools/voicebuild/builder.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <queue>
#include <sstream>
#include <thread>

#include "base/phonemes.h"
#include "tools/voicebuild/carriers.h"
#include "tools/voicebuild/costs.h"
#include "tools/voicebuild/cepstrum.h"
#include "tools/voicebuild/voice_files.h"

namespace voicebuild {

namespace {

constexpr uint32_t kDefaultPeriod = 190;  // about 116 Hz, the male voice's usual pitch
// Units shorter than this, other than pauses, are marked unusable, and the boundary refinement
// gets the same limit.
constexpr uint32_t kMinUnitSamples = 44;  // 2 ms
// Sentence selection: a diphone adds to a sentence's worth until it has been
// chosen this many times.
constexpr int kSelectionTarget = 12;
constexpr uint32_t kMaxEdgePause = 2205;  // 100 ms
// A voiced unit whose marks are more than a third inserted is doubtful.
constexpr int kMaxInsertedShare = 33;

// Word- and syllable-position masks of every phone of an utterance.
void positionMasks(const std::vector<Phone>& ph, std::vector<int>* e1, std::vector<int>* e2) {
  const size_t n = ph.size();
  // 7 sets all three position bits 1, 2 and 4. Pauses keep this value, because the second loop
  // skips every phone without a word number.
  e1->assign(n, 7);
  e2->assign(n, 7);
  std::vector<int> word(n, -1), syl(n, 0), sylCount;
  int words = 0;
  bool inWord = false;
  for (size_t k = 0; k < n; ++k) {
    if (ph[k].id == 0) {
      inWord = false;
      continue;
    }
    // Word numbers start at 1, so word w has its syllable count at sylCount[w - 1].
    if (!inWord) {
      ++words;
      inWord = true;
      sylCount.push_back(1);
    }
    word[k] = words;
    syl[k] = sylCount.back();
    // The separator stands after its phone: a phone marked '-' still belongs to the syllable it
    // closes, and the next phone gets the new number.
    if (ph[k].sep == '-') ++sylCount.back();
    // A separator other than a space or '-' ends the word, so the next phone that is not a pause
    // opens a new one.
    if (ph[k].sep != ' ' && ph[k].sep != '-') inWord = false;
  }
  for (size_t k = 0; k < n; ++k) {
    if (word[k] < 0) continue;
    // The first word gets 1, the last 4, those between 2, and a lone word 5, which is first and
    // last at once (1 + 4). Three words give 1, 2, 4.
    int w = word[k];
    (*e1)[k] = words == 1 ? 5 : (w == 1 ? 1 : (w == words ? 4 : 2));
    // Syllables are coded the same way within their own word: a word of two syllables gives 1 and
    // 4, a word of one gives 5.
    int s = syl[k], S = sylCount[static_cast<size_t>(w - 1)];
    (*e2)[k] = S == 1 ? 5 : (s == 1 ? 1 : (s == S ? 4 : 2));
  }
}

bool readScript(const std::string& path, size_t max, std::vector<std::string>* lines, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // A script with CR LF line ends would otherwise pass a carriage return to the front end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] == '#') continue;
    lines->push_back(line.substr(b));
    // The limit counts kept lines, so comments and blank lines do not use it up. A max of 0 reads
    // the whole script.
    if (max && lines->size() >= max) break;
  }
  return true;
}

// Runs fn(i) for i in [0, n) on `threads` threads; the work of each i must
// be independent of the others.
template <typename Fn>
void parallelFor(size_t n, int threads, Fn fn) {
  // Threads draw the next index from this shared counter, so a long utterance holds up one thread
  // while the others go on.
  std::atomic<size_t> next{0};
  auto worker = [&]() {
    for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too; with one thread nothing is spawned.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
}

}  // namespace

// Works on stored gains that may be out of date. Counts grow and never shrink, so a sentence's
// gain can fall but not rise, and a stored gain is an upper bound. A sentence whose fresh gain
// still reaches the next stored one can be taken without recomputing the rest.
std::vector<size_t> selectSentences(const std::vector<Utterance>& utts, size_t phoneBudget, int target) {
  std::vector<int> count(kN * kN, 0);
  auto gain = [&](const Utterance& u) -> long {
    // A sentence without a pair gains nothing; returning here also avoids a division by zero for
    // an empty one.
    if (u.phones.size() < 2) return 0;
    std::vector<std::pair<int, int>> local;
    long g = 0;
    for (size_t k = 0; k + 1 < u.phones.size(); ++k) {
      int key = u.phones[k].id * kN + u.phones[k + 1].id;
      // Becomes the occurrence number of this pair within the sentence, so that repeats in one
      // sentence are worth less and less.
      int used = 0;
      for (auto& l : local)
        if (l.first == key) used = ++l.second;
      if (!used) local.push_back({key, used = 1});
      // With a target of 12 and a pair not chosen yet, the first occurrence adds 12 and the second
      // 11. With 11 already chosen, the first adds 1 and the second nothing.
      if (count[key] + used <= target) g += target - (count[key] + used) + 1;
    }
    // The factor 1000 keeps precision in the integer division: a gain of 36 over 7 phones becomes
    // 5142 rather than 5.
    return g * 1000 / static_cast<long>(u.phones.size());
  };
  std::priority_queue<std::pair<long, long>> q;  // gain per phone, -index
  // The index is negated so that among equal stored gains the earlier sentence comes out first.
  for (size_t i = 0; i < utts.size(); ++i) q.push({gain(utts[i]), -static_cast<long>(i)});
  std::vector<size_t> chosen;
  size_t phones = 0;
  // The budget is tested before a sentence is added, so the last one chosen may exceed it.
  while (!q.empty() && phones < phoneBudget) {
    auto e = q.top();
    q.pop();
    const size_t i = static_cast<size_t>(-e.second);
    long g = gain(utts[i]);
    // The fresh gain fell below the next stored one, so the sentence goes back with its new value
    // and the loop tries again.
    if (!q.empty() && g < q.top().first) {
      q.push({g, e.second});
      continue;
    }
    chosen.push_back(i);
    phones += utts[i].phones.size();
    // Raising these counts is what makes the gains still in the queue outdated.
    for (size_t k = 0; k + 1 < utts[i].phones.size(); ++k) ++count[utts[i].phones[k].id * kN + utts[i].phones[k + 1].id];
  }
  // Back to script order, since sentences were chosen in order of gain.
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

std::string BuildReport::text() const {
  std::ostringstream o;
  o << "front end " << frontEnd << "\n";
  o << "sentences " << sentences << " (skipped " << skippedSentences << ", left out by the phone budget "
    << unselectedSentences << "), carrier phrases " << carriers << "\n";
  o << "units " << units << ", samples " << samples << " (" << samples / static_cast<double>(kSampleRate)
    << " s), pitch marks " << marks << "\n";
  o << "unusable units " << unusable << " (clipped " << clipped << "), penalised " << penalised
    << ", starts without an event " << untimed << "\n";
  o << "boundaries moved to the voicing onset or offset " << movedBoundaries << "\n";
  o << "voiced units " << markStats.voicedUnits << ": regular as detected " << markStats.regularAsFound
    << ", marks inserted " << markStats.filled << "; voiced fricatives with regular marks "
    << markStats.voicedFricativesKept << "\n";
  // The count stays 0 when no probe words were given, and the line is then left out.
  if (producedPairs)
    o << "diphones the transcription produces " << producedPairs << ", recorded at least the minimum times "
      << coveredPairs << "\n";
  o << "join cost pairs measured on recorded diphones " << measuredJoinPairs << " of " << kN * kN << "\n";
  o << "build time " << seconds << " s\n";
  o << "voiced units with inserted pitch marks, per phoneme:";
  for (int p = 0; p < kN; ++p)
    if (marksInserted[p]) o << " " << id2fv(static_cast<uint16_t>(p)) << " " << marksInserted[p];
  o << "\n";
  o << "candidates per phoneme (weight below 999):\n";
  for (int p = 0; p < kN; ++p) o << id2fv(static_cast<uint16_t>(p)) << " " << candidates[p] << (p % 8 == 7 ? "\n" : "\t");
  o << "\n";
  return o.str();
}

bool buildVoice(const BuildOptions& options, FrontEnd* frontEnd, RecordingSource* source, BuildReport* report,
                std::string* error) {
  auto t0 = std::chrono::steady_clock::now();
  *report = BuildReport();
  report->frontEnd = options.frontEndName;
  int threads = options.threads > 0 ? options.threads
                                    : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));

  // 1. Sentences.
  std::vector<std::string> lines;
  if (!readScript(options.scriptPath, options.maxSentences, &lines, error)) return false;
  std::vector<Utterance> utts;
  for (const std::string& s : lines) {
    Utterance u;
    std::string why;
    // Fewer than three phones count as skipped, even when the transcription itself succeeded.
    if (frontEnd->transcribe(s, &u, &why) && u.phones.size() > 2) {
      utts.push_back(std::move(u));
      ++report->sentences;
    } else {
      ++report->skippedSentences;
    }
  }
  if (options.scriptPhones > 0) {
    std::vector<size_t> keep = selectSentences(utts, options.scriptPhones, kSelectionTarget);
    std::vector<Utterance> kept;
    // The indices are distinct, so each utterance is moved once. Moving from elements leaves
    // utts.size() unchanged, which the next line needs.
    for (size_t i : keep) kept.push_back(std::move(utts[i]));
    report->unselectedSentences = utts.size() - kept.size();
    report->sentences = kept.size();
    utts = std::move(kept);
  }
  if (utts.empty()) {
    *error = "no sentence of " + options.scriptPath + " could be transcribed";
    return false;
  }
  // 2. Carriers.
  if (options.carriers) {
    // Carriers are made after the selection, so they fill the gaps that the kept sentences leave.
    std::vector<Utterance> c = options.probes
                                   ? wordCarriers(utts, *options.probes, options.minDiphone, options.minPhoneme, 10,
                                                  options.ruleOutput)
                                   : coverageCarriers(utts, options.minDiphone, options.minPhoneme);
    report->carriers = c.size();
    utts.insert(utts.end(), c.begin(), c.end());
  }
  if (options.probes) {
    DiphoneCoverage cov = producedDiphones(*options.probes, utts, options.ruleOutput);
    // Counted over script sentences and carriers together, so the coverage reported includes what
    // the carriers add.
    std::vector<int> count(kN * kN, 0);
    for (const Utterance& u : utts)
      for (size_t k = 0; k + 1 < u.phones.size(); ++k) ++count[u.phones[k].id * kN + u.phones[k + 1].id];
    report->producedPairs = cov.producedPairs;
    for (int i = 0; i < kN * kN; ++i)
      if (cov.produced[i] && count[i] >= options.minDiphone) ++report->coveredPairs;
  }
  // 3. Recording.
  std::vector<Recording> rec;
  // The list of utterances must be complete here: later steps pair rec[i] with utts[i].
  if (!source->renderAll(utts, &rec, error)) return false;
  // An utterance of n phones needs n + 1 boundaries, the last at the end of the samples. The loops
  // below index boundaries[k + 1] without further checks, and the trimming relies on that last
  // value.
  for (size_t i = 0; i < utts.size(); ++i)
    if (rec[i].boundaries.size() != utts[i].phones.size() + 1 || rec[i].boundaries.back() != rec[i].samples.size()) {
      *error = "the recording of utterance " + std::to_string(i) + " does not match its phonemes";
      return false;
    }

  // Long silence at the utterance ends only makes the voice bigger: the
  // leading and the closing pause keep at most kMaxEdgePause samples.
  for (Recording& r : rec) {
    const size_t n = r.boundaries.size();
    // With fewer than two units there is no separate leading and closing pause to trim.
    if (n < 3) continue;
    uint32_t tail = r.boundaries[n - 1] - r.boundaries[n - 2];
    if (tail > kMaxEdgePause) {
      r.samples.resize(r.samples.size() - (tail - kMaxEdgePause));
      r.boundaries[n - 1] = static_cast<uint32_t>(r.samples.size());
    }
    uint32_t lead = r.boundaries[1];
    if (lead > kMaxEdgePause) {
      // A leading pause of 5000 samples loses its first 2795. Later boundaries move back by the
      // same amount, so boundaries[1] becomes 2205 and boundaries[0] stays at the start.
      uint32_t cut = lead - kMaxEdgePause;
      r.samples.erase(r.samples.begin(), r.samples.begin() + cut);
      for (size_t k = 1; k < n; ++k) r.boundaries[k] -= cut;
    }
  }

  // 4. Analysis per utterance: pitch marks and the cepstra at unit edges.
  const size_t U = utts.size();
  // These vectors are sized beforehand, and each job writes to its own index alone, so the threads
  // need no lock.
  std::vector<std::vector<uint32_t>> marks(U);
  std::vector<std::vector<uint8_t>> filled(U);
  std::vector<std::vector<Cepstrum>> heads(U), tails(U);
  std::vector<MarkFitStats> stats(U);
  std::vector<int> moved(U, 0);
  parallelFor(U, threads, [&](size_t i) {
    Recording& r = rec[i];
    const std::vector<Phone>& ph = utts[i].phones;
    std::vector<uint32_t> det = detectEpochs(r.samples.data(), r.samples.size(), kSampleRate);
    std::vector<const char*> names;
    for (const Phone& p : ph) names.push_back(id2fv(p.id));
    // This may move boundaries, so it runs before the marks are fitted and the cepstra taken; both
    // must see the final unit edges.
    moved[i] = refineVoicingBoundaries(det, names, kDefaultPeriod, kMinUnitSamples, &r.boundaries);
    marks[i] = fitMarksToUnits(det, r.boundaries, names, kDefaultPeriod, &filled[i], &stats[i]);
    for (size_t k = 0; k < ph.size(); ++k) {
      long b = r.boundaries[k], e = r.boundaries[k + 1];
      heads[i].push_back(melCepstrum(r.samples.data(), r.samples.size(), b, kSampleRate));
      // The tail frame starts kCepFrame samples before the unit's end, so it covers the last
      // stretch of the unit, as the head frame covers its beginning.
      tails[i].push_back(melCepstrum(r.samples.data(), r.samples.size(), e - kCepFrame, kSampleRate));
    }
  });

  // 5. Units.
  std::vector<UnitLine> units;
  // From ids to ms these arrays run parallel to units: entry j describes unit j in all of them, so
  // they must be filled together.
  std::vector<uint16_t> ids;
  std::vector<Cepstrum> head, tail;
  std::vector<uint64_t> feats;
  std::vector<double> ms;
  std::vector<uint32_t> allMarks;
  std::vector<int16_t> signal;
  size_t total = 0;
  for (const Recording& r : rec) total += r.samples.size();
  signal.reserve(total);
  for (size_t i = 0; i < U; ++i) {
    const Recording& r = rec[i];
    const std::vector<Phone>& ph = utts[i].phones;
    // Where this utterance starts in the joined signal. Its marks count from its own start and are
    // shifted by this offset below.
    const uint32_t offset = static_cast<uint32_t>(signal.size());
    std::vector<int> e1, e2;
    positionMasks(ph, &e1, &e2);
    std::vector<uint16_t> sentence;
    for (const Phone& p : ph) sentence.push_back(p.id);
    for (size_t k = 0; k < ph.size(); ++k) {
      UnitLine u{ph[k].id, r.boundaries[k + 1] - r.boundaries[k], 0, e1[k], e2[k]};
      bool clipped = false;
      for (uint32_t s = r.boundaries[k]; s < r.boundaries[k + 1]; ++s)
        if (r.samples[s] >= 32767 || r.samples[s] <= -32768) clipped = true;
      // A unit is untimed when its start or its end, which is the next unit's start, has no event.
      // The last unit is judged by its start alone.
      bool untimed = !r.timed[k] || (k + 1 < ph.size() && !r.timed[k + 1]);
      if (untimed) ++report->untimed;
      if (filled[i][k]) ++report->marksInserted[ph[k].id];
      // The first matching case decides. Clipping rules out any unit, pauses included; the later
      // cases spare pauses. A unit is also unusable when it is shorter than 44 samples or both its
      // edges lack an event.
      if (clipped) {
        u.weight = kUnusable;
        ++report->clipped;
      } else if (ph[k].id != 0 && (u.length < kMinUnitSamples || (!r.timed[k] && k + 1 < ph.size() && !r.timed[k + 1]))) {
        u.weight = kUnusable;
      } else if (ph[k].id != 0 && (untimed || filled[i][k] > kMaxInsertedShare)) {
        // One missing edge or too many inserted marks is a milder defect: a share of 33 passes, 34
        // gets the penalty.
        u.weight = kDoubtfulWeight;
      }
      units.push_back(u);
      ids.push_back(ph[k].id);
      head.push_back(heads[i][k]);
      tail.push_back(tails[i][k]);
      feats.push_back(durationFeatures(sentence, k));
      ms.push_back(u.length * 1000.0 / kSampleRate);
    }
    for (uint32_t m : marks[i]) allMarks.push_back(offset + m);
    signal.insert(signal.end(), r.samples.begin(), r.samples.end());
    report->movedBoundaries += static_cast<size_t>(moved[i]);
    report->markStats.voicedUnits += stats[i].voicedUnits;
    report->markStats.regularAsFound += stats[i].regularAsFound;
    report->markStats.filled += stats[i].filled;
    report->markStats.voicedFricativesKept += stats[i].voicedFricativesKept;
  }
  // Durations far outside their phoneme's usual range are doubtful.
  {
    // Doubtful units still help to set the range here; unusable ones do not.
    std::vector<std::vector<double>> byPhone(kN);
    for (size_t i = 0; i < units.size(); ++i)
      if (units[i].weight < kUnusable) byPhone[ids[i]].push_back(ms[i]);
    std::vector<double> lo(kN, 0), hi(kN, 1e9);
    for (int p = 1; p < kN; ++p) {
      std::vector<double>& v = byPhone[p];
      // Too few examples to judge: the limits stay at 0 and 1e9, so no unit of this phoneme is
      // penalised for its length.
      if (v.size() < 20) continue;
      std::sort(v.begin(), v.end());
      // With 250 durations, 250 / 100 is 2, so the limits are the third shortest and the third
      // longest. Below 100 durations they are the minimum and maximum, and nothing falls outside.
      lo[p] = v[v.size() / 100];
      hi[p] = v[v.size() - 1 - v.size() / 100];
    }
    // A weight already set is left alone, so an unusable unit is not softened to a doubtful one.
    for (size_t i = 0; i < units.size(); ++i)
      if (ids[i] != 0 && units[i].weight == 0 && (ms[i] < lo[ids[i]] || ms[i] > hi[ids[i]]))
        units[i].weight = kDoubtfulWeight;
  }
  // Unusable units stay in the list, in step with the signal, which keeps their samples too; the
  // flag tells the cost steps about them.
  std::vector<uint8_t> usable(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    usable[i] = units[i].weight < kUnusable;
    if (!usable[i]) ++report->unusable;
    else if (units[i].weight > 0) ++report->penalised;
    if (usable[i]) ++report->candidates[ids[i]];
  }
  report->units = units.size();
  report->samples = signal.size();
  report->marks = allMarks.size();

  // 6. Costs and durations.
  std::vector<int> join = joinCosts(ids, head, tail, usable, &report->measuredJoinPairs);
  // Unlike the join costs and durations, these tables get no data from the recordings.
  std::vector<int> kk = substitutionCosts(false);
  std::vector<int> dk = substitutionCosts(true);
  std::vector<DurationRecord> dur = fitDurations(ids, ms, feats, usable);

  // 7. Files.
  mkdir(options.outDir.c_str(), 0755);
  const std::string& d = options.outDir;
  // The writers run in this order while the table is initialised, all of them even if one fails;
  // the loop then reports the first failure. File names are appended directly, hence the '/' that
  // outDir must end with.
  struct {
    const char* name;
    bool ok;
  } written[] = {
      {"db.raw", writeDbRaw(d + "db.raw", signal)},
      {"db_fon_weights.txt", writeUnitList(d + "db_fon_weights.txt", units)},
      {"db_pik.txt", writePitchMarks(d + "db_pik.txt", allMarks)},
      {"jungimo_kainos.txt", writeJoinCosts(d + "jungimo_kainos.txt", join)},
      {"keitimo_kainos_KK.txt", writeSubstitutionCosts(d + "keitimo_kainos_KK.txt", kk)},
      {"keitimo_kainos_DK.txt", writeSubstitutionCosts(d + "keitimo_kainos_DK.txt", dk)},
      {"faktoriai.txt", writeFactors(d + "faktoriai.txt", dur)},
      {"UnitSelectionSettings.txt", writeSettings(d + "UnitSelectionSettings.txt", SearchSettings())},
  };
  for (const auto& w : written)
    if (!w.ok) {
      *error = std::string("cannot write ") + d + w.name;
      return false;
    }
  // Taken after the voice files are written, so their writing time is included.
  report->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The report holds the build time, so it is kept apart from the voice files
  // that must be byte-identical between builds.
  std::ofstream rep(d + "voicebuild_report.txt");
  rep << report->text();
  return true;
}

}  // namespace voicebuild
