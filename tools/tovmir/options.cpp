/*
 * Turns the argument list into an Options and prints the help, both driven by the same two tables.
 * kCommands gives each command a bit, and each row of kOptions carries the bits of the commands it
 * serves plus a pointer to the Options member it fills. parseCommandLine() finds the command
 * first, because whether an option or a text word is allowed depends on its bit; checks between
 * options wait until all arguments are read. usageText() filters the same rows by the same bit, so
 * an option added to the table is both parsed and documented.
 */
#include "tools/tovmir/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tovmir_cli {

namespace {

// Commands, as bits of the option table.
enum : unsigned {
  // Each command has a bit of its own, so one & tells whether an option or a text applies to it.
  // kStages is 14, kText 31 and kAll 63; a new command needs the next free power of two.
  kSay = 1,
  kNormalize = 2,
  kAccent = 4,
  kPhonemes = 8,
  kSpell = 16,
  kInfo = 32,
  kStages = kNormalize | kAccent | kPhonemes,
  kText = kSay | kStages | kSpell,
  kAll = kText | kInfo,
};

struct CommandRow {
  const char* name;
  unsigned bit;
  const char* synopsis;  // after "Usage: tovmir NAME "
  const char* summary;   // its line in the overview
  const char* about;     // what it does, before its options
};

const CommandRow kCommands[] = {
    {"say", kSay, "[OPTIONS] [--] [TEXT...]", "speak text into a WAV file",
     "Speaks TEXT (or the text of -f FILE, or standard input when no text is given)\n"
     "into a 22050 Hz 16-bit mono WAV file.\n"},
    {"normalize", kNormalize, "[OPTIONS] [--] [TEXT...]", "print the normalized text",
     "Prints the normalized text, one line per sentence the engine speaks.\n"
     "Needs no voice.\n"},
    {"accent", kAccent, "[OPTIONS] [--] [TEXT...]", "print the text with its accent marks",
     "Prints the text with the accent marks the engine chose, one line per sentence\n"
     "the engine speaks. Needs no voice.\n"},
    {"phonemes", kPhonemes, "[OPTIONS] [--] [TEXT...]", "print the phonetic transcription",
     "Prints the phonetic transcription, one line per sentence the engine speaks.\n"
     "Needs no voice.\n"},
    {"spell", kSpell, "[OPTIONS] [--] [TEXT...]", "print the text spelled character by character",
     "Prints TEXT spelled character by character (every line of it).\n"},
    {"info", kInfo, "[--voice DIR]", "describe a voice",
     "Prints the voice's unit count, units per phoneme, total duration, pitch-mark count\n"
     "and the library version.\n"},
};

enum class Kind { Help, Flag, Number, Text };

// One option. An option may have several rows, with other help texts for
// other commands; it applies to the commands of all its rows.
struct OptionRow {
  const char* name;
  const char* alias;     // a short form, or null
  const char* argument;  // shown in the usage; null for an option without a value
  Kind kind;
  // Only the pointer that fits `kind` is set, and a Help row sets none. The parser picks the
  // pointer by kind without testing it for null, so a new row must keep the two in step.
  bool Options::*flag;
  int Options::*number;
  std::string Options::*text;
  // Both ends are allowed values; rows of other kinds put 0, 0 here.
  int lo, hi;  // range of a number
  unsigned commands;
  const char* help;  // lines after the first are indented under it
};

// With this range --rate 5000 is accepted here although the help names 30..300. The bound also
// keeps the value well inside an int.
constexpr int kWide = 1000000;  // numbers the engine clamps itself

// Rows that share a name, like the two for --voice, must have no command in common: the parser
// stops at the first row that applies, while the help would print both. The help lists options in
// this order.
const OptionRow kOptions[] = {
    {"-o", nullptr, "FILE", Kind::Text, nullptr, nullptr, &Options::output, 0, 0, kSay,
     "output WAV file (default tovmir.wav; \"-\": standard output),\nwritten as the speech is made"},
    {"--raw", nullptr, nullptr, Kind::Flag, &Options::raw, nullptr, nullptr, 0, 0, kSay,
     "write the bare samples (16-bit little-endian), no WAV header"},
    {"--play", nullptr, nullptr, Kind::Flag, &Options::play, nullptr, nullptr, 0, 0, kSay,
     "play the speech through aplay or paplay instead of writing a file"},
    {"--rate", nullptr, "N", Kind::Number, nullptr, &Options::rate, nullptr, -kWide, kWide, kSay,
     "duration scale in percent, 30..300 (default 100; larger is slower)"},
    {"--pitch", nullptr, "N", Kind::Number, nullptr, &Options::pitch, nullptr, -kWide, kWide, kSay,
     "pitch scale in percent, 75..133 (default 100)"},
    {"--transcription", nullptr, "DIR", Kind::Text, nullptr, nullptr, &Options::transcription, 0, 0,
     kAccent | kPhonemes,
     "directory of transcr_rules.txt (default: data/transcription/,\nelse the default voice)"},
    {"--voice", nullptr, "DIR", Kind::Text, nullptr, nullptr, &Options::voice, 0, 0, kSay | kInfo,
     "voice directory (default: the built default voice)"},
    {"--voice", nullptr, "DIR", Kind::Text, nullptr, nullptr, &Options::voice, 0, 0, kAccent | kPhonemes,
     "take the transcription rules of this voice"},
    {"--words", nullptr, "FILE", Kind::Text, nullptr, nullptr, &Options::words, 0, 0, kSay,
     "word timings, JSON (FILE ending in .json) or TSV"},
    {"--events", nullptr, "FILE", Kind::Text, nullptr, nullptr, &Options::events, 0, 0, kSay,
     "the engine's full event list, JSON or TSV"},
    {"-f", nullptr, "FILE", Kind::Text, nullptr, nullptr, &Options::inputFile, 0, 0, kText,
     "read the text from FILE (\"-\": standard input)"},
    {"--digit-group", nullptr, "N", Kind::Number, nullptr, &Options::digitGroup, nullptr, -kWide, kWide,
     kSay | kStages, "digit grouping of numbers (default 4: whole numbers)"},
    {"--symbol-level", nullptr, "N", Kind::Number, nullptr, &Options::symbolLevel, nullptr, -kWide, kWide,
     kSay | kStages, "how many symbol sets are read by name (default 1)"},
    {"--optional-rules", nullptr, "0|1", Kind::Number, nullptr, &Options::optionalRules, nullptr, 0, 1,
     kSay | kStages, "optional normalization rules (default 1)"},
    {"--read-emoji", nullptr, "0|1", Kind::Number, nullptr, &Options::readEmoji, nullptr, 0, 1, kText,
     "name emoji and flags (default 1)"},
    {"--textnorm", nullptr, "DIR", Kind::Text, nullptr, nullptr, &Options::textNorm, 0, 0, kSay | kStages,
     "text-normalization rules directory (default: the installed or built rules)"},
    {"--quiet", "-q", nullptr, Kind::Flag, &Options::quiet, nullptr, nullptr, 0, 0, kAll,
     "no progress bar or notes"},
    {"--help", "-h", nullptr, Kind::Help, nullptr, nullptr, nullptr, 0, 0, kAll, "this help"},
};

const CommandRow* findCommand(const std::string& name) {
  for (const CommandRow& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

bool named(const OptionRow& row, const std::string& name) {
  return name == row.name || (row.alias != nullptr && name == row.alias);
}

// Accepts a whole decimal number in lo..hi, both included, and leaves *value alone on failure.
// Empty input is refused first because strtol() would return 0 for it with nothing left over.
// "12x" fails since parsing stops at the x; a number too large for long fails through errno, which
// must be cleared beforehand because strtol() does not reset it on success.
bool parseInt(const std::string& s, int lo, int hi, int* value) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

// Fills `o` as it goes, so after a failure it may hold some of the options already. When an option
// is repeated, the last value wins.
bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string* error) {
  error->clear();
  if (args.empty()) return false;
  o.command = args[0];
  if (o.command == "-h" || o.command == "--help" || o.command == "help") {
    // An empty command makes usageText() print the overview rather than the help of one command.
    o.command.clear();
    o.help = true;
    return true;
  }
  if (o.command == "--version") {
    o.version = true;
    return true;
  }
  const CommandRow* command = findCommand(o.command);
  if (command == nullptr) {
    *error = "unknown command '" + o.command + "' (try 'tovmir --help')";
    return false;
  }
  bool optionsDone = false;
  for (size_t i = 1; i < args.size(); i++) {
    const std::string& a = args[i];
    // Text words and options may be mixed: "say labas --raw rytas" gives the words labas and
    // rytas. A lone "-" and an empty argument count as text, and after "--" so does an argument
    // like "-5".
    if (optionsDone || a.empty() || a[0] != '-' || a == "-") {
      if (!(command->bit & kText)) {
        *error = "'" + o.command + "' takes no text (see 'tovmir " + o.command + " --help')";
        return false;
      }
      o.text.push_back(a);
      o.haveText = true;
      continue;
    }
    if (a == "--") {
      optionsDone = true;
      continue;
    }
    // An option with a value comes as "--name VALUE" or "--name=VALUE".
    std::string name = a, value;
    bool inlineValue = false;
    const size_t eq = a.find('=');
    // Only names with two dashes are split, at the first '=': "--words=a=b" has the value "a=b",
    // while "-o=x" stays whole and matches no row.
    if (a.compare(0, 2, "--") == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    const OptionRow* row = nullptr;
    bool applies = false;
    for (const OptionRow& s : kOptions) {
      // An option without a value does not match when one is attached, so "--raw=1" is reported as
      // unknown. `row` remembers a match by name even if it is for another command, which lets
      // "info --rate=5" be reported as an option that does not apply.
      if (!named(s, name) || (inlineValue && s.argument == nullptr)) continue;
      if (row == nullptr) row = &s;
      if (s.commands & command->bit) {
        row = &s;
        applies = true;
        break;
      }
    }
    if (row == nullptr) {
      *error = "unknown option '" + a + "' (see 'tovmir " + o.command + " --help')";
      return false;
    }
    if (!applies) {
      *error = "option " + name + " does not apply to '" + o.command + "'";
      return false;
    }
    if (row->kind == Kind::Help) {
      o.help = true;
      // Help ends the parsing at once: later arguments are not checked, but an error before it has
      // already been returned.
      return true;
    }
    if (row->kind == Kind::Flag) {
      o.*row->flag = true;
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        *error = "option " + name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, so "--pitch -5" and "-f -" work; ++i
      // keeps the loop from reading it again as an option or text.
      value = args[++i];
    }
    if (row->kind == Kind::Number) {
      if (!parseInt(value, row->lo, row->hi, &(o.*row->number))) {
        *error = "option " + name + ": invalid value '" + value + "'" +
                 (row->lo == 0 && row->hi == 1 ? " (expected 0 or 1)" : " (expected a whole number)");
        return false;
      }
      continue;
    }
    // An empty string in Options stands for an option that was not given, as the inputFile test
    // below relies on, so "--voice=" must not pass as a value.
    if (value.empty()) {
      *error = "option " + name + " needs a non-empty value";
      return false;
    }
    o.*row->text = value;
    // `output` starts out as "tovmir.wav", so its content cannot show whether -o was used; the
    // check against --play needs this flag.
    if (row->text == &Options::output) o.outputGiven = true;
  }
  if (o.haveText && !o.inputFile.empty()) {
    *error = "give either TEXT or -f FILE, not both";
    return false;
  }
  if (o.play && o.outputGiven) {
    *error = "give either --play or -o FILE, not both";
    return false;
  }
  return true;
}

std::string usageText(const std::string& name) {
  const CommandRow* command = findCommand(name);
  std::string s;
  if (command == nullptr) {
    s = "Usage: tovmir COMMAND [OPTIONS] [TEXT...]\n"
        "Lithuanian text-to-speech.\n\n"
        "Commands:\n";
    for (const CommandRow& c : kCommands) {
      std::string line = std::string("  ") + c.name;
      // "  normalize" has 11 characters and so gets two spaces before its summary. resize() also
      // cuts, so a command name over 11 characters would lose its end.
      line.resize(13, ' ');
      s += line + c.summary + "\n";
    }
    s += "\n\"tovmir COMMAND --help\" describes each command.\n"
         "Example: tovmir say -o labas.wav \"Labas rytas, Lietuva!\"\n";
    return s;
  }
  s = std::string("Usage: tovmir ") + command->name + " " + command->synopsis + "\n" + command->about + "\n";
  constexpr size_t kHelpColumn = 23;
  for (const OptionRow& o : kOptions) {
    if (!(o.commands & command->bit)) continue;
    std::string left = "  ";
    if (o.alias != nullptr) left += std::string(o.alias) + ", ";
    left += o.name;
    if (o.argument != nullptr) left += std::string(" ") + o.argument;
    left += ' ';
    // The longest entry, "  --optional-rules 0|1 ", has exactly 23 characters. A longer one is not
    // cut but pushes the first line of its help to the right.
    if (left.size() < kHelpColumn) left.resize(kHelpColumn, ' ');
    s += left;
    for (const char* h = o.help; *h != '\0'; h++) {
      s += *h;
      // Later lines of a help text start under the first one.
      if (*h == '\n') s += std::string(kHelpColumn, ' ');
    }
    s += '\n';
  }
  return s;
}

void usage(const std::string& command, std::FILE* out) {
  const std::string s = usageText(command);
  std::fwrite(s.data(), 1, s.size(), out);
}

}  // namespace tovmir_cli
