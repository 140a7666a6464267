// tovmir_voicebuild: builds a voice directory from the recording script.
//   tovmir_voicebuild --script data/voicebuild/recording_script.txt
//                     --mapping data/voicebuild/espeak_phonemes.txt --out voices/default/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/voicebuild/builder.h"
#include "tools/voicebuild/engine_front_end.h"
#include "tools/voicebuild/word_carriers.h"
#include "tools/voicebuild/espeak_source.h"

namespace {

// The defaults quoted here are plain text. The voice and the job count are set in main and the
// others are whatever BuildOptions starts with, so a default changed there has to be changed here
// too.
void usage() {
  fprintf(stderr,
          "usage: tovmir_voicebuild --script FILE --mapping FILE --out DIR [options]\n"
          "  --textnorm DIR      normalization rules (rules.txt) for the engine's front end\n"
          "  --transcription DIR the voice's transcr_rules.txt; with it the engine's front end\n"
          "                      is used, without it (or when it is missing) espeak-ng's\n"
          "  --voice NAME        espeak-ng voice (default lt)\n"
          "  --jobs N            utterances spoken at once (default: processor count)\n"
          "  --max-sentences N   use only the first N sentences\n"
          "  --script-phones N   phone budget of the script sentences, chosen for diphone\n"
          "                      coverage (default 0: every sentence)\n"
          "  --no-carriers       no carrier phrases\n"
          "  --min-diphone N     carriers until each diphone the transcription produces (with\n"
          "                      espeak-ng's front end: each plausible one) occurs N times\n"
          "                      (default 2)\n"
          "  --min-phoneme N     ... and each phoneme N times (default 30)\n"
          "  --quiet             no report on standard output\n");
}

// Tests by opening for reading, so a rules file that exists but cannot be read counts as absent.
bool fileExists(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f) fclose(f);
  return f != nullptr;
}

// The minimal normalization rules of the source tree.
const char* const kMinimalTextNorm = TOVMIR_SOURCE_DIR "/tools/tovmir/textnorm-minimal/";

// Accepts a whole decimal string that is not negative: "12" passes, while "12x", "-3" and "" fail
// and leave *out untouched.
bool number(const char* s, long* out) {
  char* end = nullptr;
  long v = strtol(s, &end, 10);
  // The s[0] test is needed because strtol stops at once on an empty string with *end already
  // zero, which would otherwise pass as 0.
  if (!s[0] || *end || v < 0) return false;
  *out = v;
  return true;
}

}  // namespace

// Returns 2 for a bad command line, 1 when loading or building fails and 0 on success.
int main(int argc, char** argv) {
  voicebuild::BuildOptions opt;
  std::string mapping, voice = "lt", normDir, rulesDir;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  long jobs = std::max(1u, std::thread::hardware_concurrency());
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it. For an option that ends the command line it
    // returns null, so that option's condition fails and the chain runs on to the usage branch.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long n = 0;
    const char* v = nullptr;
    // A value that is refused also falls through to usage, since a matches no later name: "--jobs
    // 0" parses as a number but fails n > 0. "--min-diphone 0" is accepted. When an option is
    // repeated, the last value wins.
    if (a == "--script" && (v = value())) opt.scriptPath = v;
    else if (a == "--mapping" && (v = value())) mapping = v;
    else if (a == "--out" && (v = value())) opt.outDir = v;
    else if (a == "--voice" && (v = value())) voice = v;
    else if (a == "--textnorm" && (v = value())) normDir = v;
    else if (a == "--transcription" && (v = value())) rulesDir = v;
    else if (a == "--jobs" && (v = value()) && number(v, &n) && n > 0) jobs = n;
    else if (a == "--max-sentences" && (v = value()) && number(v, &n)) opt.maxSentences = static_cast<size_t>(n);
    else if (a == "--script-phones" && (v = value()) && number(v, &n)) opt.scriptPhones = static_cast<size_t>(n);
    else if (a == "--min-diphone" && (v = value()) && number(v, &n)) opt.minDiphone = static_cast<int>(n);
    else if (a == "--min-phoneme" && (v = value()) && number(v, &n)) opt.minPhoneme = static_cast<int>(n);
    else if (a == "--no-carriers") opt.carriers = false;
    else if (a == "--quiet") quiet = true;
    else {
      usage();
      return 2;
    }
  }
  if (opt.scriptPath.empty() || mapping.empty() || opt.outDir.empty()) {
    usage();
    return 2;
  }
  if (opt.outDir.back() != '/') opt.outDir += '/';
  std::string error;
  voicebuild::PhonemeMap map;
  // The mapping is read first, so a bad file ends the run before espeak-ng is started. Both calls
  // write to the same error string, and whichever fails leaves its message there.
  if (!map.load(mapping, &error) || !voicebuild::initEspeak(voice, &error)) {
    fprintf(stderr, "tovmir_voicebuild: %s\n", error.c_str());
    return 1;
  }
  // These two are optional, so back() may be called only after the empty test; the paths below are
  // joined by plain concatenation and rely on the slash.
  for (std::string* d : {&normDir, &rulesDir})
    if (!d->empty() && d->back() != '/') *d += '/';
  // The engine's front end when the voice's transcription rules are there,
  // espeak-ng's phonemization otherwise; the choice goes into the report.
  voicebuild::EspeakFrontEnd espeakFrontEnd(map);
  voicebuild::EngineFrontEnd engineFrontEnd;
  std::vector<voicebuild::ProbeWord> probes;
  voicebuild::FrontEnd* frontEnd = &espeakFrontEnd;
  // A missing rules file is no error and leaves espeak-ng's front end selected, but a file that is
  // there and does not load ends the run.
  if (!rulesDir.empty() && fileExists(rulesDir + "transcr_rules.txt")) {
    // Without the language's normalization rules the minimal ones serve.
    if (normDir.empty() || !fileExists(normDir + "rules.txt")) normDir = kMinimalTextNorm;
    if (!engineFrontEnd.load(normDir, rulesDir, &error)) {
      fprintf(stderr, "tovmir_voicebuild: %s\n", error.c_str());
      return 1;
    }
    frontEnd = &engineFrontEnd;
    // Probe words come from the engine's rules and serve the carriers, so they are gathered only
    // when both are in use. opt keeps a pointer to the local vector, which must therefore outlive
    // buildVoice.
    if (opt.carriers) {
      probes = voicebuild::probeWords(engineFrontEnd);
      opt.probes = &probes;
      opt.ruleOutput = voicebuild::ruleOutputPhonemes();
    }
    opt.frontEndName = "engine (normalization " + normDir + "rules.txt, transcription " + rulesDir +
                       "transcr_rules.txt)";
  } else {
    opt.frontEndName = "espeak-ng phonemization (no transcription rules" +
                       (rulesDir.empty() ? std::string(" given") : " at " + rulesDir + "transcr_rules.txt") + ")";
  }
  // Goes to stderr, even with --quiet, so that standard output carries nothing but the report.
  fprintf(stderr, "tovmir_voicebuild: front end: %s\n", opt.frontEndName.c_str());
  // The source holds a reference to map, not a copy, so map has to stay alive and unchanged while
  // the voice is built.
  voicebuild::EspeakRecordingSource source(map, static_cast<int>(jobs));
  voicebuild::BuildReport report;
  if (!voicebuild::buildVoice(opt, frontEnd, &source, &report, &error)) {
    fprintf(stderr, "tovmir_voicebuild: %s\n", error.c_str());
    return 1;
  }
  if (!quiet) fputs(report.text().c_str(), stdout);
  return 0;
}
