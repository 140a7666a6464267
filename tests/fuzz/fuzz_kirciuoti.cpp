// Kirciuoti over arbitrary words, with the syllable flags skiem gives them
// in a one-word sentence (as the phrase driver prepares it). Input: the
// word's bytes (NUL and space end it; at most 60 are used, so that the
// length limit is crossed too).
#include <cstdint>
#include <cstring>

#include "accent/accent.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = (initKircOKSA(), true);
  (void)init;
  char letters[80];
  char flags[80];
  std::memset(letters, 0, sizeof letters);
  std::memset(flags, 1, sizeof flags);
  letters[0] = '_';
  size_t n = 0;
  while (n < size && n < 60 && data[n] != 0 && data[n] != ' ') {
    letters[1 + n] = static_cast<char>(data[n]);
    ++n;
  }
  const int len = static_cast<int>(n) + 1;
  if (len > 1) flags[len - 1] = static_cast<char>(flags[len - 1] | 8);
  flags[len] = 0;
  skiem(letters, flags);
  for (int i = 0; i < len; ++i) FZ_CHECK(flags[i] != 0);

  struct_variantas variants[kVariantSlots];
  std::memset(variants, 0x5a, sizeof variants);
  const int k = Kirciuoti(letters + 1, flags, variants);
  FZ_CHECK(k >= 0 && k <= kMaxVariants);
  if (n > static_cast<size_t>(kMaxWordLength)) FZ_CHECK(k == 0);
  for (int i = 0; i < k; ++i) {
    const struct_variantas& v = variants[i];
    FZ_CHECK(v.kind >= kKindVerb && v.kind <= kKindNoun);
    FZ_CHECK(v.stressPos == -1 || (v.stressPos >= 1 && v.stressPos <= static_cast<int>(n)));
    FZ_CHECK(v.accentType >= -1 && v.accentType <= 3);
  }
  return 0;
}
