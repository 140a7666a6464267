// Test helpers: Lithuanian words written in ASCII. A letter followed by ','
// is the ogonek letter (A, E, I, U), "E." is E with dot, "U-" U with macron,
// and "C<", "S<", "Z<" the caron letters. Accent marks ` ^ ~ stay as they are.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "accent/accent.h"

namespace lt {

inline std::string w(const std::string& ascii) {
  std::string out;
  for (size_t i = 0; i < ascii.size(); ++i) {
    char c = ascii[i];
    char n = i + 1 < ascii.size() ? ascii[i + 1] : '\0';
    unsigned char code = 0;
    if (n == ',') {
      code = c == 'A' ? 0xC0 : c == 'E' ? 0xC6 : c == 'I' ? 0xC1 : c == 'U' ? 0xD8 : 0;
    } else if (n == '.' && c == 'E') {
      code = 0xCB;
    } else if (n == '-' && c == 'U') {
      code = 0xDB;
    } else if (n == '<') {
      code = c == 'C' ? 0xC8 : c == 'S' ? 0xD0 : c == 'Z' ? 0xDE : 0;
    }
    if (code != 0) {
      out.push_back(static_cast<char>(code));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The inverse of w(), for readable failure messages.
inline std::string ascii(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case 0xC0: out += "A,"; break;
      case 0xC6: out += "E,"; break;
      case 0xC1: out += "I,"; break;
      case 0xD8: out += "U,"; break;
      case 0xCB: out += "E."; break;
      case 0xDB: out += "U-"; break;
      case 0xC8: out += "C<"; break;
      case 0xD0: out += "S<"; break;
      case 0xDE: out += "Z<"; break;
      default: out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Syllable flags of one sentence as the phrase driver prepares them: '_' at
// position 0, every byte 1, then skiem.
inline std::vector<char> syllabify(const std::string& sentence) {
  std::vector<char> flags(sentence.size() + 1, 1);
  flags[sentence.size()] = 0;
  skiem(sentence.c_str(), flags.data());
  return flags;
}

// The word written with the variant's accent mark after its stressed letter
// (unchanged when the variant has no stress).
inline std::string written(const std::string& word, const struct_variantas& v) {
  std::string s = word;
  static const char marks[] = {'`', '^', '~', '^'};
  if (v.stressPos >= 1 && v.stressPos <= static_cast<int>(s.size()) && v.accentType >= 0 && v.accentType <= 3)
    s.insert(static_cast<size_t>(v.stressPos), 1, marks[v.accentType]);
  return s;
}

// All variants of one word (syllabified alone, as the only word of a
// sentence), written as text. The word and its flags live in buffers of
// exactly their size so that the sanitizer sees any read outside them.
struct Accented {
  int count = 0;
  struct_variantas v[kVariantSlots] = {};
  std::vector<std::string> texts;  // ASCII notation
};

inline Accented accentWord(const std::string& asciiWord) {
  const std::string word = w(asciiWord);
  std::vector<char> all = syllabify("_" + word);
  // Entry 0 is the '_' before the word; entries 1..len its letters.
  std::vector<char> flags(all.begin(), all.end());
  std::vector<char> text(word.begin(), word.end());
  text.push_back('\0');
  Accented a;
  a.count = Kirciuoti(text.data(), flags.data(), a.v);
  for (int i = 0; i < a.count; ++i) a.texts.push_back(ascii(written(word, a.v[i])));
  return a;
}

}  // namespace lt
