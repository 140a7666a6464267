// Helpers of the stage tests: a temporary directory holding "rules.txt",
// a call of normalizeText over UTF-16 input, and a readable notation for
// Windows-1257 words.
//
// Expected words are written in ASCII with '%' before a letter for the
// Lithuanian capitals:
//   %A = A with ogonek   %C = C with caron   %E = E with ogonek
//   %e = E with dot      %I = I with ogonek  %S = S with caron
//   %U = U with ogonek   %u = U with macron  %Z = Z with caron
// other bytes above 0x7F as C escapes; readable() turns text back into that
// notation (and line feeds into "\n") for comparisons with clear messages.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "textnorm/textnorm.h"

namespace stagetest {

inline std::string lt(const std::string& s) {
  static const char kNames[] = "ACEeISUuZ";
  static const char kBytes[] = "\xC0\xC8\xC6\xCB\xC1\xD0\xD8\xDB\xDE";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char* hit = std::char_traits<char>::find(kNames, 9, s[++i]);
    out += hit ? kBytes[hit - kNames] : '?';
  }
  return out;
}

inline std::string readable(const std::string& s) {
  static const char kNames[] = "ACEeISUuZ";
  static const char kBytes[] = "\xC0\xC8\xC6\xCB\xC1\xD0\xD8\xDB\xDE";
  std::string out;
  for (char c : s) {
    const char* hit = c != '\0' ? std::char_traits<char>::find(kBytes, 9, c) : nullptr;
    if (hit) {
      out += '%';
      out += kNames[hit - kBytes];
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

struct Options {
  int digitGroupSize = 4;
  int symbolLevel = 1;
  int optionalRules = 1;
};

struct Result {
  int rc = 0;
  std::string text;
  std::vector<int32_t> pos;  // one per byte of text
};

inline Result normalize(const std::u16string& in, Options o = {}, int outSize = -1) {
  const int len = static_cast<int>(in.size());
  if (outSize < 0) outSize = 16 * len + 1024;
  std::vector<char> out(static_cast<size_t>(outSize) + 1, '\x7f');
  std::vector<int32_t> letPos(static_cast<size_t>(outSize) + 1, -7);
  for (int k = 0; k < len && k < outSize; ++k) letPos[static_cast<size_t>(k)] = k;
  if (len < outSize) letPos[static_cast<size_t>(len)] = 0;
  Result r;
  r.rc = normalizeText(reinterpret_cast<const uint16_t*>(in.data()), static_cast<uint32_t>(len), out.data(), outSize,
                       letPos.data(), o.digitGroupSize, o.symbolLevel, o.optionalRules, 0);
  if (r.rc == 0) {
    r.text = out.data();
    r.pos.assign(letPos.begin(), letPos.begin() + static_cast<long>(r.text.size()));
  }
  return r;
}

// A temporary directory with "rules.txt"; the rules are released at the end
// of each test.
class RulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "tnstagesXXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = std::string(buf.data()) + "/";
  }
  void TearDown() override {
    unloadTextNormalization();
    std::remove((dir_ + "rules.txt").c_str());
    rmdir(dir_.c_str());
  }
  // Writes the rules (one per line) and loads them.
  void load(const std::string& rules) {
    unloadTextNormalization();
    const std::string path = dir_ + "rules.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(rules.data(), 1, rules.size(), f);
    std::fclose(f);
    ASSERT_EQ(initTextNorm(dir_.c_str(), "rules.txt"), 0);
  }
  // Normalized text in the readable notation, or "rc=<status>".
  std::string run(const std::u16string& in, Options o = {}) {
    Result r = normalize(in, o);
    if (r.rc != 0) return "rc=" + std::to_string(r.rc);
    return readable(r.text);
  }
  // The normalized text of `in` under the single rule `rule` (a line of
  // "rules.txt" without its line end).
  std::string runRule(const std::string& rule, const std::u16string& in, Options o = {}) {
    load(rule + "\n");
    return run(in, o);
  }
  std::string dir_;
};

struct RuleRow {
  RuleRow(const char* r, std::u16string i, const char* o, Options opt = Options())
      : rule(r), in(std::move(i)), out(o), options(opt) {}
  const char* rule;
  std::u16string in;
  const char* out;  // expected text in the notation above, without the final line feed
  Options options;
};

// Expected text in the notation above, with its final line feed.
inline std::string want(const std::string& s) { return readable(lt(s)) + "\\n"; }

}  // namespace stagetest
