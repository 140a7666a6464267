// Expected words in the tests are written in ASCII with '%' before a letter
// for the Lithuanian capitals (Windows-1257):
//   %A = A with ogonek   %C = C with caron   %E = E with ogonek
//   %e = E with dot      %I = I with ogonek  %S = S with caron
//   %U = U with ogonek   %u = U with macron  %Z = Z with caron
// so "DVI`DE%SIMT PENKI%U~" stands for the genitive of 25.
#pragma once

#include <string>

namespace lttest {

inline std::string lt(const char* s) {
  std::string out;
  for (; *s != '\0'; ++s) {
    if (*s != '%') {
      out += *s;
      continue;
    }
    ++s;
    switch (*s) {
      case 'A': out += '\xC0'; break;
      case 'C': out += '\xC8'; break;
      case 'E': out += '\xC6'; break;
      case 'e': out += '\xCB'; break;
      case 'I': out += '\xC1'; break;
      case 'S': out += '\xD0'; break;
      case 'U': out += '\xD8'; break;
      case 'u': out += '\xDB'; break;
      case 'Z': out += '\xDE'; break;
      default: return out + "<bad escape>";
    }
  }
  return out;
}

// The reverse, for readable failure messages.
inline std::string readable(const std::string& s) {
  static const char kBytes[] = "\xC0\xC8\xC6\xCB\xC1\xD0\xD8\xDB\xDE";
  static const char kNames[] = "ACEeISUuZ";
  std::string out;
  for (char c : s) {
    const char* hit = c != '\0' ? std::char_traits<char>::find(kBytes, 9, c) : nullptr;
    if (hit != nullptr) {
      out += '%';
      out += kNames[hit - kBytes];
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      out += "\\x??";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace lttest
