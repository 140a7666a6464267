// Number words: a number written in digits becomes Lithuanian words in a
// requested grammatical case and gender, followed by a marker (" #VnsK#",
// " #DgsV#" ...) that tells the normalization rules in which number and case
// the following noun must stand.
//
// All words are Windows-1257 capitals with the accent mark written after the
// stressed letter ("`" short, "^" acute, "~" circumflex). Table entries carry
// one leading blank, so appended entries come out blank-separated.
//
// Case codes: 0 nominative, 1 genitive, 2 dative, 3 accusative,
// 4 instrumental; any other code gives empty words. Gender: 0 masculine,
// 1 feminine; any other value gives empty words where the gender matters.
//
// Number classes returned by the conversions (they choose the form of the
// noun that follows):
//   -1  a three-digit group 000 (no scale word follows it)
//    0  ends in 1 but not in 11: singular, in the requested case
//    1  ends in 2..9 but not in 12..19: plural, in the requested case
//    2  ends in 0 or in 10..19: genitive plural whatever the case
//    3  a group that is exactly 001 (for a whole number: its last group):
//       singular; the group itself adds no words
#pragma once

#include "base/export.h"

// Size of the words buffer the normalizer hands to VisasSkaicius.
constexpr int kNumberWordsSize = 512;

// Digit word of the character '0'..'9' in the case and gender, with its
// leading blank; "" for any other character, case or gender.
const char* Skaitmuo(char skaitmuo, int caseCode, int feminine);

// Word for 10 + digit `vienetai` ('0'..'9') in the case; "" otherwise.
const char* Niolika(char vienetai, int caseCode);

// Word for the tens digit `desimtys` ('2'..'9') times ten in the case;
// "" otherwise (there is no tens word for '0' and '1').
const char* Desimtys(char desimtys, int caseCode);

// Appends the words of the three-digit group `trys` (its first three
// characters) to the NUL-terminated `words`, a buffer of `wordsSize` bytes,
// and returns the group's class. Hundreds are always masculine; the units
// word takes the gender. A group shorter than three characters (or a null
// pointer) appends nothing and is class -1. Words that would not fit in
// the buffer are left out whole; the buffer always stays NUL-terminated.
int TrizSk(const char* trys, char* words, int wordsSize, int caseCode, int feminine);

// Appends the words of the digit string `digits` to `words` and returns the
// class of the whole number (-1 is returned as 2).
// Up to 12 digits are read as a number of milliards, millions, thousands
// and units; if the result then begins with a blank, that one blank is
// removed. 13 digits or more are read digit by digit in the nominative
// masculine, as long as `words` stays shorter than wordsSize - 20 (class 1
// when cut there); a digit string of any length is read in place.
int IsverstiSkEil(const char* digits, char* words, int wordsSize, int caseCode, int feminine);

// Sets `words` to the words of the numeric token `number` (signs, leading
// zeros, digit runs, a decimal comma, other characters separating numbers),
// each number followed by its noun marker, and returns strlen(words).
// The output never exceeds wordsSize - 1 bytes plus the NUL: when the next
// number of the token would not fit whole, the words end after the last
// complete number and its marker. A null or empty `number` is an empty
// token; a null `words` or wordsSize < 1 writes nothing and returns 0.
int VisasSkaicius(const char* number, char* words, int wordsSize, int caseCode, int feminine);
