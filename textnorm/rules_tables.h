// Loaded normalization rules and list files (internal to text
// normalization; filled by initTextNorm, read by normalizeText).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kMaxRules = 4096;        // rule lines kept; later lines are ignored
constexpr int kMaxListEntries = 2048;  // entries kept per list file; later lines are ignored
constexpr int kAbbSize = 64;           // abbreviation buffer (63 bytes and NUL)
constexpr int kSubstSize = 256;        // replacement buffer (255 bytes and NUL)
constexpr int kReadSize = 1024;        // one read of a rules or list file: 1023 bytes and NUL

// Rule lines in file order, each with its line end.
extern std::string rulesArray[kMaxRules];
// List number of each rule that is a list rule ("AbbSeparateWord:" or
// "ReplaceWithFile:" in the line), -1 for other rules. The normalizer takes a
// list rule's list from here, so both sides always agree on the numbering.
extern int ruleListNumber[kMaxRules];
extern int32_t totalRules;
extern int32_t totalFileBuffers;

// Per list: kMaxListEntries abbreviations and replacements, NUL-terminated.
// An empty abbreviation (a line beginning with '@') is never searched for.
extern std::vector<std::unique_ptr<char[][kAbbSize]>> abbLists;
extern std::vector<std::unique_ptr<char[][kSubstSize]>> abbListsSubstitutions;
extern std::vector<int32_t> abbSizes;

// Splits one list-file line into its abbreviation and replacement as the
// pattern "%63[^@]@%255[^@]" reads them; a missing replacement is empty.
void parseListLine(const std::string& line, std::string& abbreviation, std::string& replacement);
