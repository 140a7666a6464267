// The command line of tovmir: what each argument line parses into, the
// message of each mistake, and a usage text that lists exactly the options
// each command takes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/tovmir/options.h"

namespace {

using tovmir_cli::Options;

// Every field, so that a case sees any field it did not expect to change.
std::string describe(const Options& o) {
  // Bool fields print as 0 or 1, and each value follows its own label, so a failed comparison of
  // two of these strings shows which field differs.
  std::ostringstream s;
  s << "command=" << o.command << " text=[";
  // The angle brackets keep argument boundaries visible: one argument "a b" gives <a b>, while two
  // arguments give <a><b>.
  for (const std::string& t : o.text) s << "<" << t << ">";
  s << "] haveText=" << o.haveText << " f=" << o.inputFile << " o=" << o.output << " voice=" << o.voice
    << " textnorm=" << o.textNorm << " transcription=" << o.transcription << " words=" << o.words
    << " events=" << o.events << " rate=" << o.rate << " pitch=" << o.pitch << " digitGroup=" << o.digitGroup
    << " symbolLevel=" << o.symbolLevel << " optionalRules=" << o.optionalRules << " readEmoji=" << o.readEmoji
    << " quiet=" << o.quiet << " help=" << o.help << " version=" << o.version << " outputGiven=" << o.outputGiven
    << " raw=" << o.raw << " play=" << o.play;
  return s.str();
}

// One accepted command line and the edits that turn default options into the expected ones. The
// edits are held as a plain function pointer, so the lambdas in the table cannot capture anything.
struct Case {
  std::vector<std::string> args;
  // The expected options, as changes to the defaults (after the command).
  void (*expect)(Options&);
};

TEST(Options, ParsesEachLineIntoItsOptions) {
  const Case cases[] = {
      {{"say", "-o", "x.wav", "--rate", "150", "--pitch=120", "Labas", "rytas"},
       [](Options& o) {
         o.output = "x.wav";
         // Giving -o changes two fields, the name and the flag that it was given. A case with -o
         // has to state both, or the two descriptions differ.
         o.outputGiven = true;
         o.rate = 150;
         o.pitch = 120;
         o.text = {"Labas", "rytas"};
         o.haveText = true;
       }},
      {{"say", "--words", "w.json", "--events=e.tsv", "--voice", "v", "--textnorm", "t", "-q", "--raw"},
       [](Options& o) {
         o.words = "w.json";
         o.events = "e.tsv";
         o.voice = "v";
         o.textNorm = "t";
         o.quiet = true;
         o.raw = true;
       }},
      {{"say", "--play", "--digit-group=-3", "--symbol-level", "4", "--optional-rules", "0", "--read-emoji=0"},
       [](Options& o) {
         o.play = true;
         // The value after "=" may itself begin with a dash, and a negative number is accepted at
         // this stage.
         o.digitGroup = -3;
         o.symbolLevel = 4;
         o.optionalRules = 0;
         o.readEmoji = 0;
       }},
      // After "--" everything is text, "-" alone is text too.
      {{"phonemes", "--voice", "v", "--transcription=t", "--", "-f", "--rate"},
       [](Options& o) {
         o.voice = "v";
         o.transcription = "t";
         // Without the "--", -f would be read as an option here and not as text.
         o.text = {"-f", "--rate"};
         o.haveText = true;
       }},
      {{"normalize", "-", "x"},
       [](Options& o) {
         o.text = {"-", "x"};
         o.haveText = true;
       }},
      {{"accent", "--transcription", "t", "--voice", "v"},
       [](Options& o) {
         o.transcription = "t";
         o.voice = "v";
       }},
      {{"spell", "--read-emoji", "0", "-f", "in.txt"},
       [](Options& o) {
         o.readEmoji = 0;
         o.inputFile = "in.txt";
       }},
      {{"info", "--voice", "v", "--quiet"},
       [](Options& o) {
         o.voice = "v";
         o.quiet = true;
       }},
      // Help ends the parsing: what follows is not looked at.
      {{"say", "--help", "--bogus"}, [](Options& o) { o.help = true; }},
      {{"info", "-h"}, [](Options& o) { o.help = true; }},
      {{"--help"},
       [](Options& o) {
         // The loop below presets the expected command to the first argument, which would be
         // "--help" here, so it has to be cleared.
         o.command = "";
         o.help = true;
       }},
      {{"help"},
       [](Options& o) {
         o.command = "";
         o.help = true;
       }},
      {{"--version"}, [](Options& o) { o.version = true; }},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE(line);
    Options got;
    std::string error;
    // A failed parse ends the whole test here, since comparing half-filled options would say
    // nothing; the cases after it are then not run.
    ASSERT_TRUE(tovmir_cli::parseCommandLine(c.args, got, &error)) << error;
    EXPECT_EQ(error, "");
    Options want;
    // The first argument counts as the command unless the case overrides it. The --version case
    // does not, so "--version" is expected to stay in the command field.
    want.command = c.args[0];
    c.expect(want);
    EXPECT_EQ(describe(got), describe(want));
  }
}

// Messages are compared whole, so any change of wording shows up here. The table also separates
// close neighbours: "--words" lacks a value while "--words=" has an empty one, and "12x" and
// 99999999999, which is too large for a 32-bit int, both count as not a whole number.
TEST(Options, EachMistakeHasItsMessage) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, ""},  // the overview alone
      {{"speak", "x"}, "unknown command 'speak' (try 'tovmir --help')"},
      {{"say", "--bogus", "x"}, "unknown option '--bogus' (see 'tovmir say --help')"},
      {{"say", "--raw=1"}, "unknown option '--raw=1' (see 'tovmir say --help')"},
      {{"say", "--rate", "fast"}, "option --rate: invalid value 'fast' (expected a whole number)"},
      {{"say", "--rate=12x"}, "option --rate: invalid value '12x' (expected a whole number)"},
      {{"say", "--pitch", "99999999999"}, "option --pitch: invalid value '99999999999' (expected a whole number)"},
      {{"say", "--optional-rules", "2"}, "option --optional-rules: invalid value '2' (expected 0 or 1)"},
      {{"say", "--read-emoji="}, "option --read-emoji: invalid value '' (expected 0 or 1)"},
      {{"say", "--words"}, "option --words needs a value"},
      {{"say", "--words="}, "option --words needs a non-empty value"},
      {{"say", "-o", ""}, "option -o needs a non-empty value"},
      {{"normalize", "--rate", "120", "x"}, "option --rate does not apply to 'normalize'"},
      {{"normalize", "--voice", "v"}, "option --voice does not apply to 'normalize'"},
      {{"spell", "--digit-group", "2"}, "option --digit-group does not apply to 'spell'"},
      {{"spell", "--textnorm", "t"}, "option --textnorm does not apply to 'spell'"},
      {{"phonemes", "--raw"}, "option --raw does not apply to 'phonemes'"},
      {{"info", "-f", "x.txt"}, "option -f does not apply to 'info'"},
      {{"info", "text"}, "'info' takes no text (see 'tovmir info --help')"},
      {{"say", "-f", "a.txt", "x"}, "give either TEXT or -f FILE, not both"},
      {{"say", "--play", "-o", "x.wav"}, "give either --play or -o FILE, not both"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Options o;
    // The case without arguments expects an empty message. Starting from "unset" proves that the
    // parser really cleared the string and did not just leave it alone.
    std::string error = "unset";
    EXPECT_FALSE(tovmir_cli::parseCommandLine(c.args, o, &error));
    EXPECT_EQ(error, c.message);
  }
}

// The usage text and the parser come from one table: a command's usage
// lists an option exactly when the command takes it.
TEST(Options, UsageListsExactlyTheOptionsACommandTakes) {
  // This list is kept by hand: an option missing from it is not compared between usage and parser.
  const char* options[] = {"-o",           "--raw",           "--play",       "--rate",   "--pitch",
                           "--transcription", "--voice",      "--words",      "--events", "-f",
                           "--digit-group", "--symbol-level", "--optional-rules", "--read-emoji",
                           "--textnorm",   "--quiet"};
  for (const char* command : {"say", "normalize", "accent", "phonemes", "spell", "info"}) {
    const std::string usage = tovmir_cli::usageText(command);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(usage.rfind(std::string("Usage: tovmir ") + command + " ", 0), 0u) << usage;
    for (const char* option : options) {
      SCOPED_TRACE(std::string(command) + " " + option);
      Options o;
      std::string error;
      // These three take no value. A "1" added after them would be parsed as text, and "info
      // --quiet 1" would then be refused for its text although info takes --quiet.
      const bool flag = std::string(option) == "--raw" || std::string(option) == "--play" ||
                        std::string(option) == "--quiet";
      std::vector<std::string> args{command, option};
      // "1" suits every remaining option, being a whole number, a valid 0-or-1 choice and a
      // non-empty name, so a refusal means that the option does not apply.
      if (!flag) args.push_back("1");
      const bool taken = tovmir_cli::parseCommandLine(args, o, &error);
      // An option that takes a value is followed by one space and its placeholder, a flag by at
      // least two spaces. The second search finds a long name printed after a short one, as in
      // "-q, --quiet  ".
      const bool listed = usage.find(std::string("  ") + option + (flag ? "  " : " ")) != std::string::npos ||
                          usage.find(std::string(", ") + option + "  ") != std::string::npos;
      // Equality checks both directions: an option taken but not listed fails, and so does one
      // listed but refused.
      EXPECT_EQ(taken, listed) << error << "\n" << usage;
    }
  }
  // The overview names every command.
  const std::string overview = tovmir_cli::usageText("");
  for (const char* command : {"say", "normalize", "accent", "phonemes", "spell", "info"}) {
    // The line break and indent before the name and the space after it demand an entry of its own;
    // a mention inside a sentence does not count.
    EXPECT_NE(overview.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  }
}

}  // namespace
