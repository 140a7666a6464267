#include "tools/tovmir/dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tools/tovmir/messages.h"

namespace tovmir_cli {

namespace {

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

}  // namespace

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

std::string chooseTranscription(const Options& o) {
  if (!o.transcription.empty()) return withSlash(o.transcription);
  if (!o.voice.empty()) return withSlash(o.voice);
  std::string dir = firstWith(transcriptionCandidates(), "transcr_rules.txt");
  if (dir.empty()) dir = firstWith(voiceCandidates(), "transcr_rules.txt");
  return dir;
}

std::string defaultTranscriptionDir() { return transcriptionCandidates().back(); }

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

}  // namespace tovmir_cli
