// The function words the phrase driver leaves without an accent mark
// (conjunctions, particles and prepositions), in Windows-1257 capitals.
// Corpus coverage figures count every other word.
#pragma once

#include <set>
#include <string>

namespace tsupport {

inline const std::set<std::string>& unaccentedWords() {
  static const std::set<std::string> w = [] {
    std::set<std::string> s;
    const char* list[] = {"AR", "ARBA", "BET", "IK", "IR", "KAD", "KAI", "LYG", "NE", "NEI", "N\xCB", "NORINT", "O",
                          "TAI", "BEI", "BETGI", "B\xDBTENT", "IDANT", "JOG", "NEBENT", "NEG", "NEGU", "NES",
                          "PAKOL", "TA\xC8IAU", "TAD", "U\xDEUOT", "VIENOK", "VISGI", "BEGU", "NORS", "KA\xDEI",
                          "TARTUM", "TEGU", "TEGUL", "TIKTAI", "BENT", "GI", "IT", "JUK", "NEBE", "BE", "D\xCBL",
                          "LIGI", "NUO", "PER", "ANOT", "ANT", "I\xD0", "LIG", "PASAK", "PIRM", "PO", "PRIE",
                          "TARP", "U\xDE", "U\xDEU", "VIDUR", "VIR\xD0", "VIR\xD0UJ", "APIE", "APSUK", "\xC1",
                          "PAS", "PRO", "PAGAL", "PALEI", "SU", "SULIG", "TIES", "JAU", "TIK", "IKI"};
    for (const char* x : list) s.insert(x);
    return s;
  }();
  return w;
}

}  // namespace tsupport
