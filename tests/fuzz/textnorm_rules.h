// A rules file that uses every stage of the normalizer, with its two list
// files; shared by the fuzz targets and the long-input tests.
#pragma once

#include <cstdio>
#include <string>

namespace fzrules {

inline const char kRules[] =
    "/ every stage once, in the order a language package uses them\n"
    "Replace:\\r\\n@\\n@\n"
    "Replace:km/h@kilometr\xF8 per valand\xE0@\n"
    "ReplaceWithFile:repl.txt@@\n"
    "ReplaceWithFile:repl.txt@N@\n"
    "RomanNumerals: I @pasaulinis@\n"
    "RomanNumerals: V @am\xFEius@\n"
    "Date:YYYY-MM-QQ@\n"
    "Date:YYYY m. {MONTHS} QQ d.@\n"
    "Date:YYYY m. {MONTHS} Q d.@\n"
    "Time:HH:MM@\n"
    "Time:H:MM@\n"
    "DigitsPattern:+370(W[1-1])(D[3-3])(x[1-1])(D[5-5])@addPauses@\n"
    "DigitsPattern:(D[3-3])(x[1-1])(D[3-3])@addPauses@\n"
    "DigitsPattern:(L[1-3])(D[0-3])@\n"
    "AbbSeparateWord:abb.txt@@\n"
    "AbbSeparateWord:abb.txt@RN@\n"
    "ReadByLetter:{#%&*}@{,}#{;+=<>}@\n"
    "Numbers:\n"
    "Replace: #VnsV#@@\n"
    "Replace: #VnsK#@@\n"
    "Replace: #VnsN#@@\n"
    "Replace: #VnsG#@@\n"
    "Replace: #VnsI#@@\n"
    "Replace: #DgsV#@@\n"
    "Replace: #DgsK#@@\n"
    "Replace: #DgsN#@@\n"
    "Replace: #DgsG#@@\n"
    "Replace: #DgsI#@@\n"
    "ReadByLetter:WordNoVowels@\n"
    "Phrases:\n"
    "ToUPPERCASE:\n";

inline const char kReplacements[] =
    "\xB1@ plius minus @\n"
    "\xA7@ paragrafas @\n"
    "...@.@\n"
    "--@ - @\n";

inline const char kAbbreviations[] =
    "kg.@kilogram\xF8@\n"
    "pvz.@pavyzd\xFEiui@\n"
    "g.@gatv\xEB@\n"
    "m.@met\xF8@\n"
    "val.@valand\xE0@\n"
    "nr.@numeris@\n"
    "doc.@docentas@\n";

// Writes "rules.txt" and its lists into dir (ending with '/'); false when a
// file cannot be written.
inline bool writeRulesDir(const std::string& dir) {
  const struct {
    const char* name;
    const char* text;
    size_t size;
  } files[] = {{"rules.txt", kRules, sizeof kRules - 1},
               {"repl.txt", kReplacements, sizeof kReplacements - 1},
               {"abb.txt", kAbbreviations, sizeof kAbbreviations - 1}};
  for (const auto& f : files) {
    FILE* out = std::fopen((dir + f.name).c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(f.text, 1, f.size, out) == f.size;
    if (std::fclose(out) != 0 || !ok) return false;
  }
  return true;
}

}  // namespace fzrules
