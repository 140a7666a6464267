/*
 * Keeps an editable text together with an array holding one position number per character plus one
 * for the end of the text. Both are gap buffers: the free space stays where the last edit ended,
 * so neighbouring edits move little data. Insertions, replacements and erasures share one routine
 * that moves both gaps, while append and the bulk operations leave them at the end. The array is
 * the caller's and has a fixed capacity; once it cannot hold len + 1 entries it is left in plain
 * order and no longer follows the text, which can still change.
 */
#include "base/letpos_string.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
// Spare bytes beyond the text at construction and the least slack on regrowth, so that small edits
// seldom reallocate.
constexpr int kInitialGap = 64;
}

// Without a position array the capacity is 0, so overflow is set at once and no later step touches
// letPos.
stringWithLetterPosition::stringWithLetterPosition(const char* s, int32_t* positions, int32_t cap)
    : capacity(positions ? cap : 0), letPos(positions) {
  if (capacity < 0) capacity = 0;
  if (!s) s = "";
  const size_t n = std::strlen(s);
  len = static_cast<int>(n);
  // The extra byte beyond text and gap is kept for the NUL that c_str() writes, even when the gap
  // is used up.
  buf.resize(n + kInitialGap + 1);
  std::memcpy(buf.data(), s, n);
  textGapAt = len;
  // The position gap starts one later than the text gap, because entry len belongs to the end of
  // the text.
  posGapAt = static_cast<int64_t>(len) + 1;
  // Positions of a text that already reaches the capacity cannot all exist.
  if (static_cast<int64_t>(len) >= capacity) overflow = true;
}

// The caller goes on using the array, so the gap is moved behind the last entry. After an overflow
// the array is in plain order already.
stringWithLetterPosition::~stringWithLetterPosition() {
  if (!overflow) movePosGap(static_cast<int64_t>(len) + 1);
}

// Moves only the bytes between the old and the new gap start, across the gap. With a gap of 64 at
// 6, moving it to 2 puts bytes 2..5 at 66..69. The ranges can overlap, hence memmove.
void stringWithLetterPosition::moveTextGap(int to) const {
  const int gl = textGapLen();
  if (to < textGapAt)
    std::memmove(&buf[static_cast<size_t>(to + gl)], &buf[static_cast<size_t>(to)],
                 static_cast<size_t>(textGapAt - to));
  else if (to > textGapAt)
    std::memmove(&buf[static_cast<size_t>(textGapAt)], &buf[static_cast<size_t>(textGapAt + gl)],
                 static_cast<size_t>(to - textGapAt));
  textGapAt = to;
}

// After an overflow the array has no gap, so shifting entries would scramble it.
void stringWithLetterPosition::movePosGap(int64_t to) const {
  if (!letPos || overflow) return;
  const int64_t g = posGapLen();
  if (to < posGapAt)
    std::memmove(letPos + to + g, letPos + to, static_cast<size_t>(posGapAt - to) * sizeof(int32_t));
  else if (to > posGapAt)
    std::memmove(letPos + posGapAt, letPos + posGapAt + g, static_cast<size_t>(to - posGapAt) * sizeof(int32_t));
  posGapAt = to;
}

// Makes the gap at least extra bytes long without moving its start. The text after the gap is
// copied to the end of the new buffer, just before the byte kept for the NUL. Doubling keeps
// repeated insertions cheap.
void stringWithLetterPosition::reserveText(int extra) {
  if (textGapLen() >= extra) return;
  const size_t newSize = std::max(buf.size() * 2, static_cast<size_t>(len) + static_cast<size_t>(extra) + kInitialGap + 1);
  std::vector<char> nb(newSize);
  const size_t tail = static_cast<size_t>(len - textGapAt);
  std::memcpy(nb.data(), buf.data(), static_cast<size_t>(textGapAt));
  std::memcpy(nb.data() + newSize - 1 - tail, buf.data() + buf.size() - 1 - tail, tail);
  buf.swap(nb);
}

// The gap must be moved before the flag is set, since movePosGap() does nothing once overflow is
// true.
void stringWithLetterPosition::setOverflow() {
  if (overflow) return;
  movePosGap(static_cast<int64_t>(len) + 1);  // leave the plain layout behind
  overflow = true;
}

// Overwrites in place, so neither gap moves and the character keeps its position; an index outside
// the text is ignored.
void stringWithLetterPosition::set_at(int i, char c) {
  if (i >= 0 && i < len) buf[static_cast<size_t>(i < textGapAt ? i : i + textGapLen())] = c;
}

// Moves the gap to the end although it is const. The pointer leads into buf, so an edit may change
// the text behind it or leave it dangling.
const char* stringWithLetterPosition::c_str() const {
  moveTextGap(len);
  buf[static_cast<size_t>(len)] = '\0';
  return buf.data();
}

std::string stringWithLetterPosition::substr(int pos, int n) const {
  if (pos < 0 || pos > len || n <= 0) return std::string();
  n = std::min(n, len - pos);
  std::string r;
  r.reserve(static_cast<size_t>(n));
  for (int i = pos; i < pos + n; ++i) r.push_back(at(i));
  return r;
}

// Puts the entries in plain order 0..len before handing out the array; the next edit may open the
// gap inside it again.
int32_t* stringWithLetterPosition::positions() const {
  movePosGap(static_cast<int64_t>(len) + 1);
  return letPos;
}

// Index len is valid and gives the end entry. After an overflow the index is checked against the
// capacity instead, as the entries no longer match the text.
int32_t stringWithLetterPosition::posAt(int i) const {
  if (!letPos || i < 0) return 0;
  if (overflow) return i < capacity ? letPos[i] : 0;
  if (i > len) return 0;
  return letPos[i < posGapAt ? i : i + posGapLen()];
}

int stringWithLetterPosition::find(const char* s, int pos) const {
  if (!s) return -1;
  return findView(s, std::strlen(s), pos);
}

int stringWithLetterPosition::find(const std::string& s, int pos) const { return findView(s.data(), s.size(), pos); }

// Searches the part before the gap, then matches that straddle it, then the part behind it, so the
// first hit is the lowest index. An empty needle is never found.
int stringWithLetterPosition::findView(const char* s, size_t size, int pos) const {
  const int m = static_cast<int>(size);
  if (m == 0) return -1;
  if (pos < 0) pos = 0;
  if (pos > len) return -1;
  const std::string_view needle(s, size);
  const int tg = textGapAt;
  // Wholly before the gap.
  if (pos < tg) {
    const std::string_view pre(buf.data(), static_cast<size_t>(tg));
    size_t r = pre.find(needle, static_cast<size_t>(pos));
    if (r != std::string_view::npos) return static_cast<int>(r);
  }
  // Across the gap.
  for (int q = std::max(pos, tg - m + 1); q < tg && q + m <= len; ++q) {
    int k = 0;
    while (k < m && at(q + k) == s[k]) ++k;
    if (k == m) return q;
  }
  // Wholly after it.
  const std::string_view post(buf.data() + tg + textGapLen(), static_cast<size_t>(len - tg));
  size_t r = post.find(needle, static_cast<size_t>(std::max(pos, tg) - tg));
  return r == std::string_view::npos ? -1 : tg + static_cast<int>(r);
}

int stringWithLetterPosition::find_first_of(const char* set, int pos) const {
  if (!set || !*set) return -1;
  if (pos < 0) pos = 0;
  if (pos >= len) return -1;
  // A single character cannot straddle the gap, so searching the two parts is enough.
  const int tg = textGapAt;
  if (pos < tg) {
    const std::string_view pre(buf.data(), static_cast<size_t>(tg));
    size_t r = pre.find_first_of(set, static_cast<size_t>(pos));
    if (r != std::string_view::npos) return static_cast<int>(r);
  }
  const std::string_view post(buf.data() + tg + textGapLen(), static_cast<size_t>(len - tg));
  size_t r = post.find_first_of(set, static_cast<size_t>(std::max(pos, tg) - tg));
  return r == std::string_view::npos ? -1 : tg + static_cast<int>(r);
}

// Looks for the last c at or before pos, so the part behind the gap comes first; failing that, the
// search goes on from the last character before the gap.
int stringWithLetterPosition::rfind(char c, int pos) const {
  if (pos < 0 || len == 0) return -1;
  if (pos >= len) pos = len - 1;
  const int tg = textGapAt;
  if (pos >= tg) {
    const std::string_view post(buf.data() + tg + textGapLen(), static_cast<size_t>(len - tg));
    size_t r = post.rfind(c, static_cast<size_t>(pos - tg));
    if (r != std::string_view::npos) return tg + static_cast<int>(r);
    pos = tg - 1;
  }
  if (pos < 0) return -1;
  const std::string_view pre(buf.data(), static_cast<size_t>(tg));
  size_t r = pre.rfind(c, static_cast<size_t>(pos));
  return r == std::string_view::npos ? -1 : static_cast<int>(r);
}

// Changes a plain position array only, not the text, and takes len as the length before the
// replacement. A foreign array is assumed to share this object's capacity.
void stringWithLetterPosition::replaceLetPos(int32_t* positions, int pos, int n, int count) {
  if (!positions || pos < 0 || n < 0 || count < 0) return;
  if (positions == letPos) {
    if (overflow) return;
    movePosGap(static_cast<int64_t>(len) + 1);
  }
  const int64_t cap = capacity;
  const int64_t L = len;
  const int64_t d = static_cast<int64_t>(count) - n;
  if (d < 0) {
    // Closes up from the left, end entry included: with len 10, pos 2, n 4 and count 1, entries
    // 3..7 take the old 6..10.
    const int64_t shift = -d;
    for (int64_t i = static_cast<int64_t>(pos) + count; i <= L + d; ++i) {
      if (i >= cap || i + shift >= cap) break;
      positions[i] = positions[i + shift];
    }
  } else if (d > 0) {
    if (L + d >= cap) {
      if (positions == letPos) setOverflow();
      return;
    }
    // Runs from the end down, so that each entry is read before it is overwritten.
    for (int64_t i = L + d; i >= static_cast<int64_t>(pos) + count; --i) positions[i] = positions[i - d];
  }
  if (pos >= cap) return;
  for (int64_t i = static_cast<int64_t>(pos) + 1; i <= static_cast<int64_t>(pos) + count - 1 && i < cap; ++i)
    positions[i] = positions[pos];
}

// All insertions, replacements and erasures end here. A null s means count copies of fill; n is
// clipped to the text, and a pos outside it changes nothing.
void stringWithLetterPosition::edit(int pos, int n, const char* s, int count, char fill) {
  if (pos < 0 || pos > len || count < 0) return;
  if (n < 0) n = 0;
  if (n > len - pos) n = len - pos;
  const int d = count - n;
  // Replacement text inside our own buffer (from c_str()) is copied first.
  std::string own;
  // Moving the gap or regrowing the buffer would shift or free these bytes before they are used.
  if (s && s >= buf.data() && s < buf.data() + buf.size()) {
    own.assign(s, static_cast<size_t>(count));
    s = own.data();
  }

  // Positions: n entries at pos give way to count entries that all take the
  // position entry pos had (the first replaced character, or for an
  // insertion the character inserted before).
  if (letPos && !overflow) {
    if (d > 0 && static_cast<int64_t>(len) + d >= capacity) {
      setOverflow();
    } else {
      // Read before the new entries overwrite the one at pos.
      const int32_t p = posAt(pos);
      movePosGap(pos);
      for (int i = 0; i < count; ++i) letPos[pos + i] = p;
      posGapAt = static_cast<int64_t>(pos) + count;
    }
  }

  moveTextGap(pos);
  // Room for the difference is enough, since the n replaced bytes right behind the gap are given
  // up too: replacing 2 characters by 5 needs a gap of 3.
  if (d > 0) reserveText(d);
  if (s)
    std::memcpy(&buf[static_cast<size_t>(pos)], s, static_cast<size_t>(count));
  else
    std::memset(&buf[static_cast<size_t>(pos)], fill, static_cast<size_t>(count));
  textGapAt = pos + count;
  len += d;
}

void stringWithLetterPosition::replace(int pos, int n, const char* s) {
  if (!s) s = "";
  edit(pos, n, s, static_cast<int>(std::strlen(s)), 0);
}

void stringWithLetterPosition::replace(int pos, int n, const std::string& s) {
  edit(pos, n, s.data(), static_cast<int>(s.size()), 0);
}

// A negative count acts as 0, which still removes the n characters.
void stringWithLetterPosition::replace(int pos, int n, int count, char c) {
  if (count < 0) count = 0;
  edit(pos, n, nullptr, count, c);
}

void stringWithLetterPosition::insert(int pos, const char* s) {
  if (!s) return;
  edit(pos, 0, s, static_cast<int>(std::strlen(s)), 0);
}

void stringWithLetterPosition::insert(int pos, int count, char c) {
  if (count <= 0) return;
  edit(pos, 0, nullptr, count, c);
}

void stringWithLetterPosition::erase(int pos, int n) {
  if (pos < 0 || pos > len || n <= 0) return;
  edit(pos, n, "", 0, 0);
}

void stringWithLetterPosition::append(const char* s) {
  if (!s) return;
  const int64_t m = static_cast<int64_t>(std::strlen(s));
  // Text that does not fit is dropped whole, without setting overflow: with capacity 100 and len
  // 95, 4 characters are appended but 5 are not.
  if (static_cast<int64_t>(len) + m >= capacity) return;
  // s may point into buf, which the steps below rearrange.
  std::string copy(s, static_cast<size_t>(m));
  if (!overflow) {
    // Appended characters take the position of the last character; on an
    // empty text, that of the end entry. The end entry moves behind them,
    // as with every other edit: left where it was, it would be overwritten
    // and the new end would hold whatever the caller's array held there,
    // which a later insertion at the end would hand on to its characters.
    movePosGap(static_cast<int64_t>(len) + 1);
    const int32_t end = letPos[len];
    const int32_t p = letPos[len > 0 ? len - 1 : 0];
    for (int64_t j = 0; j < m; ++j) letPos[len + j] = p;
    letPos[len + m] = end;
  }
  moveTextGap(len);
  reserveText(static_cast<int>(m));
  std::memcpy(&buf[static_cast<size_t>(len)], copy.data(), static_cast<size_t>(m));
  len += static_cast<int>(m);
  textGapAt = len;
  posGapAt = static_cast<int64_t>(len) + 1;
}

// Compacts text and positions in one pass instead of one edit per character. j never passes i, so
// no unread entry is overwritten.
void stringWithLetterPosition::eraseAllOf(const char* set) {
  if (!set || !*set) return;
  bool drop[256] = {};
  for (const unsigned char* q = reinterpret_cast<const unsigned char*>(set); *q; ++q) drop[*q] = true;
  moveTextGap(len);
  const bool keepPositions = letPos && !overflow;
  if (keepPositions) movePosGap(static_cast<int64_t>(len) + 1);
  int j = 0;
  for (int i = 0; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(buf[static_cast<size_t>(i)]);
    if (drop[c]) continue;
    buf[static_cast<size_t>(j)] = static_cast<char>(c);
    if (keepPositions) letPos[j] = letPos[i];
    ++j;
  }
  // The end entry follows the last character kept.
  if (keepPositions) letPos[j] = letPos[len];
  len = j;
  textGapAt = len;
  posGapAt = static_cast<int64_t>(len) + 1;
}

// Replaces text and positions together; positions must hold an entry for the end as well. With
// null positions the old entries stay.
void stringWithLetterPosition::assignWithPositions(const std::string& newText, const int32_t* positions,
                                                  bool overflowSeen) {
  len = static_cast<int>(newText.size());
  buf.assign(newText.size() + kInitialGap + 1, '\0');
  std::memcpy(buf.data(), newText.data(), newText.size());
  textGapAt = len;
  posGapAt = static_cast<int64_t>(len) + 1;
  if (letPos && positions) {
    const int64_t n = static_cast<int64_t>(len) + 1;
    for (int64_t i = 0; i < n && i < capacity; ++i) letPos[i] = positions[i];
  }
  // The flag is only ever set here, so a shorter new text does not bring position tracking back.
  if (overflowSeen || static_cast<int64_t>(len) >= capacity) overflow = true;
}
