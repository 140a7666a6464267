/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. The decoder is a state machine: a
 * lead byte sets how many continuation bytes are due and the smallest value allowed, and each
 * continuation byte shifts in six bits. The input must be closed with finish, as decodeUtf8 does,
 * or a sequence cut off at the end goes unreported.
 */
#include "tools/common/utf8.h"

namespace utf8 {

void Utf8Decoder::bad(std::vector<char32_t>& out, long long at) {
  out.push_back(kReplacement);
  if (invalid_ == 0) firstInvalid_ = at;
  invalid_++;
}

void Utf8Decoder::feed(unsigned char b, std::vector<char32_t>& out) {
  const long long at = offset_++;
  if (need_ > 0) {
    if ((b & 0xC0) == 0x80) {
      cp_ = (cp_ << 6) | (b & 0x3F);
      have_++;
      if (have_ == need_) {
        need_ = 0;
        // Only the complete value shows these errors: E0 80 80 gives 0, below min_ 0x800; ED A0 80
        // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (cp_ < min_ || cp_ > 0x10FFFF || (cp_ >= 0xD800 && cp_ <= 0xDFFF)) {
          bad(out, start_);
        } else {
          out.push_back(cp_);
        }
      }
      return;
    }
    // The sequence ended early: it is one invalid sequence, and this byte
    // starts afresh.
    need_ = 0;
    bad(out, start_);
  }
  // A byte that cut a sequence short is handled here too, so C3 41 yields U+FFFD and then U+0041.
  if (b < 0x80) {
    out.push_back(b);
  } else if (b >= 0xC2 && b <= 0xDF) {
    cp_ = b & 0x1F, need_ = 1, min_ = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    cp_ = b & 0x0F, need_ = 2, min_ = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    cp_ = b & 0x07, need_ = 3, min_ = 0x10000;
  } else {
    bad(out, at);  // continuation byte without a lead, 0xC0, 0xC1, 0xF5..0xFF
    return;
  }
  have_ = 0;
  start_ = at;
}

void Utf8Decoder::finish(std::vector<char32_t>& out) {
  if (need_ > 0) {
    need_ = 0;
    bad(out, start_);
  }
}

void appendUtf8(char32_t cp, std::string& out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string toUtf8(const std::vector<char32_t>& cps, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to && i < cps.size(); i++) appendUtf8(cps[i], s);
  return s;
}

void appendUtf16(char32_t cp, std::vector<uint16_t>& out) {
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose low ten bits 0x200 give
    // DE00.
    cp -= 0x10000;
    out.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<uint16_t>(cp));
  }
}

std::vector<char32_t> decodeUtf8(const std::string& bytes, long long* invalid) {
  Utf8Decoder d;
  std::vector<char32_t> out;
  // Enough for any input, since each code point or replacement uses up at least one byte.
  out.reserve(bytes.size());
  for (unsigned char c : bytes) d.feed(c, out);
  d.finish(out);
  if (invalid != nullptr) *invalid = d.invalidCount();
  return out;
}

std::vector<uint16_t> utf8ToUtf16(const std::string& bytes) {
  std::vector<uint16_t> out;
  out.reserve(bytes.size());
  for (char32_t cp : decodeUtf8(bytes)) appendUtf16(cp, out);
  return out;
}

}  // namespace utf8
