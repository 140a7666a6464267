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
#include "tools/voicebuild/word_carriers.h"

namespace voicebuild {

struct BuildOptions {
  std::string scriptPath;  // UTF-8, one sentence a line; '#' lines and blank lines skipped
  std::string outDir;      // ends with '/'
  std::string frontEndName;  // which front end labelled the script, for the report
  size_t maxSentences = 0; // 0: all
  // Phone budget of the script sentences (0: every sentence). Sentences are
  // chosen greedily by how many rarely recorded diphones they add per phone.
  size_t scriptPhones = 0;
  int minDiphone = 2;      // carriers until every produced (or plausible) diphone occurs this often
  int minPhoneme = 30;     // ... and every phoneme this often
  bool carriers = true;
  // With the engine's front end: probe words whose transcriptions show the
  // diphones the rules produce; the carriers are then made of them. Without
  // them the carriers follow Lithuanian phonotactics.
  const std::vector<ProbeWord>* probes = nullptr;
  std::vector<uint16_t> ruleOutput;  // phonemes the transcription rules can emit
  int threads = 0;         // analysis threads; 0: as many as the machine has (at most 8)
};

struct BuildReport {
  std::string frontEnd;
  size_t sentences = 0, skippedSentences = 0, unselectedSentences = 0, carriers = 0;
  size_t units = 0, samples = 0, marks = 0;
  size_t unusable = 0, penalised = 0, untimed = 0, clipped = 0;
  size_t movedBoundaries = 0;  // voiced/unvoiced boundaries moved to the detected voicing
  std::array<size_t, 92> candidates{};  // units per phoneme with weight below 999
  std::array<size_t, 92> marksInserted{};  // voiced units that needed inserted pitch marks
  MarkFitStats markStats;
  int measuredJoinPairs = 0;
  size_t producedPairs = 0, coveredPairs = 0;  // diphones the rules produce; recorded minDiphone times
  double seconds = 0;
  std::string text() const;  // the report as text, also written to "voicebuild_report.txt"
};

// Builds the voice into options.outDir. Returns false with a message on failure.
bool buildVoice(const BuildOptions& options, FrontEnd* frontEnd, RecordingSource* source, BuildReport* report,
                std::string* error);

// The sentences (indices, ascending) that a phone budget keeps: lazy greedy
// over the gain per phone, where a diphone occurrence gains while its pair
// has been chosen fewer than `target` times. Deterministic; ties go to the
// earlier sentence.
std::vector<size_t> selectSentences(const std::vector<Utterance>& utts, size_t phoneBudget, int target);

// Unit weights the builder gives.
constexpr int kDoubtfulWeight = 50;

}  // namespace voicebuild
