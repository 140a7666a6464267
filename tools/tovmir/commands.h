// The commands of the tool. Each returns the exit status.
#pragma once

#include "tools/tovmir/options.h"

namespace tovmir_cli {

int commandSay(const Options& o);
// normalize, accent and phonemes: what the engine's front end makes of the text.
int commandText(const Options& o);
int commandSpell(const Options& o);
int commandInfo(const Options& o);

}  // namespace tovmir_cli
