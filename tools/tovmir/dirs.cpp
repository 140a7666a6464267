/*
 * Chooses the directories that the commands load rules and voices from, and explains a failed load
 * by naming the file behind it. A directory given as an option wins and is taken without a check;
 * otherwise candidate lists are tried in order, those beside the executable before those fixed at
 * build time. Directory strings carry their closing slash, because file names are appended to them
 * directly. After a loader fails, its status code and directory go to reportLoadFailure, which
 * looks at the disk again to tell a missing file from a bad one.
 */
#include "tools/tovmir/dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tools/tovmir/engine_api.h"
#include "tools/tovmir/messages.h"

namespace tovmir_cli {

namespace {

// Follows the /proc/self/exe link and cuts the path after its last slash: "/usr/bin/tovmir" gives
// "/usr/bin/". readlink adds no terminator, so the string is built from the returned length. An
// empty result means the path is unknown, and callers then leave out the candidates relative to
// it.
std::string executableDir() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  std::string p(buf.data(), static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// Candidate directories, most specific first: next to an installed program
// (<prefix>/bin/tovmir with <prefix>/share/tovmir/...), then the build tree
// the program was built in.
std::vector<std::string> voiceCandidates() {
  const std::string exe = executableDir();
  std::vector<std::string> c;
  if (!exe.empty()) {
    // With exe "/usr/bin/" this is /usr/share/tovmir/voices/default/.
    c.push_back(exe + "../share/tovmir/voices/default/");
    // For a program run from <build>/tools/tovmir/, two levels up is <build>, so this finds
    // <build>/voices/default/.
    c.push_back(exe + "../../voices/default/");
  }
  c.push_back(std::string(TOVMIR_BUILD_DIR) + "/voices/default/");
  return c;
}

std::vector<std::string> textNormCandidates() {
  const std::string exe = executableDir();
  std::vector<std::string> c;
  if (!exe.empty()) c.push_back(exe + "../share/tovmir/textnorm/");
  // Stays last, since chooseTextNorm quotes back() as the place where the data was expected. No
  // slash is added here, so the macro has to end in one.
  c.push_back(TOVMIR_TEXTNORM_DATA_DIR);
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
  // defaultTranscriptionDir returns this last entry for the error message, so a new candidate
  // belongs before it.
  c.push_back(std::string(TOVMIR_SOURCE_DIR) + "/data/transcription/");
  return c;
}

// Returns the first directory that holds file, not the path of the file, or an empty string when
// none does.
std::string firstWith(const std::vector<std::string>& dirs, const char* file) {
  for (const std::string& d : dirs) {
    if (isFile(d + file)) return d;
  }
  return std::string();
}

// Asks only that the directory exists; whether its files are complete shows when the voice is
// loaded.
std::string firstDirectory(const std::vector<std::string>& dirs) {
  for (const std::string& d : dirs) {
    if (isDirectory(d)) return d;
  }
  return std::string();
}

// The file a load status points at, for the message that names it.
const char* fileOfStatus(int code) {
  // Statuses for opening, size, reading and content of one file share its name; reportLoadFailure
  // tells the missing file from the bad one. A null result means the status points at no single
  // file.
  switch (code) {
    case TOVMIR_ERR_RULES_OPEN:
      return "rules.txt";
    case TOVMIR_ERR_TRANSCR_RULES_OPEN:
    case TOVMIR_ERR_TRANSCR_RULES_MALFORMED:
      return "transcr_rules.txt";
    case TOVMIR_ERR_FACTORS_OPEN:
    case TOVMIR_ERR_FACTORS_MALFORMED:
      return "faktoriai.txt";
    case TOVMIR_ERR_SETTINGS_OPEN:
    case TOVMIR_ERR_SETTINGS_MALFORMED:
      return "UnitSelectionSettings.txt";
    case TOVMIR_ERR_JOIN_COSTS_OPEN:
    case TOVMIR_ERR_JOIN_COSTS_MALFORMED:
      return "jungimo_kainos.txt";
    case TOVMIR_ERR_KK_COSTS_OPEN:
    case TOVMIR_ERR_KK_COSTS_MALFORMED:
      return "keitimo_kainos_KK.txt";
    case TOVMIR_ERR_DK_COSTS_OPEN:
    case TOVMIR_ERR_DK_COSTS_MALFORMED:
      return "keitimo_kainos_DK.txt";
    case TOVMIR_ERR_UNIT_LIST_OPEN:
    case TOVMIR_ERR_UNIT_LIST_MALFORMED:
    case TOVMIR_ERR_ANNOTATION_OPEN:
    case TOVMIR_ERR_ANNOTATION_SIZE:
    case TOVMIR_ERR_ANNOTATION_READ:
    case TOVMIR_ERR_ANNOTATION_SHORT:
    case TOVMIR_ERR_ANNOTATION_NO_LENGTH:
    case TOVMIR_ERR_ANNOTATION_BAD_LENGTH:
      return "db_fon_weights.txt";
    case TOVMIR_ERR_SIGNAL_OPEN:
    case TOVMIR_ERR_SIGNAL_SIZE:
    case TOVMIR_ERR_SIGNAL_ODD:
    case TOVMIR_ERR_SIGNAL_READ:
    case TOVMIR_ERR_SIGNAL_SHORT:
      return "db.raw";
    case TOVMIR_ERR_PITCH_MARKS_OPEN:
    case TOVMIR_ERR_PITCH_MARKS_SIZE:
    case TOVMIR_ERR_PITCH_MARKS_READ:
    case TOVMIR_ERR_PITCH_MARKS_SHORT:
    case TOVMIR_ERR_PITCH_MARKS_BAD_VALUE:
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
    // Lines starting with '/' are passed over, so a list file named there is not looked for.
    if (line[0] == '/') continue;
    if (std::strstr(line, "AbbSeparateWord:") == nullptr && std::strstr(line, "ReplaceWithFile:") == nullptr) {
      continue;
    }
    // The name is the text between the first colon and the next '@': "ReplaceWithFile:a.txt@x"
    // gives "a.txt".
    const char* colon = std::strchr(line, ':');
    const char* at = colon != nullptr ? std::strchr(colon + 1, '@') : nullptr;
    if (colon != nullptr) names.push_back(std::string(colon + 1, at != nullptr ? at : colon + 1 + std::strlen(colon + 1)));
  }
  std::fclose(f);
  return names;
}

}  // namespace

// stat follows symbolic links, so a link to a directory counts; a path that cannot be examined
// gives false.
bool isDirectory(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty string stays empty: adding a slash would turn "not given" into the root directory.
std::string withSlash(std::string d) {
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

// Tries the --textnorm directory, then the full language data, then the minimal rules, setting
// c.minimal only for the last. Returns false after printing the error itself, so callers just
// return a status.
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

// A voice named by the user is accepted even if it does not exist, so callers test isDirectory
// before loading.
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

// A given --voice comes before the default transcription directories, so its own rules are used,
// and if it lacks them no fallback is tried. Without either option the result can be empty, which
// commandText treats as an error for phonemes but not for accent.
std::string chooseTranscription(const Options& o) {
  if (!o.transcription.empty()) return withSlash(o.transcription);
  if (!o.voice.empty()) return withSlash(o.voice);
  std::string dir = firstWith(transcriptionCandidates(), "transcr_rules.txt");
  if (dir.empty()) dir = firstWith(voiceCandidates(), "transcr_rules.txt");
  return dir;
}

std::string defaultTranscriptionDir() { return transcriptionCandidates().back(); }

// Prints the status text first, then at most one more line with the most exact cause it can find:
// the directory, a list file, or the file tied to the status.
void reportLoadFailure(const char* what, int code, const std::string& dir) {
  error("cannot load " + std::string(what) + ": " + statusText(code));
  if (!isDirectory(dir)) {
    error("directory not found: " + dir);
    return;
  }
  // This status does not say which list file failed, so the names are read again from rules.txt
  // and the first one not on disk is reported. If all exist, nothing is added.
  if (code == TOVMIR_ERR_LIST_FILE_OPEN) {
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

}  // namespace tovmir_cli
