// Where the tool finds its data (the voice, the normalization and
// transcription rules) and how it reports a directory that fails to load.
#pragma once

#include <string>
#include <vector>

#include "tools/tovmir/options.h"

namespace tovmir_cli {

bool isDirectory(const std::string& path);
bool isFile(const std::string& path);
std::string withSlash(std::string dir);

// The normalization rules of a command.
struct TextNormChoice {
  std::string dir;
  bool minimal = false;  // the small rules set shipped with the program
};

// Finds the normalization rules; false (after a message) when none are found.
bool chooseTextNorm(const Options& o, TextNormChoice& c);

// Finds the voice; false (after a message) when none is found.
bool chooseVoice(const Options& o, std::string& dir);

// The directory of the transcription rules: --transcription, else --voice,
// else the installed or source rules, else the default voice's. Empty when
// none is found.
std::string chooseTranscription(const Options& o);

// Where the transcription rules are looked for without an option, for the
// message that none were found.
std::string defaultTranscriptionDir();

// Reports a failed load: the status, and the file of `dir` it concerns.
void reportLoadFailure(const char* what, int code, const std::string& dir);

}  // namespace tovmir_cli
