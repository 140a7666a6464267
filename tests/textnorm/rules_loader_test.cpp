#include <string>

#include "textnorm/rules_tables.h"
#include "tn_helpers.h"

namespace {

using RulesLoader = RulesDir;

std::string abb(int list, int i) { return abbLists[list][i]; }
std::string repl(int list, int i) { return abbListsSubstitutions[list][i]; }

TEST_F(RulesLoader, MissingFilesReportTheirCodes) {
  EXPECT_EQ(initTextNorm(dir_.c_str(), "none.txt"), -20);
  EXPECT_EQ(totalRules, 0);
  EXPECT_EQ(load("Phrases:\nReplaceWithFile:missing.txt@@\n"), -21);
  EXPECT_EQ(totalRules, 2);  // the rules stay until unloaded
  unloadTextNormalization();
  EXPECT_EQ(totalRules, 0);
  EXPECT_EQ(totalFileBuffers, 0);
  unloadTextNormalization();  // a second call does nothing
}

TEST_F(RulesLoader, CommentsAreSkippedAndListsNumberedInFileOrder) {
  write("a.txt", "kt.@kita@\n");
  write("b.txt", "pvz.@pavyzdziui@\n");
  ASSERT_EQ(load("/ReplaceWithFile:none.txt@@ is a comment\n"
                 "AbbSeparateWord:a.txt@@\n"
                 "Phrases:\n"
                 "\n"
                 "ReplaceWithFile:b.txt@N@\n"),
            0);
  EXPECT_EQ(totalRules, 4);  // the empty line is a rule
  EXPECT_EQ(rulesArray[0], "AbbSeparateWord:a.txt@@\n");
  EXPECT_EQ(rulesArray[2], "\n");
  ASSERT_EQ(totalFileBuffers, 2);
  EXPECT_EQ(abb(0, 0), "kt.");
  EXPECT_EQ(repl(0, 0), "kita");
  EXPECT_EQ(abb(1, 0), "pvz.");
  EXPECT_EQ(ruleListNumber[0], 0);
  EXPECT_EQ(ruleListNumber[1], -1);
  EXPECT_EQ(ruleListNumber[3], 1);
}

TEST_F(RulesLoader, RulesWithoutListsAllocateNone) {
  ASSERT_EQ(load("Phrases:\nToUPPERCASE:\n"), 0);
  EXPECT_EQ(totalFileBuffers, 0);
  EXPECT_TRUE(abbLists.empty());
}

TEST_F(RulesLoader, ListLinesAreReadLikeTheirPattern) {
  const std::string long70(70, 'x');
  const std::string long300(300, 'y');
  write("l.txt",
        "aa@bb@\n"            // 0: both fields
        "cc@dd\n"             // 1: no closing '@': the line end belongs to the replacement
        "ee\n"                // 2: no '@': the abbreviation holds the line end
        "ff@@\n"              // 3: empty replacement
        "\n"                  // 4: only a line end
        "@gg@\n"              // 5: no abbreviation
        + long70 + "@zz@\n"   // 6: cut to 63 bytes, no replacement
        + "hh@" + long300 + "@\n"  // 7: replacement cut to 255 bytes
        + "ii@");             // 8: the '@' is the last byte of the file
  ASSERT_EQ(load("ReplaceWithFile:l.txt@@\n"), 0);
  ASSERT_EQ(abbSizes[0], 9);
  const struct {
    std::string a, r;
  } want[] = {{"aa", "bb"}, {"cc", "dd\n"}, {"ee\n", ""}, {"ff", ""}, {"\n", ""},
              {"", ""},     {long70.substr(0, 63), ""}, {"hh", long300.substr(0, 255)}, {"ii", ""}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(abb(0, i), want[i].a) << i;
    EXPECT_EQ(repl(0, i), want[i].r) << i;
  }
}

TEST_F(RulesLoader, SurplusLinesAreIgnored) {
  std::string list;
  for (int i = 0; i < 2100; ++i) list += "w" + std::to_string(i) + "@v@\n";
  write("big.txt", list);
  std::string rules = "ReplaceWithFile:big.txt@@\n";
  for (int i = 0; i < 4200; ++i) rules += "Replace:q" + std::to_string(i) + "@r@\n";
  ASSERT_EQ(load(rules), 0);
  EXPECT_EQ(totalRules, 4096);
  EXPECT_EQ(abbSizes[0], 2048);
  EXPECT_EQ(abb(0, 2047), "w2047");
  EXPECT_EQ(rulesArray[4095], "Replace:q4094@r@\n");
}

TEST_F(RulesLoader, LongRuleLinesAreReadInPieces) {
  // A line longer than one read is taken as several rules; nothing overruns.
  std::string longLine = "Replace:" + std::string(3000, 'a') + "@b@\n";
  ASSERT_EQ(load(longLine + "Phrases:\n"), 0);
  EXPECT_EQ(totalRules, 4);
  EXPECT_EQ(rulesArray[0].size(), 1023u);
  EXPECT_EQ(rulesArray[3], "Phrases:\n");
}

TEST_F(RulesLoader, ListRuleWithoutAtKeepsItsNumber) {
  write("second.txt", "x@y@\n");
  ASSERT_EQ(load("ReplaceWithFile:first.txt\nReplaceWithFile:second.txt@@\n"), 0);
  ASSERT_EQ(totalFileBuffers, 2);
  EXPECT_EQ(abbSizes[0], 0);
  EXPECT_EQ(abbSizes[1], 1);
  EXPECT_EQ(abb(1, 0), "x");
}

}  // namespace
