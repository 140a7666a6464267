// tovmir_voiceeval: objective figures of a voice on sentences it was not
// built from, through the whole engine.
//   tovmir_voiceeval --voice build/voices/default/ --textnorm build/data/textnorm/
//                    --sentences data/voicebuild/heldout_sentences.txt
//                    --mapping data/voicebuild/espeak_phonemes.txt
// For every sentence: the engine's front end and unit search (as the
// synthesis driver runs them) give the chosen units, from which come the
// unit-search failures, the share of joins that are contiguous in the
// recording, the mean join cost of the voice's table and the mel-cepstral
// discontinuity measured at each cut join in the recording; synthesizeWholeText
// gives the samples (clipping); espeak-ng speaks the same phoneme sequence,
// and the mel-cepstral distortion between the two, after dynamic time
// warping, says how far the voice strays from its source.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "base/phonemes.h"
#include "tools/common/utf8.h"
#include "tools/voicebuild/cepstrum.h"
#include "tools/voicebuild/engine_front_end.h"
#include "tools/voicebuild/espeak_source.h"
#include "tools/voicebuild/phoneme_map.h"
#include "unitsel/cost_tables.h"
#include "unitsel/durations.h"
#include "unitsel/unit_search.h"

namespace {

using voicebuild::Cepstrum;

constexpr int kHop = 110;          // 5 ms frames
constexpr int kSilence = 400;      // amplitude below which the ends count as silence

struct Voice {
  std::vector<int16_t> db;
  std::vector<uint32_t> start, length;
  std::vector<int> id;
};

bool loadVoice(const std::string& dir, Voice* v) {
  std::ifstream raw(dir + "db.raw", std::ios::binary);
  std::ifstream list(dir + "db_fon_weights.txt");
  if (!raw || !list) return false;
  raw.seekg(0, std::ios::end);
  size_t bytes = static_cast<size_t>(raw.tellg());
  raw.seekg(0);
  v->db.resize(bytes / 2);
  raw.read(reinterpret_cast<char*>(v->db.data()), static_cast<std::streamsize>(v->db.size() * 2));
  std::string line, name;
  uint32_t at = 0;
  while (std::getline(list, line)) {
    std::istringstream f(line);
    long len = 0;
    if (!(f >> name >> len) || len < 0) continue;
    v->id.push_back(fv2id(name.c_str()));
    v->start.push_back(at);
    v->length.push_back(static_cast<uint32_t>(len));
    at += static_cast<uint32_t>(len);
  }
  return at <= v->db.size();
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] == '#') continue;
    out.push_back(line.substr(b));
  }
  return out;
}

// Mel cepstra every kHop samples over the signal without its silent ends.
std::vector<Cepstrum> frames(const std::vector<int16_t>& x) {
  size_t b = 0, e = x.size();
  while (b < e && std::abs(static_cast<int>(x[b])) < kSilence) ++b;
  while (e > b && std::abs(static_cast<int>(x[e - 1])) < kSilence) --e;
  std::vector<Cepstrum> out;
  for (size_t s = b; s + voicebuild::kCepFrame <= e; s += kHop)
    out.push_back(voicebuild::melCepstrum(x.data(), x.size(), static_cast<long>(s), voicebuild::kSampleRate));
  return out;
}

// Mean distance along the dynamic-time-warping path (steps (1,0), (0,1),
// (1,1)); the path length normalises it.
double dtwDistortion(const std::vector<Cepstrum>& a, const std::vector<Cepstrum>& b, size_t* steps) {
  const size_t n = a.size(), m = b.size();
  *steps = 0;
  if (!n || !m) return 0;
  std::vector<double> cost(n * m);
  std::vector<uint32_t> len(n * m);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < m; ++j) {
      double d = voicebuild::melCepstralDistance(a[i], b[j]);
      double best = 0;
      uint32_t l = 0;
      if (i || j) {
        best = 1e300;
        if (i && cost[(i - 1) * m + j] < best) best = cost[(i - 1) * m + j], l = len[(i - 1) * m + j];
        if (j && cost[i * m + j - 1] < best) best = cost[i * m + j - 1], l = len[i * m + j - 1];
        if (i && j && cost[(i - 1) * m + j - 1] <= best) best = cost[(i - 1) * m + j - 1], l = len[(i - 1) * m + j - 1];
      }
      cost[i * m + j] = best + d;
      len[i * m + j] = l + 1;
    }
  *steps = len[n * m - 1];
  return cost[n * m - 1];
}

void usage() {
  fprintf(stderr,
          "usage: tovmir_voiceeval --voice DIR --textnorm DIR --sentences FILE --mapping FILE [options]\n"
          "  --espeak-voice NAME  espeak-ng voice of the reference (default lt)\n"
          "  --jobs N             utterances espeak-ng speaks at once\n"
          "  --no-reference       no espeak-ng reference, no distortion\n"
          "  --per-sentence       one line of figures per sentence\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string voiceDir, normDir, sentencesPath, mappingPath, espeakVoice = "lt";
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool reference = true, perSentence = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--voice" && v) voiceDir = argv[++i];
    else if (a == "--textnorm" && v) normDir = argv[++i];
    else if (a == "--sentences" && v) sentencesPath = argv[++i];
    else if (a == "--mapping" && v) mappingPath = argv[++i];
    else if (a == "--espeak-voice" && v) espeakVoice = argv[++i];
    else if (a == "--jobs" && v) jobs = std::max(1, atoi(argv[++i]));
    else if (a == "--no-reference") reference = false;
    else if (a == "--per-sentence") perSentence = true;
    else {
      usage();
      return 2;
    }
  }
  if (voiceDir.empty() || normDir.empty() || sentencesPath.empty() || (reference && mappingPath.empty())) {
    usage();
    return 2;
  }
  if (voiceDir.back() != '/') voiceDir += '/';
  if (normDir.back() != '/') normDir += '/';
  std::vector<std::string> sentences = readLines(sentencesPath);
  if (sentences.empty()) {
    fprintf(stderr, "tovmir_voiceeval: no sentences in %s\n", sentencesPath.c_str());
    return 1;
  }
  int status = initOKSA(normDir.c_str(), voiceDir.c_str());
  Voice voice;
  if (status != 0 || !loadVoice(voiceDir, &voice)) {
    fprintf(stderr, "tovmir_voiceeval: cannot load the voice %s (status %d)\n", voiceDir.c_str(), status);
    return 1;
  }
  // initOKSA has loaded the normalization and the voice's transcription
  // rules: the front end only runs them.
  voicebuild::EngineFrontEnd frontEnd;

  long searchFailures = 0, synthFailures = 0, joins = 0, contiguous = 0, clipped = 0, units = 0;
  double tableCost = 0, measured = 0;
  long measuredJoins = 0;
  std::vector<voicebuild::Utterance> refUtts;
  std::vector<std::vector<int16_t>> outputs;
  for (size_t s = 0; s < sentences.size(); ++s) {
    std::vector<voicebuild::LineUnits> lines;
    std::string error;
    if (!frontEnd.lines(sentences[s], &lines, &error)) {
      fprintf(stderr, "tovmir_voiceeval: %s\n", error.c_str());
      ++searchFailures;
      continue;
    }
    long sJoins = 0, sContig = 0;
    double sCost = 0;
    for (voicebuild::LineUnits& l : lines) {
      const int n = static_cast<int>(l.ids.size());
      std::vector<uint16_t> dur(static_cast<size_t>(n));
      std::vector<uint32_t> dst(static_cast<size_t>(n));
      uint32_t total = 0;
      ilgiai(l.ids.data(), l.seps.data(), n, dur.data());
      int r = selectUnits(l.ids.data(), l.seps.data(), dur.data(), n, dst.data(), &total);
      if (r != 0) {
        fprintf(stderr, "tovmir_voiceeval: unit search failed (%d) in: %s\n", r, sentences[s].c_str());
        ++searchFailures;
        continue;
      }
      units += n;
      for (int m = 1; m < n; ++m) {
        ++sJoins;
        if (dst[m] == dst[m - 1] + 1) {
          ++sContig;
          continue;
        }
        sCost += jungimo_kainos_precalculated[l.ids[m - 1]][l.ids[m]];
        // The join as the voice's table measures it: how far the tail of the
        // left unit strays from the unit recorded before the right one, and
        // how far the head of the right unit strays from the unit recorded
        // after the left one, each where that recorded neighbour is the same
        // phoneme (joins at a pause left out: silence has no spectrum to
        // compare).
        uint32_t a = dst[m - 1], b = dst[m];
        if (b > 0 && a + 1 < voice.start.size() && b < voice.start.size() && l.ids[m - 1] != 0 && l.ids[m] != 0) {
          auto tail = [&](uint32_t u) {
            return voicebuild::melCepstrum(voice.db.data(), voice.db.size(),
                                           static_cast<long>(voice.start[u] + voice.length[u]) - voicebuild::kCepFrame,
                                           voicebuild::kSampleRate);
          };
          auto head = [&](uint32_t u) {
            return voicebuild::melCepstrum(voice.db.data(), voice.db.size(), static_cast<long>(voice.start[u]),
                                           voicebuild::kSampleRate);
          };
          double d = 0;
          int terms = 0;
          if (voice.id[b - 1] == l.ids[m - 1]) d += voicebuild::melCepstralDistance(tail(a), tail(b - 1)), ++terms;
          if (voice.id[a + 1] == l.ids[m]) d += voicebuild::melCepstralDistance(head(a + 1), head(b)), ++terms;
          if (terms) {
            measured += 10 * d / terms;
            ++measuredJoins;
          }
        }
      }
    }
    joins += sJoins;
    contiguous += sContig;
    tableCost += sCost;
    // The engine's samples of the whole sentence.
    std::vector<uint16_t> text = utf8::utf8ToUtf16(sentences[s]);
    uint32_t nsamples = 22050u * 120u;
    std::vector<int16_t> samples(nsamples, 0);
    std::vector<event> events(20000);
    int nevents = static_cast<int>(events.size());
    int r = synthesizeWholeText(text.data(), static_cast<uint32_t>(text.size()), samples.data(), &nsamples,
                                events.data(), &nevents, 100, 100, 4, 1, 0, 0);
    if (r != 0) {
      fprintf(stderr, "tovmir_voiceeval: synthesis failed (%d) for: %s\n", r, sentences[s].c_str());
      ++synthFailures;
      nsamples = 0;
    }
    samples.resize(nsamples);
    long sClip = 0;
    for (int16_t x : samples)
      if (x >= 32767 || x <= -32768) ++sClip;
    clipped += sClip;
    if (perSentence)
      printf("sentence %zu: joins %ld contiguous %ld table cost %.1f clipped %ld\n", s + 1, sJoins, sContig,
             sJoins > sContig ? sCost / static_cast<double>(sJoins - sContig) : 0.0, sClip);
    outputs.push_back(std::move(samples));
    refUtts.push_back(voicebuild::EngineFrontEnd::join(lines));
  }

  double mcd = 0;
  size_t mcdSteps = 0;
  if (reference) {
    std::string error;
    voicebuild::PhonemeMap map;
    if (!map.load(mappingPath, &error) || !voicebuild::initEspeak(espeakVoice, &error)) {
      fprintf(stderr, "tovmir_voiceeval: %s\n", error.c_str());
      return 1;
    }
    voicebuild::EspeakRecordingSource source(map, jobs);
    std::vector<voicebuild::Recording> refs;
    if (!source.renderAll(refUtts, &refs, &error)) {
      fprintf(stderr, "tovmir_voiceeval: %s\n", error.c_str());
      return 1;
    }
    std::vector<double> sum(refs.size(), 0);
    std::vector<size_t> steps(refs.size(), 0);
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t)
      pool.emplace_back([&, t]() {
        for (size_t i = static_cast<size_t>(t); i < refs.size(); i += static_cast<size_t>(jobs))
          sum[i] = dtwDistortion(frames(outputs[i]), frames(refs[i].samples), &steps[i]);
      });
    for (std::thread& th : pool) th.join();
    for (size_t i = 0; i < refs.size(); ++i) {
      mcd += sum[i];
      mcdSteps += steps[i];
    }
  }
  const long cut = joins - contiguous;
  printf("sentences %zu, units %ld\n", sentences.size(), units);
  printf("unit-search failures %ld, synthesis failures %ld\n", searchFailures, synthFailures);
  printf("joins %ld, contiguous %ld (%.1f %%)\n", joins, contiguous, joins ? 100.0 * contiguous / joins : 0.0);
  printf("mean join cost (voice table, tenths of a dB): %.1f over all joins, %.1f over the cut joins\n",
         joins ? tableCost / joins : 0.0, cut ? tableCost / cut : 0.0);
  printf("mean measured join cost of the cut joins between phonemes (tenths of a dB, as the table): %.1f\n",
         measuredJoins ? measured / measuredJoins : 0.0);
  printf("clipped samples %ld\n", clipped);
  if (reference) printf("mel-cepstral distortion against espeak-ng after DTW (dB): %.2f over %zu frame pairs\n",
                        mcdSteps ? mcd / static_cast<double>(mcdSteps) : 0.0, mcdSteps);
  unloadLibraries();
  return searchFailures || synthFailures ? 3 : 0;
}
