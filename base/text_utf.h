// The engine's Windows-1257 text as UTF-8, for what the library hands back
// to its callers (the text analysis).
#pragma once

#include <cstddef>
#include <string>

namespace textutf {

// Windows-1257 bytes to UTF-8; bytes the code page leaves undefined become
// U+FFFD.
std::string cp1257ToUtf8(const char* bytes, size_t n);
inline std::string cp1257ToUtf8(const std::string& s) { return cp1257ToUtf8(s.data(), s.size()); }

}  // namespace textutf
