// The voice builder: script sentences through a front end, carrier phrases
// for coverage, a recording source, pitch marks, costs, and the files of a
// voice directory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/voicebuild/front_end.h"
#include "tools/voicebuild/pitch_marks.h"
#include "tools/voicebuild/recording_source.h"

namespace voicebuild {

struct BuildOptions {
  std::string scriptPath;  // UTF-8, one sentence a line; '#' lines and blank lines skipped
  std::string outDir;      // ends with '/'
  size_t maxSentences = 0; // 0: all
  int minDiphone = 3;      // carriers until every plausible diphone occurs this often
  int minPhoneme = 30;     // ... and every phoneme this often
  bool carriers = true;
  int threads = 0;         // analysis threads; 0: as many as the machine has (at most 8)
};

struct BuildReport {
  size_t sentences = 0, skippedSentences = 0, carriers = 0;
  size_t units = 0, samples = 0, marks = 0;
  size_t unusable = 0, penalised = 0, untimed = 0, clipped = 0;
  size_t movedBoundaries = 0;  // voiced/unvoiced boundaries moved to the detected voicing
  std::array<size_t, 92> candidates{};  // units per phoneme with weight below 999
  std::array<size_t, 92> marksInserted{};  // voiced units that needed inserted pitch marks
  MarkFitStats markStats;
  int measuredJoinPairs = 0;
  double seconds = 0;
  std::string text() const;  // the report as text, also written to "voicebuild_report.txt"
};

// Builds the voice into options.outDir. Returns false with a message on failure.
bool buildVoice(const BuildOptions& options, FrontEnd* frontEnd, RecordingSource* source, BuildReport* report,
                std::string* error);

// Unit weights the builder gives.
constexpr int kDoubtfulWeight = 50;

}  // namespace voicebuild
