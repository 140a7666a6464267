// Helpers of the fuzz targets: one private temporary directory per process
// (removed at exit), whole-file writes, and a reader that splits an input
// into its parts.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fz {

// A directory that lives as long as the process, with its trailing '/'.
inline const std::string& workDir() {
  static const std::string dir = [] {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (base.empty()) base = "/tmp";
    std::string tmpl = base + "/tovmir_fuzz_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    static std::string keep = buf.data();
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(keep, e);
    });
    return keep + "/";
  }();
  return dir;
}

inline void writeFile(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    std::abort();
  }
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

inline void writeFile(const std::string& path, const std::string& s) {
  writeFile(path, s.data(), s.size());
}

inline void removeFile(const std::string& path) { std::remove(path.c_str()); }

// Splits data at every occurrence of the separator line "\n====\n" (at most
// `parts` pieces; the last piece takes the rest).
inline std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t parts) {
  static const char kSep[] = "\n====\n";
  const size_t sepLen = sizeof kSep - 1;
  std::vector<std::string> out;
  std::string all(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  while (out.size() + 1 < parts) {
    size_t k = all.find(kSep, at);
    if (k == std::string::npos) break;
    out.push_back(all.substr(at, k - at + 1));  // keep the line feed
    at = k + sepLen;
  }
  out.push_back(all.substr(at));
  while (out.size() < parts) out.push_back(std::string());
  return out;
}

// Stops the run with a message when an invariant of the engine is broken.
#define FZ_CHECK(cond)                                                       \
  do {                                                                       \
    if (!(cond)) {                                                           \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                   #cond);                                                   \
      std::abort();                                                          \
    }                                                                        \
  } while (0)

}  // namespace fz
