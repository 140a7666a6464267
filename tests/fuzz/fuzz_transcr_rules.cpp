// The transcription rules loader over mutated "transcr_rules.txt" files;
// rules that load are then run over a few sentences, so that a table the
// loader accepts can neither stall the rule engine nor overrun its outputs.
// Input: the file.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/phonemes.h"
#include "fuzz_util.h"
#include "transcription/kirctranskr.h"

namespace {

const char* const kSentences[] = {
    "LABAS RYTAS, LIETUVA!",
    ("A\xC0" "BC\xC8" "DE\xC6\xCB" "FGHI\xC1Y JKLMNOPRS\xD0TU\xD8\xDBVZ\xDE QWX."),
    "\xC0\xC6\xCB\xC1\xD8\xDB \xC8\xD0\xDE",
    "NU`LIS VI^ENAS DU~ TRY^S",
    "ABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABAB"
    "ABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABAB",
    "_ - ` ^ ~ 0123456789 abc",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fz::workDir();
  fz::writeFile(dir + "transcr_rules.txt", data, size);
  const int rc = initTranscrOKSA(dir.c_str());
  FZ_CHECK(rc == 0 || rc == kTranscrRulesMissing || rc == kTranscrRulesMalformed);
  if (rc != 0) return 0;
  FZ_CHECK(rkiek >= 0 && rkiek <= kTranscrRuleMax);
  for (const char* s : kSentences) {
    char sentence[300];
    std::strncpy(sentence, s, sizeof sentence - 1);
    sentence[sizeof sentence - 1] = '\0';
    const size_t n = std::strlen(sentence);
    int32_t letPos[300];
    for (size_t i = 0; i <= n; ++i) letPos[i] = static_cast<int32_t>(i);
    char out[500];
    uint16_t ids[kTranscrMaxUnits];
    uint16_t seps[kTranscrMaxUnits];
    int32_t lets[kTranscrMaxUnits];
    const int k = KircTranskr(sentence, out, sizeof out, ids, seps, lets, letPos,
                              autoAccentRulesDriverCount);
    FZ_CHECK(k == -1 || (k >= 2 && k <= kTranscrMaxUnits));
    for (int i = 0; i < k; ++i) {
      FZ_CHECK(ids[i] < kPhonemeCount);
      FZ_CHECK(lets[i] >= 0 && lets[i] <= static_cast<int32_t>(n));
    }
  }
  return 0;
}
