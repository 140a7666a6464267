// Helpers of the text-normalization tests: a temporary directory with a rules
// file and list files, and a call of normalizeText over UTF-16 input.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "textnorm/textnorm.h"

struct NormResult {
  int rc = 0;
  std::string text;
  std::vector<int32_t> pos;  // one per byte of text
};

inline NormResult runNormalize(const std::u16string& in, int outSize = -1, int digitGroupSize = 4,
                               int symbolLevel = 1, int optionalRules = 1, int readEmoji = 0) {
  const int len = static_cast<int>(in.size());
  if (outSize < 0) outSize = 8 * len + 64;
  std::vector<char> out(static_cast<size_t>(outSize) + 1, '\x7f');
  std::vector<int32_t> letPos(static_cast<size_t>(outSize) + 1, -7);
  for (int k = 0; k < len && k < outSize; ++k) letPos[k] = k;
  if (len < outSize) letPos[len] = 0;
  NormResult r;
  r.rc = normalizeText(reinterpret_cast<const uint16_t*>(in.data()), static_cast<uint32_t>(len), out.data(), outSize,
                       letPos.data(), digitGroupSize, symbolLevel, optionalRules, readEmoji);
  if (r.rc == 0) {
    r.text = out.data();
    r.pos.assign(letPos.begin(), letPos.begin() + static_cast<long>(r.text.size()));
  }
  return r;
}

inline std::u16string ascii16(const std::string& s) {
  std::u16string u;
  for (unsigned char c : s) u.push_back(static_cast<char16_t>(c));
  return u;
}

// A temporary directory holding "rules.txt" and list files; the rules are
// loaded by load() and released at the end of the test.
class RulesDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "tnrulesXXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = std::string(buf.data()) + "/";
  }
  void TearDown() override {
    unloadTextNormalization();
    for (const auto& f : files_) std::remove((dir_ + f).c_str());
    rmdir(dir_.c_str());
  }
  void write(const std::string& name, const std::string& content) {
    FILE* f = std::fopen((dir_ + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    files_.push_back(name);
  }
  int load(const std::string& rules) {
    write("rules.txt", rules);
    return initTextNorm(dir_.c_str(), "rules.txt");
  }
  std::string dir_;
  std::vector<std::string> files_;
};
