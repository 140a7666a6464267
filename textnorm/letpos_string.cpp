/*
 * Keeps a text together with a parallel array that holds one position per character plus one for
 * the end of the text. The array is memory handed in by the caller, and capacity bounds the access
 * to it. Replacing and inserting go through edit, which shifts the array before it changes the
 * text, because the shift is computed from the old length. Erasing, appending and filtering move
 * their entries themselves. Once a text no longer fits with its end entry, overflow is set, and
 * nothing here clears it again.
 */
#include "textnorm/letpos_string.h"

#include <cstring>

// The array is used as it comes, so the caller fills it beforehand. A text of 5 characters needs a
// capacity of 6. Without an array the capacity is 0, which sets overflow at once, even for an
// empty text.
stringWithLetterPosition::stringWithLetterPosition(const char* s, int32_t* positions, int32_t cap)
    : text(s ? s : ""), capacity(positions ? cap : 0), letPos(positions) {
  if (capacity < 0) capacity = 0;
  // Positions of a text that already reaches the capacity cannot all exist.
  if (static_cast<int64_t>(text.size()) >= capacity) overflow = true;
}

stringWithLetterPosition::~stringWithLetterPosition() = default;

void stringWithLetterPosition::set_at(int i, char c) {
  if (i >= 0 && i < length()) text[static_cast<size_t>(i)] = c;
}

std::string stringWithLetterPosition::substr(int pos, int n) const {
  if (pos < 0 || pos > length() || n <= 0) return std::string();
  return text.substr(static_cast<size_t>(pos), static_cast<size_t>(n));
}

// An empty search string gives -1, where std::string would report a match at pos. A negative pos
// searches from the start.
int stringWithLetterPosition::find(const char* s, int pos) const {
  if (!s || !*s) return -1;
  if (pos < 0) pos = 0;
  if (pos > length()) return -1;
  size_t r = text.find(s, static_cast<size_t>(pos));
  return r == std::string::npos ? -1 : static_cast<int>(r);
}

int stringWithLetterPosition::find(const std::string& s, int pos) const {
  if (s.empty()) return -1;
  if (pos < 0) pos = 0;
  if (pos > length()) return -1;
  size_t r = text.find(s, static_cast<size_t>(pos));
  return r == std::string::npos ? -1 : static_cast<int>(r);
}

int stringWithLetterPosition::find_first_of(const char* set, int pos) const {
  if (!set || !*set) return -1;
  if (pos < 0) pos = 0;
  if (pos >= length()) return -1;
  size_t r = text.find_first_of(set, static_cast<size_t>(pos));
  return r == std::string::npos ? -1 : static_cast<int>(r);
}

// Searches backwards from pos; a pos at or past the end covers the whole text, a negative one
// finds nothing.
int stringWithLetterPosition::rfind(char c, int pos) const {
  if (pos < 0 || text.empty()) return -1;
  size_t from = pos >= length() ? std::string::npos : static_cast<size_t>(pos);
  size_t r = text.rfind(c, from);
  return r == std::string::npos ? -1 : static_cast<int>(r);
}

// Adjusts the array for n characters at pos becoming len characters. It must run while the text
// still has its old length.
void stringWithLetterPosition::replaceLetPos(int32_t* positions, int pos, int n, int len) {
  if (!positions || pos < 0 || n < 0 || len < 0) return;
  const int64_t cap = capacity;
  const int64_t L = length();
  const int64_t d = static_cast<int64_t>(len) - n;
  if (d < 0) {
    const int64_t shift = -d;
    // Shrinking copies upwards from the front and takes the end entry along. With L = 5, pos = 1,
    // n = 3, len = 1, entries 4 and 5 move to 2 and 3.
    for (int64_t i = static_cast<int64_t>(pos) + len; i <= L + d; ++i) {
      if (i >= cap || i + shift >= cap) break;
      positions[i] = positions[i + shift];
    }
  } else if (d > 0) {
    // With no room for the new end entry the array stays as it was, but edit still changes the
    // text, so the positions no longer match it.
    if (L + d >= cap) {
      overflow = true;
      return;
    }
    // Growing runs from the end down; going up would overwrite entries before they are moved.
    for (int64_t i = L + d; i >= static_cast<int64_t>(pos) + len; --i) positions[i] = positions[i - d];
  }
  if (pos >= cap) return;
  // The new characters all share the position of the first one replaced or, for a pure insertion,
  // of the character they are put in front of.
  for (int64_t i = static_cast<int64_t>(pos) + 1; i <= static_cast<int64_t>(pos) + len - 1 && i < cap; ++i)
    positions[i] = positions[pos];
}

// A pos outside the text changes nothing, while an n that is negative or too long is clipped. A
// null s means len copies of fill.
void stringWithLetterPosition::edit(int pos, int n, const char* s, int len, char fill) {
  if (pos < 0 || pos > length() || len < 0) return;
  if (n < 0) n = 0;
  if (n > length() - pos) n = length() - pos;
  replaceLetPos(letPos, pos, n, len);
  if (s)
    text.replace(static_cast<size_t>(pos), static_cast<size_t>(n), s, static_cast<size_t>(len));
  else
    text.replace(static_cast<size_t>(pos), static_cast<size_t>(n), static_cast<size_t>(len), fill);
}

void stringWithLetterPosition::replace(int pos, int n, const char* s) {
  if (!s) s = "";
  edit(pos, n, s, static_cast<int>(std::strlen(s)), 0);
}

void stringWithLetterPosition::replace(int pos, int n, const std::string& s) {
  edit(pos, n, s.data(), static_cast<int>(s.size()), 0);
}

// A count of zero or less just removes the n characters.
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
  if (pos < 0 || pos > length() || n <= 0) return;
  if (n > length() - pos) n = length() - pos;
  if (letPos) {
    const int64_t L = length();
    // The loop includes i = L - n so that the end entry moves too: with L = 5, pos = 1, n = 2,
    // entry 5 goes to 3.
    for (int64_t i = pos; i <= L - n; ++i) {
      if (i >= capacity || i + n >= capacity) break;
      letPos[i] = letPos[i + n];
    }
  }
  text.erase(static_cast<size_t>(pos), static_cast<size_t>(n));
}

void stringWithLetterPosition::append(const char* s) {
  if (!s) return;
  const int64_t L = length();
  const int64_t m = static_cast<int64_t>(std::strlen(s));
  // Text that does not fit is dropped whole. This return also covers a missing array, whose
  // capacity is 0, before letPos is read.
  if (L + m >= capacity) return;
  // Appended characters take the position of the last character; on an
  // empty text, that of the end entry.
  const int32_t p = letPos[L > 0 ? L - 1 : 0];
  for (int64_t j = 0; j < m; ++j) letPos[L + j] = p;
  text.append(s);
}

// Compacts text and positions in one pass. j never gets ahead of i, so no entry is overwritten
// before it is read. The bytes are unsigned because they index drop.
void stringWithLetterPosition::eraseAllOf(const char* set) {
  if (!set || !*set) return;
  bool drop[256] = {};
  for (const unsigned char* q = reinterpret_cast<const unsigned char*>(set); *q; ++q) drop[*q] = true;
  const int64_t L = length();
  int64_t j = 0;
  for (int64_t i = 0; i < L; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
    if (drop[c]) continue;
    text[static_cast<size_t>(j)] = static_cast<char>(c);
    if (letPos && i < capacity && j < capacity) letPos[j] = letPos[i];
    ++j;
  }
  if (letPos && L < capacity && j < capacity) letPos[j] = letPos[L];
  text.resize(static_cast<size_t>(j));
}

// positions needs an entry for each character and one for the end, as far as the capacity reaches.
// overflowSeen passes on an overflow met while newText was built.
void stringWithLetterPosition::assignWithPositions(const std::string& newText, const int32_t* positions,
                                                  bool overflowSeen) {
  text = newText;
  if (overflowSeen || static_cast<int64_t>(text.size()) >= capacity) overflow = true;
  if (!letPos || !positions) return;
  const int64_t n = static_cast<int64_t>(text.size()) + 1;
  for (int64_t i = 0; i < n && i < capacity; ++i) letPos[i] = positions[i];
}
