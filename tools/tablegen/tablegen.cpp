// tablegen: compiles a UTF-8 text table of data/ into a C++ fragment whose
// texts are Windows-1257, the code page of the engine.
//
//   tablegen names <source.txt> <output.inc> <name shown in the output>
//       Rows of the Unicode name table: each line is a sequence of code
//       points in hexadecimal, a tab and the Lithuanian name. A row is
//       written as {{UTF-16 code units}, " name", nullptr}.
//   tablegen words <source.txt> <output.inc> <name shown in the output>
//       A list of words, one a line, written as string literals.
//   tablegen records <source.txt> <output.inc> <name shown in the output>
//       Rows of fields separated by white space, written as {f1, f2, ...}:
//       a field of digits (with an optional minus) is a number, "-" an
//       empty text, anything else a text. Every row has as many fields as
//       the first.
//   tablegen forms <source.txt> <output.inc> <name shown in the output>
//       Rows of word forms separated by white space, each form written as
//       a string literal with a blank before it (the way number words are
//       appended to a text). Every row has as many forms as the first; a
//       table of several rows writes each as {f1, f2, ...}, a table of one
//       row its forms alone (a flat array).
//   tablegen phrases <source.txt> <output.inc> <name shown in the output>
//       A list of texts of one or more words (single spaces between them),
//       one a line, written as string literals.
//   tablegen constants <source.txt> <output.inc> <name shown in the output>
//       Lines of a C++ name, a tab and a text, written as
//       `const char name[] = "text";`. A text that begins or ends with a
//       blank is written between double quotes.
//   tablegen conversions <source.txt> <output.inc> <name shown in the output>
//       Rows of the Unicode conversion table: code points in hexadecimal, a
//       tab, the replacement in running text, a tab and the description
//       used when the character is spelled; "-" stands for none. A field
//       that begins or ends with a blank, or is a hyphen, is written between
//       double quotes. A row is written as
//       {{UTF-16 code units}, "replacement", "description"}.
//   tablegen bytenames <source.txt> <output.inc> <name shown in the output>
//       Spoken names of single bytes: the byte in hexadecimal, a tab, the
//       character the code page gives it ("-" where it gives none), a tab
//       and the name. Written as the 256 names in byte order, "" for a byte
//       without one.
//
// '#' starts a comment line; blank lines are ignored. Every violation is
// reported as "<file>:<line>: error: <message>" with exit status 1, and
// nothing is written then.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/source_error.h"

namespace {

using generator::fail;
using generator::Failure;
using generator::Where;

// Unicode code points of the Windows-1257 bytes 0x80-0xFF (0: unassigned).
const uint16_t kUpperHalf[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0,      0x2039, 0,
    0x00A8, 0x02C7, 0x00B8, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0,      0x203A, 0,      0x00AF, 0x02DB, 0,      0x00A0, 0,      0x00A2, 0x00A3, 0x00A4, 0,      0x00A6,
    0x00A7, 0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6, 0x0104,
    0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112, 0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136,
    0x012A, 0x013B, 0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7, 0x0172, 0x0141, 0x015A,
    0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF, 0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C, 0x0161, 0x0144, 0x0146, 0x00F3, 0x014D,
    0x00F5, 0x00F6, 0x00F7, 0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9};

// Decodes UTF-8 into code points; false when the text is not valid UTF-8.
bool decode(const std::string& s, std::vector<uint32_t>* out) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) return false;
    uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out->push_back(cp);
    i += n + 1;
  }
  return true;
}

// The Windows-1257 form of a UTF-8 text.
std::string toCp1257(const std::string& text, const Where& w) {
  std::vector<uint32_t> cps;
  if (!decode(text, &cps)) fail(w, "the line is not valid UTF-8");
  std::string out;
  for (uint32_t cp : cps) {
    int b = cp >= 0x20 && cp < 0x7F ? static_cast<int>(cp) : -1;
    for (int k = 0; b < 0 && k < 128; ++k)
      if (kUpperHalf[k] == cp) b = 0x80 + k;
    if (b < 0) {
      char buf[80];
      std::snprintf(buf, sizeof buf, "character U+%04X has no Windows-1257 code", static_cast<unsigned>(cp));
      fail(w, buf);
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

// A string literal of Windows-1257 bytes: bytes above 0x7F, quotes,
// backslashes and question marks (no trigraphs) in hexadecimal escapes, the
// literal split where a hex digit follows an escape.
std::string literal(const std::string& bytes) {
  std::string s = "\"";
  bool lastHex = false;
  for (unsigned char b : bytes) {
    if (b >= 0x80 || b == '"' || b == '\\' || b == '?') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      s += buf;
      lastHex = true;
    } else {
      if (lastHex && std::isxdigit(b)) s += "\" \"";
      s.push_back(static_cast<char>(b));
      lastHex = false;
    }
  }
  return s + "\"";
}

struct Line {
  Where where;
  std::string text;
};

std::vector<Line> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(Where{path, 0}, "cannot open the file");
  std::vector<Line> lines;
  std::string raw;
  int no = 0;
  while (std::getline(in, raw)) {
    ++no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || raw[0] == '#') continue;
    lines.push_back({Where{path, no}, raw});
  }
  if (lines.empty()) fail(Where{path, no}, "the table has no rows");
  return lines;
}

constexpr size_t kMaxUnits = 15;  // code units of a name row; the 16th ends it

// A field as written: between double quotes when it begins or ends with a
// blank, which is not allowed outside them.
std::string unquote(const std::string& f, const Where& w) {
  if (f.size() >= 2 && f.front() == '"' && f.back() == '"') return f.substr(1, f.size() - 2);
  if (!f.empty() && (f.front() == ' ' || f.back() == ' '))
    fail(w, "\"" + f + "\" begins or ends with a blank: write it between double quotes");
  return f;
}

std::vector<std::string> splitTabs(const std::string& text) {
  std::vector<std::string> f;
  size_t from = 0;
  for (size_t tab; (tab = text.find('\t', from)) != std::string::npos; from = tab + 1)
    f.push_back(text.substr(from, tab - from));
  f.push_back(text.substr(from));
  return f;
}

// UTF-16 code units of a field of code points in hexadecimal.
std::vector<uint16_t> codeUnits(const std::string& field, const Where& w) {
  std::istringstream cs(field);
  std::vector<uint16_t> units;
  for (std::string c; cs >> c;) {
    char* end = nullptr;
    const unsigned long cp = std::strtoul(c.c_str(), &end, 16);
    if (*end != '\0' || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      fail(w, "\"" + c + "\" is not a code point in hexadecimal");
    if (cp < 0x10000) {
      units.push_back(static_cast<uint16_t>(cp));
    } else {
      units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  if (units.empty()) fail(w, "the row has no code point");
  if (units.size() > kMaxUnits) fail(w, "more than 15 UTF-16 code units");
  return units;
}

// A row must come before every row that is a proper prefix of it, or the
// longer sequence is never found; the same sequence twice hides the second.
struct PrefixCheck {
  std::vector<std::vector<uint16_t>> seqs;
  std::vector<Where> at;
  void add(const std::vector<uint16_t>& units, const Where& w) {
    for (size_t k = 0; k < seqs.size(); ++k) {
      const auto& p = seqs[k];
      if (p.size() <= units.size() && std::equal(p.begin(), p.end(), units.begin()))
        fail(w, "the sequence begins with the one of line " + std::to_string(at[k].line) +
                    ", which would hide it: write it first");
    }
    seqs.push_back(units);
    at.push_back(w);
  }
};

std::string unitsLiteral(const std::vector<uint16_t>& units) {
  std::string o = "{";
  char buf[8];
  for (size_t k = 0; k < units.size(); ++k) {
    std::snprintf(buf, sizeof buf, "0x%04X", units[k]);
    o += (k ? ", " : "") + std::string(buf);
  }
  return o + "}";
}

std::string names(const std::vector<Line>& lines) {
  std::ostringstream o;
  PrefixCheck prefixes;
  for (const Line& l : lines) {
    const size_t tab = l.text.find('\t');
    if (tab == std::string::npos) fail(l.where, "expected code points, a tab and the name");
    const std::vector<uint16_t> units = codeUnits(l.text.substr(0, tab), l.where);
    const std::string name = toCp1257(l.text.substr(tab + 1), l.where);
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos)
      fail(l.where, "the name must be words with single spaces between them");
    if (name.find(',') != std::string::npos) fail(l.where, "a comma would split the name into phrases");
    prefixes.add(units, l.where);
    o << "{" << unitsLiteral(units) << ", " << literal(" " + name) << ", nullptr},\n";
  }
  return o.str();
}

std::string conversions(const std::vector<Line>& lines) {
  std::ostringstream o;
  PrefixCheck prefixes;
  for (const Line& l : lines) {
    const std::vector<std::string> f = splitTabs(l.text);
    if (f.size() != 3) fail(l.where, "expected code points, the replacement and the description, separated by tabs");
    const std::vector<uint16_t> units = codeUnits(f[0], l.where);
    // "-" alone: none; a hyphen itself is written "-" between double quotes.
    std::string text[2];
    for (int k = 0; k < 2; ++k) {
      if (f[1 + k] == "-") continue;
      text[k] = toCp1257(unquote(f[1 + k], l.where), l.where);
      if (text[k].empty()) fail(l.where, "an empty field: write \"-\" for none");
    }
    prefixes.add(units, l.where);
    o << "    {" << unitsLiteral(units);
    for (int k = 0; k < 2; ++k) o << ", " << (f[1 + k] == "-" ? "nullptr" : literal(text[k]));
    o << "},\n";
  }
  return o.str();
}

std::string byteNames(const std::vector<Line>& lines) {
  std::vector<std::string> names(256);
  std::vector<int> at(256, 0);
  int last = -1;
  for (const Line& l : lines) {
    const std::vector<std::string> f = splitTabs(l.text);
    if (f.size() != 3) fail(l.where, "expected the byte, its character and its name, separated by tabs");
    char* end = nullptr;
    const long b = std::strtol(f[0].c_str(), &end, 16);
    if (f[0].size() != 2 || *end != '\0' || b < 1) fail(l.where, "\"" + f[0] + "\" is not a byte 01 to FF in hexadecimal");
    if (b <= last) fail(l.where, "the bytes must be written in increasing order");
    last = static_cast<int>(b);
    if (f[1] != "-" && toCp1257(f[1], l.where) != std::string(1, static_cast<char>(b)))
      fail(l.where, "\"" + f[1] + "\" is not the character of byte " + f[0]);
    if (f[1] == "-" && b >= 0x80 && kUpperHalf[b - 0x80] != 0)
      fail(l.where, "byte " + f[0] + " has a character: write it");
    const std::string name = toCp1257(f[2], l.where);
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos)
      fail(l.where, "the name must be words with single spaces between them");
    names[b] = name;
  }
  std::ostringstream o;
  char buf[16];
  for (int b = 0; b < 256; ++b) {
    std::snprintf(buf, sizeof buf, "/* 0x%02X */ ", b);
    o << "    " << buf << literal(names[b]) << ",\n";
  }
  return o.str();
}

std::string forms(const std::vector<Line>& lines) {
  std::vector<std::vector<std::string>> rows;
  for (const Line& l : lines) {
    std::istringstream fs(toCp1257(l.text, l.where));
    std::vector<std::string> f;
    for (std::string x; fs >> x;) f.push_back(x);
    if (!rows.empty() && f.size() != rows[0].size())
      fail(l.where, "the row has " + std::to_string(f.size()) + " forms, the first " + std::to_string(rows[0].size()));
    rows.push_back(f);
  }
  std::ostringstream o;
  for (const auto& f : rows) {
    o << "    " << (rows.size() > 1 ? "{" : "");
    for (size_t k = 0; k < f.size(); ++k) o << (k ? ", " : "") << literal(" " + f[k]);
    o << (rows.size() > 1 ? "}," : ",") << "\n";
  }
  return o.str();
}

std::string phrases(const std::vector<Line>& lines) {
  std::ostringstream o;
  std::set<std::string> seen;
  for (const Line& l : lines) {
    const std::string w = toCp1257(l.text, l.where);
    if (w.front() == ' ' || w.back() == ' ' || w.find("  ") != std::string::npos)
      fail(l.where, "words are separated by single spaces");
    if (!seen.insert(w).second) fail(l.where, "the text is listed twice");
    o << "    " << literal(w) << ",\n";
  }
  return o.str();
}

std::string constants(const std::vector<Line>& lines) {
  std::ostringstream o;
  std::set<std::string> seen;
  for (const Line& l : lines) {
    const std::vector<std::string> f = splitTabs(l.text);
    if (f.size() != 2) fail(l.where, "expected a name, a tab and the text");
    const std::string& name = f[0];
    const bool identifier = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                                std::string::npos;
    if (!identifier) fail(l.where, "\"" + name + "\" is not a C++ name");
    if (!seen.insert(name).second) fail(l.where, "the name is listed twice");
    const std::string text = toCp1257(unquote(f[1], l.where), l.where);
    if (text.empty()) fail(l.where, "the text is empty");
    o << "const char " << name << "[] = " << literal(text) << ";\n";
  }
  return o.str();
}

std::string words(const std::vector<Line>& lines) {
  std::ostringstream o;
  std::set<std::string> seen;
  for (const Line& l : lines) {
    const std::string w = toCp1257(l.text, l.where);
    if (w.find(' ') != std::string::npos) fail(l.where, "a word holds no space");
    if (!seen.insert(w).second) fail(l.where, "the word is listed twice");
    o << "    " << literal(w) << ",\n";
  }
  return o.str();
}

std::string records(const std::vector<Line>& lines) {
  std::ostringstream o;
  size_t width = 0;
  for (const Line& l : lines) {
    std::istringstream fs(l.text);
    std::vector<std::string> f;
    for (std::string x; fs >> x;) f.push_back(x);
    if (width == 0) width = f.size();
    if (f.size() != width)
      fail(l.where, "the row has " + std::to_string(f.size()) + " fields, the first " + std::to_string(width));
    o << "    {";
    for (size_t k = 0; k < f.size(); ++k) {
      const std::string& x = f[k];
      const bool number = x.find_first_not_of("0123456789", x[0] == '-' ? 1 : 0) == std::string::npos && x != "-";
      o << (k ? ", " : "") << (number ? x : literal(x == "-" ? "" : toCp1257(x, l.where)));
    }
    o << "},\n";
  }
  return o.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kinds = " names words records forms phrases constants conversions bytenames ";
  if (argc != 5 || kinds.find(" " + std::string(argv[1]) + " ") == std::string::npos) {
    std::cerr << "usage: tablegen names|words|records|forms|phrases|constants|conversions|bytenames"
                 " <source.txt> <output.inc> <source name>\n";
    return 2;
  }
  const std::string kind = argv[1], in = argv[2], outName = argv[3], shown = argv[4];
  try {
    const std::vector<Line> lines = readLines(in);
    const std::string body = kind == "names"         ? names(lines)
                             : kind == "words"       ? words(lines)
                             : kind == "records"     ? records(lines)
                             : kind == "forms"       ? forms(lines)
                             : kind == "phrases"     ? phrases(lines)
                             : kind == "constants"   ? constants(lines)
                             : kind == "conversions" ? conversions(lines)
                                                     : byteNames(lines);
    const std::string text = "// Generated by tools/tablegen (" + kind + ") from " + shown + "; do not edit.\n" + body;
    const std::string tmp = outName + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out) fail(Where{outName, 0}, "cannot write the output");
    }
    if (std::rename(tmp.c_str(), outName.c_str()) != 0) fail(Where{outName, 0}, "cannot write the output");
  } catch (const Failure& f) {
    std::cerr << f.message << "\n";
    return 1;
  }
  return 0;
}
