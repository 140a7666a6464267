// The Windows-1257 code page of the engine, and its bytes written as UTF-8
// letters at compile time:
//   cp1257("Ė")          the byte of one character (cp1257Byte: unsigned)
//   cp1257Text("AĄEĘĖ")  a NUL-terminated byte string, usable as const char*
// A character the code page lacks, or a literal that is not valid UTF-8 (or,
// for cp1257(), not exactly one character), does not compile where a
// constant is required (constexpr variables, case labels).
#pragma once

#include <cstddef>

namespace cp1257cp {

// Code points of the bytes 0x80..0xFF; 0 where the code page defines no
// character. Bytes below 0x80 are ASCII.
inline constexpr char16_t kHigh[128] = {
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

// Reached only for a literal the code page cannot write: not constexpr, so
// that such a literal fails to compile in a constant expression.
[[noreturn]] void notWindows1257(const char* utf8);

// The byte of code point cp.
constexpr char byteOf(char32_t cp, const char* utf8) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (int k = 0; k < 128; ++k)
    if (kHigh[k] == cp) return static_cast<char>(0x80 + k);
  notWindows1257(utf8);
}

// Decodes the character at utf8[*at] (the literal has n bytes before its
// NUL) and moves *at past it.
constexpr char32_t decode(const char* utf8, std::size_t n, std::size_t* at) {
  const unsigned char c = static_cast<unsigned char>(utf8[*at]);
  const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (more < 0 || *at + more >= n) notWindows1257(utf8);
  char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= more; ++k) {
    const unsigned char d = static_cast<unsigned char>(utf8[*at + k]);
    if ((d >> 6) != 2) notWindows1257(utf8);
    cp = (cp << 6) | (d & 0x3F);
  }
  *at += 1 + more;
  return cp;
}

}  // namespace cp1257cp

// The Windows-1257 byte of one character written in UTF-8.
template <std::size_t N>
constexpr char cp1257(const char (&utf8)[N]) {
  static_assert(N >= 2, "one character");
  std::size_t at = 0;
  const char32_t cp = cp1257cp::decode(utf8, N - 1, &at);
  if (at != N - 1) cp1257cp::notWindows1257(utf8);
  return cp1257cp::byteOf(cp, utf8);
}

// The same byte as an unsigned char.
template <std::size_t N>
constexpr unsigned char cp1257Byte(const char (&utf8)[N]) {
  return static_cast<unsigned char>(cp1257(utf8));
}

// A Windows-1257 byte string with its NUL; N bounds its length (the bytes of
// the UTF-8 literal it was made from).
template <std::size_t N>
struct Cp1257Text {
  char bytes[N] = {};
  std::size_t length = 0;
  constexpr const char* c_str() const { return bytes; }
  constexpr operator const char*() const { return bytes; }
};

template <std::size_t N>
constexpr Cp1257Text<N> cp1257Text(const char (&utf8)[N]) {
  Cp1257Text<N> t;
  std::size_t at = 0;
  while (at < N - 1) t.bytes[t.length++] = cp1257cp::byteOf(cp1257cp::decode(utf8, N - 1, &at), utf8);
  return t;
}
