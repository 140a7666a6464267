/*
 * Appends timestamped lines to text logs and writes raw sample dumps, all under one process-wide
 * directory string. The line writers meet in appendLine, which checks the levels, adds the time,
 * and opens and closes the file for each line, so no handle stays open between calls. The sample
 * dumps take a file of their own and announce its path in one of the logs. The directory and the
 * levels are plain globals without a lock, so set them before other threads start to log.
 */
#include "base/oksa_log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

extern "C" {
int debug = 0;
int debug1 = 0;
int debug2 = 0;
int debuginam = 0;
}

namespace {

const char kDefaultLogDirectory[] = "/sdcard";
std::string g_logDirectory = kDefaultLogDirectory;

// Gives an empty string when the conversion fails or the result does not fit the 64 bytes. The two
// formats used here need 19 and 17 characters. localtime_r fills the local struct instead of a
// shared static one.
std::string localTime(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (localtime_r(&now, &parts) == nullptr) return std::string();
  char buffer[64];
  size_t n = std::strftime(buffer, sizeof buffer, format, &parts);
  return std::string(buffer, n);
}

// A null message still produces a line holding only the time. The message is passed as an
// argument, not as the format, so percent signs in spoken text are written as they are. If the
// file cannot be opened the line is dropped silently.
void appendLine(const char* fileName, const char* message) {
  if (!loggingEnabled()) return;
  std::string path = logFilePath(fileName);
  std::FILE* f = std::fopen(path.c_str(), "a+");
  if (f == nullptr) return;
  std::fprintf(f, "%s %s\n", localTime("%F %H:%M:%S").c_str(), message != nullptr ? message : "");
  std::fclose(f);
}

// Shifts fix the byte order in the file whatever the host's order is: 0x0105 is written as 05 01
// 00 00.
void writeLe32(std::FILE* f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

// The log argument selects which text log announces the dump. The time stamp counts whole seconds
// and "wb" truncates, so a dump with the same name and suffix within one second replaces the
// earlier one.
void dumpSamples(const char* name, const int16_t* samples, int count, const char* suffix,
                 void (*log)(const char*)) {
  if (!loggingEnabled()) return;
  // The name becomes part of a file name: keep it inside the log directory.
  std::string safeName = name != nullptr ? name : "";
  for (char& c : safeName) {
    if (c == '/') c = '_';
  }
  std::string path = logFilePath((localTime("%F %H%M%S") + " " + safeName + suffix).c_str());
  std::string line = "writing audio to file '" + path + "'";
  log(line.c_str());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    log("Klaida atidarant garso faila rasymui. Garsas neisvestas i faila.");
    return;
  }
  // The file has no header, only low byte then high byte per sample: -2 becomes FE FF. Null
  // samples or a count of 0 leave an empty file.
  for (int i = 0; samples != nullptr && i < count; i++) {
    uint16_t v = static_cast<uint16_t>(samples[i]);
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  }
  std::fclose(f);
}

}  // namespace

// Copies the text, so the caller keeps ownership of dir. Null or empty brings the default
// directory back.
void setLogDirectory(const char* dir) {
  g_logDirectory = (dir != nullptr && *dir != '\0') ? dir : kDefaultLogDirectory;
}

// The pointer belongs to g_logDirectory and may dangle after the next setLogDirectory; copy it to
// keep it.
const char* getLogDirectory() { return g_logDirectory.c_str(); }

void tovmirSetDebugLevels(int level, int level1, int level2, int levelNam) {
  debug = level;
  debug1 = level1;
  debug2 = level2;
  debuginam = levelNam;
}

void tovmirGetDebugLevels(int* level, int* level1, int* level2, int* levelNam) {
  if (level != nullptr) *level = debug;
  if (level1 != nullptr) *level1 = debug1;
  if (level2 != nullptr) *level2 = debug2;
  if (levelNam != nullptr) *levelNam = debuginam;
}

bool loggingEnabled() { return debug != 0 || debug1 != 0 || debug2 != 0 || debuginam != 0; }

// Adds the slash only when it is missing, so "/sdcard" and "/sdcard/" give the same path. fileName
// must not be null.
std::string logFilePath(const char* fileName) {
  std::string path = g_logDirectory;
  if (path.empty() || path.back() != '/') path += '/';
  path += fileName;
  return path;
}

void spausdinti_loga(const char* message) { appendLine("OKSA_log.txt", message); }

// Formatting runs before appendLine checks the levels, so its cost is paid even with logging off.
void spausdinti_logaf(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  spausdinti_loga(line);
}

void spausdinti_loga1(const char* message) { appendLine("OKSA_interface_log.txt", message); }

// Each UTF-16 unit is widened to four bytes, and a surrogate pair stays two entries. The value 10,
// a newline, ends the record and is written even for null text.
void spausdinti_logaw(const uint16_t* text, int count) {
  if (!loggingEnabled()) return;
  std::string path = logFilePath("OKSA_interface_logw.txt");
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) return;
  for (int i = 0; text != nullptr && i < count; i++) writeLe32(f, text[i]);
  writeLe32(f, 10);
  std::fclose(f);
}

void spausdinti_short_masyva(const char* name, const int16_t* samples, int count) {
  dumpSamples(name, samples, count, ".dat3", spausdinti_loga);
}

void spausdinti_short_masyva1(const char* name, const int16_t* samples, int count) {
  dumpSamples(name, samples, count, ".dat2", spausdinti_loga1);
}

// The values {5, 7} give "[ [0, 5], [1, 7],  ]". The line bypasses spausdinti_logaf, so its length
// limit does not apply. Checking the levels first avoids building a long string for nothing.
template <typename T>
void spausdinti_int_masyva(const T* values, int count) {
  if (!loggingEnabled()) return;
  std::string line = "[ ";
  for (int i = 0; values != nullptr && i < count; i++) {
    line += "[" + std::to_string(i) + ", " + std::to_string(values[i]) + "], ";
  }
  line += " ]";
  spausdinti_loga(line.c_str());
}

// The template body exists only here, so another element type needs a line here and an extern line
// in the header, or linking fails.
template void spausdinti_int_masyva<int>(const int*, int);
template void spausdinti_int_masyva<unsigned int>(const unsigned int*, int);
template void spausdinti_int_masyva<unsigned short>(const unsigned short*, int);
