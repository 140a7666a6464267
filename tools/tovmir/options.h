// The command line of the tool: its commands, its options (one table gives
// each option's name, argument, range, help text and the commands that take
// it), parsing, and the usage text made from the same table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tovmir_cli {

struct Options {
  std::string command;            // "" before a command is known
  std::vector<std::string> text;  // words of TEXT
  bool haveText = false;
  std::string inputFile;
  std::string output = "tovmir.wav";
  std::string voice;
  std::string textNorm;
  std::string transcription;
  std::string words;
  std::string events;
  int rate = 100;
  int pitch = 100;
  int digitGroup = 4;
  int symbolLevel = 1;
  int optionalRules = 1;
  int readEmoji = 1;
  bool quiet = false;
  bool help = false;     // print the usage of `command` (the overview when "")
  bool version = false;  // print the version
  bool outputGiven = false;
  bool raw = false;   // bare samples, no WAV header
  bool play = false;  // through aplay or paplay
};

// Parses the arguments after the program name. Returns true when they are
// good (or ask for help or the version); otherwise false with the message
// in *error, which is empty when the overview is the whole answer (no
// command at all).
bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string* error);

// The usage text of a command, or the overview for an unknown or empty one.
std::string usageText(const std::string& command);
void usage(const std::string& command, std::FILE* out);

}  // namespace tovmir_cli
