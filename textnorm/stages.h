// Normalization stages and the character classes they share (internal to
// text normalization). normalizeText parses each rule and calls the stage its
// keyword selects, after checking the rule's parameter count and the options
// that switch the stage on; a stage itself never reports an error.
#pragma once

#include <string>

#include "base/cp1257.h"
#include "base/letpos_string.h"

// Character classes (Windows-1257 bytes, NUL-terminated sets).
// Tab, space, brackets, quotes, punctuation, CR, LF, '=', en dash.
inline constexpr auto wordSeparators = cp1257Text("\t [{(\"„“']}).?!;:,-\r\n=–");
inline constexpr auto phrasePunctuation = cp1257Text(".?!;:\r\n,–");
extern const char bracketChars[];  // "[ { ( ) } ] \" '"
extern const char digitChars[];    // "0123456789"
// Lithuanian and the other Latin lower-case letters; their capitals in the
// same order; both.
inline constexpr auto lowerLetters = cp1257Text("aąbcčdeęėfghiįyjklmnoprsštuųūvzžxwq");
inline constexpr auto upperLetters = cp1257Text("AĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽXWQ");
inline constexpr auto allLetters =
    cp1257Text("aąbcčdeęėfghiįyjklmnoprsštuųūvzžxwqAĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽXWQ");

// True when c is a member of the class; the NUL byte is a member of none.
bool inClass(const char* set, char c);

// "Numbers" (no parameters): every run of digits becomes number words in the
// case and gender the context asks for. digitGroupSize as given to
// normalizeText; optionalRules non-zero enables gender agreement.
void applyNumbersRule(stringWithLetterPosition& s, int digitGroupSize, int optionalRules);

// "Date" (one parameter; called only when digitGroupSize is 4 and
// optionalRules is non-zero): dates matching `pattern` become words.
void applyDateRule(stringWithLetterPosition& s, const std::string& pattern);

// "Time" (one parameter; same conditions as "Date"): clock times of the form
// `pattern` (one- or two-digit hours) become words.
void applyTimeRule(stringWithLetterPosition& s, const std::string& pattern);

// "DigitsPattern" (one or two parameters): strings matching the digit
// pattern param1 are read character by character; param2 "addPauses" puts
// full stops between the parts.
void applyDigitsPatternRule(stringWithLetterPosition& s, const std::string& param1, const std::string& param2);

// "ReadByLetter" (one or two parameters): param1 "{...}" with param2
// "{...}#{...}" reads symbols by name up to symbolLevel; param1
// "WordNoVowels" spells words without vowels.
void applyReadByLetterRule(stringWithLetterPosition& s, const std::string& param1, const std::string& param2,
                           int symbolLevel);
