// Normalization of long Lithuanian texts: 1 KB, 10 KB and 100 KB of text
// through a rules file of realistic size (replacements, two abbreviation
// lists of several hundred entries, phrase splitting and capitals). Reports
// input bytes per second; the cost per byte should stay nearly flat as the
// text grows.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "textnorm/textnorm.h"

namespace {

// A paragraph of news text with abbreviations, numbers, dates, quotes,
// brackets and dashes.
const char16_t kParagraph[] =
    u"Vilniaus m. savivaldyb\u0117 prane\u0161\u0117, kad nuo 2024-05-17 Gedimino pr. bus "
    u"remontuojamas, o eismas (i\u0161skyrus autobusus) bus nukreiptas \u012F Pylimo g. "
    u"Darbai kainuos apie 2,5 mln. eur\u0173, t. y. 15 proc. daugiau nei pernai. "
    u"Pasak dr. Jono Petrai\u010Dio, \u201Etai b\u016Btina\u201C \u2013 senoji danga nekeista nuo XX a. "
    u"pabaigos! Ar gyventojai bus informuoti? Taip, apie tai bus prane\u0161ta el. pa\u0161tu, "
    u"tel. 8 600 12345 ir kt. b\u016Bdais. \u0160iandien 10:30 vyks susitikimas su "
    u"gyventojais, jame dalyvaus ir prof. A. Kazlauskas bei doc. R. \u017Dukauskien\u0117. "
    u"Pirmasis etapas truks 3 m\u0117n., antrasis \u2013 iki rugs\u0117jo pab. ";

// Ends in a slash and is set by setUpRules before the first writeFile, which simply puts the file
// name after it.
std::string g_dir;

void writeFile(const std::string& name, const std::string& content) {
  FILE* f = std::fopen((g_dir + name).c_str(), "wb");
  if (!f) return;
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

// Rules of the size a language package ships: about a hundred "Replace"
// rules, a string list of 400 entries and an abbreviation list of 600.
bool setUpRules() {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/tnbenchXXXXXX";
  if (!mkdtemp(tmpl)) return false;
  g_dir = std::string(tmpl) + "/";

  std::string rules;
  rules += "/ Sudarymas: simboliai, sarasai, skaiciai, frazes, didziosios\n";
  // The rules are written in a single-byte encoding, not UTF-8. The degree sign and the C are
  // separate literals because a hex escape would otherwise take the C as another digit. The
  // doubled backslash puts a backslash and a t into the file, not a tab character.
  const char* symbols[][2] = {{"&", " ir "}, {"%", " proc."}, {"\\t", " "}, {"  ", " "}, {"...", "."},
                              {"\xB0" "C", " laipsniai Celsijaus"}, {"+", " plius "}, {"=", " lygu "},
                              {"\x80", " eur\xF8"}, {"$", " doleri\xF8"}, {"#", " numeris "}};
  for (auto& s : symbols) rules += std::string("Replace:") + s[0] + "@" + s[1] + "@\n";
  // Patterns such as zq0x do not occur in the paragraph. They add the cost of looking for them
  // without changing the text.
  for (int i = 0; i < 90; ++i) rules += "Replace:zq" + std::to_string(i) + "x@zodis@\n";
  // The file names in these three rules must match the files written further down.
  rules += "ReplaceWithFile:strings.txt@@\n";
  rules += "AbbSeparateWord:abbreviations.txt@@\n";
  rules += "AbbSeparateWord:optional.txt@RN@\n";
  rules += "RomanNumerals: I@pasaulinis@\nRomanNumerals: V@am\xFEius@\n";
  rules += "DigitsPattern:(D[1-1])(x[1-1])(D[3-3])(x[1-1])(D[5-5])@addPauses@\n";
  rules += "Date:YYYY-MM-QQ@\nTime:QQ:QQ@\nNumbers:\nReadByLetter:WordNoVowels@\n";
  rules += "Phrases:\nToUPPERCASE:\n";
  writeFile("rules.txt", rules);

  std::string strings;
  const char* real[][2] = {{"t. y.", "tai yra"}, {"el. pa\xF0t", "elektroninis pa\xF0t"}, {"tel.", "telefonas"},
                           {"mln.", "milijon\xF8"}, {"eur\xF8", "eur\xF8"}, {" - ", " \x96 "}};
  for (auto& s : real) strings += std::string(s[0]) + "@" + s[1] + "@\n";
  // Fills up the 6 real entries to 400; like the zq patterns, these do not occur in the text.
  for (int i = 0; i < 394; ++i) strings += "qj" + std::to_string(i) + "w@ka\xFEkas@\n";
  writeFile("strings.txt", strings);

  std::string abbs;
  const char* realAbb[][2] = {{"m.", "miesto"}, {"pr.", "prospektas"}, {"g.", "gatv\xEB"},
                              {"proc.", "procent\xF8"}, {"dr.", "daktaro"}, {"a.", "am\xFEiaus"},
                              {"kt.", "kitais"}, {"prof.", "profesorius"}, {"doc.", "docent\xEB"},
                              {"m\xEBn.", "m\xEBnesius"}, {"pab.", "pabaigos"}};
  for (auto& s : realAbb) abbs += std::string(s[0]) + "@" + s[1] + "@\n";
  // 11 real entries and 589 made-up ones give the 600 abbreviations.
  for (int i = 0; i < 589; ++i) abbs += "xv" + std::to_string(i) + ".@santrumpa@\n";
  writeFile("abbreviations.txt", abbs);
  std::string optional;
  for (int i = 0; i < 100; ++i) optional += "yw" + std::to_string(i) + ".@kita@\n";
  writeFile("optional.txt", optional);
  // Comes last because the rules refer to the other files, which must exist by the time they are
  // loaded.
  return initTextNorm(g_dir.c_str(), "rules.txt") == 0;
}

// Repeats the paragraph and cuts it to exactly the requested number of UTF-16 units. The cut may
// fall inside a word but cannot split a surrogate pair, since every character of the paragraph
// fits in one unit.
std::u16string textOfSize(size_t units) {
  std::u16string t;
  while (t.size() < units) t += kParagraph;
  t.resize(units);
  return t;
}

void BM_NormalizeText(benchmark::State& state) {
  // The rules are set up once for all text sizes. A failure is remembered as well, so each size
  // then reports the error instead of trying again.
  static const bool loaded = setUpRules();
  if (!loaded) {
    state.SkipWithError("rules could not be loaded");
    return;
  }
  const size_t units = static_cast<size_t>(state.range(0));
  const std::u16string text = textOfSize(units);
  // Four bytes per unit and a fixed reserve: 1024 units give 5120. The position array gets the
  // same size, which leaves room for the extra entry at index units.
  int32_t size = static_cast<int32_t>(units) * 4 + 1024;
  std::vector<char> out(static_cast<size_t>(size));
  std::vector<int32_t> letPos(static_cast<size_t>(size));
  size_t outBytes = 0;
  for (auto _ : state) {
    // normalizeText receives the positions through a writable pointer, so the one-to-one mapping
    // is rebuilt before every call, inside the measured time.
    for (size_t k = 0; k < units; ++k) letPos[k] = static_cast<int32_t>(k);
    letPos[units] = 0;
    int rc = normalizeText(reinterpret_cast<const uint16_t*>(text.data()), static_cast<uint32_t>(units), out.data(),
                           size, letPos.data(), 4, 1, 1, 0);
    if (rc != 0) {
      state.SkipWithError("normalizeText failed");
      // Leaves at once, so a failed run sets neither the byte rate nor the counter below.
      return;
    }
    // Length up to the terminating zero. It is taken on every pass but only the last value is
    // reported.
    outBytes = std::char_traits<char>::length(out.data());
    benchmark::DoNotOptimize(out.data());
  }
  // Each UTF-16 unit of the input counts as one byte here, so the rate does not depend on how long
  // the output becomes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(units));
  state.counters["out_bytes"] = static_cast<double>(outBytes);
}
BENCHMARK(BM_NormalizeText)->Arg(1024)->Arg(10 * 1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
