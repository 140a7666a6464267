// Text normalization: turns the caller's UTF-16 text into lines of speakable
// Windows-1257 text by the rule list of "rules.txt", keeping for every output
// byte the position of the input character it came from.
#pragma once

#include <cstdint>

#include "base/export.h"
#include "tovmir_stages.h"
#include "base/letpos_string.h"

// Status codes.
constexpr int kTextNormNoMemory = TOVMIR_ERR_NO_MEMORY;  // working copy cannot be allocated
constexpr int kTextNormNoRulesFile = TOVMIR_ERR_RULES_OPEN;  // rules file cannot be opened
constexpr int kTextNormNoListFile = TOVMIR_ERR_LIST_FILE_OPEN;  // a list file named by a rule cannot be opened
constexpr int kTextNormOutputTooSmall = TOVMIR_ERR_NORMALIZED_TOO_LONG;  // normalized text plus NUL does not fit

// normalizeText without the rules: the text converted to the code page (and
// ended by a line feed), as when no rules are loaded.
int convertText(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                int readEmoji);

// Converts the UTF-16 text (len units) into Windows-1257 in s, which holds
// len placeholder bytes whose positions are the input indices. readEmoji
// non-zero also names flags and emoji. Returns the new length of s.
int UtoChar(const uint16_t* text, stringWithLetterPosition& s, int len, int readEmoji);

// 1 when the text is one code unit followed by exactly one of the suffixes a
// screen reader appends to a single character (including none), else 0.
int arEiluteSpecPavidalo(const uint16_t* text, int len);

// Spoken name of a Windows-1257 byte (capitals with accent marks), or the
// empty string. The text is constant.
const char* SimbPavad(unsigned char c);

// Phrase splitting for spelled text: cuts s into lines of about 120 bytes at
// most without splitting the name of one spelled character, then removes
// brackets and quotes. Returns 0. (The C form over a plain buffer is in the
// public header.)
int applyPhrasesFilter(stringWithLetterPosition& s);
