// UTF-8 at the edges of the tools: input decoded into code points (invalid
// sequences become U+FFFD) and code points encoded as UTF-8 or as the
// engine's UTF-16. The library itself takes UTF-16 and needs none of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace utf8 {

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
  // Number of invalid sequences replaced so far, the byte offset of the
  // first one, and the bytes fed.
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

void appendUtf8(char32_t cp, std::string& out);
// cps[from, to) as UTF-8.
std::string toUtf8(const std::vector<char32_t>& cps, size_t from, size_t to);

// Appends cp as UTF-16 (a surrogate pair above U+FFFF).
void appendUtf16(char32_t cp, std::vector<uint16_t>& out);

// A whole byte string decoded; *invalid (when given) counts the invalid
// sequences.
std::vector<char32_t> decodeUtf8(const std::string& bytes, long long* invalid = nullptr);

// A whole UTF-8 string as UTF-16 (invalid sequences become U+FFFD).
std::vector<uint16_t> utf8ToUtf16(const std::string& bytes);

}  // namespace utf8
