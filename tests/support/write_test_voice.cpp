// Writes the test voices and a text-normalization directory for tests that
// run outside this build's C++ test programs (the Java binding's test):
//   write_test_voice DIR
// creates DIR/textnorm/, DIR/voice/ (the default test voice), DIR/example/
// (the voice of the one-word example) and DIR/ninefold/ (nine phonemes per
// A). Exits 0 on success.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/test_voice.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_test_voice DIR\n");
    return 2;
  }
  std::string base = argv[1];
  if (base.empty() || base.back() != '/') base += '/';
  const struct {
    const char* name;
    tvoice::VoiceSpec layout;
  } voices[] = {
      {"voice/", tvoice::defaultVoice()},
      {"example/", tvoice::exampleVoiceSpec()},
      {"ninefold/", tvoice::ninefoldVoiceSpec()},
  };
  std::error_code ec;
  std::filesystem::create_directories(base + "textnorm/", ec);
  bool ok = !ec && tvoice::writeTextNormTo(base + "textnorm/");
  for (const auto& v : voices) {
    std::filesystem::create_directories(base + v.name, ec);
    ok = ok && !ec && tvoice::writeVoiceTo(v.layout, base + v.name);
  }
  if (!ok) {
    std::fprintf(stderr, "write_test_voice: cannot write into %s\n", base.c_str());
    return 1;
  }
  return 0;
}
