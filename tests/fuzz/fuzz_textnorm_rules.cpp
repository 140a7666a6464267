// The rules-file and list-file loader over mutated files, followed by one
// normalization under the rules loaded. Input: the rules file, then (after
// each separator line "====") the list files "a.txt" and "b.txt" and a text
// whose bytes are code units (bytes from 0x80 stand for U+0100 + b - 0x80,
// the Latin Extended-A letters of Lithuanian).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_util.h"
#include "textnorm/textnorm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = fz::splitParts(data, size, 4);
  // List files are named by the rules relative to the rules directory; keep
  // the names inside it.
  if (parts[0].find("..") != std::string::npos) return 0;
  const std::string& dir = fz::workDir();
  fz::writeFile(dir + "rules.txt", parts[0]);
  fz::writeFile(dir + "a.txt", parts[1]);
  fz::writeFile(dir + "b.txt", parts[2]);

  const int rc = initTextNorm(dir.c_str(), "rules.txt");
  FZ_CHECK(rc == 0 || rc == kTextNormNoRulesFile || rc == kTextNormNoListFile);
  if (rc == 0) {
    const std::string& t = parts[3];
    const uint32_t len = static_cast<uint32_t>(t.size());
    std::vector<uint16_t> text(len + 1);
    for (uint32_t i = 0; i < len; ++i) {
      const unsigned char b = static_cast<unsigned char>(t[i]);
      text[i] = b < 0x80 ? b : static_cast<uint16_t>(0x100 + b - 0x80);
    }
    int32_t outSize = 10000;
    int r = 0;
    for (int attempt = 0; attempt < 3; ++attempt, outSize *= 2) {
      std::vector<char> out(outSize, '\x7f');
      std::vector<int32_t> letPos(outSize, -7);
      for (uint32_t k = 0; k < len; ++k) letPos[k] = static_cast<int32_t>(k);
      letPos[len] = 0;
      r = normalizeText(text.data(), len, out.data(), outSize, letPos.data(), 4, 4, 1, 1);
      if (r != 0) {
        FZ_CHECK(r == kTextNormOutputTooSmall || r == kTextNormNoMemory);
        continue;
      }
      const void* nul = std::memchr(out.data(), '\0', out.size());
      FZ_CHECK(nul != nullptr);
      const size_t n = static_cast<const char*>(nul) - out.data();
      for (size_t i = 0; i < n; ++i) {
        FZ_CHECK(letPos[i] >= 0);
        FZ_CHECK(len == 0 ? letPos[i] == 0 : letPos[i] < static_cast<int32_t>(len));
      }
      break;
    }
  }
  unloadTextNormalization();
  return 0;
}
