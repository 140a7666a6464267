// The engine's front end in the builder, the carriers of probe words and the
// sentence selection.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "base/phonemes.h"
#include "textnorm/textnorm.h"
#include "tools/voicebuild/builder.h"
#include "tools/voicebuild/engine_front_end.h"
#include "tools/voicebuild/word_carriers.h"
#include "transcription/kirctranskr.h"

using namespace voicebuild;

namespace {

const std::string kSource = TOVMIR_SOURCE_DIR;
// Both data paths are joined to file names without a separator, so this one has to end in a slash,
// as kRules does.
const std::string kNorm = TOVMIR_TEXTNORM_DATA_DIR;
// Uses kSource, so it must stay below it: globals of one source file are initialised in the order
// in which they are defined.
const std::string kRules = kSource + "/data/transcription/";

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Looks for one file from each data directory. The tests that need the real data skip themselves
// when either is absent, so a checkout without it does not fail.
bool projectData() { return exists(kNorm + "rules.txt") && exists(kRules + "transcr_rules.txt"); }

uint16_t id(const char* name) { return static_cast<uint16_t>(fv2id(name)); }

// Builds one line as the front end delivers it, framed by a pause with a word mark on both sides.
// There must be at least as many separators as names, because both are read with the same index.
LineUnits line(std::vector<const char*> names, std::vector<char> seps, char mark) {
  LineUnits l;
  l.ids.push_back(0);
  l.seps.push_back('+');
  for (size_t k = 0; k < names.size(); ++k) {
    l.ids.push_back(id(names[k]));
    l.seps.push_back(static_cast<uint16_t>(seps[k]));
  }
  l.ids.push_back(0);
  l.seps.push_back('+');
  l.endMark = mark;
  return l;
}

// Reads in binary mode so that the bytes compare unchanged. A file that cannot be opened gives an
// empty string, not an error, so callers have to check for that themselves.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(EngineFrontEnd, JoinMakesOnePhrasePauseBetweenLinesAndKeepsTheLastEndMark) {
  // The closing pause of the first line and the opening pause of the second become a single one
  // marked with a comma. The full stop of the first line is dropped, and only the question mark of
  // the last line reaches the end.
  Utterance u = EngineFrontEnd::join({line({"l'", "a", "b", "a", "s"}, {' ', '-', ' ', ' ', '+'}, '.'),
                                      line({"k", "a", "i"}, {' ', ' ', ' '}, '?')});
  std::string got;
  for (const Phone& p : u.phones) got += std::string(id2fv(p.id)) + p.sep;
  // The second line's last phoneme had no word mark: the line end is one.
  EXPECT_EQ(got, "_+l' a-b a s+_,k a i+_?");
}

TEST(EngineFrontEnd, LinesJoinIntoOneUtteranceWithPhrasePausesAndTheEndMark) {
  if (!projectData()) GTEST_SKIP() << "no project normalization or transcription data";
  EngineFrontEnd fe;
  std::string error;
  ASSERT_TRUE(fe.load(kNorm, kRules, &error)) << error;
  // In the third text the literal is split after \xA1 because a hex escape takes in every hex
  // digit that follows, and the a of the next letters would count as one.
  struct Case {
    const char* text;
    // A negative number means that the pauses of this text are not checked.
    int phrasePauses;
    char mark;
  } cases[] = {
      {"Vilkas b\xC4\x97go per kaln\xC4\x85.", 0, '.'},
      {"Ar tu \xC5\xBEinai, kur yra mano knyga?", -1, '?'},
      {"Kovo 5 d. buvo \xC5\xA1" "alta!", -1, '!'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<LineUnits> lines;
    ASSERT_TRUE(fe.lines(c.text, &lines, &error)) << error;
    Utterance u = EngineFrontEnd::join(lines);
    int pauses = 0;
    // Counts inner pauses only: the first and the last phone are the frame of the utterance.
    // Writing k + 1 < size keeps the unsigned arithmetic from wrapping on an empty list.
    for (size_t k = 1; k + 1 < u.phones.size(); ++k) pauses += u.phones[k].id == 0;
    if (c.phrasePauses >= 0) {
      EXPECT_EQ(pauses, c.phrasePauses);
    }
    EXPECT_EQ(u.phones.back().sep, c.mark);
    EXPECT_GT(u.phones.size(), 8u);
  }
}

TEST(WordCarriers, ProbesShowAccentedFormsAndCarriersCoverWhatTheyProduce) {
  if (!projectData()) GTEST_SKIP() << "no project normalization or transcription data";
  EngineFrontEnd fe;
  std::string error;
  ASSERT_TRUE(fe.load(kNorm, kRules, &error)) << error;
  std::vector<ProbeWord> probes = probeWords(fe);
  ASSERT_GT(probes.size(), 10000u);
  DiphoneCoverage cov = producedDiphones(probes, {});
  // Circumflex long vowels and accented sonorants come out of the marks.
  for (const char* p : {"aA", "uO", "L", "R", "M'", "N"}) EXPECT_TRUE(cov.phonemes[id(p)]) << p;
  EXPECT_GT(cov.producedPairs, 1000u);
  // Covering everything at least once.
  std::vector<Utterance> c = wordCarriers({}, probes, 1, 3);
  // With a minimum of one per diphone a flag is enough, so pairs are marked and not counted. The
  // index is first id * kPhonemeCount + second id, the same layout as cov.produced.
  std::vector<int> seen(kPhonemeCount * kPhonemeCount, 0);
  for (const Utterance& u : c)
    for (size_t k = 0; k + 1 < u.phones.size(); ++k) seen[u.phones[k].id * kPhonemeCount + u.phones[k + 1].id] = 1;
  size_t missing = 0;
  // Gaps are added up into one number, so a broken cover gives one failure and not one for each
  // missing pair.
  for (size_t i = 0; i < seen.size(); ++i) missing += cov.produced[i] && !seen[i];
  EXPECT_EQ(missing, 0u);
}

TEST(WordCarriers, GreedyCoverIsCompleteBoundedAndDeterministic) {
  // Synthetic probe words over a few phonemes.
  auto word = [](std::vector<const char*> names) {
    ProbeWord w;
    for (const char* n : names) w.phones.push_back({id(n), ' '});
    // The last phoneme carries the word mark, which the word count below depends on. The name list
    // must not be empty.
    w.phones.back().sep = '+';
    return w;
  };
  std::vector<ProbeWord> probes = {word({"a", "b"}), word({"b", "a", "s"}), word({"s", "a"}), word({"a", "b", "a", "s"}),
                                   word({"k", "a"})};
  DiphoneCoverage cov = producedDiphones(probes, {});
  // Asks for 3 of each diphone, 5 of each phoneme and at most 2 words in a carrier. The same call
  // is made twice to show that equal input gives equal carriers.
  std::vector<Utterance> c1 = wordCarriers({}, probes, 3, 5, 2), c2 = wordCarriers({}, probes, 3, 5, 2);
  ASSERT_EQ(c1.size(), c2.size());
  std::vector<int> count(kPhonemeCount * kPhonemeCount, 0), phone(kPhonemeCount, 0);
  for (size_t i = 0; i < c1.size(); ++i) {
    // The lengths must agree before the loop below reads both lists with one index, so this check
    // is fatal.
    ASSERT_EQ(c1[i].phones.size(), c2[i].phones.size());
    for (size_t k = 0; k < c1[i].phones.size(); ++k) EXPECT_EQ(c1[i].phones[k].id, c2[i].phones[k].id);
    int words = 0;
    // A word is counted at its last phoneme. Pauses are left out because they can carry the word
    // mark too.
    for (const Phone& p : c1[i].phones) words += p.id != 0 && p.sep == '+';
    EXPECT_LE(words, 2);
    EXPECT_TRUE(c1[i].carrier);
    EXPECT_EQ(c1[i].phones.front().id, 0);
    EXPECT_EQ(c1[i].phones.back().id, 0);
    for (size_t k = 0; k < c1[i].phones.size(); ++k) {
      ++phone[c1[i].phones[k].id];
      if (k + 1 < c1[i].phones.size()) ++count[c1[i].phones[k].id * kPhonemeCount + c1[i].phones[k + 1].id];
    }
  }
  for (size_t i = 0; i < count.size(); ++i) {
    // Only diphones that the probe words produce have a minimum. Other pairs may turn up where
    // words meet, and their count does not matter.
    if (cov.produced[i]) {
      EXPECT_GE(count[i], 3) << id2fv(static_cast<uint16_t>(i / kPhonemeCount)) << " "
                             << id2fv(static_cast<uint16_t>(i % kPhonemeCount));
    }
  }
  for (const char* p : {"a", "b", "s", "k"}) EXPECT_GE(phone[id(p)], 5) << p;
  // What the recording already has is not asked for again.
  std::vector<Utterance> recorded(1);
  recorded[0].phones = {{0, '+'}};
  // Six rounds are enough for the rarest sounds: k and the diphone "k a" occur only in the last
  // word, once a round, so both reach 6 against minimums of 5 and 3.
  for (int r = 0; r < 6; ++r)
    for (const ProbeWord& w : probes) recorded[0].phones.insert(recorded[0].phones.end(), w.phones.begin(), w.phones.end());
  recorded[0].phones.push_back({0, '.'});
  EXPECT_TRUE(wordCarriers(recorded, probes, 3, 5, 2).empty());
}

TEST(WordCarriers, APhonemeOnlyTheRulesNameIsRecordedInPlaceOfItsLetter) {
  // The rules can emit the short o, but no probe word shows it.
  ProbeWord w;
  w.phones = {{id("d"), ' '}, {id("O"), ' '}, {id("k"), '+'}};
  // The last argument names a phoneme that no probe contains. It has to be reached by putting o
  // where a word has O.
  std::vector<Utterance> c = wordCarriers({}, {w}, 1, 3, 10, {id("o")});
  int o = 0, O = 0;
  for (const Utterance& u : c)
    for (const Phone& p : u.phones) {
      o += p.id == id("o");
      O += p.id == id("O");
    }
  // Both are checked, since the replacement must not use up the words that O needs for its own
  // minimum of 3.
  EXPECT_GE(o, 3);
  EXPECT_GE(O, 3);
}

TEST(SelectSentences, PrefersNewDiphonesAndKeepsTheBudget) {
  auto utt = [](std::vector<const char*> names) {
    Utterance u;
    // The framing pauses count towards the length: "a b a" makes 5 phones and "s u k i" makes 6.
    u.phones.push_back({0, '+'});
    for (const char* n : names) u.phones.push_back({id(n), ' '});
    u.phones.push_back({0, '.'});
    return u;
  };
  std::vector<Utterance> utts = {utt({"a", "b", "a"}), utt({"a", "b", "a"}), utt({"s", "u", "k", "i"}),
                                 utt({"a", "b", "a", "b", "a"})};
  // The budget for two sentences: the repeated one loses to a new one.
  std::vector<size_t> got = selectSentences(utts, 5 + 6, 1);
  EXPECT_EQ(got, (std::vector<size_t>{0, 2}));
  // All four sentences come to 23 phones, so with room for 1000 even the repeated one is taken.
  EXPECT_EQ(selectSentences(utts, 1000, 1).size(), utts.size());
  EXPECT_TRUE(selectSentences(utts, 0, 1).empty());
}

// Two small builds with the engine's front end (when the project's data is
// there): byte-identical, labelled by the engine, carriers made of words.
TEST(EngineBuild, TwoBuildsAreByteIdenticalAndReportTheFrontEnd) {
  if (!projectData()) GTEST_SKIP() << "no project normalization or transcription data";
  std::string t = testing::TempDir() + "vbeXXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
  // buffer and not the string's constant data.
  std::vector<char> buf(t.begin(), t.end());
  buf.push_back('\0');
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  const std::string dir = std::string(buf.data()) + "/";
  // The stream is a temporary that is destroyed at the end of the statement, which closes the file
  // before the tool reads it.
  std::ofstream(dir + "script.txt") << "Labas rytas, Lietuva!\nVilkas b\xC4\x97go per kaln\xC4\x85 \xC4\xAF mi\xC5\xA1k\xC4\x85.\n"
                                       "Kovo 5 d. buvo \xC5\xA1" "alta.\n";
  for (const char* out : {"a", "b"}) {
    // The two commands differ only in the output directory, so any difference between the files
    // comes from the build itself.
    std::string cmd = std::string(VOICEBUILD_TOOL) + " --quiet --jobs 2 --min-diphone 0 --min-phoneme 2 --script " + dir +
                      "script.txt --mapping " + kSource + "/data/voicebuild/espeak_phonemes.txt --textnorm " + kNorm +
                      " --transcription " + kRules + " --out " + dir + out + "/ 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  for (const char* f : {"db.raw", "db_fon_weights.txt", "db_pik.txt", "jungimo_kainos.txt", "faktoriai.txt",
                        "UnitSelectionSettings.txt"}) {
    std::string a = slurp(dir + "a/" + f);
    // Needed beside the comparison: a file missing from both builds would read as two empty
    // strings and compare equal.
    EXPECT_FALSE(a.empty()) << f;
    // Compares inside EXPECT_TRUE so that a mismatch prints the file name and not the contents of
    // both files.
    EXPECT_TRUE(a == slurp(dir + "b/" + f)) << f;
  }
  std::string report = slurp(dir + "a/voicebuild_report.txt");
  EXPECT_NE(report.find("front end engine"), std::string::npos) << report;
  EXPECT_NE(report.find("carrier phrases"), std::string::npos);
  // Without the transcription rules the builder falls back to espeak-ng's
  // phonemization and says so.
  std::string cmd = std::string(VOICEBUILD_TOOL) + " --quiet --jobs 2 --no-carriers --script " + dir +
                    "script.txt --mapping " + kSource + "/data/voicebuild/espeak_phonemes.txt --transcription " + dir +
                    "none/ --out " + dir + "c/ 2>/dev/null";
  // Nothing creates the directory none/ under the temporary one, and that is how this run is left
  // without rules.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_NE(slurp(dir + "c/voicebuild_report.txt").find("front end espeak-ng"), std::string::npos);
}
