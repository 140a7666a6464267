/*
 * Translates between phones and espeak-ng's mnemonics. PhonemeMap::load fills two tables indexed
 * by phoneme id, the mnemonic text and the accent flag, and toEspeakInput reads them to write the
 * text to be spoken. Alongside the text it lists the mnemonics to expect for each phone, splitting
 * them with tokenizeEspeak. load must have succeeded first, because after a failure the tables are
 * only partly filled.
 */
#include "tools/voicebuild/phoneme_map.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace voicebuild {

namespace {

// Mnemonics of espeak-ng's Lithuanian phoneme table (its own entries and the
// ones it inherits from the shared base tables).
const char* const kEspeakMnemonics[] = {
    "_:", "_", "_!", "@", "@-", "||", "_^_", "_|", "_::", "_;_",
    "r", "a", "e", "i", "o", "u", "m-", "n-", "N-", "r-", "l-", "r/", "t", "p", "k", "n",
    "R", "R2", "R3", "l", "l/", "j", "w", "l/2", "l/3", "l^", "l.", "L/", "L", "h", "m", "n.",
    "n^", "N", "r.", "b", "d", "d[", "t[", "dZ", "tS", "dZ;", "tS;", "J", "c", "g", "B", "f",
    "v", "v#", "D", "T", "z", "s", "Z", "S", "z.", "s.", "z;", "s;", "Z;", "S;", "J^", "C", "Q",
    "x", "q", "l#", "X", "a/", "E", "O", "U", "y", "Y", "aU", "eU", "iU", "aI", "eI", "EI",
    "oI", "uI", "w2", "ts", "A", "a:", "e:", "ee", "eA", "I", "i:", "o:", "u:", "W", "ai",
    "ei", "au", "uo", "oi", "ui", "ie", "oU", "t;", "d;", "n;", "l;", ";", "dz", "?",
};

// Returns the length of the match, or 0 with *token untouched. The order of the table does not
// matter because a longer match replaces a shorter one: for "tS;" the candidates t, tS and tS; end
// with tS;.
size_t longestMatch(const std::string& text, size_t pos, std::string* token) {
  size_t best = 0;
  for (const char* m : kEspeakMnemonics) {
    size_t len = std::strlen(m);
    if (len > best && text.compare(pos, len, m) == 0) {
      best = len;
      *token = m;
    }
  }
  return best;
}

}  // namespace

std::vector<std::string> tokenizeEspeak(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // White space keeps neighbours apart: "tS" is one token, "t S" two.
    if (c == ' ' || c == '\t' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '\'' || c == ',' || c == '%' || c == '=' || c == ':') {
      // ':' after a vowel is part of its mnemonic (found by the longest match
      // before we get here); a ':' standing alone is the lengthening mark.
      out.emplace_back(1, c);
      ++i;
      continue;
    }
    std::string tok;
    size_t len = longestMatch(text, i, &tok);
    // An unknown byte becomes a token of its own, so the loop advances on any input.
    if (len == 0) {
      out.emplace_back(1, c);
      ++i;
    } else {
      out.push_back(tok);
      i += len;
    }
  }
  return out;
}

// Looks at the first character alone, so "_^_" counts as a pause and "||" does not.
bool isEspeakPause(const std::string& token) { return !token.empty() && token[0] == '_'; }

// Reads a name and a mnemonic from each line, ignores further fields and stops at the first error
// with its line number.
bool PhonemeMap::load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  std::array<bool, kPhonemeCount> seen{};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string name, mnemonic;
    // Blank lines and lines holding just a remark end up here with no name.
    if (!(fields >> name)) continue;
    if (!(fields >> mnemonic)) {
      *error = path + ":" + std::to_string(lineNo) + ": phoneme " + name + " has no espeak-ng mnemonic";
      return false;
    }
    int id = fv2id(name.c_str());
    // Id 0 belongs to the pause "_" and is also what an unknown name yields, so the name itself
    // has to tell them apart.
    if (id == 0 && name != "_") {
      *error = path + ":" + std::to_string(lineNo) + ": unknown phoneme " + name;
      return false;
    }
    if (seen[id]) {
      *error = path + ":" + std::to_string(lineNo) + ": phoneme " + name + " mapped twice";
      return false;
    }
    seen[id] = true;
    // "'a:" is stored as "a:" with accented set. A lone ' leaves nothing over and is refused
    // below.
    accented[id] = mnemonic[0] == '\'';
    espeak[id] = accented[id] ? mnemonic.substr(1) : mnemonic;
    if (espeak[id].empty()) {
      *error = path + ":" + std::to_string(lineNo) + ": phoneme " + name + " has an empty mnemonic";
      return false;
    }
  }
  for (int id = 0; id < kPhonemeCount; ++id) {
    if (!seen[id]) {
      *error = path + ": phoneme " + std::string(id2fv(id)) + " is not mapped";
      return false;
    }
  }
  return true;
}

// Works in two passes: the first settles which phones carry the stress mark, since an accent may
// move back to an earlier phone, and the second writes the text. expected stays parallel to
// u.phones. Two phrases come out as "[[...]], [[...]]."
std::string PhonemeMap::toEspeakInput(const Utterance& u,
                                      std::vector<std::vector<std::string>>* expected) const {
  const std::vector<Phone>& ph = u.phones;
  expected->assign(ph.size(), {});
  // Syllables that take the stress mark: an accented vowel takes it itself;
  // an accented sonorant hands it to the vowel before it in the same word.
  std::vector<bool> stressHere(ph.size(), false);
  for (size_t k = 0; k < ph.size(); ++k) {
    if (!accented[ph[k].id]) continue;
    if (isBalsis(ph[k].id)) {
      stressHere[k] = true;
      continue;
    }
    // Without a vowel before it in the word, the sonorant keeps the mark itself.
    size_t target = k;
    for (size_t j = k; j-- > 0;) {
      // sep is the mark after a phone, so '+' at j means that j already belongs to the previous
      // word.
      if (ph[j].id == 0 || ph[j].sep == '+') break;
      if (isBalsis(ph[j].id)) {
        target = j;
        break;
      }
    }
    stressHere[target] = true;
  }

  std::string text;
  bool open = false;  // inside "[[...]]"
  char endMark = '.';
  for (size_t k = 0; k < ph.size(); ++k) {
    uint16_t id = ph[k].id;
    bool edge = (k == 0 || k + 1 == ph.size());
    if (id == 0) {
      if (k + 1 == ph.size() && (ph[k].sep == '.' || ph[k].sep == '!' || ph[k].sep == '?')) endMark = ph[k].sep;
      // Pauses at the edges add no text. The opening one expects no mnemonic, the closing one
      // expects "_".
      if (edge) {
        if (k + 1 == ph.size()) (*expected)[k].push_back("_");
        continue;
      }
      // A second pause in a row finds no open block and adds no text, but still expects its own
      // "_".
      if (open) {
        text += "]], ";
        open = false;
      }
      (*expected)[k].push_back("_");
      continue;
    }
    // A word that opens a block needs no space before it; the space is written only between words
    // inside one block.
    if (!open) {
      text += "[[";
      open = true;
    } else if (k > 0 && ph[k - 1].sep == '+' && ph[k - 1].id != 0) {
      text += ' ';
    }
    if (stressHere[k]) text += '\'';
    text += espeak[id];
    // A mapping may hold several mnemonics, and each becomes an expected event. Marks standing
    // alone are left out: "l:" splits into l and ':' and expects just l.
    for (const std::string& t : tokenizeEspeak(espeak[id])) {
      if (t == "'" || t == "," || t == "%" || t == "=" || t == ":") continue;
      (*expected)[k].push_back(t);
    }
  }
  if (open) text += "]]";
  text += endMark;
  return text;
}

}  // namespace voicebuild
