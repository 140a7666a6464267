// UTF-16 to Windows-1257 conversion with the Unicode name table, the
// single-character test and the spoken names of single bytes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "textnorm/textnorm.h"
#include "textnorm/unicode_names.h"

// Rows 0-240 name the Lithuanian letters, the combining accents, typographic
// marks, foreign letters (with a Lithuanian-sounding approximation and a
// description for spelling), Cyrillic letters and other Latin letters; rows
// 241-1808 the flags and emoji (generated from Unicode CLDR).
const KodEntry Kod[kKodFullCount] = {
#include "kod_basic.inc"  // generated from data/unicode/basic_names.txt
#include "kod_emoji.inc"  // generated from data/unicode/emoji_names.txt
};

int kodLength(const KodEntry& e) {
  int n = 0;
  while (n < 16 && e.codeUnits[n] != 0) ++n;
  return n;
}

const char16_t* const SpecPavidaloEilutes[kSpecPavidaloCount] = {
    u"",
    u" did\u017Eioji",
    u", Lauko prad\u017Eia",
    u", Lauko pabaiga",
    u" did\u017Eioji, Lauko prad\u017Eia",
    u" did\u017Eioji, Lauko pabaiga",
};

namespace {

// Entries by first code unit, each group in table order, so that a look-up
// only compares the entries that can match.
struct KodIndex {
  std::vector<std::pair<uint16_t, int>> byFirst;
  std::vector<bool> starts;  // code units that begin some entry
  KodIndex() : starts(65536, false) {
    byFirst.reserve(kKodFullCount);
    for (int i = 0; i < kKodFullCount; ++i) {
      byFirst.emplace_back(Kod[i].codeUnits[0], i);
      starts[Kod[i].codeUnits[0]] = true;
    }
    std::sort(byFirst.begin(), byFirst.end());
  }
};

const KodIndex& kodIndex() {
  static const KodIndex index;
  return index;
}

// First entry below `extent` whose whole sequence equals text[in ...], or -1.
int matchKod(const uint16_t* text, int len, int in, int extent) {
  const KodIndex& index = kodIndex();
  if (!index.starts[text[in]]) return -1;
  const auto& v = index.byFirst;
  auto it = std::lower_bound(v.begin(), v.end(), std::make_pair(text[in], -1));
  for (; it != v.end() && it->first == text[in] && it->second < extent; ++it) {
    const KodEntry& e = Kod[it->second];
    int k = 1;
    while (k < 16 && e.codeUnits[k] != 0 && in + k < len && e.codeUnits[k] == text[in + k]) ++k;
    if (k == 16 || e.codeUnits[k] == 0) return it->second;
  }
  return -1;
}

const char* const kByteNames[256] = {
#include "byte_names.inc"  // generated from data/unicode/byte_names.txt
};

}  // namespace

int arEiluteSpecPavidalo(const uint16_t* text, int len) {
  if (!text || len < 1) return 0;
  for (int s = 0; s < kSpecPavidaloCount; ++s) {
    const char16_t* suffix = SpecPavidaloEilutes[s];
    int m = 0;
    while (suffix[m]) ++m;
    if (len != m + 1) continue;
    bool same = true;
    for (int i = 1; i < len && same; ++i) same = text[i] == static_cast<uint16_t>(suffix[i - 1]);
    if (same) return 1;
  }
  return 0;
}

const char* SimbPavad(unsigned char c) { return kByteNames[c]; }

int UtoChar(const uint16_t* text, stringWithLetterPosition& s, int len, int readEmoji) {
  if (!text || len < 0) len = 0;
  const int extent = readEmoji ? kKodFullCount : kKodBasicCount;
  const int single = arEiluteSpecPavidalo(text, len);
  const int32_t* lp = s.positions();
  const int64_t cap = s.getCapacity();
  auto sourcePos = [&](int64_t i) -> int32_t { return (lp && i >= 0 && i < cap) ? lp[i] : 0; };

  // The placeholders are rewritten from left to right; the result is built in
  // one pass. Each replacement of k placeholders by m bytes is an edit of the
  // letter-position string: an edit that would reach the capacity marks the
  // string overflowed, as the edit itself would.
  const int placeholders = s.length();
  std::string out;
  std::vector<int32_t> pos;
  out.reserve(static_cast<size_t>(placeholders) + 16);
  pos.reserve(static_cast<size_t>(placeholders) + 17);
  bool overflow = s.overflowed();
  int64_t current = placeholders;  // length of the string during the edits
  const int units = std::min(len, placeholders);
  int in = 0;
  while (in < units) {
    const int e = matchKod(text, units, in, extent);
    const char* repl = nullptr;
    int k = 1;
    if (e >= 0) {
      const KodEntry& entry = Kod[e];
      if (single && in == 0 && entry.spelledName)
        repl = entry.spelledName;
      else
        repl = entry.plainName;
      if (repl) k = kodLength(entry);
    }
    const int32_t p = sourcePos(in);
    if (repl) {
      const int64_t m = static_cast<int64_t>(std::char_traits<char>::length(repl));
      if (m > k && current + (m - k) >= cap) overflow = true;
      current += m - k;
      out.append(repl);
      pos.insert(pos.end(), static_cast<size_t>(m), p);
    } else {
      const uint16_t u = text[in];
      out.push_back(u > 255 ? ' ' : static_cast<char>(u));
      pos.push_back(p);
    }
    in += k;
  }
  // Placeholders beyond the converted units keep their bytes and positions.
  for (int i = units; i < placeholders; ++i) {
    out.push_back(s.at(i));
    pos.push_back(sourcePos(i));
  }
  pos.push_back(sourcePos(placeholders));  // the end entry
  s.assignWithPositions(out, pos.data(), overflow);
  return s.length();
}
