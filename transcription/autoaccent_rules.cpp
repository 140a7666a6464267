// The automatic accent-preference rules, generated at build time from
// data/lexicon/autoAccentRules.txt.
#include "transcription/kirctranskr.h"

#include "autoAccentRules.inc"
