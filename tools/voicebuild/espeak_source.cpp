/*
 * Speaks utterances with espeak-ng into recordings with a boundary for each phone, and turns text
 * into phones through espeak-ng's phoneme output. initEspeak() comes first for both, as engine,
 * rate and voice are process-wide. For recordings, EspeakRecordingSource::renderAll() forks a
 * child per utterance; the child's synthesis callback fills globals that go to a temporary file,
 * and the parent reads it, matches the phoneme events to the expected mnemonics in alignEvents()
 * and builds the result in assemble(). For text, EspeakFrontEnd looks the mnemonics up in a
 * reversed phoneme map, and syllabify() marks the syllables.
 */
#include "tools/voicebuild/espeak_source.h"

#include <espeak-ng/speak_lib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace voicebuild {

namespace {

bool gInitialised = false;
int gRate = 0;
std::string gVoice;

// Filled by the synthesis callback while one utterance is spoken.
std::vector<int16_t> gSamples;
std::vector<std::string> gEventNames;
std::vector<uint32_t> gEventSamples;

// espeak-ng calls this with successive chunks of one utterance, so samples and events are
// appended; speak() clears them beforehand. Returning 0 lets the synthesis go on.
int synthCallback(short* wav, int count, espeak_EVENT* events) {
  if (wav && count > 0) gSamples.insert(gSamples.end(), wav, wav + count);
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_PHONEME) continue;
    // The event's name field holds 8 bytes and may be full, so the copy adds its own terminator.
    char name[9];
    std::memcpy(name, e->id.string, 8);
    name[8] = '\0';
    gEventNames.emplace_back(name);
    gEventSamples.push_back(e->sample < 0 ? 0u : static_cast<uint32_t>(e->sample));
  }
  return 0;
}

// Speaks one espeak-ng input in this process; fills the globals.
bool speak(const std::string& text) {
  gSamples.clear();
  gEventNames.clear();
  gEventSamples.clear();
  espeak_ERROR r = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
  if (r != EE_OK) return false;
  return espeak_Synchronize() == EE_OK;
}

bool writeAll(FILE* f, const void* data, size_t bytes) { return bytes == 0 || fwrite(data, 1, bytes, f) == bytes; }
bool readAll(FILE* f, void* data, size_t bytes) { return bytes == 0 || fread(data, 1, bytes, f) == bytes; }

// The child's result file: samples, then the events.
bool writeResult(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t n = static_cast<uint32_t>(gSamples.size());
  uint32_t ne = static_cast<uint32_t>(gEventNames.size());
  // Layout, in the machine's own byte order: count, 2-byte samples, count, then 12 bytes per
  // event. With 3 samples and 2 events that is 4 + 6 + 4 + 24 = 38 bytes. readResult() has to
  // follow any change here.
  bool ok = writeAll(f, &n, 4) && writeAll(f, gSamples.data(), n * 2u) && writeAll(f, &ne, 4);
  for (uint32_t i = 0; ok && i < ne; ++i) {
    char name[8] = {0};
    std::strncpy(name, gEventNames[i].c_str(), 7);
    ok = writeAll(f, name, 8) && writeAll(f, &gEventSamples[i], 4);
  }
  // fclose() writes out what is still buffered, so its failure is a failed write too. It stands
  // first in the test so that the file is closed even when ok is false.
  return fclose(f) == 0 && ok;
}

bool readResult(const std::string& path, std::vector<int16_t>* samples, std::vector<std::string>* names,
                std::vector<uint32_t>* positions) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  uint32_t n = 0, ne = 0;
  // The counts are checked before they are used, so a damaged file is refused and not answered
  // with a huge allocation. After a failure the vectors may hold part of the data.
  bool ok = readAll(f, &n, 4) && n < (1u << 28);
  if (ok) {
    samples->resize(n);
    ok = readAll(f, samples->data(), n * 2u) && readAll(f, &ne, 4) && ne < (1u << 20);
  }
  names->clear();
  positions->clear();
  for (uint32_t i = 0; ok && i < ne; ++i) {
    char name[9] = {0};
    uint32_t pos = 0;
    ok = readAll(f, name, 8) && readAll(f, &pos, 4);
    names->emplace_back(name);
    positions->push_back(pos);
  }
  fclose(f);
  return ok;
}

// Turns espeak-ng's samples and events into the recording of one utterance.
void assemble(const Utterance& u, const std::vector<std::vector<std::string>>& expected,
              std::vector<int16_t> samples, std::vector<std::string> names, std::vector<uint32_t> positions,
              Recording* out) {
  if (gRate != kSampleRate && gRate > 0) {
    // Event positions count samples at espeak-ng's rate, so they are scaled by the same ratio as
    // the audio.
    double scale = static_cast<double>(kSampleRate) / gRate;
    samples = resample(samples, gRate, kSampleRate);
    for (uint32_t& p : positions) p = static_cast<uint32_t>(std::lround(p * scale));
  }
  const uint32_t lead = EspeakRecordingSource::kLeadPause;
  const uint32_t tail = EspeakRecordingSource::kTailPause;
  std::vector<uint32_t> starts;
  std::vector<uint8_t> timed;
  alignEvents(expected, names, positions, static_cast<uint32_t>(samples.size()), &starts, &timed);
  out->samples.assign(lead, 0);
  out->samples.insert(out->samples.end(), samples.begin(), samples.end());
  out->samples.insert(out->samples.end(), tail, 0);
  size_t n = u.phones.size();
  // Phone k lasts from boundaries[k] to boundaries[k + 1], hence one entry more than there are
  // phones. Phone 0 starts at 0 and takes in the added leading silence; the last phone takes in
  // the added tail.
  out->boundaries.assign(n + 1, 0);
  out->timed.assign(n, 1);
  for (size_t k = 1; k < n; ++k) {
    out->boundaries[k] = lead + starts[k];
    out->timed[k] = timed[k];
  }
  out->boundaries[n] = static_cast<uint32_t>(out->samples.size());
  // Every phone keeps at least one sample.
  for (size_t k = 1; k <= n; ++k)
    if (out->boundaries[k] <= out->boundaries[k - 1]) {
      // Boundaries 0, 500, 500, 700 become 0, 500, 501, 700. A moved start is no longer a measured
      // one, so its timed flag goes; the final boundary has no flag.
      out->boundaries[k] = out->boundaries[k - 1] + 1;
      if (k < n) out->timed[k] = 0;
    }
  for (size_t k = n; k-- > 1;)
    if (out->boundaries[k] >= out->boundaries[k + 1]) out->boundaries[k] = out->boundaries[k + 1] - 1;
}

}  // namespace

// Renders one utterance after another through render() and stops at the first failure, leaving the
// later recordings empty. EspeakRecordingSource works the other way round: its render() calls its
// renderAll().
bool RecordingSource::renderAll(const std::vector<Utterance>& utterances, std::vector<Recording>* out,
                                std::string* error) {
  out->assign(utterances.size(), Recording());
  for (size_t i = 0; i < utterances.size(); ++i)
    if (!render(utterances[i], &(*out)[i], error)) return false;
  return true;
}

// Starts the engine once per process; later calls can only change the voice. Synchronous output
// hands the audio to the callback instead of a sound device, the phoneme events are what
// alignEvents() needs, and DONT_EXIT makes missing data a returned error instead of the end of the
// process.
bool initEspeak(const std::string& voice, std::string* error) {
  if (!gInitialised) {
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                 espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
      *error = "espeak-ng cannot be initialised (is espeak-ng-data installed?)";
      return false;
    }
    gRate = rate;
    gInitialised = true;
    espeak_SetSynthCallback(synthCallback);
  }
  if (voice != gVoice) {
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
      *error = "espeak-ng has no voice " + voice;
      return false;
    }
    gVoice = voice;
  }
  return true;
}

int espeakSampleRate() { return gRate; }

// Finds where each phone starts. The expected mnemonics of all phones, put in one row, are matched
// to the event names by edit distance, and a phone starts at the event of its first matched
// mnemonic. Phones without a usable event get evenly spaced starts between their neighbours and
// keep timed 0.
void alignEvents(const std::vector<std::vector<std::string>>& expected,
                 const std::vector<std::string>& rawNames, const std::vector<uint32_t>& rawSamples,
                 uint32_t totalSamples, std::vector<uint32_t>* starts, std::vector<uint8_t>* timed) {
  // A run of pause events ("_:" then "_") is one pause, starting at the first.
  std::vector<std::string> eventNames;
  std::vector<uint32_t> eventSamples;
  for (size_t j = 0; j < rawNames.size() && j < rawSamples.size(); ++j) {
    if (isEspeakPause(rawNames[j]) && !eventNames.empty() && isEspeakPause(eventNames.back())) continue;
    eventNames.push_back(rawNames[j]);
    eventSamples.push_back(rawSamples[j]);
  }
  std::vector<std::string> x;
  std::vector<size_t> owner;
  for (size_t k = 0; k < expected.size(); ++k)
    for (const std::string& t : expected[k]) {
      x.push_back(t);
      // owner[i] is the phone that mnemonic i came from; a phone may have several mnemonics or
      // none.
      owner.push_back(k);
    }
  const size_t nx = x.size(), ny = eventNames.size();
  // Cost of pairing a mnemonic with an event. Leaving either one out costs 2, so pairing two
  // unlike names (2) is still cheaper than leaving out both (4), and a phone can take its start
  // from an event of another name.
  auto subst = [&](size_t i, size_t j) -> int {
    const std::string& a = x[i];
    const std::string& b = eventNames[j];
    if (a == b) return 0;
    if (isEspeakPause(a) && isEspeakPause(b)) return 0;
    if (!a.empty() && !b.empty() && a[0] == b[0]) return 1;
    return 2;
  };
  // Costs doubled so that a near match (same first letter) costs half.
  std::vector<int> d((nx + 1) * (ny + 1));
  // at(i, j) is the lowest cost of matching the first i mnemonics with the first j events.
  auto at = [&](size_t i, size_t j) -> int& { return d[i * (ny + 1) + j]; };
  for (size_t i = 0; i <= nx; ++i) at(i, 0) = static_cast<int>(2 * i);
  for (size_t j = 0; j <= ny; ++j) at(0, j) = static_cast<int>(2 * j);
  for (size_t i = 1; i <= nx; ++i)
    for (size_t j = 1; j <= ny; ++j)
      at(i, j) = std::min({at(i - 1, j - 1) + subst(i - 1, j - 1), at(i - 1, j) + 2, at(i, j - 1) + 2});
  std::vector<long> matchOf(nx, -1);
  for (size_t i = nx, j = ny; i > 0 || j > 0;) {
    // Walks back from the end along a cheapest path and prefers a pairing where costs tie. Once no
    // mnemonics are left, the last branch skips the remaining events.
    if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + subst(i - 1, j - 1)) {
      matchOf[i - 1] = static_cast<long>(j - 1);
      --i;
      --j;
    } else if (i > 0 && at(i, j) == at(i - 1, j) + 2) {
      --i;
    } else {
      --j;
    }
  }
  const size_t n = expected.size();
  starts->assign(n, 0);
  timed->assign(n, 0);
  std::vector<bool> known(n, false);
  if (n > 0) known[0] = true;  // the leading pause starts the recording
  (*timed)[0] = 1;
  for (size_t i = 0; i < nx; ++i) {
    size_t k = owner[i];
    if (k == 0 || known[k] || matchOf[i] < 0) continue;
    (*starts)[k] = std::min(eventSamples[static_cast<size_t>(matchOf[i])], totalSamples);
    known[k] = true;
    (*timed)[k] = 1;
  }
  // Keep the known starts in order: a start before an earlier known one is dropped.
  uint32_t last = 0;
  for (size_t k = 1; k < n; ++k) {
    if (!known[k]) continue;
    // With starts 0, 300, 250, 600 the 250 is dropped, and the loop below puts that phone at 450.
    // The order also keeps the unsigned b - a below from wrapping.
    if ((*starts)[k] < last) {
      known[k] = false;
      (*timed)[k] = 0;
    } else {
      last = (*starts)[k];
    }
  }
  // Interpolate the phones without an event between the known ones.
  size_t prev = 0;
  // k == n stands for the end of the audio and closes the last gap. Between starts 1000 and 1600
  // two phones without an event get 1200 and 1400. The product is taken in 64 bits because it can
  // outgrow 32.
  for (size_t k = 1; k <= n; ++k) {
    if (k < n && !known[k]) continue;
    uint32_t a = (*starts)[prev];
    uint32_t b = k < n ? (*starts)[k] : totalSamples;
    size_t gap = k - prev;
    for (size_t m = prev + 1; m < k; ++m)
      (*starts)[m] = a + static_cast<uint32_t>((static_cast<uint64_t>(b - a) * (m - prev)) / gap);
    prev = k;
  }
}

// Windowed-sinc interpolation: an output sample is the weighted mean of up to 32 input samples
// around its place in the input. From 11025 to 22050, output 3 falls at input 1.5. Equal or
// non-positive rates return the input unchanged.
std::vector<int16_t> resample(const std::vector<int16_t>& in, int fromRate, int toRate) {
  if (fromRate == toRate || in.empty() || fromRate <= 0 || toRate <= 0) return in;
  const double ratio = static_cast<double>(toRate) / fromRate;
  // Going down in rate lowers the cutoff to the new Nyquist frequency, which damps what would
  // otherwise fold back as aliases.
  const double cutoff = std::min(1.0, ratio);  // of the input Nyquist
  const int half = 16;
  const size_t outLen = static_cast<size_t>(std::floor(in.size() * ratio));
  std::vector<int16_t> out(outLen);
  for (size_t o = 0; o < outLen; ++o) {
    double t = o / ratio;
    long centre = static_cast<long>(std::floor(t));
    double acc = 0, wsum = 0;
    for (long i = centre - half + 1; i <= centre + half; ++i) {
      if (i < 0 || i >= static_cast<long>(in.size())) continue;
      double x = t - i;
      double s = std::fabs(x) < 1e-9 ? 1.0 : std::sin(M_PI * x * cutoff) / (M_PI * x * cutoff);
      double w = 0.5 + 0.5 * std::cos(M_PI * x / half);
      acc += in[i] * s * w;
      wsum += s * w;
    }
    // Dividing by the weight sum keeps the level where the window hangs over an end of the input.
    // The clamp stops overshoot that would not fit 16 bits.
    double v = wsum != 0 ? acc / wsum : 0;
    out[o] = static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, std::round(v))));
  }
  return out;
}

bool EspeakRecordingSource::render(const Utterance& utterance, Recording* out, std::string* error) {
  std::vector<Utterance> one{utterance};
  std::vector<Recording> res;
  if (!renderAll(one, &res, error)) return false;
  *out = std::move(res[0]);
  return true;
}

// Each utterance is spoken in its own forked child, up to jobs_ at a time, from a copy of the
// parent's espeak-ng state. A result file is named by its utterance's index, so the children may
// finish in any order.
bool EspeakRecordingSource::renderAll(const std::vector<Utterance>& utterances, std::vector<Recording>* out,
                                      std::string* error) {
  if (!gInitialised) {
    *error = "espeak-ng is not initialised";
    return false;
  }
  out->assign(utterances.size(), Recording());
  char dirTemplate[] = "/tmp/voicebuild.XXXXXX";
  const char* tmp = mkdtemp(dirTemplate);
  if (!tmp) {
    *error = "cannot create a temporary directory";
    return false;
  }
  const std::string dir = tmp;
  std::vector<std::string> inputs(utterances.size());
  std::vector<std::vector<std::vector<std::string>>> expected(utterances.size());
  for (size_t i = 0; i < utterances.size(); ++i) inputs[i] = map_.toEspeakInput(utterances[i], &expected[i]);
  auto resultPath = [&](size_t i) { return dir + "/u" + std::to_string(i) + ".bin"; };

  std::map<pid_t, size_t> running;
  size_t next = 0;
  bool ok = true;
  // Empties the stdio buffers, so that no child inherits a copy of unwritten output.
  fflush(nullptr);
  while (ok && (next < utterances.size() || !running.empty())) {
    while (ok && next < utterances.size() && static_cast<int>(running.size()) < jobs_) {
      pid_t pid = fork();
      if (pid < 0) {
        *error = "fork failed";
        ok = false;
        break;
      }
      if (pid == 0) {
        // _exit() skips the exit handlers and static destructors inherited from the parent. The
        // exit code tells the parent whether the result file is complete.
        bool done = speak(inputs[next]) && writeResult(resultPath(next));
        _exit(done ? 0 : 3);
      }
      running[pid] = next++;
    }
    if (running.empty()) break;
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      *error = "waitpid failed";
      ok = false;
      break;
    }
    auto it = running.find(pid);
    // waitpid(-1) may also return a child started elsewhere in the process.
    if (it == running.end()) continue;
    size_t i = it->second;
    running.erase(it);
    // A child ended by a signal has no exit code and counts as failed. Clearing ok stops new forks
    // and ends the loop.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      *error = "espeak-ng could not speak utterance " + std::to_string(i) + ": " + inputs[i];
      ok = false;
    }
  }
  // On failure, collect the children still running.
  for (auto& r : running) {
    int status = 0;
    waitpid(r.first, &status, 0);
  }
  // The results are read only now, so that the children are forked from a
  // small process.
  for (size_t i = 0; i < utterances.size(); ++i) {
    std::vector<int16_t> samples;
    std::vector<std::string> names;
    std::vector<uint32_t> positions;
    if (ok && i < next) {
      if (readResult(resultPath(i), &samples, &names, &positions)) {
        assemble(utterances[i], expected[i], std::move(samples), std::move(names), std::move(positions), &(*out)[i]);
      } else {
        *error = "cannot read the recording of utterance " + std::to_string(i);
        ok = false;
      }
    }
    // Done after failures too, since rmdir() removes the directory only when it is empty.
    std::remove(resultPath(i).c_str());
  }
  rmdir(dir.c_str());
  return ok;
}

// ---------------------------------------------------------------------------
// Front end

namespace {

// espeak-ng mnemonics with no line of their own in the mapping file, and what
// they are spoken as in the inventory's terms.
const std::map<std::string, std::string>& aliases() {
  // An empty value gives no phone, and a space separates two phones, so "aI" becomes "a" and "j".
  // The mapping file goes first: phonesOf() uses an alias only after lookup() has found nothing.
  static const std::map<std::string, std::string> table = {
      {"I", "i"},    {"E", "e"},    {"A", "a"},    {"O", "o"},    {"U", "u"},   {"e:", "eA"},
      {"N", "n"},    {"W", "w"},    {"w2", "w"},   {"ai", "a j"}, {"ei", "e j"}, {"oi", "o j"},
      {"ui", "u j"}, {"au", "a w"}, {"eu", "e w"}, {"aI", "a j"}, {"eI", "e j"}, {"EI", "e j"},
      {"oI", "o j"}, {"uI", "u j"}, {"aU", "a w"}, {"eU", "e w"}, {"oU", "o w"}, {"iU", "i w"},
      {"c", "k;"},   {"J", "g;"},   {"C", "x;"},   {"y", "i"},    {"Y", "i"},   {"a/", "a"},
      {"l/", "l"},   {"L", "l;"},   {"n^", "n;"},  {"R", "r"},    {"r/", "r"},  {"l#", "l"},
      {"B", "v"},    {"D", "d"},    {"T", "t"},    {"X", "x"},    {"Q", "g"},   {"q", "k"},
      {"@", ""},     {"@-", ""},    {"?", ""},     {"y:", "i:"},
  };
  return table;
}

// Mnemonics of a mapping line as one lookup key: stress and length marks
// dropped, a palatalisation mark joined to the consonant before it.
std::string normalizedKey(const std::string& espeakText) {
  std::vector<std::string> parts;
  for (const std::string& t : tokenizeEspeak(espeakText)) {
    if (t == "'" || t == "," || t == "%" || t == "=" || t == ":") continue;
    // Tokens "t" and ";" give the key "t;". A mark with nothing before it is dropped, and a second
    // one adds nothing.
    if (t == ";") {
      if (!parts.empty() && parts.back().back() != ';') parts.back() += ';';
      continue;
    }
    parts.push_back(t);
  }
  std::string key;
  for (const std::string& p : parts) key += (key.empty() ? "" : " ") + p;
  return key;
}

// A soft phoneme has the name of the hard one plus an apostrophe; an id without a soft partner
// comes back unchanged.
uint16_t softOf(uint16_t id) {
  std::string soft = std::string(id2fv(id)) + "'";
  int s = fv2id(soft.c_str());
  return s > 0 ? static_cast<uint16_t>(s) : id;
}

uint16_t hardOf(uint16_t id) {
  std::string name = id2fv(id);
  if (name.size() > 1 && name.back() == '\'') {
    int h = fv2id(name.substr(0, name.size() - 1).c_str());
    if (h > 0) return static_cast<uint16_t>(h);
  }
  return id;
}

}  // namespace

// Reverses the phoneme map, from mnemonics and accent to phoneme id. reverse_ is copied from a
// std::map and so is sorted by key, which the binary search in lookup() depends on.
EspeakFrontEnd::EspeakFrontEnd(const PhonemeMap& map) {
  std::map<Key, uint16_t> rev;
  for (int id = 1; id < kPhonemeCount; ++id) {
    Key k{normalizedKey(map.espeak[id]), map.accented[id]};
    // The first id in order wins, except that a plain form wins over a
    // palatalised one spoken alike (espeak-ng's j is the plain j).
    auto it = rev.find(k);
    if (it == rev.end()) {
      rev.emplace(k, static_cast<uint16_t>(id));
    } else {
      std::string have = id2fv(it->second), now = id2fv(static_cast<uint16_t>(id));
      if (have.back() == '\'' && now.back() != '\'') it->second = static_cast<uint16_t>(id);
    }
  }
  reverse_.assign(rev.begin(), rev.end());
}

int EspeakFrontEnd::lookup(const std::string& mnemonics, bool stressed) const {
  Key k{mnemonics, stressed};
  auto it = std::lower_bound(reverse_.begin(), reverse_.end(), k,
                             [](const std::pair<Key, uint16_t>& a, const Key& b) { return a.first < b; });
  if (it != reverse_.end() && !(k < it->first) && !(it->first < k)) return it->second;
  return -1;
}

std::vector<Phone> EspeakFrontEnd::phonesOf(const std::string& espeakText) const {
  std::vector<Phone> out;
  size_t pos = 0;
  while (pos < espeakText.size()) {
    size_t end = espeakText.find_first_of(" \t\n", pos);
    if (end == std::string::npos) end = espeakText.size();
    std::string word = espeakText.substr(pos, end - pos);
    pos = end + 1;
    size_t wordStart = out.size();
    // Set by the stress mark, which comes before the vowel it belongs to, and kept across
    // consonants until a vowel takes it.
    bool stress = false;
    std::vector<std::string> toks = tokenizeEspeak(word);
    for (size_t t = 0; t < toks.size(); ++t) {
      const std::string& tok = toks[t];
      if (tok == "'") {
        stress = true;
        continue;
      }
      if (tok == "," || tok == "%" || tok == "=" || tok == ":" || isEspeakPause(tok) || tok == "||") continue;
      if (tok == ";") {
        // A mark at the start of a word softens nothing, not even the end of the word before.
        if (out.size() > wordStart && isPriebalsis(out.back().id)) out.back().id = softOf(out.back().id);
        continue;
      }
      std::string spoken = tok;
      auto al = aliases().find(tok);
      if (lookup(tok, stress) < 0 && lookup(tok, false) < 0 && al != aliases().end()) spoken = al->second;
      // An alias may stand for several phonemes ("a j") or a soft consonant ("k;").
      size_t sp = 0;
      while (sp < spoken.size()) {
        size_t se = spoken.find(' ', sp);
        if (se == std::string::npos) se = spoken.size();
        std::string m = spoken.substr(sp, se - sp);
        sp = se + 1;
        if (m.empty()) continue;
        bool soft = false;
        // A soft mnemonic without an entry is looked up hard and softened at the end: "k;" is
        // found as "k" and then goes through softOf().
        if (m.size() > 1 && m.back() == ';' && lookup(m, false) < 0) {
          m.pop_back();
          soft = true;
        }
        // The lookups go from exact to loose: the mnemonic with its stress, a one-phone alias, the
        // mnemonic with a capital first letter, and last the unstressed entry.
        int id = lookup(m, stress);
        if (id < 0) {
          auto a2 = aliases().find(m);
          if (a2 != aliases().end() && a2->second.find(' ') == std::string::npos && !a2->second.empty())
            id = lookup(a2->second, stress);
        }
        if (id < 0 && stress) {
          std::string upper = m;
          upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
          id = lookup(upper, true);
        }
        if (id < 0 && stress) id = lookup(m, false);
        if (id < 0) continue;  // a mnemonic of no use to the voice
        if (stress && isBalsis(static_cast<uint16_t>(id))) stress = false;
        uint16_t pid = soft ? softOf(static_cast<uint16_t>(id)) : static_cast<uint16_t>(id);
        // A doubled consonant becomes one, whether soft or hard: after "t" a "t'" is skipped and
        // the first stays. The test stops at the word start, so equal consonants of two
        // neighbouring words both remain.
        if (out.size() > wordStart && isPriebalsis(pid) && hardOf(out.back().id) == hardOf(pid)) continue;
        out.push_back({pid, ' '});
      }
    }
    if (out.size() > wordStart) out.back().sep = '+';
  }
  return out;
}

bool EspeakFrontEnd::transcribe(const std::string& utf8Sentence, Utterance* out, std::string* error) {
  char endMark = '.';
  // Blanks, quotes and closing brackets at the end are passed over, and the first other character
  // decides: a sentence ending in !") gives '!'.
  for (size_t i = utf8Sentence.size(); i-- > 0;) {
    char c = utf8Sentence[i];
    if (c == ' ' || c == '\t' || c == '"' || c == ')') continue;
    if (c == '!' || c == '?') endMark = c;
    break;
  }
  out->phones.clear();
  out->carrier = false;
  out->phones.push_back({0, '+'});
  std::string text = utf8Sentence;
  const void* p = text.c_str();
  while (p) {
    const char* ph = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
    if (!ph) break;
    std::vector<Phone> clause = phonesOf(ph);
    // A clause without phones adds no pause, so two pauses do not end up side by side.
    if (clause.empty()) continue;
    if (out->phones.size() > 1) out->phones.push_back({0, ','});
    out->phones.insert(out->phones.end(), clause.begin(), clause.end());
  }
  if (out->phones.size() < 2) {
    *error = "no phonemes in: " + utf8Sentence;
    return false;
  }
  out->phones.push_back({0, endMark});
  syllabify(&out->phones);
  return true;
}

// Sets '-' on the last phone of each syllable but the final one of a word. A word ends at '+' or
// ',' or before a pause, and one with fewer than two vowels gets no mark.
void syllabify(std::vector<Phone>* phones) {
  std::vector<Phone>& ph = *phones;
  size_t i = 0;
  while (i < ph.size()) {
    if (ph[i].id == 0) {
      ++i;
      continue;
    }
    size_t end = i;  // the word is ph[i..end]
    while (end + 1 < ph.size() && ph[end].sep != '+' && ph[end].sep != ',' && ph[end + 1].id != 0) ++end;
    size_t prevVowel = SIZE_MAX;
    for (size_t k = i; k <= end; ++k) {
      if (!isBalsis(ph[k].id)) continue;
      if (prevVowel != SIZE_MAX) {
        size_t between = k - prevVowel - 1;
        // cut is the last phone of the earlier syllable. A single consonant goes to the next vowel
        // (a-ta), two are shared (at-ka), and of three or more the last two go on (as-tra).
        size_t cut = between <= 1 ? prevVowel : (between == 2 ? prevVowel + 1 : k - 3);
        if (ph[cut].sep == ' ') ph[cut].sep = '-';
      }
      prevVowel = k;
    }
    i = end + 1;
  }
}

}  // namespace voicebuild
