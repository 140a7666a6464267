// Reference synthesis for cross builds: speaks a few sentences with the test
// voice of tests/support/test_voice.h at several rates and pitches and
// writes, or compares against a file, every sample and event in a fixed
// little-endian layout. A cross build writes the file with its host build
// and compares under the emulator, so the target must produce the same
// bytes as the host from the same voice files.
//
//   tovmir_synth_check --write FILE
//   tovmir_synth_check --compare FILE
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/support/test_voice.h"

namespace {

// Texts with the Lithuanian letters, several sentences and punctuation.
const char16_t* const kTexts[] = {
    u"Labas rytas, Lietuva!",
    u"\u0160iandien \u017Eiema, o rytoj bus \u0161ilta? Ne\u017Einau.",
    u"Vaikai \u010Diu\u017Eia ant ledo, \u0105\u017Euolai \u0161lama, \u0173\u017Esakyta "
    u"\u012F \u0117r\u017E\u0117t\u0173 vienuolyn\u0105.",
};

struct Setting {
  int rate;
  int pitch;
};
const Setting kSettings[] = {{100, 100}, {75, 100}, {140, 100}, {100, 130}, {100, 80}, {85, 115}};

// The test voice with a second, differently pitched candidate for the
// vowels, so that the search has a choice to make.
tvoice::VoiceSpec voiceSpec() {
  tvoice::VoiceSpec v = tvoice::defaultVoice();
  for (int p = 1; p < kPhonemeCount; p++) {
    if (!isBalsis(p)) continue;
    v.units.push_back({id2fv(static_cast<uint16_t>(p)), tvoice::phonemeLength(p) + 97, 3, 93});
    v.units.push_back({"_", tvoice::kPauseLength, 0});
  }
  return v;
}

void put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int k = 0; k < 4; k++) out.push_back(static_cast<unsigned char>((v >> (8 * k)) & 0xFF));
}

// Case headers are kept apart from the data so that a mismatch can be
// traced to its text and setting.
struct Output {
  std::vector<unsigned char> bytes;
  std::vector<std::string> labels;      // one per case
  std::vector<size_t> starts;           // byte offset of each case
};

bool synthesizeAll(Output& out) {
  const std::string textNorm = tvoice::writeTextNorm();
  const std::string voice = tvoice::writeVoice(voiceSpec());
  if (textNorm.empty() || voice.empty()) {
    std::fprintf(stderr, "cannot write the test voice\n");
    return false;
  }
  int rc = initOKSA(textNorm.c_str(), voice.c_str());
  if (rc != 0) {
    std::fprintf(stderr, "initOKSA: %d\n", rc);
    return false;
  }
  int t = 0;
  for (const char16_t* text : kTexts) {
    const uint32_t len = static_cast<uint32_t>(std::char_traits<char16_t>::length(text));
    for (const Setting& s : kSettings) {
      std::vector<int16_t> samples(200000 + 4000 * static_cast<size_t>(len), 0);
      std::vector<event> events(8000, event{0, 0, 0, 0});
      uint32_t nsamples = static_cast<uint32_t>(samples.size());
      int nevents = static_cast<int>(events.size());
      rc = synthesizeWholeText(reinterpret_cast<const uint16_t*>(text), len, samples.data(),
                               &nsamples, events.data(), &nevents, s.rate, s.pitch, 4, 1, 1, 0);
      out.labels.push_back("text " + std::to_string(t) + " rate " + std::to_string(s.rate) +
                           " pitch " + std::to_string(s.pitch));
      out.starts.push_back(out.bytes.size());
      put32(out.bytes, static_cast<uint32_t>(rc));
      put32(out.bytes, nsamples);
      put32(out.bytes, static_cast<uint32_t>(nevents));
      if (nsamples > samples.size()) nsamples = 0;
      if (nevents < 0 || nevents > static_cast<int>(events.size())) nevents = 0;
      for (uint32_t i = 0; i < nsamples; i++) put16(out.bytes, static_cast<uint16_t>(samples[i]));
      for (int i = 0; i < nevents; i++) {
        const event& e = events[static_cast<size_t>(i)];
        put16(out.bytes, static_cast<uint16_t>(e.Id));
        put16(out.bytes, e.phonviz);
        put32(out.bytes, static_cast<uint32_t>(e.charOffset));
        put32(out.bytes, static_cast<uint32_t>(e.signOffset));
      }
      if (rc != 0 || nsamples == 0) {
        std::fprintf(stderr, "%s: status %d, %u samples\n", out.labels.back().c_str(), rc,
                     nsamples);
        unloadLibraries();
        return false;
      }
    }
    t++;
  }
  unloadLibraries();
  return true;
}

bool readFile(const char* path, std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--compare") != 0)) {
    std::fprintf(stderr, "usage: %s --write|--compare FILE\n", argv[0]);
    return 2;
  }
  Output out;
  if (!synthesizeAll(out)) return 1;
  if (std::strcmp(argv[1], "--write") == 0) {
    FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    const bool ok = std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) == out.bytes.size();
    if (std::fclose(f) != 0 || !ok) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  std::vector<unsigned char> expected;
  if (!readFile(argv[2], expected)) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  size_t n = expected.size() < out.bytes.size() ? expected.size() : out.bytes.size();
  size_t at = 0;
  while (at < n && expected[at] == out.bytes[at]) at++;
  if (at == n && expected.size() == out.bytes.size()) {
    std::printf("%zu cases, %zu bytes identical to the host's\n", out.labels.size(), n);
    return 0;
  }
  size_t c = 0;
  while (c + 1 < out.starts.size() && out.starts[c + 1] <= at) c++;
  std::fprintf(stderr, "output differs from the host's at byte %zu (%s, byte %zu of the case); "
               "host %zu bytes, here %zu\n",
               at, out.labels[c].c_str(), at - out.starts[c], expected.size(), out.bytes.size());
  return 1;
}
