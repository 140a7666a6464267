// The whole road from text to samples on the default voice of the build and
// the shipped normalization rules, stage by stage and end to end:
//   BM_InitOKSA          loading everything (text normalization and voice)
//   BM_Normalize         normalizeText, characters per second
//   BM_KircTranskr       accentuation and transcription, characters per second
//   BM_UnitSearch        ilgiai + selectUnits, units per second
//   BM_ProsodyChange     change_phoneme_rate_at of the chosen units, samples per second
//   BM_SynthesizeWholeText/{0,1,2}  a sentence, a paragraph, a 10,000-character
//                        text; characters per second and the real-time factor
//                        rtf = seconds of audio per second of compute
// The voice is <build>/voices/default/ (next to this program's bench/ folder)
// or $TOVMIR_VOICE_DIR; the rules are data/textnorm/ of the source tree or
// $TOVMIR_TEXTNORM_DIR. Without a voice the program says so and exits 0.
// The 10,000-character text is the start of the development corpus
// (../shared/corpus/alksnis-dev.txt) when present, else the built-in
// paragraphs repeated.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "ratechange/RateChange.h"
#include "textnorm/textnorm.h"
#include "transcription/kirctranskr.h"
#include "transcription/transkr.h"
#include "unitsel/durations.h"
#include "unitsel/unit_search.h"

namespace {

// Keeps the trailing slash, so a file name can be appended directly: "/a/b/prog" gives "/a/b/",
// and a name without any slash gives "./".
std::string dirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// An empty string stays empty instead of becoming "/", so a directory variable set to nothing
// means paths relative to the working directory, not the file system root.
std::string withSlash(std::string d) {
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

std::string exeDir() {
  char buf[4096];
  // readlink does not terminate the string, so one byte of the buffer is held back for the zero
  // written below. A failed or empty result falls back to the working directory.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  buf[n] = '\0';
  return dirOf(buf);
}

bool exists(const std::string& path) { return static_cast<bool>(std::ifstream(path)); }

// __FILE__ is the path the compiler was given. If that path was relative, the result only resolves
// when the program runs from the same directory.
std::string sourceDir() { return dirOf(__FILE__) + "../"; }

// The variable wins whenever it is set, even to an empty value; only an unset one selects the path
// beside the executable.
std::string voiceDir() {
  if (const char* e = std::getenv("TOVMIR_VOICE_DIR")) return withSlash(e);
  return exeDir() + "../voices/default/";
}

std::string textNormDir() {
  if (const char* e = std::getenv("TOVMIR_TEXTNORM_DIR")) return withSlash(e);
  return sourceDir() + "data/textnorm/";
}

// UTF-8 to UTF-16 (the corpus and the built-in texts are UTF-8).
std::u16string utf16(const std::string& s) {
  std::u16string out;
  // There is no step in the loop header: i advances by n, the length of the sequence that was just
  // decoded.
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int n;
    // The lead byte gives both the length and the top bits. For C5 B3, 0xC5 >> 5 is 6, so n is 2
    // and cp starts as 5; the next byte adds 0x33, giving (5 << 6) | 0x33 = 0x173, the letter ų.
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
    else { cp = c & 0x07; n = 4; }
    // The second condition stops a sequence cut off by the end of the string from reading past it.
    // The mask also removes the sign extension of a negative char.
    for (int k = 1; k < n && i + k < s.size(); k++) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      // Code points above the 16-bit range become a surrogate pair. U+1F600 leaves 0xF600, whose
      // high part 0x3D gives D83D and whose low ten bits 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

const char* kSentence = "Labas rytas, Lietuva! Kaip sekasi?";
const char* kParagraph =
    "Valanda rytiniuose ir vakariniuose automobili\xC5\xB3 kam\xC5\xA1\xC4\x8Diuose, "
    "apsipirkin\xC4\x97jimas piko valandomis, priekabi\xC5\xB3 ie\xC5\xA1kantis bosas. Viso to "
    "galima i\xC5\xA1vengti nusprendus dirbti namuose. Kita vertus, nusprendus dirbti namuose "
    "atsisakoma ne tik to, kas darbe erzina, bet ir to, kas d\xC5\xBEiugina! 2024 m. gegu\xC5\xBE\xC4\x97s "
    "15 d. 14:30 val. susirinko 1234 \xC5\xBEmon\xC4\x97s, o bilietas kainavo 12,50 Eur.";

// A corpus that is missing or too short is topped up with the built-in paragraph, so the result
// has exactly 10000 UTF-16 units either way.
std::u16string longText() {
  std::string s;
  std::ifstream corpus(sourceDir() + "../shared/corpus/alksnis-dev.txt");
  if (corpus) {
    std::stringstream ss;
    ss << corpus.rdbuf();
    s = ss.str();
  }
  std::u16string t = utf16(s);
  while (t.size() < 10000) t += utf16(std::string(kParagraph) + " ");
  t.resize(10000);
  // Do not end inside a surrogate pair.
  if (t.back() >= 0xD800 && t.back() < 0xDC00) t.back() = u' ';
  return t;
}

// The argument must be 0, 1 or 2, the same numbers the benchmarks register with Arg. All three
// texts are built on the first call, and the returned reference stays valid until the program
// ends.
const std::u16string& text(int which) {
  static const std::u16string texts[3] = {utf16(kSentence), utf16(kParagraph), longText()};
  return texts[which];
}

// Result of the latest load(). The benchmarks test it so that they load again only when the
// previous attempt failed.
bool loaded = false;

// Unloads first so that it can be called repeatedly, as BM_InitOKSA does; the time measured there
// therefore includes releasing the previous voice and rules.
bool load() {
  const std::string v = voiceDir();
  const std::string t = textNormDir();
  unloadLibraries();
  loaded = initOKSA(t.c_str(), v.c_str()) == 0;
  return loaded;
}

// The normalized sentences of the long text, cut as the driver cuts them
// (lines, then at most 199 bytes at a space), with their positions.
struct Sentence {
  std::string text;
  // Holds one entry more than text has bytes: the last one is the position just after the
  // sentence.
  std::vector<int32_t> letPos;
};

// Needs the rules to be loaded before the first call, because the list is built once and kept. If
// normalization fails then, the empty list is kept too, and the benchmarks report it as an error.
const std::vector<Sentence>& sentences() {
  static const std::vector<Sentence> all = [] {
    std::vector<Sentence> out;
    const std::u16string& t = text(2);
    // Room for growth: 10000 units get 90000 entries. The normalizer receives a single size, so
    // both arrays are allocated with it.
    size_t size = 8 * t.size() + 10000;
    std::vector<char> norm(size);
    std::vector<int32_t> pos(size);
    // On entry, position k simply names input unit k. After the call the array is read by byte
    // offset in the normalized text, which is how the slices below use it.
    for (size_t k = 0; k < t.size(); k++) pos[k] = static_cast<int32_t>(k);
    pos[t.size()] = 0;
    if (normalizeText(reinterpret_cast<const uint16_t*>(t.data()), static_cast<uint32_t>(t.size()),
                      norm.data(), static_cast<int32_t>(size), pos.data(), 4, 1, 1, 0) != 0) {
      return out;
    }
    const int total = static_cast<int>(std::strlen(norm.data()));
    int lp = 0;
    // lp is the start of the current line and length excludes its newline. An empty line adds no
    // sentence.
    while (lp < total) {
      const char* end = static_cast<const char*>(std::memchr(norm.data() + lp, '\n', total - lp));
      int length = end != nullptr ? static_cast<int>(end - (norm.data() + lp)) : total - lp;
      int start = 0;
      while (start < length) {
        // Say a line has 450 bytes and the last spaces within reach are at 190 and 385. The pieces
        // are then 0..189, 191..384 and 386..449, each at most 199 bytes.
        int take = length - start;
        if (take > 199) {
          take = 199;
          while (take > 0 && norm[lp + start + take] != ' ') take--;
          // No space was found in the whole stretch, so the piece is cut at the full 199 bytes.
          // Leaving take at 0 would make the loop run forever.
          if (take == 0) take = 199;
        }
        Sentence s;
        s.text.assign(norm.data() + lp + start, take);
        // Copies take + 1 positions, to include the one after the last byte.
        s.letPos.assign(pos.begin() + lp + start, pos.begin() + lp + start + take + 1);
        out.push_back(s);
        start += take;
        // The space at the cut belongs to neither piece. Only one is dropped, so a second space
        // would begin the next piece.
        if (start < length && norm[lp + start] == ' ') start++;
      }
      // A last line without a newline ends the walk; otherwise the step below passes over the
      // newline.
      if (end == nullptr) break;
      lp += length + 1;
    }
    return out;
  }();
  return all;
}

// One sentence as it passes through the stages: KircTranskr fills rows, seps and pos and returns
// n, ilgiai derives dur from them, and selectUnits uses all of these to fill sel. Only the first n
// entries are meaningful.
struct Units {
  int n;
  uint16_t rows[kTranscrMaxUnits], seps[kTranscrMaxUnits], dur[kTranscrMaxUnits];
  int32_t pos[kTranscrMaxUnits];
  uint32_t sel[kTranscrMaxUnits];
};

// Every sentence transcribed, timed and searched once.
const std::vector<Units>& units() {
  static const std::vector<Units> all = [] {
    std::vector<Units> out;
    for (const Sentence& s : sentences()) {
      // KircTranskr takes a writable pointer, so it gets a copy and the cached sentence stays as
      // it was for the other benchmarks.
      std::string copy = s.text;
      copy.push_back('\0');
      Units u{};
      char tr[500];
      u.n = KircTranskr(copy.data(), tr, sizeof tr, u.rows, u.seps, u.pos, s.letPos.data(),
                        autoAccentRulesDriverCount);
      // Drops failed and very short transcriptions, and those that reach the capacity of the
      // arrays, before the later stages index by n.
      if (u.n < 3 || u.n >= kTranscrMaxUnits) continue;
      ilgiai(u.rows, u.seps, u.n, u.dur);
      uint32_t cost = 0;
      // Only sentences with a successful search are kept, so BM_ProsodyChange can use sel without
      // checking it again.
      if (selectUnits(u.rows, u.seps, u.dur, u.n, u.sel, &cost) != 0) continue;
      out.push_back(u);
    }
    return out;
  }();
  return all;
}

void BM_InitOKSA(benchmark::State& state) {
  for (auto _ : state) {
    if (!load()) state.SkipWithError("initOKSA failed");
  }
}
// A fixed count of ten loads replaces the library's own choice of iterations. The last load stays
// in place for the benchmarks that follow.
BENCHMARK(BM_InitOKSA)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Normalize(benchmark::State& state) {
  if (!loaded) load();
  const std::u16string& t = text(static_cast<int>(state.range(0)));
  size_t size = 8 * t.size() + 10000;
  std::vector<char> norm(size);
  std::vector<int32_t> pos(size);
  for (auto _ : state) {
    // The call overwrites the positions, so they are reset before every iteration. This small
    // linear cost is part of the measured time.
    for (size_t k = 0; k < t.size(); k++) pos[k] = static_cast<int32_t>(k);
    pos[t.size()] = 0;
    int r = normalizeText(reinterpret_cast<const uint16_t*>(t.data()), static_cast<uint32_t>(t.size()),
                          norm.data(), static_cast<int32_t>(size), pos.data(), 4, 1, 1, 0);
    if (r != 0) state.SkipWithError("normalizeText failed");
    benchmark::DoNotOptimize(norm.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_Normalize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_KircTranskr(benchmark::State& state) {
  if (!loaded) load();
  const std::vector<Sentence>& all = sentences();
  // The function goes on after this, but the timed loop is not entered once an error has been set.
  if (all.empty()) state.SkipWithError("no sentences");
  int64_t chars = 0;
  // Counts bytes of normalized text, whereas BM_Normalize counts UTF-16 units of the raw text, so
  // the two rates have different bases.
  for (const Sentence& s : all) chars += static_cast<int64_t>(s.text.size());
  Units u{};
  char tr[500];
  std::string copy;
  for (auto _ : state) {
    for (const Sentence& s : all) {
      // Restores the writable copy before each call; size() + 1 takes the terminating zero in as
      // part of the content. Reusing one string avoids a new allocation once it has grown to the
      // longest sentence.
      copy.assign(s.text.c_str(), s.text.size() + 1);
      int n = KircTranskr(&copy[0], tr, sizeof tr, u.rows, u.seps, u.pos, s.letPos.data(),
                          autoAccentRulesDriverCount);
      benchmark::DoNotOptimize(n);
    }
  }
  state.SetItemsProcessed(state.iterations() * chars);
  state.counters["sentences"] = static_cast<double>(all.size());
}
BENCHMARK(BM_KircTranskr)->Unit(benchmark::kMillisecond);

void BM_UnitSearch(benchmark::State& state) {
  if (!loaded) load();
  // A copy on purpose: the loop rewrites dur and sel, while the cached list is constant and shared
  // with BM_ProsodyChange.
  std::vector<Units> all = units();
  if (all.empty()) state.SkipWithError("no units");
  int64_t n = 0;
  for (const Units& u : all) n += u.n;
  for (auto _ : state) {
    for (Units& u : all) {
      ilgiai(u.rows, u.seps, u.n, u.dur);
      uint32_t cost = 0;
      int r = selectUnits(u.rows, u.seps, u.dur, u.n, u.sel, &cost);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UnitSearch)->Unit(benchmark::kMillisecond);

void BM_ProsodyChange(benchmark::State& state) {
  if (!loaded) load();
  const std::vector<Units>& all = units();
  if (all.empty()) state.SkipWithError("no units");
  const int rate = static_cast<int>(state.range(0));
  const int pitch = static_cast<int>(state.range(1));
  // 400 seconds at 22050 samples per second, that is 8,820,000 samples, for all sentences
  // together.
  std::vector<short> out(400u * 22050u);
  int64_t produced = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0);
    unsigned at = 0;
    for (const Units& u : all) {
      for (int i = 0; i < u.n; i++) {
        // Each unit is written right after the previous one, and the capacity passed shrinks by
        // what is already used. A negative result ends only the current sentence; the next one
        // continues at the same position.
        int len = synthesizePhoneme(rate, pitch, u.dur[i], u.sel[i], out.data() + at,
                                    static_cast<uint32_t>(out.size() - at));
        if (len < 0) break;
        at += static_cast<unsigned>(len);
      }
    }
    produced += at;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(produced);
  // Seconds of audio divided by elapsed time: 441000 samples are 20 seconds, so producing them in
  // 2 seconds gives 10.
  state.counters["rtf"] =
      benchmark::Counter(static_cast<double>(produced) / 22050.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProsodyChange)->Args({100, 100})->Args({60, 125})->Unit(benchmark::kMillisecond);

void BM_SynthesizeWholeText(benchmark::State& state) {
  if (!loaded) load();
  const std::u16string& t = text(static_cast<int>(state.range(0)));
  std::vector<int16_t> samples(5000 * t.size() + 100000);
  std::vector<event> events(4 * t.size() + 7000);
  uint64_t produced = 0;
  for (auto _ : state) {
    // The binding hands the driver a zero-filled buffer for every text.
    std::fill(samples.begin(), samples.end(), 0);
    // Both counts go in as capacities, and ns comes back as the number of samples produced, so
    // they must be set again before every call.
    uint32_t ns = static_cast<uint32_t>(samples.size());
    int ne = static_cast<int>(events.size());
    int rc = synthesizeWholeText(reinterpret_cast<const uint16_t*>(t.data()),
                                 static_cast<uint32_t>(t.size()), samples.data(), &ns,
                                 events.data(), &ne, 100, 100, 4, 1, 1, 0);
    if (rc != 0) state.SkipWithError("synthesis failed");
    produced += ns;
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.size()));
  state.counters["chars"] = static_cast<double>(t.size());
  // Average length of the audio for one pass over the text, unlike rtf, which relates the total to
  // the time spent.
  state.counters["audio_s"] =
      static_cast<double>(produced) / 22050.0 / static_cast<double>(state.iterations());
  state.counters["rtf"] =
      benchmark::Counter(static_cast<double>(produced) / 22050.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeWholeText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string v = voiceDir();
  // Checked before loading, so that a build without a voice counts as skipped with exit code 0.
  // Files that are present but do not load end in exit code 1 below.
  if (!exists(v + "db.raw") || !exists(v + "transcr_rules.txt")) {
    std::printf("bench_engine_voice: no default voice in %s; skipped\n", v.c_str());
    return 0;
  }
  if (!exists(textNormDir() + "rules.txt")) {
    std::printf("bench_engine_voice: no normalization rules in %s; skipped\n", textNormDir().c_str());
    return 0;
  }
  if (!load()) {
    std::printf("bench_engine_voice: initOKSA failed for %s\n", v.c_str());
    return 1;
  }
  // Runs with the voice loaded above; unloading has to wait until all benchmarks are done.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unloadLibraries();
  return 0;
}
