// Dates and clock times in words. A date is read with the year as an
// ordinal in the genitive plural, the month name in the genitive and the
// day as a feminine ordinal in the nominative; a time as two feminine
// cardinals with their noun markers. Words are Windows-1257 capitals with
// accent marks, as the number words of numwords.h.
#pragma once

#include "base/export.h"
#include "tovmir.h"

constexpr int kYearsCount = 19;
constexpr int kMonthsCount = 12;
constexpr int kDaysCount = 31;

// Size of the words buffer the normalizer hands to expandDate and
// expandTime.
constexpr int kDateWordsSize = 256;

// Ordinal endings of a year for 1..19 (entry i is for i + 1), genitive
// plural.
extern const char* const years[kYearsCount];
// Month names in the genitive, January first, capitals without accent
// marks (the normalizer also matches them in the text).
extern const char* const months[kMonthsCount];
// Feminine nominative ordinals of the day for 1..31 (entry i is for i + 1).
extern const char* const days[kDaysCount];

// Writes the words of the date into `words` (wordsSize bytes, NUL
// included) and returns 0. With yearWord non-zero the words for "year" and
// "day" are spoken too. Returns -1 and leaves `words` untouched when the
// year is negative or a multiple of ten that has no ordinal form (11000,
// 1000000 ...), when month is outside 1..12 or day outside 1..31, or when
// the words do not fit.
int expandDate(int year, int month, int day, int yearWord, char* words,
                          int wordsSize = kDateWordsSize);

// Writes the words of the time hours:minutes into `words` and returns 0;
// unitWords non-zero adds "val" after the hours and "min" after the
// minutes. `third` is not used. Returns -1 and leaves `words` untouched
// when hours is outside 0..24 or minutes outside 0..60, or when the words
// do not fit.
int expandTime(int hours, int minutes, int third, int unitWords, char* words,
                          int wordsSize = kDateWordsSize);
