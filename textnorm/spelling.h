// Spelling: a text read character by character, every character by its
// spoken name.
#pragma once

#include <cstdint>

#include "base/export.h"

// Spells the first line of the NUL-terminated Windows-1257 text: every byte
// up to the first line feed becomes its name (SimbPavad) followed by a
// space; bytes without a name are dropped. The result is then cut into
// phrases like other spelled text (applyPhrasesFilter); lines after the
// first pass through that filter unspelled. out receives the result and a
// NUL (outSize bytes), letPos (outSize entries, prepared by the caller with
// the source positions of text's bytes) their positions.
// Returns 0; -22 when the result plus its NUL does not fit in outSize bytes
// (also when out or letPos is missing); -15 when memory runs out.
TOVMIR_API int spellText(const char* text, char* out, int32_t outSize, int32_t* letPos);
