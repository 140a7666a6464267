// Streaming synthesis: the time to the first sample of a 10,000-character
// text, against the whole-text call (whose first sample is there only when
// it returns) and against espeak-ng writing to standard output; and the peak
// memory of streaming a text of a million characters, measured in a fresh
// process. The voice is the tiny test voice; the normalization rules are the
// project's own when they are present (the whole text is normalized before
// the first sentence is spoken, so they count).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/support/test_voice.h"

// Times the first sample of a text three ways and measures the peak memory of a long stream. The
// two in-process timings load the engine through loadOnce and build their text with textOf; the
// espeak-ng timing runs a child process and reads its output from a pipe. For memory, the program
// starts itself again with a hidden flag that main recognises, and the child reports its figures
// as one printed line. Streaming results come back through callbacks, whose return value decides
// whether the stream goes on.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::u16string kParagraph =
    u"Valanda rytiniuose ir vakariniuose automobili\u0173 kam\u0161\u010Diuose, apsipirkin\u0117jimas "
    u"piko valandomis, priekabi\u0173 ie\u0161kantis bosas. Viso to galima i\u0161vengti nusprendus "
    u"dirbti namuose. Kita vertus, nusprendus dirbti namuose atsisakoma ne tik to, kas darbe "
    u"erzina, bet ir to, kas d\u017Eiugina! ";

bool fileExists(const std::string& p) { return std::ifstream(p).good(); }

// The static initialiser runs the lambda at the first call only, so later benchmarks and
// repetitions reuse the loaded engine and pay nothing for it.
void loadOnce() {
  static const bool loaded = [] {
    std::string voice = tvoice::writeVoice();
    std::string real = TOVMIR_TEXTNORM_DATA_DIR;
    // The file name is appended directly, so the directory macro has to end with a slash.
    std::string rules = fileExists(real + "rules.txt") ? real : tvoice::writeTextNorm();
    return initOKSA(rules.c_str(), voice.c_str()) == 0;
  }();
  if (!loaded) std::abort();
}

std::u16string textOf(size_t length) {
  std::u16string t;
  while (t.size() < length) t += kParagraph;
  // Cuts the last repetition to the exact length, possibly inside a word. The paragraph has no
  // surrogate pairs, so any cut leaves valid UTF-16.
  t.resize(length);
  return t;
}

// Encodes each UTF-16 unit on its own, which is enough for text without surrogate pairs such as
// kParagraph. For example, U+0173 takes the two-byte branch: 0xC0 | 5 gives C5 and 0x80 | 0x33
// gives B3.
std::string utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct FirstSample {
  Clock::time_point start;
  // Stays negative until samples arrive, which is how the benchmark detects a stream that gave
  // none.
  double seconds = -1;
};

// Notes the time of the first samples and stops the stream there.
int untilFirstSample(void* user, const int16_t*, uint32_t n, const event*, int) {
  FirstSample& f = *static_cast<FirstSample*>(user);
  // A call without samples is not yet sound, so the stream continues and the clock keeps running.
  if (n == 0) return 0;
  f.seconds = std::chrono::duration<double>(Clock::now() - f.start).count();
  return 1;
}

void BM_FirstSampleStreaming(benchmark::State& state) {
  loadOnce();
  const std::u16string text = textOf(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    FirstSample f;
    f.start = Clock::now();
    int rc = synthesizeStreaming(reinterpret_cast<const uint16_t*>(text.data()),
                                 static_cast<uint32_t>(text.size()), 100, 100, 4, 1, 1, 0,
                                 untilFirstSample, &f);
    // The callback ends a good run by returning 1, so kStreamStopped is the expected result here;
    // a stream that runs to its normal end counts as a failure.
    if (rc != kStreamStopped || f.seconds < 0) state.SkipWithError("no samples streamed");
    // Reports the time taken inside the callback, so the work of winding down the stream is left
    // out.
    state.SetIterationTime(f.seconds);
  }
}
BENCHMARK(BM_FirstSampleStreaming)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(7)->ReportAggregatesOnly(true);

void BM_FirstSampleWholeText(benchmark::State& state) {
  loadOnce();
  const std::u16string text = textOf(static_cast<size_t>(state.range(0)));
  // Room grows with the text: 10,000 characters give 20,100,000 samples and, on the next line,
  // 37,000 events.
  std::vector<int16_t> samples(2000 * text.size() + 100000);
  std::vector<event> events(3 * text.size() + 7000);
  for (auto _ : state) {
    // Clearing some 40 MB would otherwise be counted as synthesis time.
    state.PauseTiming();
    std::fill(samples.begin(), samples.end(), 0);
    state.ResumeTiming();
    // Both sizes go in as capacities by pointer and can be overwritten by the call, so they are
    // set afresh for each iteration.
    uint32_t ns = static_cast<uint32_t>(samples.size());
    int ne = static_cast<int>(events.size());
    int rc = synthesizeWholeText(reinterpret_cast<const uint16_t*>(text.data()),
                                 static_cast<uint32_t>(text.size()), samples.data(), &ns, events.data(),
                                 &ne, 100, 100, 4, 1, 1, 0);
    if (rc != 0) state.SkipWithError("synthesis failed");
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_FirstSampleWholeText)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(7)
    ->ReportAggregatesOnly(true);

// espeak-ng on the same text: the time until the first bytes after its
// 44-byte WAV header arrive on the pipe. The process is ended there.
void BM_FirstSampleEspeakNg(benchmark::State& state) {
  const std::u16string text = textOf(static_cast<size_t>(state.range(0)));
  // A writable array, because mkstemp replaces the X characters in place; the same buffer later
  // names the file for espeak-ng and for unlink.
  char path[] = "/tmp/tovmir-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  const std::string bytes = utf8(text);
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    // No return is needed: after SkipWithError the loop below makes no iterations, and the file is
    // still closed and removed.
    state.SkipWithError("cannot write the text");
  }
  close(fd);
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 1, 0);
    char* argv[] = {const_cast<char*>("espeak-ng"), const_cast<char*>("--stdout"), const_cast<char*>("-v"),
                    const_cast<char*>("lt"),        const_cast<char*>("-f"),       path,
                    nullptr};
    pid_t pid = 0;
    // Taken before the spawn, so the start-up of the process is part of the measured time.
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawnp(&pid, "espeak-ng", &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its write end, or read would never see end of file if the child exits
    // early.
    close(out[1]);
    // Leaves before the kill below: pid is still 0 here, and kill(0, SIGKILL) would end this
    // program's own process group.
    if (spawned != 0) {
      close(out[0]);
      state.SkipWithError("espeak-ng is not installed");
      break;
    }
    size_t got = 0;
    char buf[4096];
    // Goes on until at least one byte beyond the header is in: a total of 44 reads again, 45
    // stops. End of file and read errors also end the loop.
    while (got <= 44) {
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Killed before the wait, since a child blocked on a full pipe would never exit by itself;
    // waitpid then reaps it.
    kill(pid, SIGKILL);
    int ws = 0;
    waitpid(pid, &ws, 0);
    close(out[0]);
    if (got <= 44) {
      state.SkipWithError("espeak-ng gave no samples");
      break;
    }
    state.SetIterationTime(seconds);
  }
  unlink(path);
}
BENCHMARK(BM_FirstSampleEspeakNg)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(7)->ReportAggregatesOnly(true);

// Returns the number after the first line that starts with field, or -1 if there is none. The
// field includes its colon, and atol skips the padding and stops before the unit: "VmRSS:   5120
// kB" gives 5120.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, std::strlen(field), field) == 0) return std::atol(line.c_str() + std::strlen(field));
  }
  return -1;
}

int discard(void* user, const int16_t*, uint32_t n, const event*, int) {
  *static_cast<uint64_t*>(user) += n;
  return 0;
}

// In a fresh process: loads the voice, builds the text, streams it and
// prints the resident size before the call and the peak, in kB, and the
// samples made.
int peakMemoryChild(size_t length) {
  loadOnce();
  const std::u16string text = textOf(length);
  // Read once voice and text are in memory, so the growth computed by the parent leaves them out.
  const long before = statusKb("VmRSS:");
  uint64_t samples = 0;
  int rc = synthesizeStreaming(reinterpret_cast<const uint16_t*>(text.data()),
                               static_cast<uint32_t>(text.size()), 100, 100, 4, 1, 1, 0, discard, &samples);
  // VmHWM is the highest resident size over the whole life of the process, which is why a fresh
  // one is used. The order of fields must match the fscanf in BM_PeakMemoryStreaming.
  std::printf("%d %ld %ld %llu\n", rc, before, statusKb("VmHWM:"), static_cast<unsigned long long>(samples));
  return rc == 0 ? 0 : 1;
}

void BM_PeakMemoryStreaming(benchmark::State& state) {
  char exe[4096];
  // The link is resolved here because popen runs a shell, where /proc/self/exe would name another
  // program. One byte is kept back as readlink adds no terminator.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) {
    state.SkipWithError("no /proc/self/exe");
    return;
  }
  exe[n] = '\0';
  for (auto _ : state) {
    const std::string cmd = std::string("'") + exe + "' --peak-memory-child " + std::to_string(state.range(0));
    std::FILE* p = popen(cmd.c_str(), "r");
    int rc = -1;
    long before = -1, peak = -1;
    unsigned long long samples = 0;
    if (p == nullptr || std::fscanf(p, "%d %ld %ld %llu", &rc, &before, &peak, &samples) != 4 || rc != 0) {
      if (p != nullptr) pclose(p);
      state.SkipWithError("the child failed");
      break;
    }
    pclose(p);
    state.counters["rss_before_call_MB"] = before / 1024.0;
    state.counters["peak_rss_MB"] = peak / 1024.0;
    state.counters["peak_growth_MB"] = (peak - before) / 1024.0;
    // At 22,050 samples per second, 441,000 samples count as 20 s.
    state.counters["audio_s"] = samples / 22050.0;
  }
}
BENCHMARK(BM_PeakMemoryStreaming)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // Checked before benchmark::Initialize, so the child runs no benchmarks and its flag is never
  // reported as unrecognised.
  if (argc == 3 && std::strcmp(argv[1], "--peak-memory-child") == 0) {
    return peakMemoryChild(static_cast<size_t>(std::atol(argv[2])));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
