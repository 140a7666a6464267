// Helpers of the transcription tests: temporary voice directories and
// hand-prepared sentences.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "transcription/transkr.h"
#include "tests/support/files.h"

namespace trtest {

using tsupport::readFile;

using tsupport::writeFile;

// A fresh directory (ending with '/') removed with its files at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = ::testing::TempDir() + "transcr_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) != nullptr) path_ = std::string(buf.data()) + "/";
  }
  ~TempDir() {
    if (path_.empty()) return;
    if (DIR* d = opendir(path_.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") std::remove((path_ + n).c_str());
      }
      closedir(d);
    }
    rmdir(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::string smallRulesText() {
  return readFile(std::string(TOVMIR_SOURCE_DIR) + "/tests/transcription/transcr_rules_small.txt");
}

// Loads `text` as the voice's transcr_rules.txt; returns the loader's status.
inline int loadRulesText(const std::string& text) {
  TempDir dir;
  writeFile(dir.path() + "transcr_rules.txt", text);
  return initTranscrOKSA(dir.path().c_str());
}

// A sentence prepared as the phrase driver hands it to transkr, written in a
// small notation: words separated by one space, '|' after a letter that ends
// a syllable (a word's last letter always does), '`' '^' '~' after a letter
// for a grave, acute or circumflex accent (the grave also marks it short),
// '!' after a letter to mark it short only. Source positions are 100 + p for
// the letter at p, and 100 + len for the sentence end.
struct Prepared {
  static constexpr int kCap = 640;
  char letters[kCap] = {};
  char accent[kCap] = {};
  char flags[kCap] = {};
  char shortf[kCap] = {};
  int32_t pos[kCap] = {};
  int len = 0;

  explicit Prepared(const std::string& notation) {
    int p = 0;
    letters[0] = '_';
    flags[0] = 2;
    accent[0] = 1;
    for (char c : notation) {
      switch (c) {
        case ' ':
          flags[p] = static_cast<char>(flags[p] | 2 | 8);
          flags[p] &= ~1;
          ++p;
          letters[p] = '\0';
          flags[p] = 2;
          accent[p] = 1;
          break;
        case '|':
          flags[p] = static_cast<char>((flags[p] | 2) & ~1);
          break;
        case '`':
          accent[p] = 2;
          shortf[p] = 1;
          break;
        case '^':
          accent[p] = 4;
          break;
        case '~':
          accent[p] = 8;
          if (p > 1 && letters[p - 1] != '\0') accent[p - 1] = 16;
          break;
        case '!':
          shortf[p] = 1;
          break;
        default:
          ++p;
          letters[p] = c;
          flags[p] = 1;
          accent[p] = 1;
      }
    }
    flags[p] = static_cast<char>(((flags[p] | 2) & ~1) | 8);
    len = p + 1;
    flags[len] = '\0';
    // Syllable onsets, as the phrase driver marks them.
    for (int q = len - 2; q >= 0; --q) {
      if (flags[q] & 2) flags[q + 1] = static_cast<char>(flags[q + 1] + ((flags[q + 1] & 2) ? 4 : 3));
    }
    for (int q = 1; q <= len; ++q) pos[q - 1] = 100 + q;
  }
};

struct Units {
  std::string text;
  int n = 0;
  // Exactly kTranscrMaxUnits entries, so that a write past them is caught
  // by the address sanitizer.
  std::vector<uint16_t> ids = std::vector<uint16_t>(kTranscrMaxUnits);
  std::vector<uint16_t> seps = std::vector<uint16_t>(kTranscrMaxUnits);
  std::vector<int32_t> lets = std::vector<int32_t>(kTranscrMaxUnits);
};

inline Units run(const std::string& notation, int outCap = 500) {
  Prepared s(notation);
  Units u;
  std::vector<char> out(outCap > 0 ? outCap : 1);
  u.n = transkr(s.letters, s.accent, s.flags, s.shortf, out.data(), outCap, u.ids.data(),
                u.seps.data(), u.lets.data(), s.pos);
  if (u.n > 0) u.text = out.data();
  return u;
}

}  // namespace trtest
