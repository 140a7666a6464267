// KircTranskr over arbitrary Windows-1257 sentences under the letter rules
// of the test voice. Input: one byte choosing the number of preference
// rules, then the sentence (up to a NUL; at most 700 bytes, beyond the 500
// the function reads).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_util.h"
#include "tests/support/test_voice.h"
#include "transcription/kirctranskr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    const std::string& dir = fz::workDir();
    fz::writeFile(dir + "transcr_rules.txt", tvoice::transcriptionRules());
    FZ_CHECK(initTranscrOKSA(dir.c_str()) == 0);
    return true;
  }();
  (void)init;
  if (size < 1) return 0;
  const int counts[4] = {autoAccentRulesDriverCount, autoAccentRulesTotalCount, 0, 100000};
  const int rulesCount = counts[data[0] & 3];
  size_t n = 0;
  while (1 + n < size && n < 700 && data[1 + n] != 0) ++n;
  std::vector<char> sentence(n + 1);
  std::memcpy(sentence.data(), data + 1, n);
  sentence[n] = '\0';
  std::vector<int32_t> letPos(n + 1);
  for (size_t i = 0; i <= n; ++i) letPos[i] = static_cast<int32_t>(3 * i + 1);

  char out[500];
  uint16_t ids[kTranscrMaxUnits];
  uint16_t seps[kTranscrMaxUnits];
  int32_t lets[kTranscrMaxUnits];
  const int k = KircTranskr(sentence.data(), out, sizeof out, ids, seps, lets, letPos.data(), rulesCount);
  FZ_CHECK(k == -1 || (k >= 2 && k <= kTranscrMaxUnits));
  for (int i = 0; i < k; ++i) {
    FZ_CHECK(ids[i] < kPhonemeCount);
    FZ_CHECK(seps[i] == '+' || seps[i] == '-' || seps[i] == ' ');
    FZ_CHECK(lets[i] >= 0 && lets[i] <= static_cast<int32_t>(3 * n + 1));
  }
  if (k > 0) FZ_CHECK(std::memchr(out, '\0', sizeof out) != nullptr);
  return 0;
}
