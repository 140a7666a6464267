#include "base/text_utf.h"

#include "base/cp1257.h"

namespace textutf {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// One code point of the Basic Multilingual Plane as UTF-8: the code page
// maps to no other.
void appendBmp(char16_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return;
  }
  if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

}  // namespace

std::string cp1257ToUtf8(const char* bytes, size_t n) {
  std::string out;
  out.reserve(n + n / 4);
  for (size_t i = 0; i < n; i++) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      const char16_t cp = cp1257cp::kHigh[b - 0x80];
      appendBmp(cp != 0 ? cp : kReplacement, out);
    }
  }
  return out;
}

}  // namespace textutf
