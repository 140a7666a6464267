// tovmir: speaks Lithuanian text into a WAV file and shows what each stage
// of the engine makes of it. It uses only the functions the shared library
// exports.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "accent/accent.h"
#include "engine/Tovmir_interface.h"
#include "base/phonemes.h"
#include "base/status.h"
#include "ratechange/RateChange.h"
#include "textnorm/spelling.h"
#include "textnorm/textnorm.h"
#include "tools/tovmir/output.h"
#include "base/text_utf.h"
#include "transcription/kirctranskr.h"
#include "transcription/transkr.h"
#include "unitsel/durations.h"
#include "unitsel/unit_database.h"

using namespace tovmir_cli;
using namespace textutf;

namespace {

// Exit statuses.
constexpr int kExitEngine = 1;  // the engine reported a failure
constexpr int kExitUsage = 2;   // bad command line
constexpr int kExitFile = 3;    // an input or output file cannot be used

const char* kProgram = "tovmir";

// ---------------------------------------------------------------------------
// Data directories.

std::string executableDir() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  std::string p(buf.data(), static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

bool isDirectory(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(std::string d) {
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

// Candidate directories, most specific first: next to an installed program
// (<prefix>/bin/tovmir with <prefix>/share/tovmir/...), then the build tree
// the program was built in.
std::vector<std::string> voiceCandidates() {
  const std::string exe = executableDir();
  std::vector<std::string> c;
  if (!exe.empty()) {
    c.push_back(exe + "../share/tovmir/voices/default/");
    c.push_back(exe + "../../voices/default/");
  }
  c.push_back(std::string(TOVMIR_BUILD_DIR) + "/voices/default/");
  return c;
}

std::vector<std::string> textNormCandidates() {
  const std::string exe = executableDir();
  std::vector<std::string> c;
  if (!exe.empty()) c.push_back(exe + "../share/tovmir/textnorm/");
  c.push_back(std::string(TOVMIR_SOURCE_DIR) + "/data/textnorm/");
  return c;
}

// The small rules set shipped with the program, for when the language data
// is not installed: numbers in words, phrases, capitals.
std::vector<std::string> minimalTextNormCandidates() {
  const std::string exe = executableDir();
  std::vector<std::string> c;
  if (!exe.empty()) {
    c.push_back(exe + "../share/tovmir/textnorm-minimal/");
    c.push_back(exe + "textnorm-minimal/");
  }
  c.push_back(std::string(TOVMIR_SOURCE_DIR) + "/tools/tovmir/textnorm-minimal/");
  return c;
}

std::vector<std::string> transcriptionCandidates() {
  const std::string exe = executableDir();
  std::vector<std::string> c;
  if (!exe.empty()) c.push_back(exe + "../share/tovmir/transcription/");
  c.push_back(std::string(TOVMIR_SOURCE_DIR) + "/data/transcription/");
  return c;
}

std::string firstWith(const std::vector<std::string>& dirs, const char* file) {
  for (const std::string& d : dirs) {
    if (isFile(d + file)) return d;
  }
  return std::string();
}

std::string firstDirectory(const std::vector<std::string>& dirs) {
  for (const std::string& d : dirs) {
    if (isDirectory(d)) return d;
  }
  return std::string();
}

// ---------------------------------------------------------------------------
// Messages.

void message(const char* kind, const std::string& text) {
  std::fprintf(stderr, "%s: %s%s\n", kProgram, kind, text.c_str());
}
void error(const std::string& text) { message("error: ", text); }
void warning(const std::string& text) { message("warning: ", text); }

std::string statusText(int code) {
  return std::string(tovmirStatusMessage(code)) + " (status " + std::to_string(code) + ")";
}

// The file a load status points at, for the message that names it.
const char* fileOfStatus(int code) {
  switch (code) {
    case -20:
      return "rules.txt";
    case -35:
    case -36:
      return "transcr_rules.txt";
    case -37:
    case -38:
      return "faktoriai.txt";
    case -40:
    case -41:
      return "UnitSelectionSettings.txt";
    case -42:
    case -43:
      return "jungimo_kainos.txt";
    case -44:
    case -45:
      return "keitimo_kainos_KK.txt";
    case -46:
    case -47:
      return "keitimo_kainos_DK.txt";
    case -51:
    case -52:
    case -66:
    case -67:
    case -68:
    case -69:
    case -71:
    case -72:
      return "db_fon_weights.txt";
    case -60:
    case -61:
    case -62:
    case -64:
    case -65:
      return "db.raw";
    case -73:
    case -74:
    case -75:
    case -76:
    case -78:
      return "db_pik.txt";
    default:
      return nullptr;
  }
}

// The list files a rules file names, in order.
std::vector<std::string> listFilesOf(const std::string& rulesPath) {
  std::vector<std::string> names;
  std::FILE* f = std::fopen(rulesPath.c_str(), "r");
  if (f == nullptr) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (line[0] == '/') continue;
    if (std::strstr(line, "AbbSeparateWord:") == nullptr && std::strstr(line, "ReplaceWithFile:") == nullptr) {
      continue;
    }
    const char* colon = std::strchr(line, ':');
    const char* at = colon != nullptr ? std::strchr(colon + 1, '@') : nullptr;
    if (colon != nullptr) names.push_back(std::string(colon + 1, at != nullptr ? at : colon + 1 + std::strlen(colon + 1)));
  }
  std::fclose(f);
  return names;
}

// Reports a failed load: the status, and the file of `dir` it concerns.
void reportLoadFailure(const char* what, int code, const std::string& dir) {
  error("cannot load " + std::string(what) + ": " + statusText(code));
  if (!isDirectory(dir)) {
    error("directory not found: " + dir);
    return;
  }
  if (code == -21) {
    for (const std::string& name : listFilesOf(dir + "rules.txt")) {
      if (!isFile(dir + name)) {
        error("missing file: " + dir + name);
        return;
      }
    }
    return;
  }
  const char* file = fileOfStatus(code);
  if (file == nullptr) return;
  if (!isFile(dir + file)) {
    error("missing file: " + dir + file);
  } else {
    error("in file: " + dir + file);
  }
}

// ---------------------------------------------------------------------------
// Command line.

struct Options {
  std::string command;
  std::vector<std::string> text;  // words of TEXT
  bool haveText = false;
  std::string inputFile;
  std::string output = "tovmir.wav";
  std::string voice;
  std::string textNorm;
  std::string transcription;
  std::string words;
  std::string events;
  int rate = 100;
  int pitch = 100;
  int digitGroup = 4;
  int symbolLevel = 1;
  int optionalRules = 1;
  int readEmoji = 1;
  bool quiet = false;
  bool help = false;
  bool outputGiven = false;
  bool raw = false;   // bare samples, no WAV header
  bool play = false;  // through aplay or paplay
};

const char* kCommands[] = {"say", "normalize", "accent", "phonemes", "spell", "info"};

void printTextOptions(std::FILE* out) {
  std::fprintf(out,
               "  -f FILE              read the text from FILE (\"-\": standard input)\n"
               "  --digit-group N      digit grouping of numbers (default 4: whole numbers)\n"
               "  --symbol-level N     how many symbol sets are read by name (default 1)\n"
               "  --optional-rules 0|1 optional normalization rules (default 1)\n"
               "  --read-emoji 0|1     name emoji and flags (default 1)\n"
               "  --textnorm DIR       text-normalization rules directory (default: data/textnorm/)\n"
               "  -q, --quiet          no progress bar or notes\n"
               "  -h, --help           this help\n");
}

void usage(const std::string& command, std::FILE* out) {
  if (command == "say") {
    std::fprintf(out,
                 "Usage: tovmir say [OPTIONS] [--] [TEXT...]\n"
                 "Speaks TEXT (or the text of -f FILE, or standard input when no text is given)\n"
                 "into a 22050 Hz 16-bit mono WAV file.\n\n"
                 "  -o FILE              output WAV file (default tovmir.wav; \"-\": standard output),\n"
                 "                       written as the speech is made\n"
                 "  --raw                write the bare samples (16-bit little-endian), no WAV header\n"
                 "  --play               play the speech through aplay or paplay instead of writing a file\n"
                 "  --rate N             duration scale in percent, 30..300 (default 100; larger is slower)\n"
                 "  --pitch N            pitch scale in percent, 75..133 (default 100)\n"
                 "  --voice DIR          voice directory (default: the built default voice)\n"
                 "  --words FILE         word timings, JSON (FILE ending in .json) or TSV\n"
                 "  --events FILE        the engine's full event list, JSON or TSV\n");
    printTextOptions(out);
  } else if (command == "normalize" || command == "accent" || command == "phonemes") {
    const char* what = command == "normalize" ? "the normalized text"
                       : command == "accent"  ? "the text with the accent marks the engine chose"
                                              : "the phonetic transcription";
    std::fprintf(out,
                 "Usage: tovmir %s [OPTIONS] [--] [TEXT...]\n"
                 "Prints %s, one line per sentence the engine speaks.\n"
                 "Needs no voice.\n\n",
                 command.c_str(), what);
    if (command == "phonemes") {
      std::fprintf(out,
                   "  --transcription DIR  directory of transcr_rules.txt (default: data/transcription/,\n"
                   "                       else the default voice)\n"
                   "  --voice DIR          take the transcription rules of this voice\n");
    }
    printTextOptions(out);
  } else if (command == "spell") {
    std::fprintf(out,
                 "Usage: tovmir spell [OPTIONS] [--] [TEXT...]\n"
                 "Prints TEXT spelled character by character (every line of it).\n\n"
                 "  -f FILE              read the text from FILE (\"-\": standard input)\n"
                 "  --read-emoji 0|1     name emoji and flags (default 1)\n"
                 "  -h, --help           this help\n");
  } else if (command == "info") {
    std::fprintf(out,
                 "Usage: tovmir info [--voice DIR]\n"
                 "Prints the voice's unit count, units per phoneme, total duration, pitch-mark count\n"
                 "and the library version.\n\n"
                 "  --voice DIR          voice directory (default: the built default voice)\n"
                 "  -h, --help           this help\n");
  } else {
    std::fprintf(out,
                 "Usage: tovmir COMMAND [OPTIONS] [TEXT...]\n"
                 "Lithuanian text-to-speech.\n\n"
                 "Commands:\n"
                 "  say        speak text into a WAV file\n"
                 "  normalize  print the normalized text\n"
                 "  accent     print the text with its accent marks\n"
                 "  phonemes   print the phonetic transcription\n"
                 "  spell      print the text spelled character by character\n"
                 "  info       describe a voice\n\n"
                 "\"tovmir COMMAND --help\" describes each command.\n"
                 "Example: tovmir say -o labas.wav \"Labas rytas, Lietuva!\"\n");
  }
}

bool parseInt(const std::string& s, int lo, int hi, int* value) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *value = static_cast<int>(v);
  return true;
}

// Parses argv; returns -1 on success, else the exit status.
int parseArgs(int argc, char** argv, Options& o) {
  if (argc < 2) {
    usage("", stderr);
    return kExitUsage;
  }
  o.command = argv[1];
  if (o.command == "-h" || o.command == "--help" || o.command == "help") {
    usage("", stdout);
    o.help = true;
    return 0;
  }
  if (o.command == "--version") {
    std::printf("tovmir %s\n", tovmirVersion());
    o.help = true;
    return 0;
  }
  if (std::find(std::begin(kCommands), std::end(kCommands), o.command) == std::end(kCommands)) {
    error("unknown command '" + o.command + "' (try 'tovmir --help')");
    return kExitUsage;
  }
  const bool textCommand = o.command != "info";
  const bool say = o.command == "say";
  bool optionsDone = false;
  for (int i = 2; i < argc; i++) {
    const std::string a = argv[i];
    if (optionsDone || a.empty() || a[0] != '-' || a == "-") {
      if (!textCommand) {
        error("'" + o.command + "' takes no text (see 'tovmir " + o.command + " --help')");
        return kExitUsage;
      }
      o.text.push_back(a);
      o.haveText = true;
      continue;
    }
    if (a == "--") {
      optionsDone = true;
      continue;
    }
    if (a == "-h" || a == "--help") {
      usage(o.command, stdout);
      o.help = true;
      return 0;
    }
    if (a == "-q" || a == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (a == "--raw" || a == "--play") {
      if (!say) {
        error("option " + a + " does not apply to '" + o.command + "'");
        return kExitUsage;
      }
      (a == "--raw" ? o.raw : o.play) = true;
      continue;
    }
    // Options with a value, as "--name VALUE" or "--name=VALUE".
    std::string name = a, value;
    bool inlineValue = false;
    size_t eq = a.find('=');
    if (a.compare(0, 2, "--") == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    struct IntOpt {
      const char* name;
      int* target;
      int lo, hi;
      bool sayOnly;
    };
    const IntOpt ints[] = {
        {"--rate", &o.rate, -1000000, 1000000, true},
        {"--pitch", &o.pitch, -1000000, 1000000, true},
        {"--digit-group", &o.digitGroup, -1000000, 1000000, false},
        {"--symbol-level", &o.symbolLevel, -1000000, 1000000, false},
        {"--optional-rules", &o.optionalRules, 0, 1, false},
        {"--read-emoji", &o.readEmoji, 0, 1, false},
    };
    struct StrOpt {
      const char* name;
      std::string* target;
      const char* commands;  // space-separated, with spaces around
    };
    const StrOpt strs[] = {
        {"-f", &o.inputFile, " say normalize accent phonemes spell "},
        {"-o", &o.output, " say "},
        {"--voice", &o.voice, " say phonemes info "},
        {"--textnorm", &o.textNorm, " say normalize accent phonemes "},
        {"--transcription", &o.transcription, " phonemes "},
        {"--words", &o.words, " say "},
        {"--events", &o.events, " say "},
    };
    bool known = false;
    for (const IntOpt& opt : ints) {
      if (name != opt.name) continue;
      known = true;
      if ((opt.sayOnly && !say) || !textCommand || (o.command == "spell" && name != "--read-emoji")) {
        error("option " + name + " does not apply to '" + o.command + "'");
        return kExitUsage;
      }
      if (!inlineValue) {
        if (i + 1 >= argc) {
          error("option " + name + " needs a value");
          return kExitUsage;
        }
        value = argv[++i];
      }
      if (!parseInt(value, opt.lo, opt.hi, opt.target)) {
        error("option " + name + ": invalid value '" + value + "'" +
              (opt.lo == 0 && opt.hi == 1 ? " (expected 0 or 1)" : " (expected a whole number)"));
        return kExitUsage;
      }
    }
    for (const StrOpt& opt : strs) {
      if (known || name != opt.name) continue;
      known = true;
      if (std::strstr(opt.commands, (" " + o.command + " ").c_str()) == nullptr) {
        error("option " + name + " does not apply to '" + o.command + "'");
        return kExitUsage;
      }
      if (!inlineValue) {
        if (i + 1 >= argc) {
          error("option " + name + " needs a value");
          return kExitUsage;
        }
        value = argv[++i];
      }
      if (value.empty()) {
        error("option " + name + " needs a non-empty value");
        return kExitUsage;
      }
      *opt.target = value;
      if (opt.target == &o.output) o.outputGiven = true;
    }
    if (!known) {
      error("unknown option '" + a + "' (see 'tovmir " + o.command + " --help')");
      return kExitUsage;
    }
  }
  if (o.haveText && !o.inputFile.empty()) {
    error("give either TEXT or -f FILE, not both");
    return kExitUsage;
  }
  if (o.play && o.outputGiven) {
    error("give either --play or -o FILE, not both");
    return kExitUsage;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Input: the text is read and cut into pieces of bounded size at sentence
// ends (or, in very long sentences, at spaces), so that a book-length input
// is spoken in bounded memory.

constexpr size_t kPieceSentence = 1000;  // UTF-16 units after which a sentence end cuts
constexpr size_t kPieceSpace = 3000;     // ... after which any whitespace cuts
constexpr size_t kPieceHard = 4000;      // ... after which the piece is cut anyway

struct Piece {
  std::vector<char32_t> cps;     // code points of the piece
  int64_t firstIndex = 0;        // code-point index of cps[0] in the whole input
  std::vector<uint16_t> utf16;   // the piece in UTF-16
  std::vector<int64_t> cpOfUnit; // code-point index (global) of each UTF-16 unit
};

class InputReader {
 public:
  ~InputReader() {
    if (f_ != nullptr && f_ != stdin) std::fclose(f_);
  }
  bool openFile(const std::string& path, std::string* err) {
    if (path == "-") {
      f_ = stdin;
    } else {
      if (isDirectory(path)) {
        *err = "cannot read " + path + ": it is a directory";
        return false;
      }
      f_ = std::fopen(path.c_str(), "rb");
      if (f_ == nullptr) {
        *err = "cannot read " + path + ": " + std::strerror(errno);
        return false;
      }
    }
    path_ = path == "-" ? "standard input" : path;
    struct stat st;
    if (fstat(fileno(f_), &st) == 0 && S_ISREG(st.st_mode)) total_ = st.st_size;
    return true;
  }
  void openString(std::string s) {
    text_ = std::move(s);
    total_ = static_cast<long long>(text_.size());
    fromString_ = true;
  }

  // Next piece; false at the end of the input (or on a read error, see
  // readError()).
  bool next(Piece& p) {
    p.cps.clear();
    p.utf16.clear();
    p.cpOfUnit.clear();
    p.firstIndex = index_;
    size_t units = 0;
    for (;;) {
      if (pending_.empty() && !refill()) break;
      char32_t c = pending_[pendingAt_++];
      if (pendingAt_ == pending_.size()) {
        pending_.clear();
        pendingAt_ = 0;
      }
      p.cps.push_back(c);
      units += c >= 0x10000 ? 2 : 1;
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      const char32_t before = p.cps.size() >= 2 ? p.cps[p.cps.size() - 2] : 0;
      const bool sentenceEnd = c == '\n' || (space && (before == '.' || before == '!' || before == '?'));
      if ((units >= kPieceSentence && sentenceEnd) || (units >= kPieceSpace && space) || units >= kPieceHard) {
        break;
      }
    }
    for (size_t i = 0; i < p.cps.size(); i++) {
      const size_t before = p.utf16.size();
      appendUtf16(p.cps[i], p.utf16);
      for (size_t k = before; k < p.utf16.size(); k++) p.cpOfUnit.push_back(p.firstIndex + static_cast<int64_t>(i));
    }
    index_ += static_cast<int64_t>(p.cps.size());
    return !p.cps.empty();
  }

  long long bytesRead() const { return decoder_.bytesSeen(); }
  long long totalBytes() const { return total_; }
  long long invalidCount() const { return decoder_.invalidCount(); }
  long long firstInvalidOffset() const { return decoder_.firstInvalidOffset(); }
  bool readError() const { return readError_; }
  const std::string& path() const { return path_; }

 private:
  bool refill() {
    if (ended_) return false;
    unsigned char buf[16384];
    size_t n = 0;
    if (fromString_) {
      n = std::min(sizeof buf, text_.size() - stringAt_);
      std::memcpy(buf, text_.data() + stringAt_, n);
      stringAt_ += n;
    } else {
      // What a pipe holds now, without waiting for a full buffer: a text
      // that arrives line by line is spoken as it arrives.
      ssize_t got;
      do {
        got = read(fileno(f_), buf, sizeof buf);
      } while (got < 0 && errno == EINTR);
      if (got < 0) readError_ = true;
      n = got > 0 ? static_cast<size_t>(got) : 0;
    }
    for (size_t i = 0; i < n; i++) decoder_.feed(buf[i], pending_);
    if (n == 0) {
      decoder_.finish(pending_);
      ended_ = true;
    }
    reportInvalid();
    if (pending_.empty()) return ended_ ? false : refill();
    return true;
  }
  void reportInvalid() {
    if (!reported_ && decoder_.invalidCount() > 0) {
      reported_ = true;
      warning("the input is not valid UTF-8 (first bad byte at offset " +
              std::to_string(decoder_.firstInvalidOffset()) +
              "); invalid sequences are read as U+FFFD");
    }
  }

  std::FILE* f_ = nullptr;
  std::string text_;
  size_t stringAt_ = 0;
  bool fromString_ = false;
  bool ended_ = false;
  bool readError_ = false;
  bool reported_ = false;
  std::string path_ = "the text";
  long long total_ = -1;
  Utf8Decoder decoder_;
  std::vector<char32_t> pending_;
  size_t pendingAt_ = 0;
  int64_t index_ = 0;
};

// Opens the text source of a command. Returns -1 or an exit status.
int openInput(const Options& o, InputReader& in) {
  if (o.haveText) {
    std::string joined;
    for (size_t i = 0; i < o.text.size(); i++) {
      if (i > 0) joined += ' ';
      joined += o.text[i];
    }
    in.openString(joined);
    return -1;
  }
  std::string err;
  if (!in.openFile(o.inputFile.empty() ? "-" : o.inputFile, &err)) {
    error(err);
    return kExitFile;
  }
  return -1;
}

// Progress on standard error, only on a terminal.
class Progress {
 public:
  explicit Progress(bool quiet) : on_(!quiet && isatty(STDERR_FILENO) == 1) {}
  void update(const InputReader& in) {
    if (!on_) return;
    const long long total = in.totalBytes();
    const long long done = in.bytesRead();
    if (total > 0) {
      const int pct = static_cast<int>(std::min(100LL, done * 100 / total));
      const int width = 40;
      const int fill = pct * width / 100;
      std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(fill, '#').c_str(), std::string(width - fill, ' ').c_str(),
                   pct);
    } else {
      std::fprintf(stderr, "\r%lld bytes read", done);
    }
    std::fflush(stderr);
    shown_ = true;
  }
  void done() {
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
  }

 private:
  bool on_;
  bool shown_ = false;
};

// ---------------------------------------------------------------------------
// Loading.

struct TextNormChoice {
  std::string dir;
  bool minimal = false;
};

// Finds the normalization rules; returns false (after a message) when none
// are found.
bool chooseTextNorm(const Options& o, TextNormChoice& c) {
  if (!o.textNorm.empty()) {
    c.dir = withSlash(o.textNorm);
    return true;
  }
  c.dir = firstWith(textNormCandidates(), "rules.txt");
  if (!c.dir.empty()) return true;
  c.dir = firstWith(minimalTextNormCandidates(), "rules.txt");
  if (!c.dir.empty()) {
    c.minimal = true;
    if (!o.quiet) {
      message("note: ", "no text-normalization data found (" + textNormCandidates().back() +
                            "rules.txt); using the minimal rules in " + c.dir);
    }
    return true;
  }
  error("no text-normalization rules found: missing file " + textNormCandidates().back() +
        "rules.txt (use --textnorm DIR)");
  return false;
}

bool chooseVoice(const Options& o, std::string& dir) {
  if (!o.voice.empty()) {
    dir = withSlash(o.voice);
    return true;
  }
  dir = firstDirectory(voiceCandidates());
  if (!dir.empty()) return true;
  std::string looked;
  for (const std::string& d : voiceCandidates()) looked += "\n  " + d;
  error("no voice found (use --voice DIR); looked in:" + looked);
  return false;
}

int loadTextNormOnly(const std::string& dir) {
  if (dir.size() >= static_cast<size_t>(kDirectoryMax)) {
    error("directory name too long: " + dir);
    return kExitFile;
  }
  int r = initTextNorm(dir.c_str(), "rules.txt");
  if (r != 0) {
    reportLoadFailure("the text-normalization rules", r, dir);
    unloadTextNormalization();
    return kExitEngine;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Normalization of one piece, with the synthesis driver's retries.

bool normalizePiece(const Piece& p, const Options& o, std::vector<char>& out, std::vector<int32_t>& letPos,
                    int* status) {
  const uint32_t len = static_cast<uint32_t>(p.utf16.size());
  uint64_t size = std::max<uint64_t>(10000, len + 1ull);
  int r = 0;
  for (int attempt = 0; attempt < 5; attempt++) {
    out.assign(size, 0);
    letPos.assign(size, 0);
    for (uint32_t k = 0; k < len; k++) letPos[k] = static_cast<int32_t>(k);
    r = normalizeText(p.utf16.data(), len, out.data(), static_cast<int32_t>(size), letPos.data(), o.digitGroup,
                      o.symbolLevel, o.optionalRules, o.readEmoji);
    if (r == 0) break;
    size *= 2;
  }
  *status = r;
  return r == 0;
}

// The driver's treatment of a sentence before transcription: a lone space
// is empty, a trailing carriage return and the final punctuation mark go.
void stripSentenceEnd(char* s) {
  if (std::strcmp(s, " ") == 0) s[0] = '\0';
  int last = static_cast<int>(std::strlen(s)) - 1;
  if (last < 1) return;
  if (s[last] == '\r') s[last--] = '\0';
  if (std::strchr("!?,.:;", s[last]) != nullptr && s[last] != '\0') s[last] = '\0';
}

bool blank(const std::string& s) {
  return s.find_first_not_of(" \t\r") == std::string::npos;
}

// Calls `fn(sentence, letPos)` for every sentence of the normalized text,
// cut as the synthesis driver cuts lines longer than its sentence buffer.
template <typename Fn>
void forEachSentence(const std::vector<char>& text, const std::vector<int32_t>& letPos, Fn fn) {
  constexpr int kSentenceMax = 199;
  const int total = static_cast<int>(std::strlen(text.data()));
  int lp = 0;
  while (lp < total) {
    const char* base = text.data() + lp;
    const char* end = static_cast<const char*>(std::memchr(base, '\n', total - lp));
    const int length = end != nullptr ? static_cast<int>(end - base) : total - lp;
    int start = 0;
    do {
      int take = length - start;
      if (take > kSentenceMax) {
        take = kSentenceMax;
        int space = take;
        while (space > 0 && base[start + space] != ' ') space--;
        if (space > 0) take = space;
      }
      fn(std::string(base + start, take), letPos.data() + lp + start);
      start += take;
      if (start < length && base[start] == ' ') start++;
    } while (start < length);
    if (end == nullptr) break;
    lp += length + 1;
  }
}

// ---------------------------------------------------------------------------
// Accent marks: the word loop of the phrase transcription, run with the
// exported accentuation functions, writing the marks back into the text.

bool isAccentMark(char c) { return c == '`' || c == '^' || c == '~'; }

std::string accentSentence(std::string sentence) {
  constexpr int kPositions = kPhrasePositions;
  constexpr unsigned char kNone = kRawAccentNone;
  std::vector<char> s(sentence.begin(), sentence.end());
  s.push_back('\0');
  FrazesPabaiga(s.data());
  char letters[kPositions] = {};
  unsigned char accent[kPositions];
  char flags[kPositions];
  std::memset(accent, kNone, sizeof accent);
  std::memset(flags, 1, sizeof flags);
  letters[0] = '_';
  int i = 0;
  while (s[i] != '\0' && (isAccentMark(s[i]) || s[i] == '-' || s[i] == ' ')) i++;
  int j = 1;
  const int maxLen = kTranscrMaxLength;
  for (int read = 0; s[i] != '\0' && read < kPhraseMaxRead; i++, read++) {
    const char c = s[i];
    if (c == ' ') {
      if (letters[j - 1] != ' ') {
        if (j >= maxLen) break;
        letters[j++] = ' ';
        flags[j - 2] = static_cast<char>(flags[j - 2] | 8);
      }
    } else if (c == '-') {
      if (flags[j - 1] & 1) flags[j - 1] = static_cast<char>(flags[j - 1] + 1);
    } else if (isAccentMark(c)) {
      accent[j - 1] = c == '^' ? 1 : c == '`' ? 0 : 2;
    } else if (c == 'X') {
      if (j + 1 >= maxLen) break;
      letters[j++] = 'K';
      letters[j++] = 'S';
    } else {
      if (j >= maxLen) break;
      letters[j++] = c == 'Q' ? 'K' : c == 'W' ? 'V' : c;
    }
  }
  while (j > 1 && letters[j - 1] == ' ') letters[--j] = '\0';
  const int len = j;
  if (len > 1) flags[len - 1] = static_cast<char>(flags[len - 1] | 8);
  letters[len] = '\0';
  flags[len] = '\0';
  skiem(letters, flags);

  std::vector<int> starts;
  for (int p = 1; p < len; p++) {
    if (letters[p] == ' ') letters[p] = '\0';
    if (letters[p] != '\0' && (p == 1 || letters[p - 1] == '\0')) starts.push_back(p);
  }
  std::string result;
  const char* previous = "_";
  for (size_t w = 0; w < starts.size(); w++) {
    const int st = starts[w];
    const char* word = letters + st;
    const int wlen = static_cast<int>(std::strlen(word));
    const char* next = w + 1 < starts.size() ? letters + starts[w + 1] : "_";
    bool marked = false;
    for (int q = st + wlen - 1; q >= st; q--) {
      if (accent[q] == kNone) continue;
      if (!marked) {
        marked = true;
      } else {
        accent[q] = kNone;
      }
    }
    if (!marked && wlen <= kMaxWordLength && ArKirciuoti(previous, word, next) == 1) {
      struct_variantas variants[kVariantSlots];
      int n = Kirciuoti(word, flags + st - 1, variants);
      n = std::max(0, std::min(n, kMaxVariants));
      int m = VienasVarKirc1(variants, n);
      if (m > 1) m = auto_rules_function(variants, m, tovmirDriverAccentRuleCount());
      if (m == 1) {
        int k = 0;
        for (int t = 0; t < m; t++) {
          if (variants[t].kind != kKindVerb) {
            k = t;
            break;
          }
        }
        const struct_variantas& v = variants[k];
        if (v.stressPos >= 1 && v.stressPos <= wlen && v.accentType >= 0) {
          accent[st + v.stressPos - 1] = static_cast<unsigned char>(v.accentType);
        }
      }
    }
    if (!result.empty()) result += ' ';
    for (int q = st; q < st + wlen; q++) {
      result += letters[q];
      if (accent[q] != kNone) result += accent[q] == 0 ? '`' : accent[q] == 1 ? '^' : '~';
    }
    previous = word;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Commands.

int commandText(const Options& o) {
  TextNormChoice tn;
  if (!chooseTextNorm(o, tn)) return kExitEngine;
  int r = loadTextNormOnly(tn.dir);
  if (r >= 0) return r;
  const bool phonemes = o.command == "phonemes";
  const bool accent = o.command == "accent";
  if (phonemes) {
    std::string dir;
    if (!o.transcription.empty()) {
      dir = withSlash(o.transcription);
    } else if (!o.voice.empty()) {
      dir = withSlash(o.voice);
    } else {
      dir = firstWith(transcriptionCandidates(), "transcr_rules.txt");
      if (dir.empty()) dir = firstWith(voiceCandidates(), "transcr_rules.txt");
      if (dir.empty()) {
        error("no transcription rules found: missing file " + transcriptionCandidates().back() +
              "transcr_rules.txt (use --transcription DIR or --voice DIR)");
        unloadTextNormalization();
        return kExitEngine;
      }
    }
    r = dir.size() < static_cast<size_t>(kDirectoryMax) ? initTranscrOKSA(dir.c_str()) : -35;
    if (r != 0) {
      reportLoadFailure("the transcription rules", r, dir);
      unloadTextNormalization();
      return kExitEngine;
    }
  } else if (accent) {
    initKircOKSA();
  }

  InputReader in;
  r = openInput(o, in);
  if (r >= 0) {
    unloadTextNormalization();
    return r;
  }
  Progress progress(o.quiet);
  Piece piece;
  std::vector<char> norm;
  std::vector<int32_t> letPos;
  int exitStatus = 0;
  while (in.next(piece)) {
    int status = 0;
    if (!normalizePiece(piece, o, norm, letPos, &status)) {
      progress.done();
      error("normalization failed: " + statusText(status));
      exitStatus = kExitEngine;
      break;
    }
    std::string out;
    forEachSentence(norm, letPos, [&](const std::string& sentence, const int32_t* pos) {
      if (o.command == "normalize") {
        std::string line = sentence;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!blank(line)) out += cp1257ToUtf8(line) + "\n";
      } else if (accent) {
        if (blank(sentence)) return;
        std::vector<char> s(sentence.begin(), sentence.end());
        s.push_back('\0');
        stripSentenceEnd(s.data());
        const std::string marked = accentSentence(s.data());
        if (!marked.empty()) out += cp1257ToUtf8(marked) + "\n";
      } else {
        // The transcription, halved at a word boundary when it does not fit,
        // as the synthesis driver speaks it.
        std::vector<std::pair<std::string, const int32_t*>> work{{sentence, pos}};
        while (!work.empty()) {
          auto item = work.front();
          work.erase(work.begin());
          std::vector<char> s(item.first.begin(), item.first.end());
          s.push_back('\0');
          stripSentenceEnd(s.data());
          char transcription[500];
          uint16_t rows[kTranscrMaxUnits], seps[kTranscrMaxUnits];
          int32_t lets[kTranscrMaxUnits];
          int n = KircTranskr(s.data(), transcription, sizeof transcription, rows, seps, lets, item.second,
                              tovmirDriverAccentRuleCount());
          if (n == -1 || n >= kTranscrMaxUnits) {
            const std::string& orig = item.first;
            int len = static_cast<int>(orig.size()), best = -1;
            for (int k = 1; k < len - 1; k++) {
              if (orig[k] == ' ' && (best < 0 || std::abs(k - len / 2) < std::abs(best - len / 2))) best = k;
            }
            if (best > 0) {
              work.insert(work.begin(), {{orig.substr(0, best), item.second},
                                         {orig.substr(best + 1), item.second + best + 1}});
              continue;
            }
          }
          if (n < 3) continue;
          std::string t = transcription;
          while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
          out += cp1257ToUtf8(t) + "\n";
        }
      }
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    progress.update(in);
  }
  progress.done();
  if (in.readError()) {
    error("read error in " + in.path());
    exitStatus = kExitFile;
  }
  if (std::fflush(stdout) != 0) {
    error("cannot write the output");
    exitStatus = kExitFile;
  }
  unloadTextNormalization();
  return exitStatus;
}

int commandSpell(const Options& o) {
  InputReader in;
  int r = openInput(o, in);
  if (r >= 0) return r;
  // No rules are loaded, so the normalizer only converts the text to the
  // engine's code page.
  unloadTextNormalization();
  Options plain = o;
  Piece piece;
  std::vector<char> text;
  std::vector<int32_t> letPos;
  while (in.next(piece)) {
    int status = 0;
    if (!normalizePiece(piece, plain, text, letPos, &status)) {
      error("conversion failed: " + statusText(status));
      return kExitEngine;
    }
    std::string out;
    const int total = static_cast<int>(std::strlen(text.data()));
    int lp = 0;
    while (lp < total) {
      const char* end = static_cast<const char*>(std::memchr(text.data() + lp, '\n', total - lp));
      const int length = end != nullptr ? static_cast<int>(end - (text.data() + lp)) : total - lp;
      std::string line(text.data() + lp, length);
      lp += length + 1;
      if (blank(line)) continue;
      int32_t size = static_cast<int32_t>(line.size() * 32 + 64);
      for (int attempt = 0; attempt < 5; attempt++) {
        std::vector<char> spelled(size, 0);
        std::vector<int32_t> pos(size, 0);
        for (int k = 0; k <= static_cast<int>(line.size()); k++) pos[k] = k;
        status = spellText(line.c_str(), spelled.data(), size, pos.data());
        if (status == 0) {
          std::string s = spelled.data();
          size_t at = 0;
          while (at < s.size()) {
            size_t nl = s.find('\n', at);
            std::string l = s.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            if (!blank(l)) {
              while (!l.empty() && l.back() == ' ') l.pop_back();
              out += cp1257ToUtf8(l) + "\n";
            }
            if (nl == std::string::npos) break;
            at = nl + 1;
          }
          break;
        }
        if (status != -22) break;
        size *= 2;
      }
      if (status != 0) {
        error("spelling failed: " + statusText(status));
        return kExitEngine;
      }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  if (in.readError()) {
    error("read error in " + in.path());
    return kExitFile;
  }
  if (std::fflush(stdout) != 0) return kExitFile;
  return 0;
}

// Word characters, for widening a word's span to the end of the input word
// it was read from.
bool wordChar(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c >= 0x80 && c <= 0xBF) return false;      // Latin-1 symbols and spaces
  if (c >= 0x2000 && c <= 0x206F) return false;  // general punctuation
  if (c == 0x3000 || c == kReplacement) return false;
  return true;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// Word timings of one piece's events. A word runs from its word-boundary
// event to the next one; its last character is that of its last phoneme,
// widened to the end of the input word (so that a word whose last letters
// are silent, or a number read as several words, shows the whole input
// word) but never into the next word's first character.
std::vector<WordTiming> wordsOf(const Piece& p, const event* ev, int count, int64_t sampleBase) {
  struct Raw {
    int64_t start;
    int32_t first, last;
  };
  std::vector<Raw> raw;
  bool open = false;
  for (int i = 0; i < count; i++) {
    if (ev[i].Id != kWordEvent) continue;
    if (open && i > 0) {
      raw.back().last = ev[i - 1].charOffset;
      open = false;
    }
    if (ev[i].phonviz != kPauseId) {
      raw.push_back({ev[i].signOffset, ev[i].charOffset, ev[i].charOffset});
      open = true;
    }
  }
  if (open && count > 0) raw.back().last = ev[count - 1].charOffset;

  const int64_t n = static_cast<int64_t>(p.cps.size());
  auto local = [&](int32_t unit) -> int64_t {
    if (p.cpOfUnit.empty()) return 0;
    size_t u = unit < 0 ? 0 : static_cast<size_t>(unit);
    if (u >= p.cpOfUnit.size()) u = p.cpOfUnit.size() - 1;
    return p.cpOfUnit[u] - p.firstIndex;
  };
  std::vector<WordTiming> words;
  for (size_t w = 0; w < raw.size(); w++) {
    int64_t first = local(raw[w].first);
    int64_t limit = n;
    if (w + 1 < raw.size()) {
      const int64_t nextFirst = local(raw[w + 1].first);
      if (nextFirst > first) limit = nextFirst;
    }
    // A word that replaced a span starting with a space (an abbreviation
    // rule's " g.") carries the space's position: start at its letter.
    while (first + 1 < limit && isSpace(p.cps[first])) first++;
    int64_t last = std::max(first, local(raw[w].last));
    while (last + 1 < limit && wordChar(p.cps[last + 1]) && wordChar(p.cps[last])) last++;
    if (last >= limit && limit > first) last = limit - 1;
    WordTiming t;
    t.text = toUtf8(p.cps, static_cast<size_t>(first), static_cast<size_t>(last + 1));
    t.startSample = sampleBase + raw[w].start;
    t.firstChar = p.firstIndex + first;
    t.lastChar = p.firstIndex + last;
    words.push_back(t);
  }
  return words;
}

int loadVoice(const Options& o, std::string& voiceDir) {
  TextNormChoice tn;
  if (!chooseTextNorm(o, tn)) return kExitEngine;
  if (!chooseVoice(o, voiceDir)) return kExitEngine;
  if (tn.dir.size() >= static_cast<size_t>(kDirectoryMax) || voiceDir.size() >= static_cast<size_t>(kDirectoryMax)) {
    error("directory name too long (at most " + std::to_string(kDirectoryMax - 1) + " bytes)");
    return kExitFile;
  }
  if (!isDirectory(voiceDir)) {
    error("voice directory not found: " + voiceDir);
    return kExitEngine;
  }
  // Normalization first, on its own, so that a failure names the right
  // directory.
  int r = initTextNorm(tn.dir.c_str(), "rules.txt");
  unloadTextNormalization();
  if (r != 0) {
    reportLoadFailure("the text-normalization rules", r, tn.dir);
    return kExitEngine;
  }
  r = initOKSA(tn.dir.c_str(), voiceDir.c_str());
  if (r != 0) {
    reportLoadFailure("the voice", r, voiceDir);
    return kExitEngine;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Playing: the samples go to aplay or paplay through a pipe.

// The first of `names` that is an executable file in a directory of PATH.
std::string findProgram(const std::vector<std::string>& names, std::string* which) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (const std::string& name : names) {
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(start, end - start);
      if (dir.empty()) dir = ".";
      const std::string candidate = dir + "/" + name;
      if (isFile(candidate) && access(candidate.c_str(), X_OK) == 0) {
        *which = name;
        return candidate;
      }
      start = end + 1;
    }
  }
  return std::string();
}

// A player process reading 22050 Hz 16-bit mono samples on its standard
// input. The program and its arguments are fixed: nothing of the input
// reaches the command.
class Player {
 public:
  ~Player() { close(); }
  bool start(std::string* err) {
    std::string name;
    const std::string program = findProgram({"aplay", "paplay"}, &name);
    if (program.empty()) {
      *err = "cannot play: neither aplay nor paplay was found (write a file with -o instead)";
      return false;
    }
    // Both read the bare samples, whatever the output format asked for.
    std::vector<std::string> args;
    if (name == "aplay") {
      args = {program, "-q", "-t", "raw", "-f", "S16_LE", "-r", "22050", "-c", "1", "-"};
    } else {
      args = {program, "--raw", "--format=s16le", "--rate=22050", "--channels=1"};
    }
    name_ = name;
    int fds[2];
    if (pipe(fds) != 0) {
      *err = std::string("cannot start ") + name + ": " + std::strerror(errno);
      return false;
    }
    pid_ = fork();
    if (pid_ < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      *err = std::string("cannot start ") + name + ": " + std::strerror(errno);
      return false;
    }
    if (pid_ == 0) {
      dup2(fds[0], STDIN_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(&a[0]);
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    ::close(fds[0]);
    f_ = fdopen(fds[1], "wb");
    if (f_ == nullptr) {
      ::close(fds[1]);
      *err = std::string("cannot start ") + name + ": " + std::strerror(errno);
      return false;
    }
    // A player that quits makes writes fail with an error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
  }
  std::FILE* stream() const { return f_; }
  const std::string& name() const { return name_; }
  // Closes the pipe and waits for the player; true when it ended well.
  bool close() {
    if (f_ != nullptr) {
      std::fclose(f_);
      f_ = nullptr;
    }
    if (pid_ <= 0) return true;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  std::FILE* f_ = nullptr;
  pid_t pid_ = -1;
  std::string name_;
};

// What the stream of one piece goes into.
struct SayStream {
  WavWriter* wav;
  std::vector<event>* events;  // null when no timings are written
  uint64_t samples = 0;        // samples of this piece
  bool writeFailed = false;
  bool outOfMemory = false;
};

int onSpeech(void* user, const int16_t* samples, uint32_t n, const event* events, int nevents) {
  SayStream& st = *static_cast<SayStream*>(user);
  if (n > 0 && !st.wav->append(samples, n)) {
    st.writeFailed = true;
    return 1;
  }
  st.samples += n;
  if (st.events != nullptr && nevents > 0) {
    try {
      st.events->insert(st.events->end(), events, events + nevents);
    } catch (const std::bad_alloc&) {
      st.outOfMemory = true;
      return 1;
    }
  }
  return 0;
}

int commandSay(const Options& o) {
  std::string voiceDir;
  int r = loadVoice(o, voiceDir);
  if (r >= 0) return r;
  InputReader in;
  r = openInput(o, in);
  if (r >= 0) {
    unloadLibraries();
    return r;
  }
  if (!o.play && o.output == "-" && isatty(STDOUT_FILENO) == 1) {
    error("not writing a WAV file to a terminal: redirect standard output or use -o FILE");
    unloadLibraries();
    return kExitUsage;
  }
  Player player;
  WavWriter wav;
  if (o.play) {
    std::string err;
    if (!player.start(&err)) {
      error(err);
      unloadLibraries();
      return kExitFile;
    }
    if (!wav.openStream(player.stream(), player.name(), true)) {
      error(wav.error());
      unloadLibraries();
      return kExitFile;
    }
  } else if (!wav.open(o.output, o.raw)) {
    error(wav.error());
    unloadLibraries();
    return kExitFile;
  }
  RecordWriter words, events;
  if (!o.words.empty() && !words.open(o.words, "text\tstart_sample\tstart_time\tfirst_char\tlast_char")) {
    error(words.error());
    unloadLibraries();
    return kExitFile;
  }
  if (!o.events.empty() && !events.open(o.events, "kind\tphoneme\tphoneme_id\tchar\tstart_sample\tstart_time")) {
    error(events.error());
    unloadLibraries();
    return kExitFile;
  }

  Progress progress(o.quiet);
  int exitStatus = 0;
  Piece piece;
  std::vector<event> evs;
  const bool timings = !o.words.empty() || !o.events.empty();
  int64_t sampleBase = 0;
  while (exitStatus == 0 && in.next(piece)) {
    const uint32_t len = static_cast<uint32_t>(piece.utf16.size());
    // The speech is written as each sentence is made; the timings of a
    // piece are written when it ends.
    evs.clear();
    SayStream st{&wav, timings ? &evs : nullptr};
    const int status = synthesizeStreaming(piece.utf16.data(), len, o.rate, o.pitch, o.digitGroup,
                                           o.symbolLevel, o.optionalRules, o.readEmoji, onSpeech, &st);
    if (st.writeFailed) {
      progress.done();
      error(wav.error());
      exitStatus = kExitFile;
      break;
    }
    if (st.outOfMemory) {
      progress.done();
      error("out of memory");
      exitStatus = kExitEngine;
      break;
    }
    const int nevents = static_cast<int>(evs.size());
    if (!o.words.empty()) {
      for (const WordTiming& w : wordsOf(piece, evs.data(), nevents, sampleBase)) {
        if (!words.write(w)) {
          error(words.error());
          exitStatus = kExitFile;
          break;
        }
      }
    }
    if (!o.events.empty()) {
      for (int i = 0; i < nevents && exitStatus == 0; i++) {
        const event& e = evs[i];
        int64_t ch = -1;
        if (e.charOffset >= 0 && static_cast<size_t>(e.charOffset) < piece.cpOfUnit.size()) {
          ch = piece.cpOfUnit[e.charOffset];
        }
        if (!events.write(EventRecord{e.Id, e.phonviz, ch, sampleBase + e.signOffset})) {
          error(events.error());
          exitStatus = kExitFile;
        }
      }
    }
    sampleBase += static_cast<int64_t>(st.samples);
    if (status != 0 && exitStatus == 0) {
      progress.done();
      error((st.samples > 0 ? "synthesis cut short: " : "synthesis failed: ") + statusText(status));
      exitStatus = kExitEngine;
    }
    progress.update(in);
  }
  progress.done();
  if (exitStatus == 0 && in.readError()) {
    error("read error in " + in.path());
    exitStatus = kExitFile;
  }
  if (!wav.finish() && exitStatus == 0) {
    error(wav.error());
    exitStatus = kExitFile;
  }
  if (o.play && !player.close() && exitStatus == 0) {
    error(player.name() + " did not play the speech to its end");
    exitStatus = kExitFile;
  }
  if (!o.words.empty() && !words.finish() && exitStatus == 0) {
    error(words.error());
    exitStatus = kExitFile;
  }
  if (!o.events.empty() && !events.finish() && exitStatus == 0) {
    error(events.error());
    exitStatus = kExitFile;
  }
  unloadLibraries();
  return exitStatus;
}

// Number of pitch marks in a voice's "db_pik.txt" (one sample position per
// line), or -1 when it cannot be read.
long long countPitchMarks(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return -1;
  long long n = 0;
  long long v;
  while (std::fscanf(f, "%lld", &v) == 1) n++;
  std::fclose(f);
  return n;
}

int commandInfo(const Options& o) {
  std::string dir;
  if (!chooseVoice(o, dir)) return kExitEngine;
  if (dir.size() >= static_cast<size_t>(kDirectoryMax)) {
    error("directory name too long: " + dir);
    return kExitFile;
  }
  if (!isDirectory(dir)) {
    error("voice directory not found: " + dir);
    return kExitEngine;
  }
  // The voice loaders in the engine's order, so that the first bad file is
  // the one reported.
  int r = initTranscrOKSA(dir.c_str());
  if (r == 0) r = initFaktoriai(dir.c_str());
  if (r == 0) r = initUnitSel(dir.c_str());
  std::unique_ptr<char[][4]> names(new char[DB_LENTELIU_TALPA][4]());
  std::vector<int> lengths(DB_LENTELIU_TALPA, 0), starts(DB_LENTELIU_TALPA, 0);
  short* signal = nullptr;
  if (r == 0) r = initRateChange(dir.c_str(), names.get(), lengths.data(), starts.data(), &signal);
  if (r != 0) {
    reportLoadFailure("the voice", r, dir);
    atlaisvinti_atminti_ir_inicializuoti();
    return kExitEngine;
  }
  int units = 0;
  while (units < DB_LENTELIU_TALPA && names[units][0] != '\0') units++;
  std::map<int, int> perPhoneme;
  for (int u = 0; u < units; u++) {
    char name[5] = {};
    std::memcpy(name, names[u], 4);
    perPhoneme[fv2id(name)]++;
  }
  const long long totalSamples = units > 0 ? starts[units] : 0;
  const long long marks = countPitchMarks(dir + "db_pik.txt");
  std::printf("voice: %s\n", dir.c_str());
  std::printf("units: %d\n", units);
  std::printf("duration: %.3f s (%lld samples at %d Hz)\n", static_cast<double>(totalSamples) / kSampleRate,
              totalSamples, kSampleRate);
  std::printf("pitch marks: %lld\n", marks);
  std::printf("library version: %s\n", tovmirVersion());
  std::printf("units per phoneme:\n");
  for (int p = 0; p < kPhonemeCount; p++) {
    auto it = perPhoneme.find(p);
    std::printf("  %-4s %d\n", id2fv(static_cast<uint16_t>(p)), it == perPhoneme.end() ? 0 : it->second);
  }
  atlaisvinti_atminti_ir_inicializuoti();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  int r = parseArgs(argc, argv, o);
  if (r >= 0) return r;
  if (o.help) return 0;
  try {
    if (o.command == "say") return commandSay(o);
    if (o.command == "spell") return commandSpell(o);
    if (o.command == "info") return commandInfo(o);
    return commandText(o);
  } catch (const std::bad_alloc&) {
    error("out of memory");
    return kExitEngine;
  }
}
