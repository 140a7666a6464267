// Replacement, abbreviation, case and phrase stages (internal to text
// normalization). Each is called by normalizeText when its rule applies.
#pragma once

#include <string>

#include "base/letpos_string.h"

// "Replace": every occurrence of `find` becomes `repl`, also occurrences that
// earlier replacements create. A replacement that contains its own search
// string resumes after the inserted text, so the rule always ends.
void applyReplace(stringWithLetterPosition& s, const std::string& find, const std::string& repl);

// "ReplaceWithFile" with list `list`: the list's entries are replaced in file
// order, wherever they occur. flags[0] == 'N' restricts it to optionalRules.
void applyReplaceWithFile(stringWithLetterPosition& s, int list, const std::string& flags, int optionalRules);

// "AbbSeparateWord" with list `list`: abbreviations are expanded only as
// separate words. flags[0] == 'R' never keeps a full stop as a sentence end
// before a capitalised word; flags[1] == 'N' restricts it to optionalRules.
void applyAbbSeparateWord(stringWithLetterPosition& s, int list, const std::string& flags, int optionalRules);

// "RomanNumerals": numeral (with its surrounding bytes) and the word that
// must occur near it.
void applyRomanNumerals(stringWithLetterPosition& s, const std::string& numeral, const std::string& word);

// "ToUPPERCASE": ASCII and Lithuanian lower-case letters become capitals.
void applyToUppercase(stringWithLetterPosition& s);

// "Phrases": lines at sentence punctuation, of about 120 bytes at most;
// brackets and quotes removed.
void applyPhrases(stringWithLetterPosition& s);
