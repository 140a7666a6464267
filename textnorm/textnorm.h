// Text normalization: turns the caller's UTF-16 text into lines of speakable
// Windows-1257 text by the rule list of "rules.txt", keeping for every output
// byte the position of the input character it came from.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "base/letpos_string.h"

// Status codes.
constexpr int kTextNormNoMemory = -15;       // working copy cannot be allocated
constexpr int kTextNormNoRulesFile = -20;    // rules file cannot be opened
constexpr int kTextNormNoListFile = -21;     // a list file named by a rule cannot be opened
constexpr int kTextNormOutputTooSmall = -22; // normalized text plus NUL does not fit

// Loads the rules of dir + fileName (dir ends with '/') and the list files
// its "ReplaceWithFile" and "AbbSeparateWord" rules name. Returns 0, -20 or
// -21; after a failure what was read stays loaded until
// unloadTextNormalization().
TOVMIR_API int initTextNorm(const char* dir, const char* fileName);

// Releases the rules and lists; afterwards no rule is applied. A second call
// does nothing.
TOVMIR_API void unloadTextNormalization();

// Normalizes len UTF-16 units of text into out (outSize bytes, NUL-terminated)
// and letPos (outSize entries: on entry letPos[k] = k for k below len and
// letPos[len] = 0; on return the source position of every output byte).
// Returns 0, -15, or -22 when the result does not fit (also when an edit
// reached the capacity on the way, so that positions could not be kept; a
// retry with larger buffers then gives correct ones).
TOVMIR_API int normalizeText(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                             int digitGroupSize, int symbolLevel, int optionalRules, int readEmoji);

// normalizeText without the rules: the text converted to the code page (and
// ended by a line feed), as when no rules are loaded.
int convertText(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                int readEmoji);

// Converts the UTF-16 text (len units) into Windows-1257 in s, which holds
// len placeholder bytes whose positions are the input indices. readEmoji
// non-zero also names flags and emoji. Returns the new length of s.
TOVMIR_EXPORT int UtoChar(const uint16_t* text, stringWithLetterPosition& s, int len, int readEmoji);

// 1 when the text is one code unit followed by exactly one of the suffixes a
// screen reader appends to a single character (including none), else 0.
TOVMIR_API int arEiluteSpecPavidalo(const uint16_t* text, int len);

// Spoken name of a Windows-1257 byte (capitals with accent marks), or the
// empty string. The text is constant.
TOVMIR_API const char* SimbPavad(unsigned char c);

// Phrase splitting for spelled text: cuts s into lines of about 120 bytes at
// most without splitting the name of one spelled character, then removes
// brackets and quotes. Returns 0.
TOVMIR_EXPORT int applyPhrasesFilter(stringWithLetterPosition& s);
