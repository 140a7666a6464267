// normalizeText over arbitrary UTF-16 text with arbitrary options, under a
// rules file that uses every stage. Input: four option bytes, then the text
// as little-endian UTF-16 code units.
//
// Checked: every attempt of the driver's retry with doubled buffers ends in
// 0 or a defined status, the result is NUL-terminated inside the buffer, and
// every output byte's source position lies inside the input.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_util.h"
#include "textnorm_rules.h"
#include "textnorm/textnorm.h"

namespace {

using namespace fzrules;

bool loaded = false;

void loadRules() {
  const std::string& dir = fz::workDir();
  FZ_CHECK(writeRulesDir(dir));
  FZ_CHECK(initTextNorm(dir.c_str(), "rules.txt") == 0);
  loaded = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!loaded) loadRules();
  if (size < 4) return 0;
  const int digitGroupSize = data[0] % 7 - 1;   // -1 .. 5
  const int symbolLevel = data[1] % 6 - 1;      // -1 .. 4
  const int optionalRules = data[2] & 1;
  const int readEmoji = data[3] & 1;
  data += 4;
  size -= 4;
  const uint32_t len = static_cast<uint32_t>(size / 2);
  std::vector<uint16_t> text(len + 1);
  for (uint32_t i = 0; i < len; ++i) text[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));

  // The synthesis driver's buffers: 10000 bytes (len + 1 for a longer
  // text), doubled after every failed attempt, five attempts.
  int32_t outSize = len > 10000 ? static_cast<int32_t>(len + 1) : 10000;
  int rc = 0;
  std::vector<char> out;
  std::vector<int32_t> letPos;
  for (int attempt = 0; attempt < 5; ++attempt, outSize *= 2) {
    out.assign(outSize, '\x7f');
    letPos.assign(outSize, -7);
    for (uint32_t k = 0; k < len; ++k) letPos[k] = static_cast<int32_t>(k);
    letPos[len] = 0;
    rc = normalizeText(text.data(), len, out.data(), outSize, letPos.data(), digitGroupSize,
                       symbolLevel, optionalRules, readEmoji);
    if (rc == 0) break;
    FZ_CHECK(rc == kTextNormOutputTooSmall || rc == kTextNormNoMemory);
  }
  if (rc != 0) return 0;
  const void* nul = std::memchr(out.data(), '\0', out.size());
  FZ_CHECK(nul != nullptr);
  const size_t n = static_cast<const char*>(nul) - out.data();
  for (size_t i = 0; i < n; ++i) {
    FZ_CHECK(letPos[i] >= 0);
    FZ_CHECK(len == 0 ? letPos[i] == 0 : letPos[i] < static_cast<int32_t>(len));
  }
  return 0;
}
