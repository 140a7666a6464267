// Text conversions at the edges of the tool: UTF-8 input decoded into code
// points (invalid sequences become U+FFFD), code points into the engine's
// UTF-16, and the engine's Windows-1257 output back into UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace textutf {

constexpr char32_t kReplacement = 0xFFFD;

// Incremental UTF-8 decoder. Bytes are fed one at a time; every complete
// code point (or U+FFFD for an invalid sequence: a stray continuation byte,
// an overlong form, a surrogate, a value above U+10FFFF or a truncated
// sequence) is appended to the output.
class Utf8Decoder {
 public:
  void feed(unsigned char byte, std::vector<char32_t>& out);
  // Ends the input: a truncated sequence at the end becomes U+FFFD.
  void finish(std::vector<char32_t>& out);
  // Number of invalid sequences replaced so far, and the byte offset of the
  // first one.
  long long invalidCount() const { return invalid_; }
  long long firstInvalidOffset() const { return firstInvalid_; }
  long long bytesSeen() const { return offset_; }

 private:
  void bad(std::vector<char32_t>& out, long long at);
  char32_t cp_ = 0;
  int need_ = 0;      // continuation bytes still expected
  int have_ = 0;      // continuation bytes seen of the current sequence
  char32_t min_ = 0;  // smallest value the current sequence may encode
  long long start_ = 0;
  long long offset_ = 0;
  long long invalid_ = 0;
  long long firstInvalid_ = -1;
};

// Decodes a whole byte string.
std::vector<char32_t> decodeUtf8(const std::string& bytes, long long* invalid = nullptr);

void appendUtf8(char32_t cp, std::string& out);
std::string toUtf8(const std::vector<char32_t>& cps, size_t from, size_t to);

// Appends cp as UTF-16 (a surrogate pair above U+FFFF).
void appendUtf16(char32_t cp, std::vector<uint16_t>& out);

// A whole UTF-8 string as UTF-16 (invalid sequences become U+FFFD).
std::vector<uint16_t> utf8ToUtf16(const std::string& bytes);

// Windows-1257 bytes to UTF-8; bytes the code page leaves undefined become
// U+FFFD.
std::string cp1257ToUtf8(const char* bytes, size_t n);
inline std::string cp1257ToUtf8(const std::string& s) { return cp1257ToUtf8(s.data(), s.size()); }

}  // namespace textutf
