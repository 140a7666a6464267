// Helpers of the engine tests: voices written once per program, and one
// whole-text synthesis with its outputs.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "tests/support/test_voice.h"

namespace entest {

// A small linear congruential generator: the same numbers on every platform.
struct Lcg {
  uint32_t s;
  // Returns a number from 0 to n - 1; n must not be 0. The state wraps modulo 2^32, and the shift
  // drops its lowest eight bits, which repeat with short periods in such a generator.
  uint32_t next(uint32_t n) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) % n;
  }
};

// The directory is written at the first call and its path kept, so later calls in the same program
// share it.
inline const std::string& textNormDir() {
  static const std::string d = tvoice::writeTextNorm();
  return d;
}

inline const std::string& defaultVoiceDir() {
  static const std::string d = tvoice::writeVoice();
  return d;
}

// The voice of the one-word example (tvoice::exampleVoiceSpec).
struct ExampleVoice {
  std::string dir;
  int firstUnit;  // recording index of the 1000-sample pause
};

inline const ExampleVoice& exampleVoice() {
  static const ExampleVoice e = [] {
    ExampleVoice r;
    r.dir = tvoice::writeVoice(tvoice::exampleVoiceSpec(&r.firstUnit));
    return r;
  }();
  return e;
}

inline int loadVoice(const std::string& voiceDir) {
  return initOKSA(textNormDir().c_str(), voiceDir.c_str());
}

// Widens each byte to one code unit, so positions in the result equal byte positions in the
// argument. This suits ASCII only; fromUtf8() handles other text. The unsigned loop variable keeps
// high bytes from being sign-extended.
inline std::u16string u16(const std::string& s) {
  std::u16string u;
  for (unsigned char c : s) u.push_back(static_cast<char16_t>(c));
  return u;
}

struct Spoken {
  int rc = 0;
  uint32_t nsamples = 0;
  int nevents = 0;
  std::vector<int16_t> samples;  // the whole buffer
  std::vector<event> events;     // the events written
};

// Fills both offsets of every event slot before a call. A slot that is counted but was never
// written then fails the tests' checks for offsets of at least 0.
constexpr int kEventsUnset = -12345;

// A capacity of 0 selects a default that grows with the text: "la." gets 106000 samples and 7006
// events. A buffer of size zero therefore cannot be requested here.
inline Spoken speak(const std::u16string& text, int rate = 100, int pitch = 100,
                    uint32_t sampleCapacity = 0, int eventCapacity = 0) {
  if (sampleCapacity == 0) sampleCapacity = 2000 * static_cast<uint32_t>(text.size()) + 100000;
  if (eventCapacity == 0) eventCapacity = 2 * static_cast<int>(text.size()) + 7000;
  Spoken s;
  s.samples.assign(sampleCapacity, 0);
  std::vector<event> ev(static_cast<size_t>(eventCapacity), event{-1, 0, kEventsUnset, kEventsUnset});
  // Both counts go in as capacities and are overwritten with the amounts produced. Some failing
  // calls leave them as they were, so nsamples and nevents mean output only in the light of rc.
  s.nsamples = sampleCapacity;
  s.nevents = eventCapacity;
  s.rc = synthesizeWholeText(reinterpret_cast<const uint16_t*>(text.data()),
                             static_cast<uint32_t>(text.size()), s.samples.data(), &s.nsamples,
                             ev.data(), &s.nevents, rate, pitch, 4, 1, 1, 0);
  // The count is checked before it is used as a size; one outside the array leaves events empty
  // while nevents still shows it.
  if (s.nevents >= 0 && s.nevents <= eventCapacity) {
    ev.resize(static_cast<size_t>(s.nevents));
    s.events = ev;
  }
  return s;
}

inline bool sameEvent(const event& a, const event& b) {
  return a.Id == b.Id && a.phonviz == b.phonviz && a.charOffset == b.charOffset &&
         a.signOffset == b.signOffset;
}

inline std::string show(const std::vector<event>& ev) {
  std::string s;
  for (const event& e : ev) {
    s += "{" + std::to_string(e.Id) + "," + id2fv(e.phonviz) + "," + std::to_string(e.charOffset) +
         "," + std::to_string(e.signOffset) + "} ";
  }
  return s;
}

// Start positions of the words (runs of letters) of an ASCII text.
inline std::vector<int> wordStarts(const std::string& text) {
  std::vector<int> starts;
  for (size_t i = 0; i < text.size(); i++) {
    bool letter = std::isalpha(static_cast<unsigned char>(text[i])) != 0;
    bool prevLetter = i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1])) != 0;
    if (letter && !prevLetter) starts.push_back(static_cast<int>(i));
  }
  return starts;
}

// Positions of the last letter of each word, not one past it: "la jo" gives 1 and 4, where
// wordStarts() gives 0 and 3.
inline std::vector<int> wordEnds(const std::string& text) {
  std::vector<int> ends;
  for (size_t i = 0; i < text.size(); i++) {
    bool letter = std::isalpha(static_cast<unsigned char>(text[i])) != 0;
    bool nextLetter = i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1])) != 0;
    if (letter && !nextLetter) ends.push_back(static_cast<int>(i));
  }
  return ends;
}

// UTF-8 text as UTF-16 code units.
inline std::u16string fromUtf8(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    // The lead byte tells how many continuation bytes follow, and the mask keeps its payload bits.
    // For C4 85, extra is 1, C4 & 1F is 4, and (4 << 6) | 5 gives U+0105.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra > 0) cp = c & (0x3F >> extra);
    // The bound on i + k stops at the end of the string when the last sequence is cut short.
    for (int k = 1; k <= extra && i + k < s.size(); k++) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += 1 + extra;
    // Code points above FFFF take two units, so later offsets count both: U+1F600 leaves F600
    // after the subtraction and becomes D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// charOffsets of the word-boundary events that open a word.
inline std::vector<int> wordEventPositions(const std::vector<event>& ev) {
  std::vector<int> p;
  for (const event& e : ev) {
    // A word event carrying the pause id closes a word instead of opening one, so it is left out.
    if (e.Id == kWordEvent && e.phonviz != kPauseId) p.push_back(e.charOffset);
  }
  return p;
}

}  // namespace entest
