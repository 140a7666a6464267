// Letter-position string: the one type through which text normalization edits
// its text. A Windows-1257 byte string is paired with a caller-owned array of
// source positions, one per byte plus an end entry, which every edit updates
// in step with the text, so that the synthesis driver can tie every spoken
// byte back to the UTF-16 character it came from.
//
// The object never reads or writes a position entry at index `capacity` or
// above. An edit that would make the text reach the capacity still changes
// the text but leaves the positions alone; the object then remembers that it
// overflowed, so the caller can report the attempt as too small even if the
// text shrinks below the capacity again later (its positions are stale).
//
// Index arguments are checked: an edit whose position lies outside the text
// does nothing, and counts are cut to what the text holds.
//
// Long texts are edited hundreds of times, mostly from left to right, so the
// text and the position array are kept as gap buffers: each has an unused
// stretch at the place of the last edit, and an edit only moves the bytes and
// entries between the previous edit point and its own. The position array
// keeps its gap inside the caller's array (entries below the capacity);
// positions() and the destructor close it again, so the caller always finds
// the plain layout: entry i for character i, then the end entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/export.h"

class stringWithLetterPosition {
 public:
  stringWithLetterPosition(const char* text, int32_t* letPos, int32_t capacity);
  ~stringWithLetterPosition();

  stringWithLetterPosition(const stringWithLetterPosition&) = delete;
  stringWithLetterPosition& operator=(const stringWithLetterPosition&) = delete;

  int length() const { return len; }
  // Character at i, or 0 when i is negative or not below length().
  char at(int i) const {
    return (i >= 0 && i < len) ? buf[static_cast<size_t>(i < textGapAt ? i : i + textGapLen())] : '\0';
  }
  // Character i becomes c; ignored when i is outside the text.
  void set_at(int i, char c);
  // The NUL-terminated text. Closes the text's gap, so it costs time
  // proportional to the text after the last edit; stages that walk the text
  // use at() and the searches instead.
  const char* c_str() const;
  std::string substr(int pos, int n) const;

  // Searches return -1 when nothing is found. An empty search string is
  // never found (it would match everywhere).
  int find(const char* s) const { return find(s, 0); }
  int find(const char* s, int pos) const;
  int find(const std::string& s, int pos = 0) const;
  int find_first_of(const char* set, int pos) const;
  // Last index at or before pos holding c; pos past the end means the whole
  // text.
  int rfind(char c, int pos) const;

  void replace(int pos, int n, const char* s);
  void replace(int pos, int n, const std::string& s);
  void replace(int pos, int n, int count, char c);
  void insert(int pos, const char* s);
  void insert(int pos, int count, char c);
  void erase(int pos, int n);
  // Appends s unless the text would reach the capacity; then nothing changes.
  void append(const char* s);

  // Position rule of an edit replacing n characters at pos by count new ones,
  // applied to `positions` for the current text length.
  void replaceLetPos(int32_t* positions, int pos, int n, int count);

  // Removes every byte that occurs in `set` in one pass; the same result as
  // erasing them one by one.
  void eraseAllOf(const char* set);

  // Replaces the whole text by newText, whose source positions are given in
  // positions[0 .. newText.size()] (the last one is the end entry). Entries
  // at the capacity or above are not written; the object is marked
  // overflowed when `overflow` is set or the new text reaches the capacity.
  void assignWithPositions(const std::string& newText, const int32_t* positions, bool overflow);

  int32_t getCapacity() const { return capacity; }
  // The caller's array in its plain layout (entries 0 .. length()), valid
  // until the next edit.
  int32_t* positions() const;
  // Source position of character i (i == length() is the end entry), without
  // closing the gap; 0 outside the array.
  int32_t posAt(int i) const;
  // True once an edit reached the capacity (or the text started there).
  bool overflowed() const { return overflow; }

 private:
  void edit(int pos, int n, const char* s, int count, char fill);
  int findView(const char* s, size_t size, int pos) const;
  int textGapLen() const { return static_cast<int>(buf.size()) - 1 - len; }
  int64_t posGapLen() const { return static_cast<int64_t>(capacity) - 1 - len; }
  void moveTextGap(int to) const;
  void movePosGap(int64_t to) const;
  void reserveText(int extra);
  void setOverflow();

  // Text: buf holds the characters before the gap, the gap, the characters
  // after it and one spare byte for the NUL of c_str().
  mutable std::vector<char> buf;
  int len = 0;
  mutable int textGapAt = 0;
  int32_t capacity;
  int32_t* letPos;
  // Positions: logical entries 0 .. len (the end entry included) in letPos,
  // with a gap of capacity - 1 - len entries at posGapAt. Not kept any more
  // once overflowed (the array then keeps its plain layout).
  mutable int64_t posGapAt = 0;
  bool overflow = false;
};
