#include "base/text_utf.h"

namespace textutf {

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

std::vector<char32_t> decodeUtf8(const std::string& bytes, long long* invalid) {
  Utf8Decoder d;
  std::vector<char32_t> out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) d.feed(c, out);
  d.finish(out);
  if (invalid != nullptr) *invalid = d.invalidCount();
  return out;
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
    cp -= 0x10000;
    out.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<uint16_t>(cp));
  }
}

namespace {

// Code points of the bytes 0x80..0xFF of Windows-1257; 0 where the code page
// defines no character.
const char16_t kCp1257High[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0,      0x2039,
    0,      0x00A8, 0x02C7, 0x00B8, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0,      0x203A, 0,      0x00AF, 0x02DB, 0,      0x00A0, 0,      0x00A2, 0x00A3,
    0x00A4, 0,      0x00A6, 0x00A7, 0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00F8, 0x00B9, 0x0157, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00E6, 0x0104, 0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112,
    0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136, 0x012A, 0x013B, 0x0160, 0x0143, 0x0145, 0x00D3,
    0x014C, 0x00D5, 0x00D6, 0x00D7, 0x0172, 0x0141, 0x015A, 0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF,
    0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113, 0x010D, 0x00E9, 0x017A, 0x0117,
    0x0123, 0x0137, 0x012B, 0x013C, 0x0161, 0x0144, 0x0146, 0x00F3, 0x014D, 0x00F5, 0x00F6, 0x00F7,
    0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,
};

}  // namespace

std::string cp1257ToUtf8(const char* bytes, size_t n) {
  std::string out;
  out.reserve(n + n / 4);
  for (size_t i = 0; i < n; i++) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      const char16_t cp = kCp1257High[b - 0x80];
      appendUtf8(cp != 0 ? cp : kReplacement, out);
    }
  }
  return out;
}

std::vector<uint16_t> utf8ToUtf16(const std::string& bytes) {
  std::vector<uint16_t> out;
  out.reserve(bytes.size());
  for (char32_t cp : decodeUtf8(bytes)) appendUtf16(cp, out);
  return out;
}

}  // namespace textutf
