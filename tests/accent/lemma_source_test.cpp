// The authored lemma file: lexgen turns a lemma in dictionary notation into
// the record a hand-written line would give, rejects broken lemmas with the
// file and line, and never lets a guess from the Hunspell inventory replace
// an authored stem.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/lexgen_sources.h"

namespace {

using tlexgen::kSources;
using tlexgen::lexgenPath;
using tlexgen::readFile;
using tlexgen::writeFile;

class LemmaSource : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = lexgenPath();
    if (access(tool_.c_str(), X_OK) != 0) GTEST_SKIP() << "lexgen not built at " << tool_;
    std::string tmpl = ::testing::TempDir() + "lemmasXXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = std::string(buf.data()) + "/";
    for (const char* f : kSources)
      writeFile(dir_ + f, readFile(std::string(TOVMIR_SOURCE_DIR) + "/data/lexicon/" + f));
  }
  void TearDown() override {
    if (dir_.empty()) return;
    for (const char* f : kSources) std::remove((dir_ + f).c_str());
    for (const char* f : {"lemmas.txt", "out.cpp", "err.txt", "log.txt", "hunspell_lt.txt"}) std::remove((dir_ + f).c_str());
    rmdir(dir_.c_str());
  }
  // Runs lexgen over the fixture with `lemmas` as lemmas.txt (and
  // `inventory` as the Hunspell lemma inventory when given); the output is in
  // out_, stderr in err_.
  int run(const std::string& lemmas, const std::string& inventory = "") {
    writeFile(dir_ + "lemmas.txt", lemmas);
    std::string cmd = "'" + tool_ + "' '" + dir_ + "' '" + dir_ + "out.cpp'";
    if (!inventory.empty()) {
      writeFile(dir_ + "hunspell_lt.txt", inventory);
      cmd += " '" + dir_ + "hunspell_lt.txt'";
    }
    cmd += " > '" + dir_ + "log.txt' 2> '" + dir_ + "err.txt'";
    int rc = std::system(cmd.c_str());
    err_ = readFile(dir_ + "err.txt");
    out_ = readFile(dir_ + "out.cpp");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // The generated record of lemmas.txt line `line` (or of another source).
  std::string record(const std::string& where) const {
    size_t at = out_.find("/* " + where + " */");
    if (at == std::string::npos) return "";
    size_t start = out_.rfind('\n', at) + 1;
    return out_.substr(start, at - start);
  }
  std::string tool_, dir_, out_, err_;
};

// Lines of lemmas.txt and the records they give (stored text in octal
// escapes, stem type, kirciuote, sylBack, accent, hiatus and foreign-O masks).
TEST_F(LemmaSource, LemmasGiveTheRecordsOfHandWrittenLines) {
  const std::string lemmas =
      "dáiktas 3\n"                   // 1 stem-stressed noun: acute, one back
      "pìnigas 3\n"                   // 2 two syllables back
      "kovà (kõvą) 4\n"               // 3 the form in brackets gives the stem accent
      "žiemà 4\n"                     // 4 default for an ending-stressed lemma: circumflex
      "ruduõ (rùdenį) 3\n"            // 5 -uo noun
      "ugnìs (ùgnį) 4 sf\n"           // 6 feminine i-stem
      "lė́šos 1\n"                     // 7 plural only
      "telefònas 2 o:1\n"             // 8 foreign O
      "tamsùs, -ì 4\n"                // 9 adjective
      "bal̃sas 4\n"                    // 10 circumflex on the sonorant
      "kviẽsti, kviẽčia, kviẽtė\n"    // 11 mobile -ia/-ė verb, Č stored as T
      "važiúoti, važiúoja, važiãvo\n"  // 12 tails after the common part
      "pavõjus 2\n"                   // 13 -jus noun: the -ius declension with J
      "lãosas 1\n"                    // 14 A-O split as syllabification splits it
      "ãtvejis 1\n";                  // 15 -jis noun: the -is declension with J
  ASSERT_EQ(run(lemmas), 0) << err_;
  EXPECT_EQ(record("lemmas.txt:1"), "  {\"TKIAD\", 0, 3, 1, 1, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:2"), "  {\"GINIP\", 0, 3, 2, 0, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:3"), "  {\"VOK\", 5, 4, 1, 2, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:4"), "  {\"MEI\\336\", 5, 4, 1, 2, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:5"), "  {\"DUR\", 14, 3, 1, 0, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:6"), "  {\"NGU\", 9, 4, 1, 0, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:7"), "  {\"\\320\\313L\", 5, 1, 1, 1, 0, 50}, ");
  EXPECT_EQ(record("lemmas.txt:8"), "  {\"NOFELET\", 0, 2, 1, 0, 0, 1}, ");
  EXPECT_EQ(record("lemmas.txt:9"), "  {\"SMAT\", 20, 4, 1, 2, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:10"), "  {\"SLAB\", 0, 4, 1, 2, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:11"), "  {\"KVIE\", {{\"T\", 1, 2}, {\"T\", 1, 2}, {\"S\", 1, 2}}, 8, 1, 0, 0, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:12"),
            "  {\"VA\\336I\", {{\"UOJ\", 1, 1}, {\"AV\", 1, 2}, {\"UO\", 1, 1}}, 1, 0, 1, 1, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:13"), "  {\"JOVAP\", 35, 2, 1, 2, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:14"), "  {\"SOAL\", 0, 1, 2, 2, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:15"), "  {\"JEVTA\", 49, 1, 2, 2, 0, 0}, ");
}

struct BrokenLemma {
  const char* line;
  const char* message;
};

TEST_F(LemmaSource, BrokenLemmasFailWithTheirLine) {
  const BrokenLemma cases[] = {
      {"namas 4", "the lemma needs its accent mark"},
      {"nãmas 5", "accent class 5 is outside 1..4"},
      {"nãmãs 4", "more than one accent mark"},
      {"nãmaz 4", "no stem type for the ending"},
      {"gálvos (galvą) 3", "the form in brackets needs its accent mark"},
      {"nèšti, nẽšu, nẽšė", "the present form must end in"},
      {"nèšti, nẽša, nešė", "each principal form needs its accent mark"},
      {"nešì, nẽša, nẽšė", "an infinitive must end in -ti"},
      {"nãmaß 4", "is not a letter of this dictionary"},
      {"vý́ras 1", "more than one accent mark"},
      // a stem the hand-written table holds already
      {"nãmas 4", "is also written at"},
  };
  for (const BrokenLemma& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run(std::string("# comment\n") + c.line + "\n"), 1);
    EXPECT_NE(err_.find("lemmas.txt:2: error: "), std::string::npos) << err_;
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
  }
}

// The Hunspell lemma inventory (UTF-8, "word/FLAGS"): a suffix-class word
// gets a guessed record citing its dictionary entry, an authored stem keeps
// its own, and a proper name outside the surname classes is not read.
TEST_F(LemmaSource, GuessesNeverReplaceAuthoredStems) {
  const std::string inventory =
      "# header\n"
      "organizacija/D\n"   // entry 1, guessed: organizãcija
      "partija/D\n"        // authored below as class 2 (a deliberately odd accent)
      "Kalifornija/D\n"    // a name
      "laimingas/BNQ\n";   // entry 4, guessed: laimìngas
  ASSERT_EQ(run("partijà (pártiją) 2\n", inventory), 0) << err_;
  EXPECT_EQ(record("lt_LT.dic:2"), "  {\"JICAZINAGRO\", 5, 1, 2, 2, 0, 1}, ");
  EXPECT_EQ(record("lt_LT.dic:5"), "  {\"GNIMIAL\", 16, 1, 1, 0, 0, 0}, ");
  EXPECT_EQ(record("lemmas.txt:1"), "  {\"JITRAP\", 5, 2, 2, 1, 0, 0}, ");
  EXPECT_EQ(out_.find("{\"JITRAP\", 5, 1,"), std::string::npos);
  EXPECT_EQ(out_.find("JINROFILAK"), std::string::npos);
  EXPECT_NE(readFile(dir_ + "log.txt").find("guessed by suffix"), std::string::npos);

  // An entry that is no word of small letters fails with its line.
  EXPECT_EQ(run("partijà (pártiją) 2\n", inventory + "VaiGauskas/D\n"), 1);
  EXPECT_NE(err_.find("hunspell_lt.txt:6: error: "), std::string::npos) << err_;

  // Without the inventory the generator says it uses the authored lexicon.
  ASSERT_EQ(run("partijà (pártiją) 2\n"), 0) << err_;
  EXPECT_NE(readFile(dir_ + "log.txt").find("authored lexicon only"), std::string::npos);
}

}  // namespace

// A prefixed verb also gives the record of its reflexive with SI after the
// prefix, with the same forms; a stem already holding SI after the prefix
// gives none.
TEST_F(LemmaSource, PrefixedVerbsAlsoGiveTheirReflexive) {
  ASSERT_EQ(run("atidar\xC3\xBDti, atid\xC3\xA3ro, atid\xC3\xA3r\xC4\x97\n"   // atidarýti, atidãro, atidãrė
                "para\xC5\xA1\xC3\xBDti, par\xC3\xA3\xC5\xA1o, par\xC3\xA3\xC5\xA1\xC4\x97\n"  // parašýti
                "pasi\xE1\xBA\xBDkti, pasi\xE1\xBA\xBDkia, pasi\xE1\xBA\xBDk\xC4\x97\n"),  // pasiẽkti
            0)
      << err_;
  const std::string forms = "{{\"\", 1, 2}, {\"\", 1, 2}, {\"Y\", 1, 1}}, 32, 0, 0, 1, 0, 0}, /* lemmas.txt:";
  EXPECT_NE(out_.find("{\"ATIDAR\", " + forms + "1 */"), std::string::npos) << out_.substr(0, 0);
  EXPECT_NE(out_.find("{\"ATSIDAR\", " + forms + "1 */"), std::string::npos);
  EXPECT_NE(out_.find("{\"PASIRA\\320\", " + forms + "2 */"), std::string::npos);
  EXPECT_EQ(out_.find("{\"PASISIEK\""), std::string::npos);
  EXPECT_EQ(out_.find("{\"ATSIATIDAR\""), std::string::npos);
}

// The present 1sg and 2sg stress the ending (presentStemStress 0) after a
// circumflex or a short root vowel, not after an acute one, an acute mixed
// diphthong or a stressed suffix; -st- and nasal-infix presents move it.
TEST_F(LemmaSource, PresentSingularStressFollowsTheRoot) {
  struct Case {
    const char* lemma;
    int presentStemStress;
  };
  const Case cases[] = {
      {"s\xC3\xB9kti, s\xC3\xB9ka, s\xC3\xB9ko", 0},                      // sùkti: sukù
      {"sir\xCC\x83gti, ser\xCC\x83ga, sir\xCC\x83go", 0},               // sir̃gti: sergù
      {"d\xC3\xACrgti, d\xC3\xACrga, d\xC3\xACrgo", 1},                    // like dìrbti: dìrbu
      {"stov\xC4\x97\xCC\x81ti, st\xC3\xB3vi, stov\xC4\x97\xCC\x81jo", 1},  // stovė́ti: stóviu
      {"gaiv\xC3\xACnti, gaiv\xC3\xACna, gaiv\xC3\xACno", 1},              // gaivìnti: gaivìnu
      {"d\xC3\xACngti, d\xC3\xACngsta, d\xC3\xACngo", 0},                  // dìngti: dingstù
      {"prisimi\xC3\xB1ti, pris\xC3\xACmena, pris\xC3\xACmin\xC4\x97", 0},  // prisimenù
      {"skald\xC3\xBDti, skal\xCC\x83" "do, skal\xCC\x83" "d\xC4\x97", 0},        // skaldýti: skaldaũ
      {"v\xC3\xA1lgyti, val\xCC\x83go, val\xCC\x83g\xC4\x97", 1},          // válgyti: val̃gau
  };
  std::string lemmas;
  for (const Case& c : cases) lemmas += std::string(c.lemma) + "\n";
  ASSERT_EQ(run(lemmas), 0) << err_;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const std::string r = record("lemmas.txt:" + std::to_string(i + 1));
    // ... }}, conjClass, prefixStress, presentStemStress, infStemStress, masks
    const size_t at = r.find("}}, ");
    ASSERT_NE(at, std::string::npos) << cases[i].lemma << ": " << r;
    int conj = 0, prefix = 0, present = 0;
    ASSERT_EQ(std::sscanf(r.c_str() + at + 4, "%d, %d, %d", &conj, &prefix, &present), 3) << r;
    EXPECT_EQ(present, cases[i].presentStemStress) << cases[i].lemma;
  }
}
