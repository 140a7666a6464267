// tovmir_voicebuild: builds a voice directory from the recording script.
//   tovmir_voicebuild --script data/voicebuild/recording_script.txt
//                     --mapping data/voicebuild/espeak_phonemes.txt --out voices/default/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/voicebuild/builder.h"
#include "tools/voicebuild/espeak_source.h"

namespace {

void usage() {
  fprintf(stderr,
          "usage: tovmir_voicebuild --script FILE --mapping FILE --out DIR [options]\n"
          "  --voice NAME        espeak-ng voice (default lt)\n"
          "  --jobs N            utterances spoken at once (default: processor count)\n"
          "  --max-sentences N   use only the first N sentences\n"
          "  --no-carriers       no carrier phrases\n"
          "  --min-diphone N     carriers until each plausible diphone occurs N times (default 3)\n"
          "  --min-phoneme N     ... and each phoneme N times (default 30)\n"
          "  --quiet             no report on standard output\n");
}

bool number(const char* s, long* out) {
  char* end = nullptr;
  long v = strtol(s, &end, 10);
  if (!s[0] || *end || v < 0) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  voicebuild::BuildOptions opt;
  std::string mapping, voice = "lt";
  long jobs = std::max(1u, std::thread::hardware_concurrency());
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long n = 0;
    const char* v = nullptr;
    if (a == "--script" && (v = value())) opt.scriptPath = v;
    else if (a == "--mapping" && (v = value())) mapping = v;
    else if (a == "--out" && (v = value())) opt.outDir = v;
    else if (a == "--voice" && (v = value())) voice = v;
    else if (a == "--jobs" && (v = value()) && number(v, &n) && n > 0) jobs = n;
    else if (a == "--max-sentences" && (v = value()) && number(v, &n)) opt.maxSentences = static_cast<size_t>(n);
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
  if (!map.load(mapping, &error) || !voicebuild::initEspeak(voice, &error)) {
    fprintf(stderr, "tovmir_voicebuild: %s\n", error.c_str());
    return 1;
  }
  voicebuild::EspeakFrontEnd frontEnd(map);
  voicebuild::EspeakRecordingSource source(map, static_cast<int>(jobs));
  voicebuild::BuildReport report;
  if (!voicebuild::buildVoice(opt, &frontEnd, &source, &report, &error)) {
    fprintf(stderr, "tovmir_voicebuild: %s\n", error.c_str());
    return 1;
  }
  if (!quiet) fputs(report.text().c_str(), stdout);
  return 0;
}
