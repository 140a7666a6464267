// lexgen: builds the accent dictionary tables of tovmir_accent from their
// text sources.
//
//   lexgen <source-dir> <output.cpp> [hunspell_lt.txt]
//
// Every table has one source file in <source-dir>, one record per line.
// Files are UTF-8 (or, when a file is not valid UTF-8, Windows-1257); '#'
// starts a comment, blank lines are ignored, fields are separated by white
// space and "-" stands for an empty text. Texts are written in reading order
// and in capitals; the generator stores noun stems and all endings reversed,
// sorts the verb and noun stems in Windows-1257 byte order and checks every
// invariant the searches rely on. Any violation is reported as
// "<file>:<line>: error: <message>" and the exit status is 1; nothing is
// written then. The third file, the lemma inventory of the Hunspell
// dictionary, adds guessed records (see readHunspell); the build always gives
// data/lexicon/hunspell_lt.txt.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/source_error.h"

namespace {

constexpr int kMaxText = 49;  // longest word the accentuation takes
constexpr int kSlots = 18;
constexpr int kPairs = 20;
constexpr int kLists = 10;
constexpr int kListLength = 32;

using generator::fail;
using generator::Failure;
using generator::Where;

// ---- text ------------------------------------------------------------------

bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) return false;
    for (int k = 1; k <= n; ++k)
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n + 1;
  }
  return true;
}

// Unicode letters of Lithuanian and their Windows-1257 codes.
int cp1257(uint32_t cp) {
  static const std::map<uint32_t, int> table = {
      {0x0104, 0xC0}, {0x012E, 0xC1}, {0x0118, 0xC6}, {0x010C, 0xC8}, {0x0116, 0xCB},
      {0x0160, 0xD0}, {0x0172, 0xD8}, {0x016A, 0xDB}, {0x017D, 0xDE}, {0x0105, 0xE0},
      {0x012F, 0xE1}, {0x0119, 0xE6}, {0x010D, 0xE8}, {0x0117, 0xEB}, {0x0161, 0xF0},
      {0x0173, 0xF8}, {0x016B, 0xFB}, {0x017E, 0xFE}};
  if (cp < 0x80) return static_cast<int>(cp);
  auto it = table.find(cp);
  return it == table.end() ? -1 : it->second;
}

std::string toCp1257(const std::string& line, const Where& w) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    uint32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 0;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      n = 1;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      n = 2;
    } else {
      cp = c & 0x07;
      n = 3;
    }
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    i += n + 1;
    int b = cp1257(cp);
    if (b < 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "character U+%04X is not a letter of this dictionary",
                    static_cast<unsigned>(cp));
      fail(w, buf);
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

bool isCapital(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  switch (c) {
    case 0xC0: case 0xC1: case 0xC6: case 0xC8: case 0xCB:
    case 0xD0: case 0xD8: case 0xDB: case 0xDE:
      return true;
    default:
      return false;
  }
}

bool isVowel(unsigned char c) {
  switch (c) {
    case 'A': case 'E': case 'I': case 'Y': case 'O': case 'U':
    case 0xC0: case 0xC6: case 0xCB: case 0xC1: case 0xDB: case 0xD8:
      return true;
    default:
      return false;
  }
}

// Readable form of a Windows-1257 text for messages (UTF-8).
std::string show(const std::string& s) {
  static const std::map<int, const char*> back = {
      {0xC0, "\xC4\x84"}, {0xC1, "\xC4\xAE"}, {0xC6, "\xC4\x98"}, {0xC8, "\xC4\x8C"},
      {0xCB, "\xC4\x96"}, {0xD0, "\xC5\xA0"}, {0xD8, "\xC5\xB2"}, {0xDB, "\xC5\xAA"},
      {0xDE, "\xC5\xBD"}};
  std::string o;
  for (unsigned char c : s) {
    auto it = back.find(c);
    if (it != back.end())
      o += it->second;
    else
      o.push_back(static_cast<char>(c));
  }
  return "\"" + o + "\"";
}

std::string reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// Byte order over unsigned codes, as strcmp orders the tables.
bool byteLess(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// ---- reading ---------------------------------------------------------------

struct Line {
  Where where;
  std::vector<std::string> fields;
};

std::vector<Line> readTable(const std::string& dir, const std::string& name) {
  std::string path = dir + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Where w{path, 0};
    fail(w, "cannot open the file");
  }
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bool utf8 = validUtf8(all);
  std::vector<Line> lines;
  std::istringstream ss(all);
  std::string raw;
  int no = 0;
  while (std::getline(ss, raw)) {
    ++no;
    Where w{path, no};
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string text = utf8 ? toCp1257(raw, w) : raw;
    size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream fs(text);
    Line l{w, {}};
    std::string f;
    while (fs >> f) l.fields.push_back(f);
    if (!l.fields.empty()) lines.push_back(l);
  }
  return lines;
}

void expectFields(const Line& l, size_t n, const char* layout) {
  if (l.fields.size() != n) {
    std::ostringstream o;
    o << "expected " << n << " fields (" << layout << "), found " << l.fields.size();
    fail(l.where, o.str());
  }
}

int number(const Line& l, const std::string& f, const char* what, int lo, int hi) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(f.c_str(), &end, 10);
  if (f.empty() || *end != '\0' || errno != 0)
    fail(l.where, std::string(what) + ": \"" + f + "\" is not a number");
  if (v < lo || v > hi) {
    std::ostringstream o;
    o << what << " " << v << " is outside " << lo << ".." << hi;
    fail(l.where, o.str());
  }
  return static_cast<int>(v);
}

// Accent type: "`" short, "^" acute, "~" circumflex, "-" none, or a number.
int accent(const Line& l, const std::string& f, const char* what, int hi = 2) {
  if (f == "`") return 0;
  if (f == "^") return 1;
  if (f == "~") return 2;
  if (f == "-") return -1;
  return number(l, f, what, -1, hi);
}

// A text field: capitals only; "-" is the empty text.
std::string word(const Line& l, const std::string& f, const char* what, bool allowEmpty) {
  std::string t = f == "-" ? std::string() : f;
  if (t.empty() && !allowEmpty) fail(l.where, std::string(what) + " must not be empty");
  if (static_cast<int>(t.size()) > kMaxText)
    fail(l.where, std::string(what) + " " + show(t) + " is longer than 49 letters");
  for (unsigned char c : t)
    if (!isCapital(c))
      fail(l.where, std::string(what) + " " + show(t) + " holds a character that is not a capital letter");
  return t;
}

// The letter that carries an accent: a vowel, or L, M, N, R under a
// circumflex (KIR~TIS).
bool canCarry(unsigned char c, int accentType) {
  return isVowel(c) || (accentType == 2 && (c == 'L' || c == 'M' || c == 'N' || c == 'R'));
}

// "N:" row label of the row tables.
int rowLabel(const Line& l, const char* what) {
  const std::string& f = l.fields[0];
  if (f.size() < 2 || f.back() != ':') fail(l.where, std::string("the line must start with the ") + what + " number and ':'");
  return number(l, f.substr(0, f.size() - 1), what, 0, 32767);
}

// ---- tables ----------------------------------------------------------------

struct Verb {
  Where where;
  std::string stem;
  std::string tail[3];
  int syl[3], acc[3];
  int conjClass, prefixStress, presentStemStress, infStemStress, hiatusMask, foreignOMask;
};

struct Noun {
  Where where;
  std::string text;  // stored form (reversed)
  int stemType, kirciuote, sylBack, accent, hiatusMask, foreignOMask;
  bool derivation;
};

struct Invariable {
  Where where;
  std::string word;
  int sylBack, accent, hiatusMask, foreignOMask;
};

struct VerbEnding {
  Where where;
  std::string text;  // stored reversed
  int form, noPrefix, conjMask, endOffset, endAccent, rule, teAllowed;
};

struct Prefix {
  Where where;
  std::string text;
  int perFlag, stressIndex, accent;
};

struct NounEnding {
  Where where;
  std::string text;  // stored reversed
  int soft, endOffset, endAccent;
};

struct Dictionary {
  std::vector<Verb> verbs;
  int verbSorted = 0;
  std::vector<Noun> nouns;
  int nounPlain = 0;
  std::vector<Invariable> invariables;
  std::vector<VerbEnding> verbEndings;
  std::vector<Prefix> prefixes;
  std::vector<NounEnding> nounEndings;
  std::vector<std::vector<std::pair<int, int>>> galViet;  // per stem type
  std::vector<std::vector<int>> kirtRink;                // per stem type, 4 values or empty
  int stemTypes = 0;
  std::vector<std::vector<int>> paradigms;
  std::vector<std::vector<int>> kamTipai;
  std::vector<std::string> patterns;
  std::vector<std::string> sources;
  // Records written in lemmas.txt, merged into the tables above.
  std::vector<Noun> lemmaNouns;
  std::vector<Verb> lemmaVerbs, lemmaEmptyVerbs;
};

void readParadigms(Dictionary& d, const std::string& dir) {
  const char* name = "KirciuRinkiniai.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 1 + kSlots, "paradigm: 18 slot codes");
    int row = rowLabel(l, "paradigm");
    if (row != static_cast<int>(d.paradigms.size()))
      fail(l.where, "paradigms must be numbered 0, 1, 2, ... without gaps");
    std::vector<int> v;
    for (int s = 0; s < kSlots; ++s) v.push_back(number(l, l.fields[1 + s], "slot code", 0, 2));
    d.paradigms.push_back(v);
  }
  if (d.paradigms.empty()) fail(Where{dir + name, 0}, "no paradigm");
}

void readKirtRink(Dictionary& d, const std::string& dir, std::map<int, Where>& rows) {
  const char* name = "KamTip_KirtRink.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 1 + 4, "stem type: paradigm for kirciuote 1 2 3 4");
    int row = rowLabel(l, "stem type");
    if (row > 127) fail(l.where, "stem type above 127");
    if (rows.count(row)) fail(l.where, "stem type " + std::to_string(row) + " given twice");
    rows[row] = l.where;
    if (static_cast<int>(d.kirtRink.size()) <= row) d.kirtRink.resize(row + 1);
    std::vector<int> v;
    for (int k = 0; k < 4; ++k)
      v.push_back(number(l, l.fields[1 + k], "paradigm", -1, static_cast<int>(d.paradigms.size()) - 1));
    d.kirtRink[row] = v;
  }
}

void readNounEndings(Dictionary& d, const std::string& dir) {
  const char* name = "GalMasDB.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 4, "ending soft endOffset endAccent");
    NounEnding e;
    e.where = l.where;
    std::string t = word(l, l.fields[0], "ending", false);
    e.text = reversed(t);
    e.soft = number(l, l.fields[1], "soft", 0, 1);
    e.endOffset = number(l, l.fields[2], "endOffset", -1, static_cast<int>(t.size()) - 1);
    e.endAccent = accent(l, l.fields[3], "endAccent");
    if ((e.endOffset < 0) != (e.endAccent < 0))
      fail(l.where, "endOffset and endAccent must both be -1 or both be set");
    if (e.soft && t[0] != 'I') fail(l.where, "a soft ending must begin with I");
    if (e.endOffset >= 0 && !canCarry(static_cast<unsigned char>(t[t.size() - 1 - e.endOffset]), e.endAccent))
      fail(l.where, "endOffset " + std::to_string(e.endOffset) + " puts the stress on a letter that cannot carry it");
    d.nounEndings.push_back(e);
  }
}

void readGalViet(Dictionary& d, const std::string& dir) {
  const char* name = "GalViet.txt";
  d.sources.push_back(name);
  std::set<int> seen;
  for (const Line& l : readTable(dir, name)) {
    if (l.fields.size() < 2) fail(l.where, "expected 'stem type:' and at least one slot:ending pair");
    int row = rowLabel(l, "stem type");
    if (row > 127) fail(l.where, "stem type above 127");
    if (!seen.insert(row).second) fail(l.where, "stem type " + std::to_string(row) + " given twice");
    if (l.fields.size() - 1 > static_cast<size_t>(kPairs))
      fail(l.where, "more than 20 slot:ending pairs");
    if (static_cast<int>(d.galViet.size()) <= row) d.galViet.resize(row + 1);
    for (size_t i = 1; i < l.fields.size(); ++i) {
      const std::string& f = l.fields[i];
      size_t colon = f.find(':');
      if (colon == std::string::npos) fail(l.where, "\"" + f + "\" is not a slot:ending pair");
      int slot = number(l, f.substr(0, colon), "slot", 0, kSlots - 1);
      std::string e = f.substr(colon + 1);
      int index = -1;
      if (!e.empty() && (std::isdigit(static_cast<unsigned char>(e[0])) != 0)) {
        index = number(l, e, "ending index", 0, static_cast<int>(d.nounEndings.size()) - 1);
      } else {
        std::string stored = reversed(word(l, e, "ending", false));
        for (size_t k = 0; k < d.nounEndings.size(); ++k) {
          if (d.nounEndings[k].text != stored) continue;
          if (index >= 0)
            fail(l.where, "ending " + show(reversed(stored)) + " occurs more than once in GalMasDB.txt; give its index");
          index = static_cast<int>(k);
        }
        if (index < 0) fail(l.where, "ending " + show(reversed(stored)) + " is not in GalMasDB.txt");
      }
      d.galViet[row].push_back({slot, index});
    }
  }
}

void readKamTipai(Dictionary& d, const std::string& dir) {
  const char* name = "KamTipai.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    int row = rowLabel(l, "list");
    if (row != static_cast<int>(d.kamTipai.size()))
      fail(l.where, "lists must be numbered 0 to 9 in order");
    if (row >= kLists) fail(l.where, "more than 10 lists");
    if (l.fields.size() - 1 > static_cast<size_t>(kListLength))
      fail(l.where, "a list holds at most 32 values including its final -1");
    std::vector<int> v;
    for (size_t i = 1; i < l.fields.size(); ++i) {
      bool last = i + 1 == l.fields.size();
      int t = number(l, l.fields[i], "stem type", -1, d.stemTypes - 1);
      if (t == -1 && !last) fail(l.where, "-1 before the end of the list");
      if (last && t != -1) fail(l.where, "the list does not end with -1");
      v.push_back(t);
    }
    if (v.empty()) fail(l.where, "the list does not end with -1");
    d.kamTipai.push_back(v);
  }
  if (d.kamTipai.size() != static_cast<size_t>(kLists))
    fail(Where{dir + name, 0}, "expected the 10 lists 0 to 9");
}

void readPrefixes(Dictionary& d, const std::string& dir) {
  const char* name = "PriesdGrup.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 4, "prefix perFlag stressIndex accent");
    Prefix p;
    p.where = l.where;
    p.text = word(l, l.fields[0], "prefix group", d.prefixes.empty());
    if (d.prefixes.empty() && !p.text.empty()) fail(l.where, "the first prefix group must be the empty group \"-\"");
    p.perFlag = number(l, l.fields[1], "perFlag", 0, 1);
    p.stressIndex = number(l, l.fields[2], "stressIndex", 0, std::max<int>(0, static_cast<int>(p.text.size()) - 1));
    p.accent = accent(l, l.fields[3], "accent");
    if (!p.text.empty() && !canCarry(static_cast<unsigned char>(p.text[p.stressIndex]), p.accent))
      fail(l.where, "stressIndex " + std::to_string(p.stressIndex) + " points at a letter that cannot carry the stress");
    if (p.perFlag != (p.text.find("PER") != std::string::npos ? 1 : 0))
      fail(l.where, "perFlag must be 1 exactly for the groups containing PER");
    d.prefixes.push_back(p);
  }
  if (d.prefixes.empty()) fail(Where{dir + name, 0}, "no prefix group");
}

void readVerbEndings(Dictionary& d, const std::string& dir) {
  const char* name = "GalMasV.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 8, "ending form noPrefix conjMask endOffset endAccent rule teAllowed");
    VerbEnding e;
    e.where = l.where;
    std::string t = word(l, l.fields[0], "ending", false);
    e.text = reversed(t);
    e.form = number(l, l.fields[1], "form", 0, 2);
    e.noPrefix = number(l, l.fields[2], "noPrefix", 0, 1);
    e.conjMask = number(l, l.fields[3], "conjMask", 1, 127);
    e.endOffset = number(l, l.fields[4], "endOffset", -1, static_cast<int>(t.size()) - 1);
    e.endAccent = accent(l, l.fields[5], "endAccent");
    e.rule = number(l, l.fields[6], "rule", 0, 15);
    e.teAllowed = number(l, l.fields[7], "teAllowed", 0, 1);
    if ((e.endOffset < 0) != (e.endAccent < 0))
      fail(l.where, "endOffset and endAccent must both be -1 or both be set");
    if (e.endOffset >= 0 && !canCarry(static_cast<unsigned char>(t[t.size() - 1 - e.endOffset]), e.endAccent))
      fail(l.where, "endOffset " + std::to_string(e.endOffset) + " puts the stress on a letter that cannot carry it");
    static const std::set<int> endingRules = {0, 2, 4, 5, 6, 7, 11, 12, 15};
    if (endingRules.count(e.rule) && e.endOffset < 0)
      fail(l.where, "rule " + std::to_string(e.rule) + " can stress the ending, so endOffset must not be -1");
    int wantForm = e.rule <= 6 ? 0 : e.rule <= 9 ? 1 : 2;
    if (e.form != wantForm)
      fail(l.where, "rule " + std::to_string(e.rule) + " belongs to form " + std::to_string(wantForm));
    d.verbEndings.push_back(e);
  }
  if (d.verbEndings.empty()) fail(Where{dir + name, 0}, "no verb ending");
}

void readVerbs(Dictionary& d, const std::string& dir) {
  const char* name = "KamMasV.txt";
  d.sources.push_back(name);
  std::vector<Verb> plain, empty;
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 16,
                 "stem tail0 syl0 acc0 tail1 syl1 acc1 tail2 syl2 acc2 conjClass prefixStress "
                 "presentStemStress infStemStress hiatusMask foreignOMask");
    Verb v;
    v.where = l.where;
    v.stem = word(l, l.fields[0], "stem", true);
    for (int k = 0; k < 3; ++k) {
      v.tail[k] = word(l, l.fields[1 + 3 * k], "tail", true);
      v.syl[k] = number(l, l.fields[2 + 3 * k], "sylBack", 0, 15);
      v.acc[k] = accent(l, l.fields[3 + 3 * k], "accent");
      if (v.stem.size() + v.tail[k].size() > static_cast<size_t>(kMaxText))
        fail(l.where, "principal stem longer than 49 letters");
      if (v.stem.empty() && v.tail[k].empty()) fail(l.where, "an empty-stem verb needs all three tails");
    }
    v.conjClass = number(l, l.fields[10], "conjClass", 1, 64);
    if ((v.conjClass & (v.conjClass - 1)) != 0) fail(l.where, "conjClass must be a single bit (1, 2, 4, ..., 64)");
    v.prefixStress = number(l, l.fields[11], "prefixStress", 0, 2);
    v.presentStemStress = number(l, l.fields[12], "presentStemStress", 0, 1);
    v.infStemStress = number(l, l.fields[13], "infStemStress", 0, 1);
    v.hiatusMask = number(l, l.fields[14], "hiatusMask", 0, 127);
    v.foreignOMask = number(l, l.fields[15], "foreignOMask", 0, 127);
    if (v.stem.empty()) {
      empty.push_back(v);
    } else {
      if (!empty.empty())
        fail(l.where, "verb " + show(v.stem) + " after the empty-stem verbs: empty-stem verbs must come last");
      plain.push_back(v);
    }
  }
  // Authored lemmas: a verb written in both files is an error.
  {
    std::map<std::string, Where> seen;
    auto key = [](const Verb& v) { return v.stem + "|" + v.tail[0] + "|" + v.tail[1] + "|" + v.tail[2]; };
    for (const auto* list : {&plain, &empty})
      for (const Verb& v : *list) seen.emplace(key(v), v.where);
    for (const auto* list : {&d.lemmaVerbs, &d.lemmaEmptyVerbs})
      for (const Verb& v : *list) {
        auto it = seen.find(key(v));
        if (it != seen.end())
          fail(v.where, "verb " + show(v.stem + v.tail[2]) + "- is also written at " + it->second.file + ":" +
                            std::to_string(it->second.line));
        seen.emplace(key(v), v.where);
      }
  }
  plain.insert(plain.end(), d.lemmaVerbs.begin(), d.lemmaVerbs.end());
  empty.insert(empty.end(), d.lemmaEmptyVerbs.begin(), d.lemmaEmptyVerbs.end());
  // An authored prefixed verb also gives its reflexive, with SI after the
  // prefix (atidarýti: atsidarýti, atsidãro; prisiminti: the plain
  // priminti), which the prefix groups cannot find when the verb without
  // the prefix is not in the dictionary. Every prefix the stem begins with
  // is tried (PA and PAR for parašyti): a record for a word that does not
  // exist is never met. The SI syllable takes the stress of a stressed
  // prefix (pràlenkia: prasìlenkia) since syllables are counted from the
  // ending.
  {
    static const char* const prefixes[][2] = {
        {"ATI", "ATSI"}, {"API", "APSI"}, {"AP", "APSI"}, {"AT", "ATSI"},   {"\xC1", "\xC1SI"},
        {"I\xD0", "I\xD0SI"}, {"NU", "NUSI"}, {"PA", "PASI"}, {"PAR", "PARSI"}, {"PER", "PERSI"},
        {"PRA", "PRASI"}, {"PRI", "PRISI"}, {"SU", "SUSI"}, {"U\xDE", "U\xDESI"}};
    std::set<std::string> seen;
    auto key = [](const Verb& v) { return v.stem + "|" + v.tail[0] + "|" + v.tail[1] + "|" + v.tail[2]; };
    for (const Verb& v : plain) seen.insert(key(v));
    std::vector<Verb> reflexive;
    for (const Verb& v : d.lemmaVerbs) {
      for (const auto& pr : prefixes) {
        const std::string p = pr[0];
        if (v.stem.size() < p.size() + 2 || v.stem.compare(0, p.size(), p) != 0) continue;
        if (v.stem.compare(p.size(), 2, "SI") == 0) continue;
        Verb r = v;
        r.stem = std::string(pr[1]) + v.stem.substr(p.size());
        if (r.stem.size() + std::max({r.tail[0].size(), r.tail[1].size(), r.tail[2].size()}) > 49) continue;
        if (seen.insert(key(r)).second) reflexive.push_back(r);
      }
    }
    plain.insert(plain.end(), reflexive.begin(), reflexive.end());
  }
  std::stable_sort(plain.begin(), plain.end(), [](const Verb& a, const Verb& b) { return byteLess(a.stem, b.stem); });
  for (size_t i = 1; i < plain.size(); ++i)
    if (byteLess(plain[i].stem, plain[i - 1].stem)) fail(plain[i].where, "verb stems out of order after sorting");
  if (plain.empty()) fail(Where{dir + name, 0}, "no verb with a stem");
  d.verbSorted = static_cast<int>(plain.size());
  d.verbs = plain;
  d.verbs.insert(d.verbs.end(), empty.begin(), empty.end());
}

// Derivation code after '*': see the noun analysis for its meaning.
void checkCode(const Line& l, const std::string& code) {
  auto bad = [&](const std::string& why) { fail(l.where, "derivation code \"" + code + "\": " + why); };
  if (code.empty() || code.size() > 5) bad("must have 1 to 5 digits");
  for (char c : code)
    if (c < '0' || c > '9') bad("must be digits only");
  char c0 = code[0];
  if (c0 == '4') {
    if (code.size() != 1) bad("code 4 takes no further digits");
    return;
  }
  if (c0 > '4') bad("first digit must be 0 to 4");
  if (code.size() < 4) bad("needs at least four digits");
  if (c0 == '0') {
    if (code[2] > '2' || code[3] > '2') bad("third and fourth digits must be 0 to 2");
    if (code.size() == 5 && code[4] > '1') bad("fifth digit must be 0 or 1");
  } else {
    if (code[1] > '2' || code[2] > '2' || code[3] > '2') bad("second to fourth digits must be 0 to 2");
  }
}

void readNouns(Dictionary& d, const std::string& dir) {
  const char* name = "KamMasDB.txt";
  d.sources.push_back(name);
  std::vector<Noun> plain, derived;
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 7, "stem stemType kirciuote sylBack accent hiatusMask foreignOMask");
    Noun n;
    n.where = l.where;
    const std::string& f = l.fields[0];
    size_t star = f.find('*');
    n.derivation = star != std::string::npos;
    if (n.derivation) {
      std::string suffix = word(l, f.substr(0, star), "derivational suffix", false);
      std::string code = f.substr(star + 1);
      checkCode(l, code);
      n.text = reversed(suffix) + "*" + code;
      if (n.text.size() > static_cast<size_t>(kMaxText)) fail(l.where, "derivation record longer than 49 characters");
    } else {
      n.text = reversed(word(l, f, "stem", false));
    }
    n.stemType = number(l, l.fields[1], "stemType", 0, d.stemTypes - 1);
    n.kirciuote = number(l, l.fields[2], "kirciuote", 1, 4);
    n.sylBack = number(l, l.fields[3], "sylBack", -1, 15);
    n.accent = accent(l, l.fields[4], "accent", 3);
    n.hiatusMask = number(l, l.fields[5], "hiatusMask", -127, 127);
    n.foreignOMask = number(l, l.fields[6], "foreignOMask", 0, 127);
    if (d.kirtRink[n.stemType].empty())
      fail(l.where, "stem type " + std::to_string(n.stemType) + " has no row in KamTip_KirtRink.txt");
    if (n.derivation) {
      derived.push_back(n);
    } else {
      if (!derived.empty())
        fail(l.where, "plain stem " + show(reversed(n.text)) + " after the derivation records: derivation records must come last");
      plain.push_back(n);
    }
  }
  // Authored lemmas: a stem of a stem type may be written once, in either file.
  {
    std::map<std::string, Where> seen;
    auto key = [](const Noun& n) { return n.text + "|" + std::to_string(n.stemType); };
    for (const Noun& n : plain) seen.emplace(key(n), n.where);
    for (const Noun& n : d.lemmaNouns) {
      auto it = seen.find(key(n));
      if (it != seen.end())
        fail(n.where, "stem " + show(reversed(n.text)) + " is also written at " + it->second.file + ":" +
                          std::to_string(it->second.line));
      seen.emplace(key(n), n.where);
    }
  }
  plain.insert(plain.end(), d.lemmaNouns.begin(), d.lemmaNouns.end());
  std::stable_sort(plain.begin(), plain.end(), [](const Noun& a, const Noun& b) { return byteLess(a.text, b.text); });
  for (size_t i = 1; i < plain.size(); ++i)
    if (byteLess(plain[i].text, plain[i - 1].text)) fail(plain[i].where, "noun stems out of order after sorting");
  for (const Noun& n : plain)
    if (n.text.find('*') != std::string::npos) fail(n.where, "'*' in a plain stem");
  if (plain.empty()) fail(Where{dir + name, 0}, "no plain noun stem");
  d.nounPlain = static_cast<int>(plain.size());
  d.nouns = plain;
  d.nouns.insert(d.nouns.end(), derived.begin(), derived.end());
}

void readInvariables(Dictionary& d, const std::string& dir) {
  const char* name = "ZodMasN.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 5, "word sylBack accent hiatusMask foreignOMask");
    Invariable v;
    v.where = l.where;
    v.word = word(l, l.fields[0], "word", false);
    v.sylBack = number(l, l.fields[1], "sylBack", 0, 15);
    v.accent = accent(l, l.fields[2], "accent");
    v.hiatusMask = number(l, l.fields[3], "hiatusMask", 0, 127);
    v.foreignOMask = number(l, l.fields[4], "foreignOMask", 0, 127);
    d.invariables.push_back(v);
  }
  if (d.invariables.empty()) fail(Where{dir + name, 0}, "no invariable word");
}

// Vowel sequences that syllabification splits after their first letter
// (SkiemIsim.txt), so that the lemmas' syllables are counted as the engine
// counts them.
std::vector<std::string> gSplitPatterns;

void readPatterns(Dictionary& d, const std::string& dir) {
  const char* name = "SkiemIsim.txt";
  d.sources.push_back(name);
  for (const Line& l : readTable(dir, name)) {
    expectFields(l, 1, "vowel sequence");
    std::string p = word(l, l.fields[0], "pattern", false);
    if (p.size() < 2) fail(l.where, "a pattern needs at least two vowels");
    for (unsigned char c : p)
      if (!isVowel(c)) fail(l.where, "pattern " + show(p) + " holds a letter that is not a vowel");
    d.patterns.push_back(p);
  }
  gSplitPatterns = d.patterns;
}

// ---- authored lemmas -------------------------------------------------------
//
// lemmas.txt holds words as a dictionary writes them: lower case, the stress
// marked with a grave (short), an acute or a tilde (circumflex) on the
// stressed letter, precomposed or combining, and the accent class. A lemma
// turns into the same record a hand-written line of KamMasDB.txt or
// KamMasV.txt would give:
//
//   nãmas 4                  noun; stem type from the ending
//   galvà (gálvą) 3          an ending-stressed lemma may give a form that
//                            shows the stem's accent
//   gẽras, -à 4              adjective (masculine and the feminine ending)
//   nèšti, nẽša, nẽšė        verb: infinitive, present and past 3rd person
//
// Tags after the fields: "sf" feminine (-is, -uo nouns), "pl" plural only,
// "sg" singular only, "t:N" stem type, "o:N" foreign-O mask, "h:N" hiatus
// mask; for verbs "s:PQR" the prefixStress, presentStemStress and
// infStemStress the principal forms do not show (deti: s:101).

// One written form: capitals (Windows-1257), the index of the marked letter
// and its accent type (-1 when unmarked).
struct Marked {
  std::string text;
  int stress = -1;
  int accent = -1;
};

int upperLetter(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return static_cast<int>(cp - 'a' + 'A');
  if (cp >= 'A' && cp <= 'Z') return static_cast<int>(cp);
  static const std::map<uint32_t, int> lt = {
      {0x0105, 0xC0}, {0x012F, 0xC1}, {0x0119, 0xC6}, {0x010D, 0xC8}, {0x0117, 0xCB}, {0x0161, 0xD0},
      {0x0173, 0xD8}, {0x016B, 0xDB}, {0x017E, 0xDE}, {0x0104, 0xC0}, {0x012E, 0xC1}, {0x0118, 0xC6},
      {0x010C, 0xC8}, {0x0116, 0xCB}, {0x0160, 0xD0}, {0x0172, 0xD8}, {0x016A, 0xDB}, {0x017D, 0xDE}};
  auto it = lt.find(cp);
  return it == lt.end() ? -1 : it->second;
}

// Precomposed marked letters: base letter and accent type.
bool precomposed(uint32_t cp, int* base, int* acc) {
  static const std::map<uint32_t, std::pair<int, int>> t = {
      {0xE0, {'A', 0}}, {0xE1, {'A', 1}}, {0xE3, {'A', 2}}, {0xE8, {'E', 0}}, {0xE9, {'E', 1}},
      {0x1EBD, {'E', 2}}, {0xEC, {'I', 0}}, {0xED, {'I', 1}}, {0x129, {'I', 2}}, {0xF2, {'O', 0}},
      {0xF3, {'O', 1}}, {0xF5, {'O', 2}}, {0xF9, {'U', 0}}, {0xFA, {'U', 1}}, {0x169, {'U', 2}},
      {0xFD, {'Y', 1}}, {0x1EF9, {'Y', 2}}, {0xF1, {'N', 2}},
      // capitals (names)
      {0xC0, {'A', 0}}, {0xC1, {'A', 1}}, {0xC3, {'A', 2}}, {0xC8, {'E', 0}}, {0xC9, {'E', 1}},
      {0x1EBC, {'E', 2}}, {0xCC, {'I', 0}}, {0xCD, {'I', 1}}, {0x128, {'I', 2}}, {0xD2, {'O', 0}},
      {0xD3, {'O', 1}}, {0xD5, {'O', 2}}, {0xD9, {'U', 0}}, {0xDA, {'U', 1}}, {0x168, {'U', 2}},
      {0xDD, {'Y', 1}}, {0x1EF8, {'Y', 2}}, {0xD1, {'N', 2}}};
  auto it = t.find(cp);
  if (it == t.end()) return false;
  *base = it->second.first;
  *acc = it->second.second;
  return true;
}

Marked marked(const Where& w, const std::string& f) {
  Marked m;
  size_t i = 0;
  while (i < f.size()) {
    unsigned char c = static_cast<unsigned char>(f[i]);
    uint32_t cp;
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
    cp = n == 0 ? c : n == 1 ? (c & 0x1Fu) : n == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= n && i + k < f.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(f[i + k]) & 0x3F);
    i += n + 1;
    int base = -1, acc = -1;
    if (cp == 0x300 || cp == 0x301 || cp == 0x303) {
      if (m.text.empty()) fail(w, "an accent mark before any letter in \"" + f + "\"");
      acc = cp == 0x300 ? 0 : cp == 0x301 ? 1 : 2;
      if (m.stress >= 0) fail(w, "more than one accent mark in \"" + f + "\"");
      m.stress = static_cast<int>(m.text.size()) - 1;
      m.accent = acc;
      continue;
    }
    if (precomposed(cp, &base, &acc)) {
      if (m.stress >= 0) fail(w, "more than one accent mark in \"" + f + "\"");
      m.stress = static_cast<int>(m.text.size());
      m.accent = acc;
      m.text.push_back(static_cast<char>(base));
      continue;
    }
    base = upperLetter(cp);
    if (base < 0) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "character U+%04X in \"%s\" is not a letter of this dictionary",
                    static_cast<unsigned>(cp), f.c_str());
      fail(w, buf);
    }
    m.text.push_back(static_cast<char>(base));
  }
  if (m.stress >= 0 && !canCarry(static_cast<unsigned char>(m.text[m.stress]), m.accent))
    fail(w, "the accent mark of \"" + f + "\" is on a letter that cannot carry it");
  if (static_cast<int>(m.text.size()) > kMaxText) fail(w, "\"" + f + "\" is longer than 49 letters");
  return m;
}

// Syllable nuclei: maximal runs of vowels (I before a vowel only softens the
// consonant, so IA, IU, IAU count once, as do the diphthongs).
std::vector<std::pair<int, int>> nuclei(const std::string& t) {
  std::vector<bool> split(t.size() + 1, false);
  for (const std::string& p : gSplitPatterns)
    for (size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + 1)) split[at] = true;
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < static_cast<int>(t.size());) {
    if (!isVowel(static_cast<unsigned char>(t[i]))) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < static_cast<int>(t.size()) && isVowel(static_cast<unsigned char>(t[j + 1])) && !split[j]) ++j;
    v.push_back({i, j});
    i = j + 1;
  }
  return v;
}

// Syllables back from the syllable holding the ending's first letter (at
// index endStart) to the marked syllable; -1 when the mark is not before the
// ending.
int sylBackOf(const Marked& m, int endStart) {
  auto nu = nuclei(m.text);
  int s = -1, e = -1;
  for (int k = 0; k < static_cast<int>(nu.size()); ++k) {
    // A circumflex on L, M, N, R belongs to the vowel before it.
    if (s < 0 && nu[k].first <= m.stress && (m.stress <= nu[k].second ||
                                             k + 1 == static_cast<int>(nu.size()) || nu[k + 1].first > m.stress))
      s = k;
    if (e < 0 && nu[k].second >= endStart) e = k;
  }
  if (s < 0 || e < 0 || m.stress >= endStart) return -1;
  return e - s;
}

bool endsWithText(const std::string& t, const std::string& e) {
  return t.size() > e.size() && t.compare(t.size() - e.size(), e.size(), e) == 0;
}

struct LemmaTags {
  bool feminine = false, plural = false, singular = false;
  int type = -1, foreignO = 0, hiatus = 0;
  std::string stress;  // verbs: prefixStress, presentStemStress, infStemStress
};

// Stem type and ending of a nominative (singular, or plural for the
// plural-only nouns), or false when the ending is unknown.
bool nounEnding(const std::string& t, bool adjective, const LemmaTags& tg, int* type, std::string* ending,
                bool* plural) {
  const std::string I = "I", Y = "Y";
  auto consonantBefore = [&](size_t n) {
    return t.size() > n && !isVowel(static_cast<unsigned char>(t[t.size() - n - 1]));
  };
  struct Row {
    const char* end;
    int noun, adj;
    bool plural, soft;
  };
  // Longest endings first; "soft" endings begin with I after a consonant.
  static const Row rows[] = {
      {"IAI", 4, -1, true, true}, {"IAS", 2, 18, false, true}, {"IUS", 13, -1, false, true},
      {"IOS", 6, -1, true, true}, {"AS", 0, 16, false, false}, {"AI", 3, -1, true, false},
      {"OS", 5, -1, true, false}, {"\xCBS", 8, -1, true, false}, {"IA", 6, -1, false, true},
      {"IS", 10, 26, false, false}, {"YS", 11, -1, false, false}, {"US", 12, 20, false, false},
      {"UO", 14, -1, false, false}, {"A", 5, -1, false, false}, {"\xCB", 8, -1, false, false},
      {"I", 7, -1, false, false}};
  for (const Row& r : rows) {
    std::string e = r.end;
    if (!endsWithText(t, e)) continue;
    if (r.soft && !consonantBefore(e.size())) continue;
    int ty = adjective ? r.adj : r.noun;
    if (ty < 0) continue;
    if (!adjective && tg.feminine && ty == 10) ty = 9;
    if (!adjective && tg.feminine && (ty == 14 || ty == 8)) ty = 15;
    // -jas nouns keep the J in the stem (mokytojas, vejas).
    if (!adjective && ty == 0 && endsWithText(t, "JAS")) ty = 1;
    // -jis nouns decline as -is ones with J for the I (atvejis, atvejo).
    if (!adjective && ty == 10 && endsWithText(t, "JIS") && t.size() > 3 &&
        isVowel(static_cast<unsigned char>(t[t.size() - 4])))
      ty = 49;
    // -jus nouns decline as -ius ones with J for the I (pavojus, pavojaus).
    if (!adjective && ty == 12 && endsWithText(t, "JUS") && t.size() > 3 &&
        isVowel(static_cast<unsigned char>(t[t.size() - 4])))
      ty = 35;
    if (tg.type >= 0) ty = tg.type;
    *type = ty;
    *ending = e;
    *plural = r.plural;
    return true;
  }
  return false;
}

// Default accent of a stem syllable when only an ending-stressed form is
// given: the last stem syllable, acute in class 3 when the syllable is long,
// circumflex otherwise; a short I or U is short.
void defaultStemAccent(const std::string& stem, int kirciuote, int* syl, int* acc) {
  auto nu = nuclei(stem);
  *syl = 1;
  if (nu.empty()) {
    *acc = 2;
    return;
  }
  auto [a, b] = nu.back();
  std::string v = stem.substr(a, b - a + 1);
  if (v.size() > 1 && v[0] == 'I') v = v.substr(1);  // softening I
  bool mixed = b + 1 < static_cast<int>(stem.size()) &&
               std::strchr("LMNR", stem[b + 1]) != nullptr && v.size() == 1;
  bool shortVowel = v.size() == 1 && (v == "I" || v == "U") && !mixed;
  bool shortAE = v.size() == 1 && (v == "A" || v == "E") && !mixed;
  if (shortVowel)
    *acc = 0;
  else if (shortAE)
    *acc = 2;
  else
    *acc = kirciuote == 3 ? 1 : 2;
}

struct LemmaLine {
  Where where;
  std::vector<std::string> fields;  // raw UTF-8
};

std::vector<LemmaLine> readLemmaLines(const std::string& path) {
  std::vector<LemmaLine> out;
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!validUtf8(all)) fail(Where{path, 0}, "the lemma file must be UTF-8");
  std::istringstream ss(all);
  std::string raw;
  int no = 0;
  while (std::getline(ss, raw)) {
    ++no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.erase(hash);
    std::istringstream fs(raw);
    LemmaLine l{Where{path, no}, {}};
    std::string f;
    while (fs >> f) l.fields.push_back(f);
    if (!l.fields.empty()) out.push_back(l);
  }
  return out;
}

int tagNumber(const Where& w, const std::string& f, int lo, int hi) {
  Line l{w, {}};
  return number(l, f.substr(2), f.substr(0, 1).c_str(), lo, hi);
}

// Verb principal forms: present and past stems with their ending classes.
Verb lemmaVerb(const LemmaLine& l, const Marked& inf, const Marked& pres, const Marked& past, int tagHiatus,
               int tagForeignO) {
  const Where& w = l.where;
  Verb v;
  v.where = w;
  if (!endsWithText(inf.text, "TI")) fail(w, "an infinitive must end in -ti (reflexive verbs are not taken)");
  std::string infStem = inf.text.substr(0, inf.text.size() - 2);
  std::string presStem, pastStem;
  int presKind;  // 0 -a, 1 -i, 2 -o, 3 -ia
  if (endsWithText(pres.text, "IA") && !isVowel(static_cast<unsigned char>(pres.text[pres.text.size() - 3]))) {
    presKind = 3;
    presStem = pres.text.substr(0, pres.text.size() - 2);
  } else if (endsWithText(pres.text, "A")) {
    presKind = 0;
    presStem = pres.text.substr(0, pres.text.size() - 1);
  } else if (endsWithText(pres.text, "I")) {
    presKind = 1;
    presStem = pres.text.substr(0, pres.text.size() - 1);
  } else if (endsWithText(pres.text, "O")) {
    presKind = 2;
    presStem = pres.text.substr(0, pres.text.size() - 1);
  } else {
    fail(w, "the present form must end in -a, -ia, -i or -o");
  }
  bool pastE;
  if (endsWithText(past.text, "\xCB"))
    pastE = true;
  else if (endsWithText(past.text, "O"))
    pastE = false;
  else
    fail(w, "the past form must end in -o or -e with a dot");
  pastStem = past.text.substr(0, past.text.size() - 1);
  // The present stem of -ia verbs is stored before the softening: keicia
  // keeps KEIT, as in the past and the infinitive.
  const int presEndStart = static_cast<int>(presStem.size());
  if (presKind == 3) {
    if (endsWithText(presStem, "D\xDE"))
      presStem = presStem.substr(0, presStem.size() - 2) + "D";
    else if (!presStem.empty() && static_cast<unsigned char>(presStem.back()) == 0xC8)
      presStem.back() = 'T';
  }
  static const int cls[4][2] = {{1, 2}, {4, -1}, {16, 32}, {64, 8}};
  v.conjClass = cls[presKind][pastE ? 1 : 0];
  if (v.conjClass < 0) fail(w, "a present in -i with a past in -e with a dot has no conjugation class");
  const Marked* forms[3] = {&pres, &past, &inf};
  const int endStart[3] = {presEndStart, static_cast<int>(pastStem.size()), static_cast<int>(infStem.size())};
  for (int k = 0; k < 3; ++k) {
    if (forms[k]->stress < 0) fail(w, "each principal form needs its accent mark");
    v.syl[k] = sylBackOf(*forms[k], endStart[k]);
    if (v.syl[k] < 0) fail(w, "the stress of a principal form must be on its stem");
    v.acc[k] = forms[k]->accent;
  }
  const std::string* stems[3] = {&presStem, &pastStem, &infStem};
  size_t common = 0;
  while (common < presStem.size() && common < pastStem.size() && common < infStem.size() &&
         presStem[common] == pastStem[common] && presStem[common] == infStem[common])
    ++common;
  v.stem = presStem.substr(0, common);
  for (int k = 0; k < 3; ++k) v.tail[k] = stems[k]->substr(common);
  // Mobile stress: classes 2 and 8 with a short or circumflex root move the
  // stress to a prefix and to the endings.
  const bool mobile = (v.conjClass == 2 || v.conjClass == 8) && inf.accent != 1 && past.accent != 1;
  v.prefixStress = mobile ? 1 : 0;
  v.infStemStress = mobile ? 0 : 1;
  // The present singular 1st and 2nd persons (nešù, sakaũ, galiù) take the
  // stress on the ending when the present stresses the syllable before it
  // and that syllable is not acute: a circumflex or a short plain vowel
  // (sùka: sukù). A short vowel before L, M, N, R and a consonant is an acute
  // mixed diphthong (dìrba: dìrbu), and acute roots keep it (mýli: mýliu).
  // The -o presents shift only when the infinitive stresses its suffix
  // (sakýti, sãko: sakaũ; but válgyti, val̃go: val̃gau).
  const bool oPresent = v.conjClass == 16 || v.conjClass == 32;
  bool shift = mobile;
  if (!shift && v.syl[0] == 1 && (!oPresent || v.syl[2] == 1)) {
    const std::string& pt = pres.text;
    const size_t at = static_cast<size_t>(pres.stress);
    auto sonorant = [](unsigned char c) { return c == 'L' || c == 'M' || c == 'N' || c == 'R'; };
    const bool mixedDiphthong = pres.accent == 0 && at + 1 < pt.size() &&
                                sonorant(static_cast<unsigned char>(pt[at + 1])) &&
                                (at + 2 >= pt.size() || !isVowel(static_cast<unsigned char>(pt[at + 2])));
    // A short vowel shifts only in the root's first syllable (sùka,
    // prisìmena), not in a suffix (gaivìna: gaivìnu): the letters before it
    // must be prefixes only.
    static const char* const prefixes[] = {"ATI", "API", "PAR", "PER", "PRA", "PRI", "AP", "AT", "I\xD0",
                                           "NU",  "PA",  "SU",  "U\xDE", "NE",  "BE",  "TE", "SI", "\xC1"};
    size_t root = 0;
    for (bool more = true; more;) {
      more = false;
      for (const char* p : prefixes) {
        const size_t n = std::strlen(p);
        if (root + n <= at && pt.compare(root, n, p) == 0) {
          root += n;
          more = true;
          break;
        }
      }
    }
    // (An I right before the stressed vowel only softens: čiùpia.)
    bool firstRootVowel = true;
    for (size_t k = root; k < at; ++k)
      if (isVowel(static_cast<unsigned char>(pt[k])) && !(pt[k] == 'I' && k + 1 == at)) firstRootVowel = false;
    // Presents built with -st- or a nasal infix (dìngsta: dingstù; bùnda,
    // bùdo: bundù) move the stress whatever the diphthong.
    auto endsWith = [](const std::string& a, const char* b) {
      const size_t n = std::strlen(b);
      return a.size() >= n && a.compare(a.size() - n, n, b) == 0;
    };
    const bool formant =
        (endsWith(presStem, "ST") && !endsWith(infStem, "ST") && !endsWith(pastStem, "ST")) ||
        (presStem.size() == pastStem.size() + 1 && pastStem.size() >= 2 &&
         (presStem[presStem.size() - 2] == 'N' || presStem[presStem.size() - 2] == 'M') &&
         presStem.compare(0, pastStem.size() - 1, pastStem, 0, pastStem.size() - 1) == 0 &&
         presStem.back() == pastStem.back());
    shift = pres.accent == 2 || (pres.accent == 0 && (!mixedDiphthong || formant) && firstRootVowel);
  }
  v.presentStemStress = shift ? 0 : 1;
  v.hiatusMask = tagHiatus;
  v.foreignOMask = tagForeignO;
  return v;
}

void readLemmas(Dictionary& d, const std::string& dir, std::vector<Noun>* nouns, std::vector<Verb>* verbs,
                std::vector<Verb>* emptyVerbs) {
  // lemmas.txt, then every lemmas/*.txt in name order.
  std::vector<std::string> names{"lemmas.txt"};
  std::vector<std::string> more;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir + "lemmas", ec)) {
    const std::string n = e.path().filename().string();
    if (e.is_regular_file() && n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) more.push_back("lemmas/" + n);
  }
  std::sort(more.begin(), more.end());
  names.insert(names.end(), more.begin(), more.end());
  std::vector<LemmaLine> lines;
  for (const std::string& name : names) {
    d.sources.push_back(name);
    std::vector<LemmaLine> part = readLemmaLines(dir + name);
    lines.insert(lines.end(), part.begin(), part.end());
  }
  for (const LemmaLine& l : lines) {
    const Where& w = l.where;
    std::vector<std::string> f = l.fields;
    LemmaTags tg;
    // Tags come last.
    while (!f.empty()) {
      const std::string& t = f.back();
      if (t == "sf") tg.feminine = true;
      else if (t == "pl") tg.plural = true;
      else if (t == "sg") tg.singular = true;
      else if (t.rfind("t:", 0) == 0) tg.type = tagNumber(w, t, 0, d.stemTypes - 1);
      else if (t.rfind("o:", 0) == 0) tg.foreignO = tagNumber(w, t, 0, 49);
      else if (t.rfind("h:", 0) == 0) tg.hiatus = tagNumber(w, t, -127, 127);
      else if (t.rfind("s:", 0) == 0 && t.size() == 5) tg.stress = t.substr(2);
      else break;
      f.pop_back();
    }
    auto strip = [](std::string s) {
      if (!s.empty() && s.back() == ',') s.pop_back();
      return s;
    };
    if (f.size() >= 3 && f[0].back() == ',' && f[1].back() == ',') {
      if (f.size() != 3) fail(w, "a verb is written as: infinitive, present, past");
      Verb v = lemmaVerb(l, marked(w, strip(f[0])), marked(w, strip(f[1])), marked(w, f[2]), tg.hiatus, tg.foreignO);
      if (tg.hiatus < 0) fail(w, "a verb's hiatus mask is 0..127");
      if (!tg.stress.empty()) {
        const std::string& st = tg.stress;
        if (st[0] < '0' || st[0] > '2' || (st[1] != '0' && st[1] != '1') || (st[2] != '0' && st[2] != '1'))
          fail(w, "the tag s: takes prefixStress 0-2, presentStemStress and infStemStress 0-1");
        v.prefixStress = st[0] - '0';
        v.presentStemStress = st[1] - '0';
        v.infStemStress = st[2] - '0';
      }
      (v.stem.empty() ? emptyVerbs : verbs)->push_back(v);
      continue;
    }
    bool adjective = f.size() >= 2 && f[0].back() == ',' && !f[1].empty() && f[1][0] == '-';
    size_t at = adjective ? 2 : 1;
    Marked lemma = marked(w, strip(f[0]));
    Marked form;
    bool hasForm = false;
    if (at < f.size() && f[at].size() > 2 && f[at].front() == '(' && f[at].back() == ')') {
      form = marked(w, f[at].substr(1, f[at].size() - 2));
      hasForm = true;
      ++at;
    }
    if (at + 1 != f.size()) fail(w, "expected: lemma [, -feminine ending] [(form)] accent class [tags]");
    Line cl{w, {}};
    int kirciuote = number(cl, f[at], "accent class", 1, 4);
    if (lemma.stress < 0) fail(w, "the lemma needs its accent mark");
    int type = 0;
    std::string ending;
    bool plural = false;
    if (!nounEnding(lemma.text, adjective, tg, &type, &ending, &plural))
      fail(w, "no stem type for the ending of " + show(lemma.text));
    std::string stem = lemma.text.substr(0, lemma.text.size() - ending.size());
    if (type == 1) {
      // -jas nouns keep J in the stem; their ending is -AS.
      stem = lemma.text.substr(0, lemma.text.size() - 2);
    }
    if (stem.empty()) fail(w, "empty stem");
    if (d.kirtRink[type].empty()) fail(w, "stem type " + std::to_string(type) + " has no row in KamTip_KirtRink.txt");
    Noun n;
    n.where = w;
    n.text = reversed(stem);
    n.stemType = type;
    n.kirciuote = kirciuote;
    n.derivation = false;
    n.hiatusMask = tg.hiatus;
    n.foreignOMask = tg.foreignO + ((plural || tg.plural) ? 50 : tg.singular ? 100 : 0);
    int syl = sylBackOf(lemma, static_cast<int>(stem.size()));
    int acc = lemma.accent;
    if (hasForm) {
      if (form.stress < 0) fail(w, "the form in brackets needs its accent mark");
      if (form.text.compare(0, stem.size(), stem) != 0)
        fail(w, "the form in brackets must begin with the stem " + show(stem));
      int s2 = sylBackOf(form, static_cast<int>(stem.size()));
      if (s2 < 0) fail(w, "the form in brackets must stress the stem");
      if (syl >= 0 && (s2 != syl || form.accent != acc))
        fail(w, "the form in brackets disagrees with the lemma's stem stress");
      syl = s2;
      acc = form.accent;
    } else if (syl < 0) {
      if (kirciuote == 1) fail(w, "an accent class 1 word stresses its stem");
      defaultStemAccent(stem, kirciuote, &syl, &acc);
    }
    n.sylBack = syl;
    n.accent = acc;
    nouns->push_back(n);
  }
}

// ---- lemma inventory of the Hunspell dictionary ------------------------------
//
// The words of the Lithuanian Hunspell dictionary, written out once from
// lt_LT.dic by hunspell_inventory.py (data/lexicon/hunspell_lt.txt, one
// "word/FLAGS" per line), list lemmas without accents. Words of a few
// suffix classes whose accent the suffix fixes get a guessed record; every
// stem or verb the authored sources already hold is left to them. Proper
// names (capitalised) give only surnames of the classes below.

struct Guessed {
  std::vector<Noun> nouns;
  std::vector<Verb> verbs;
  int read = 0;
};

std::string upper1257(const std::string& w) {
  std::string o;
  for (unsigned char c : w) {
    if (c >= 'a' && c <= 'z')
      o.push_back(static_cast<char>(c - 32));
    else if (c == 0xE0 || c == 0xE1 || c == 0xE6 || c == 0xE8 || c == 0xEB || c == 0xF0 || c == 0xF8 ||
             c == 0xFB || c == 0xFE)
      o.push_back(static_cast<char>(c - 32));
    else
      return "";
  }
  return o;
}

// Index of the vowel of the syllable `back` nuclei before the last one of
// `t`, when that nucleus is a single plain vowel; -1 otherwise.
int singleVowelBefore(const std::string& t, int back, char* vowel) {
  auto nu = nuclei(t);
  int k = static_cast<int>(nu.size()) - 1 - back;
  if (k < 0 || nu[k].first != nu[k].second) return -1;
  char v = t[nu[k].first];
  if (std::strchr("AEIOU", v) == nullptr) return -1;
  *vowel = v;
  return nu[k].first;
}

// A stressed A or E of a foreign word is long (circumflex: kompãnija)
// unless L, M, N or R and a consonant follow it (short: pàrtija, enèrgija).
// An E before two consonants stays short too (tèchnika).
bool lengthened(const std::string& t, int at, char v) {
  if (v != 'A' && v != 'E') return false;
  const size_t n = static_cast<size_t>(at) + 2;
  if (n >= t.size() || isVowel(static_cast<unsigned char>(t[n]))) return true;
  if (std::strchr("LMNR", t[at + 1]) != nullptr) return false;
  return v == 'A' || isVowel(static_cast<unsigned char>(t[at + 1]));
}

int foreignOs(const std::string& stem) {
  int mask = 0, bit = 0;
  for (char c : stem)
    if (c == 'O' && bit < 5) mask |= 1 << bit++;
  return mask;
}

Guessed readHunspell(const std::string& path, const Dictionary& d) {
  Guessed g;
  std::set<std::string> nounStems, verbInf, words, seen;
  for (const Noun& n : d.lemmaNouns) nounStems.insert(n.text);
  for (const auto* list : {&d.lemmaVerbs, &d.lemmaEmptyVerbs})
    for (const Verb& v : *list) verbInf.insert(v.stem + v.tail[2]);
  struct Entry {
    std::string word, flags;
    bool name;
  };
  std::vector<Entry> entries;
  for (const Line& l : readTable("", path)) {
    if (l.fields.size() != 1) fail(l.where, "expected one entry, word/FLAGS, on the line");
    const std::string& line = l.fields[0];
    size_t slash = line.find('/');
    std::string raw = line.substr(0, slash);
    // A proper name: a capital, then small letters.
    bool name = false;
    if (!raw.empty()) {
      const unsigned char c = static_cast<unsigned char>(raw[0]);
      if ((c >= 'A' && c <= 'Z') || c == 0xC0 || c == 0xC1 || c == 0xC6 || c == 0xC8 || c == 0xCB || c == 0xD0 ||
          c == 0xD8 || c == 0xDB || c == 0xDE) {
        name = true;
        raw[0] = static_cast<char>(c + 32);
      }
    }
    std::string w = upper1257(raw);
    if (w.empty() || static_cast<int>(w.size()) > kMaxText)
      fail(l.where, "the entry " + show(line) + " is not a word of small letters after an optional capital");
    if (!name) words.insert(w);
    entries.push_back({w, slash == std::string::npos ? "" : line.substr(slash + 1), name});
  }
  g.read = static_cast<int>(entries.size());
  // A guessed record cites its entry as "lt_LT.dic:" and the entry's number
  // counted from 2, the place the dictionary's own count line leaves it.
  const std::string cited = "lt_LT.dic";
  auto addNoun = [&](const std::string& stem, int type, int kirciuote, int syl, int acc, int fo, const Where& w) {
    std::string r = reversed(stem);
    if (nounStems.count(r) || !seen.insert(r + "|" + std::to_string(type)).second) return;
    Noun n;
    n.where = w;
    n.text = r;
    n.stemType = type;
    n.kirciuote = kirciuote;
    n.sylBack = syl;
    n.accent = acc;
    n.hiatusMask = 0;
    n.foreignOMask = fo;
    n.derivation = false;
    g.nouns.push_back(n);
  };
  int no = 1;
  for (const Entry& e : entries) {
    ++no;
    Where w{cited, no};
    const std::string& t = e.word;
    const bool noun = e.flags.find('D') != std::string::npos;
    const bool adjective = e.flags.find('B') != std::string::npos && !e.name;
    char v = 0;
    if (e.name) {
      // Lithuanian surnames whose suffix fixes the stress: Vaigáuskas,
      // Adomãvičius, Ambrazẽvičius, Adomáitis, Grumadáitė, Akmenýtė,
      // Steponavičiū́tė, Austìnskas, Glavẽckas, and the wives' names
      // Vaigáuskienė, Adomãvičienė, Adomáitienė.
      struct NameClass {
        const char* suffix;  // the whole ending from the stressed syllable
        const char* ending;  // the case ending cut off the stem
        int type, syl, acc;
      };
      static const NameClass classes[] = {
          {"AUSKAS", "AS", 0, 1, 1},          {"AVI\xC8IUS", "IUS", 13, 2, 2}, {"EVI\xC8IUS", "IUS", 13, 2, 2},
          {"AITIS", "IS", 10, 1, 1},          {"AIT\xCB", "\xCB", 8, 1, 1},      {"YT\xCB", "\xCB", 8, 1, 1},
          {"\xDBT\xCB", "\xCB", 8, 1, 1},     {"INSKAS", "AS", 0, 1, 0},        {"ECKAS", "AS", 0, 1, 2},
          {"AUSKIEN\xCB", "\xCB", 8, 2, 1},  {"AVI\xC8IEN\xCB", "\xCB", 8, 3, 2}, {"EVI\xC8IEN\xCB", "\xCB", 8, 3, 2},
          {"AITIEN\xCB", "\xCB", 8, 2, 1}};
      for (const NameClass& c : classes) {
        const std::string suffix = c.suffix, ending = c.ending;
        if (!noun || !endsWithText(t, suffix) || t.size() < suffix.size() + 2) continue;
        addNoun(t.substr(0, t.size() - ending.size()), c.type, 1, c.syl, c.acc, 0, w);
        break;
      }
      continue;
    }
    if (noun) {
      if (endsWithText(t, "IJA") && t.size() > 6) {
        // Foreign -ija nouns stress the vowel before the last consonants:
        // istòrija, kompãnija, organizãcija.
        std::string stem = t.substr(0, t.size() - 1);
        int at = singleVowelBefore(t, 2, &v);
        if (at >= 0) addNoun(stem, 5, 1, 2, lengthened(t, at, v) ? 2 : 0, foreignOs(stem), w);
      } else if (endsWithText(t, "IKA") && t.size() > 5) {
        std::string stem = t.substr(0, t.size() - 1);
        int at = singleVowelBefore(t, 2, &v);
        if (at >= 0) addNoun(stem, 5, 1, 2, lengthened(t, at, v) ? 2 : 0, foreignOs(stem), w);
      } else if (endsWithText(t, "AVIMAS") && t.size() > 8) {
        addNoun(t.substr(0, t.size() - 2), 0, 1, 2, 2, 0, w);  // -ãvimas
      } else if (endsWithText(t, "\xCBJIMAS") && t.size() > 8) {
        addNoun(t.substr(0, t.size() - 2), 0, 1, 2, 1, 0, w);  // -ė́jimas
      } else if (endsWithText(t, "OJIMAS") && t.size() > 8) {
        addNoun(t.substr(0, t.size() - 2), 0, 1, 2, 1, 0, w);  // -ójimas
      } else if (endsWithText(t, "UOTOJAS") && t.size() > 9) {
        addNoun(t.substr(0, t.size() - 2), 1, 1, 2, 1, 0, w);  // -úotojas
      } else if (endsWithText(t, "YB\xCB") && t.size() > 5) {
        addNoun(t.substr(0, t.size() - 1), 8, 1, 1, 1, 0, w);  // -ýbė
      } else if (endsWithText(t, "YST\xCB") && t.size() > 6) {
        addNoun(t.substr(0, t.size() - 1), 8, 2, 1, 2, 0, w);  // -ỹstė
      } else if ((endsWithText(t, "IZMAS") || endsWithText(t, "ISTAS")) && t.size() > 7) {
        std::string stem = t.substr(0, t.size() - 2);
        addNoun(stem, 0, 2, 1, 0, foreignOs(stem), w);  // -ìzmas, -ìstas
      } else if (endsWithText(t, "\xDBRA") && t.size() > 5) {
        addNoun(t.substr(0, t.size() - 1), 5, 2, 1, 2, 0, w);  // -ūrà, -ū̃rą
      }
    }
    if (adjective) {
      if (endsWithText(t, "INGAS") && t.size() > 7)
        addNoun(t.substr(0, t.size() - 2), 16, 1, 1, 0, 0, w);  // -ìngas
      else if ((endsWithText(t, "IALINIS") || endsWithText(t, "UALINIS") || endsWithText(t, "NALINIS")) && t.size() > 8)
        addNoun(t.substr(0, t.size() - 2), 26, 1, 2, 2, foreignOs(t), w);  // -ãlinis
    }
  }
  // Verbs in -uoti and -auti with the present -uoja/-auja and the past -avo
  // the dictionary lists: juokáuti, juokáuja, juokãvo; dainúoti, dainúoja,
  // dainãvo.
  no = 1;
  for (const Entry& e : entries) {
    ++no;
    const std::string& t = e.word;
    if (e.flags.find('T') == std::string::npos) continue;
    bool uo = endsWithText(t, "UOTI"), au = endsWithText(t, "AUTI");
    if (!uo && !au) continue;
    std::string base = t.substr(0, t.size() - 4);
    if (nuclei(base).empty()) continue;  // one-syllable roots vary
    std::string pres = base + (uo ? "UOJA" : "AUJA"), past = base + "AVO";
    if (!words.count(pres) || !words.count(past)) continue;
    std::string inf = t.substr(0, t.size() - 2);
    if (verbInf.count(inf) || !seen.insert("V|" + inf).second) continue;
    Verb vb;
    vb.where = Where{cited, no};
    vb.stem = base;
    vb.tail[0] = uo ? "UOJ" : "AUJ";
    vb.tail[1] = "AV";
    vb.tail[2] = uo ? "UO" : "AU";
    vb.syl[0] = 1;
    vb.acc[0] = 1;
    vb.syl[1] = 1;
    vb.acc[1] = 2;
    vb.syl[2] = 1;
    vb.acc[2] = 1;
    vb.conjClass = 1;
    vb.prefixStress = 0;
    vb.presentStemStress = 1;
    vb.infStemStress = 1;
    vb.hiatusMask = 0;
    vb.foreignOMask = 0;
    g.verbs.push_back(vb);
  }
  // Action and agent nouns of the -uoti and -auti verbs, authored or
  // guessed: dainãvimas, dainúotojas, keliáutojas.
  std::vector<const Verb*> all;
  for (const Verb& v : d.lemmaVerbs) all.push_back(&v);
  for (const Verb& v : g.verbs) all.push_back(&v);
  for (const Verb* v : all) {
    const std::string inf = v->stem + v->tail[2], past = v->stem + v->tail[1];
    const bool uo = endsWithText(inf, "UO"), au = endsWithText(inf, "AU");
    if ((!uo && !au) || !endsWithText(past, "AV") || v->acc[2] != 1 || v->syl[2] != 1) continue;
    const std::string base = inf.substr(0, inf.size() - 2);
    if (nuclei(base).empty() || past != base + "AV") continue;
    addNoun(base + "AVIM", 0, 1, 2, 2, 0, v->where);
    addNoun(inf + "TOJ", 1, 1, 2, 1, 0, v->where);
  }
  return g;
}

// ---- output ----------------------------------------------------------------

std::string literal(const std::string& s) {
  std::string o = "\"";
  for (unsigned char c : s) {
    if (c >= 0x80 || c == '"' || c == '\\' || c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      o += buf;
    } else {
      o.push_back(static_cast<char>(c));
    }
  }
  return o + "\"";
}

std::string here(const Where& w) {
  size_t slash = w.file.find_last_of('/');
  return "/* " + (slash == std::string::npos ? w.file : w.file.substr(slash + 1)) + ":" + std::to_string(w.line) + " */";
}

std::string emit(const Dictionary& d, const std::string& dirLabel) {
  std::ostringstream o;
  o << "// Generated by tools/lexgen from " << dirLabel << "{";
  for (size_t i = 0; i < d.sources.size(); ++i) o << (i ? "," : "") << d.sources[i];
  o << "}; do not edit.\n";
  o << "#include \"accent/accent.h\"\n#include \"accent/lexicon.h\"\n\n";

  o << "const KamMasVRecord KamMasV[] = {\n";
  for (const Verb& v : d.verbs) {
    o << "  {" << literal(v.stem) << ", {";
    for (int k = 0; k < 3; ++k) o << (k ? ", " : "") << "{" << literal(v.tail[k]) << ", " << v.syl[k] << ", " << v.acc[k] << "}";
    o << "}, " << v.conjClass << ", " << v.prefixStress << ", " << v.presentStemStress << ", " << v.infStemStress
      << ", " << v.hiatusMask << ", " << v.foreignOMask << "}, " << here(v.where) << "\n";
  }
  o << "};\nconst int KamMasV_count = " << d.verbs.size() << ";\nconst int KamMasV_sortedCount = " << d.verbSorted
    << ";\nint PriorV[" << d.verbs.size() << "];\nconst int PriorV_size = " << d.verbs.size() << ";\n\n";

  o << "const KamMasDBRecord KamMasDB[] = {\n";
  for (const Noun& n : d.nouns)
    o << "  {" << literal(n.text) << ", " << n.stemType << ", " << n.kirciuote << ", " << n.sylBack << ", " << n.accent
      << ", " << n.hiatusMask << ", " << n.foreignOMask << "}, " << here(n.where) << "\n";
  o << "};\nconst int KamMasDB_count = " << d.nouns.size() << ";\nconst int KamMasDB_plainCount = " << d.nounPlain
    << ";\nint PriorDB[" << d.nouns.size() << "];\nconst int PriorDB_size = " << d.nouns.size() << ";\n\n";

  o << "const ZodMasNRecord ZodMasN[] = {\n";
  for (const Invariable& v : d.invariables)
    o << "  {" << literal(v.word) << ", " << v.sylBack << ", " << v.accent << ", " << v.hiatusMask << ", "
      << v.foreignOMask << "}, " << here(v.where) << "\n";
  o << "};\nconst int ZodMasN_count = " << d.invariables.size() << ";\nint PriorN[" << d.invariables.size()
    << "];\nconst int PriorN_size = " << d.invariables.size() << ";\n\n";

  o << "const GalMasVRecord GalMasV[] = {\n";
  for (const VerbEnding& e : d.verbEndings)
    o << "  {" << literal(e.text) << ", " << e.form << ", " << e.noPrefix << ", " << e.conjMask << ", " << e.endOffset
      << ", " << e.endAccent << ", " << e.rule << ", " << e.teAllowed << "}, " << here(e.where) << "\n";
  o << "};\nconst int GalMasV_count = " << d.verbEndings.size() << ";\n\n";

  o << "const PriesdGrupRecord PriesdGrup[] = {\n";
  for (const Prefix& p : d.prefixes)
    o << "  {" << literal(p.text) << ", " << p.perFlag << ", " << p.stressIndex << ", " << p.accent << "}, "
      << here(p.where) << "\n";
  o << "};\nconst int PriesdGrup_count = " << d.prefixes.size() << ";\n\n";

  o << "const GalMasDBRecord GalMasDB[] = {\n";
  for (const NounEnding& e : d.nounEndings)
    o << "  {" << literal(e.text) << ", " << e.soft << ", " << e.endOffset << ", " << e.endAccent << "}, "
      << here(e.where) << "\n";
  o << "};\nconst int GalMasDB_count = " << d.nounEndings.size() << ";\n\n";

  o << "const int16_t GalViet[][kGalVietPairs][2] = {\n";
  for (int t = 0; t < d.stemTypes; ++t) {
    o << "  {";
    const auto& row = t < static_cast<int>(d.galViet.size()) ? d.galViet[t] : std::vector<std::pair<int, int>>();
    for (int k = 0; k < kPairs; ++k) {
      if (k < static_cast<int>(row.size()))
        o << "{" << row[k].first << ", " << row[k].second << "}";
      else
        o << "{-1, -1}";
      o << (k + 1 < kPairs ? ", " : "");
    }
    o << "},  // " << t << "\n";
  }
  o << "};\n";
  o << "const int16_t KamTip_KirtRink[][kKirtRinkColumns] = {\n";
  for (int t = 0; t < d.stemTypes; ++t) {
    const auto& row = d.kirtRink[t];
    o << "  {";
    for (int k = 0; k < 4; ++k) o << (row.empty() ? -1 : row[k]) << (k < 3 ? ", " : "");
    o << "},  // " << t << "\n";
  }
  o << "};\nconst int StemType_count = " << d.stemTypes << ";\n\n";

  o << "const int16_t KirciuRinkiniai[][kParadigmSlots] = {\n";
  for (const auto& p : d.paradigms) {
    o << "  {";
    for (int s = 0; s < kSlots; ++s) o << p[s] << (s + 1 < kSlots ? ", " : "");
    o << "},\n";
  }
  o << "};\nconst int KirciuRinkiniai_count = " << d.paradigms.size() << ";\n\n";

  o << "const int16_t KamTipai[kKamTipaiLists][kKamTipaiLength] = {\n";
  for (const auto& l : d.kamTipai) {
    o << "  {";
    for (size_t i = 0; i < l.size(); ++i) o << (i ? ", " : "") << l[i];
    o << "},\n";
  }
  o << "};\n\n";

  o << "const char* const SkiemIsim[] = {\n";
  for (const std::string& p : d.patterns) o << "  " << literal(p) << ",\n";
  if (d.patterns.empty()) o << "  nullptr,\n";
  o << "};\nconst int SkiemIsim_count = " << d.patterns.size() << ";\n";
  return o.str();
}

Dictionary build(const std::string& dir, const std::string& hunspell, std::string* note) {
  Dictionary d;
  std::map<int, Where> kirtRows;
  readParadigms(d, dir);
  readKirtRink(d, dir, kirtRows);
  readNounEndings(d, dir);
  readGalViet(d, dir);
  d.stemTypes = static_cast<int>(std::max(d.kirtRink.size(), d.galViet.size()));
  d.kirtRink.resize(d.stemTypes);
  d.galViet.resize(d.stemTypes);
  for (int t = 0; t < d.stemTypes; ++t)
    if (!d.galViet[t].empty() && d.kirtRink[t].empty())
      fail(Where{dir + "GalViet.txt", 0}, "stem type " + std::to_string(t) + " has endings but no row in KamTip_KirtRink.txt");
  readKamTipai(d, dir);
  readPrefixes(d, dir);
  readVerbEndings(d, dir);
  readPatterns(d, dir);  // before the lemmas, whose syllables it splits
  readLemmas(d, dir, &d.lemmaNouns, &d.lemmaVerbs, &d.lemmaEmptyVerbs);
  readVerbs(d, dir);
  readNouns(d, dir);
  if (!hunspell.empty()) {
    // Guesses come after the authored records: a stem or verb either
    // authored source holds keeps its authored accent.
    d.lemmaNouns.clear();
    for (size_t i = 0; i < static_cast<size_t>(d.nounPlain); ++i) d.lemmaNouns.push_back(d.nouns[i]);
    d.lemmaVerbs.assign(d.verbs.begin(), d.verbs.end());
    d.lemmaEmptyVerbs.clear();
    Guessed g = readHunspell(hunspell, d);
    // Named like the other sources when it lies beside them.
    d.sources.push_back(hunspell.compare(0, dir.size(), dir) == 0 ? hunspell.substr(dir.size()) : hunspell);
    if (g.read == 0) {
      *note = "lexgen: no word in the Hunspell inventory " + hunspell + ": authored lexicon only";
    } else {
      std::vector<Noun> plain(d.nouns.begin(), d.nouns.begin() + d.nounPlain);
      std::vector<Noun> derived(d.nouns.begin() + d.nounPlain, d.nouns.end());
      plain.insert(plain.end(), g.nouns.begin(), g.nouns.end());
      std::stable_sort(plain.begin(), plain.end(), [](const Noun& a, const Noun& b) { return byteLess(a.text, b.text); });
      d.nounPlain = static_cast<int>(plain.size());
      d.nouns = plain;
      d.nouns.insert(d.nouns.end(), derived.begin(), derived.end());
      std::vector<Verb> vplain(d.verbs.begin(), d.verbs.begin() + d.verbSorted);
      std::vector<Verb> vempty(d.verbs.begin() + d.verbSorted, d.verbs.end());
      vplain.insert(vplain.end(), g.verbs.begin(), g.verbs.end());
      std::stable_sort(vplain.begin(), vplain.end(), [](const Verb& a, const Verb& b) { return byteLess(a.stem, b.stem); });
      d.verbSorted = static_cast<int>(vplain.size());
      d.verbs = vplain;
      d.verbs.insert(d.verbs.end(), vempty.begin(), vempty.end());
      *note = "lexgen: " + std::to_string(g.nouns.size()) + " noun and adjective stems and " +
              std::to_string(g.verbs.size()) + " verbs guessed by suffix from " + std::to_string(g.read) +
              " words of " + hunspell;
    }
  } else {
    *note = "lexgen: no Hunspell inventory given: authored lexicon only";
  }
  readInvariables(d, dir);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: lexgen <source-dir> <output.cpp> [hunspell_lt.txt]\n";
    return 2;
  }
  std::string dir = argv[1];
  if (dir.empty() || dir.back() != '/') dir += '/';
  try {
    std::string note;
    Dictionary d = build(dir, argc == 4 ? argv[3] : "", &note);
    std::cout << note << "\n";
    // Name the sources as the repository does when they live in it.
    std::string label = dir;
    size_t at = label.rfind("data/lexicon/");
    if (at != std::string::npos) label = label.substr(at);
    std::string text = emit(d, label);
    std::string tmp = std::string(argv[2]) + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary);
      out << text;
      if (!out) {
        std::cerr << argv[2] << ": error: cannot write the output\n";
        return 1;
      }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
      std::cerr << argv[2] << ": error: cannot write the output\n";
      return 1;
    }
  } catch (const Failure& f) {
    std::cerr << f.message << "\n";
    return 1;
  }
  return 0;
}
