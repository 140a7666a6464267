// Numbers in context: the grammatical case and gender that the text around a
// number asks for. A preceding preposition fixes the case, a following
// feminine unit abbreviation makes the number feminine, and a number joined
// to the previous one by a short word ("tarp 5 ir 10") keeps the previous
// number's case through the noun marker that ends the previous number's words.
#pragma once

#include "base/export.h"

// Case memory: the case code found for the most recent number (0 when none).
// Process-wide; 0 at load and never reset between calls.
extern int priesdfound;

// Prepositions in five groups, each word in its capitalised form first and
// then in lower case. Group 0 asks for the genitive, 1 the accusative,
// 2 the instrumental; 3 ("uz") and 4 ("po") the genitive before a unit of
// distance or time (3) or of time (4), else the accusative.
constexpr int kPriesdGroups = 5;
extern const char* const* const priesd[kPriesdGroups];
extern const int priesdkiek[kPriesdGroups];  // 88, 26, 6, 2, 2

// Units named by feminine nouns, time units and distance units.
constexpr int matvntmotkiek = 12;
constexpr int matvntlaikaskiek = 8;
constexpr int matvntatstumaskiek = 8;
extern const char* const matvntmot[matvntmotkiek];
extern const char* const matvntlaikas[matvntlaikaskiek];
extern const char* const matvntatstumas[matvntatstumaskiek];

// Case code for the number lying between the indices `before` (the byte
// just before the number and its sign; -1 at the text start) and `after`
// (the byte just after it) of the NUL-terminated text. Reads and updates
// priesdfound. Indices outside the text are cut to it.
int getLinksnis(const char* text, int before, int after);

// 1 when one of the `count` strings of `units` follows index `after` of the
// NUL-terminated text (after spaces) as a whole word, else 0.
int getmatvnttype(const char* text, int after, int count, const char* const* units);
