/*
 * Checks a string that carries one source position per byte plus an end entry, kept in an array
 * the caller owns. Fixed edit tables pin down which position new bytes inherit, and seeded random
 * runs compare the class with simpler models and look for writes beyond the capacity. Edits may
 * leave the array out of date, so most comparisons call positions() first and then read the array
 * up to index length(). Tests that read it without that call check what happens at the capacity or
 * on append.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/letpos_string.h"

namespace {

// A string of n bytes 'a'.. whose byte i has source position 10 * i, and an
// end entry 999; the array has `capacity` entries.
struct Fixture {
  std::vector<int32_t> pos;
  // Declared after pos because its constructor takes pos.data(), and members are built in
  // declaration order.
  stringWithLetterPosition s;
  Fixture(const std::string& text, int capacity)
      : pos(static_cast<size_t>(capacity), -1), s(text.c_str(), pos.data(), capacity) {
    // Filled after s is built, so the expected results rely on s working on this array, not on a
    // copy taken in its constructor.
    for (size_t i = 0; i < text.size() && i < pos.size(); ++i) pos[i] = static_cast<int32_t>(10 * i);
    if (text.size() < pos.size()) pos[text.size()] = 999;
  }
  std::vector<int32_t> positions() {
    // Brings the caller's array up to date after edits; without it the entries may not yet match
    // the text.
    s.positions();
    return std::vector<int32_t>(pos.begin(), pos.begin() + s.length() + 1);
  }
};

struct EditCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*edit)(stringWithLetterPosition&);
  const char* text;
  std::vector<int32_t> positions;  // including the end entry
};

// Inserted bytes take the position of the byte they displace: replacing "cdefg" at 2 by "XY" gives
// both new bytes 20, and h keeps 70. Insertion at 10, the end, takes the end entry 999, while
// append repeats the last byte's 90. Position 10 is still valid in a ten-byte text; 11 and -1
// leave it unchanged.
TEST(LetterPositionString, EditsMovePositionsWithTheText) {
  const std::vector<EditCase> cases = {
      {"insert before position 70", [](stringWithLetterPosition& s) { s.insert(7, "XYZ"); }, "abcdefgXYZhij",
       {0, 10, 20, 30, 40, 50, 60, 70, 70, 70, 70, 80, 90, 999}},
      {"replace five by two", [](stringWithLetterPosition& s) { s.replace(2, 5, "XY"); }, "abXYhij",
       {0, 10, 20, 20, 70, 80, 90, 999}},
      {"replace two by two", [](stringWithLetterPosition& s) { s.replace(3, 2, "XY"); }, "abcXYfghij",
       {0, 10, 20, 30, 30, 50, 60, 70, 80, 90, 999}},
      {"replace by empty", [](stringWithLetterPosition& s) { s.replace(3, 4, ""); }, "abchij",
       {0, 10, 20, 70, 80, 90, 999}},
      {"erase", [](stringWithLetterPosition& s) { s.erase(3, 4); }, "abchij", {0, 10, 20, 70, 80, 90, 999}},
      {"insert at the end", [](stringWithLetterPosition& s) { s.insert(10, "XY"); }, "abcdefghijXY",
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 999, 999, 999}},
      {"replace by repeated byte", [](stringWithLetterPosition& s) { s.replace(1, 1, 3, '-'); }, "a---cdefghij",
       {0, 10, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 999}},
      {"insert repeated byte", [](stringWithLetterPosition& s) { s.insert(0, 2, ' '); }, "  abcdefghij",
       {0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 999}},
      {"append", [](stringWithLetterPosition& s) { s.append("!\n"); }, "abcdefghij!\n",
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 90, 999}},
      {"edit past the end is ignored", [](stringWithLetterPosition& s) { s.replace(11, 1, "X"); }, "abcdefghij",
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 999}},
      {"negative position is ignored", [](stringWithLetterPosition& s) { s.insert(-1, "X"); }, "abcdefghij",
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 999}},
      {"count cut to the text", [](stringWithLetterPosition& s) { s.erase(8, 50); }, "abcdefgh",
       {0, 10, 20, 30, 40, 50, 60, 70, 999}},
  };
  for (const auto& c : cases) {
    // Capacity 40 is far above the longest result of 13 bytes, so an overflow mark here would be
    // an error.
    Fixture f("abcdefghij", 40);
    c.edit(f.s);
    EXPECT_STREQ(f.s.c_str(), c.text) << c.name;
    EXPECT_EQ(f.positions(), c.positions) << c.name;
    EXPECT_FALSE(f.s.overflowed()) << c.name;
  }
}

TEST(LetterPositionString, GrowingToTheCapacityKeepsPositionsAndMarksOverflow) {
  Fixture f("abcdefghij", 13);
  // The text still grows when it reaches the capacity, but 13 bytes plus an end entry need 14
  // position entries, so the array is left as it was.
  f.s.insert(5, "XYZ");  // length 13 == capacity
  EXPECT_STREQ(f.s.c_str(), "abcdeXYZfghij");
  // The two -1 values are the fixture's own fill, showing that nothing was written behind the old
  // end entry.
  std::vector<int32_t> unchanged = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 999, -1, -1};
  EXPECT_EQ(f.pos, unchanged);
  EXPECT_TRUE(f.s.overflowed());
  // Shrinking below the capacity again does not clear the mark.
  f.s.erase(0, 8);
  EXPECT_EQ(f.s.length(), 5);
  EXPECT_TRUE(f.s.overflowed());
}

// Unlike insert, append refuses the whole edit if the new length would reach the capacity: 10 + 2
// = 12 is refused, 10 + 1 = 11 is accepted. The accepted byte takes 90 from the last byte,
// replacing 999 at index 10.
TEST(LetterPositionString, AppendThatWouldReachTheCapacityChangesNothing) {
  Fixture f("abcdefghij", 12);
  f.s.append("XY");
  EXPECT_STREQ(f.s.c_str(), "abcdefghij");
  EXPECT_EQ(f.pos[10], 999);
  EXPECT_EQ(f.pos[11], -1);
  f.s.append("X");  // length 11 < 12
  EXPECT_STREQ(f.s.c_str(), "abcdefghijX");
  EXPECT_EQ(f.pos[10], 90);
}

// With no last byte to copy from, both appended bytes take the end entry's 42.
TEST(LetterPositionString, AppendToEmptyTextTakesTheEndEntry) {
  std::vector<int32_t> pos = {42, -1, -1, -1};
  stringWithLetterPosition s("", pos.data(), 4);
  s.append("ab");
  EXPECT_STREQ(s.c_str(), "ab");
  EXPECT_EQ(pos[0], 42);
  EXPECT_EQ(pos[1], 42);
}

TEST(LetterPositionString, NeverTouchesEntriesAtTheCapacityOrAbove) {
  // The array has exactly `capacity` entries, so an access beyond it is an
  // address-sanitizer report; a guard region checks it in normal builds.
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    const int capacity = 1 + static_cast<int>(rng() % 24);
    // Eight extra entries of -5 follow the capacity passed to the string; a changed one reveals a
    // write too far.
    std::vector<int32_t> pos(static_cast<size_t>(capacity) + 8, -5);
    for (int i = 0; i < capacity; ++i) pos[i] = i;
    // The length runs from 0 to capacity + 3, so some rounds start with a text that already fills
    // or exceeds the capacity.
    std::string init(static_cast<size_t>(rng() % (capacity + 4)), 'a');
    stringWithLetterPosition s(init.c_str(), pos.data(), capacity);
    for (int step = 0; step < 30; ++step) {
      // Gives -1 up to length(), covering an ignored position as well as insertion at the end.
      const int at = static_cast<int>(rng() % (s.length() + 2)) - 1;
      const int n = static_cast<int>(rng() % 5);
      switch (rng() % 5) {
        case 0: s.replace(at, n, std::string(rng() % 6, 'x').c_str()); break;
        case 1: s.insert(at, static_cast<int>(rng() % 4), 'y'); break;
        case 2: s.erase(at, n); break;
        case 3: s.append(std::string(rng() % 3, 'z').c_str()); break;
        default: s.eraseAllOf("xz"); break;
      }
    }
    for (int i = capacity; i < capacity + 8; ++i) ASSERT_EQ(pos[i], -5) << "round " << round;
  }
}

TEST(LetterPositionString, EraseAllOfEqualsErasingOneByOne) {
  std::mt19937 rng(11);
  for (int round = 0; round < 100; ++round) {
    std::string text;
    // Four of the eight letters are among those erased, so runs of neighbouring matches are
    // common.
    for (int i = 0; i < 40; ++i) text.push_back("ab(c)\"d'"[rng() % 8]);
    std::vector<int32_t> p1(64), p2(64);
    for (int i = 0; i < 64; ++i) p1[i] = p2[i] = static_cast<int32_t>(rng() % 1000);
    stringWithLetterPosition a(text.c_str(), p1.data(), 64), b(text.c_str(), p2.data(), 64);
    a.eraseAllOf("()\"'");
    // The index moves on only when nothing was erased, because an erase shifts the next byte into
    // the same index.
    for (int i = 0; i < b.length();) {
      char c = b.at(i);
      if (c == '(' || c == ')' || c == '"' || c == '\'')
        b.erase(i, 1);
      else
        ++i;
    }
    ASSERT_STREQ(a.c_str(), b.c_str());
    a.positions();
    b.positions();
    // The bound includes the end entry, which must survive the erasing too.
    for (int i = 0; i <= a.length(); ++i) ASSERT_EQ(p1[i], p2[i]) << "round " << round << " index " << i;
  }
}

TEST(LetterPositionString, Searches) {
  Fixture f("abcabc\n", 20);
  const auto& s = f.s;
  EXPECT_EQ(s.at(-1), 0);
  EXPECT_EQ(s.at(s.length()), 0);
  EXPECT_EQ(s.find("bc"), 1);
  EXPECT_EQ(s.find("bc", 2), 4);
  EXPECT_EQ(s.find("bc", 5), -1);
  // An empty needle is never found here, whereas std::string would return the start index.
  EXPECT_EQ(s.find("", 0), -1);
  EXPECT_EQ(s.find("a", 100), -1);
  EXPECT_EQ(s.find_first_of("c\n", 3), 5);
  EXPECT_EQ(s.find_first_of("x", 0), -1);
  EXPECT_EQ(s.rfind('a', 2), 0);
  // A start past the end is cut to the text, but a negative one finds nothing.
  EXPECT_EQ(s.rfind('a', 100), 3);
  EXPECT_EQ(s.rfind('a', -1), -1);
  EXPECT_EQ(s.substr(1, 3), "bca");
  // A start past the end gives an empty string, where std::string::substr would throw.
  EXPECT_EQ(s.substr(50, 3), "");
}

}  // namespace

namespace {

// The rules of the letter-position string applied to a plain string and a
// plain array, edit by edit: the reference for the gap-buffer form.
struct PlainReference {
  std::string text;
  std::vector<int32_t> pos;
  // Needs 0 <= p, p + n <= L and room for L + d + 1 positions; nothing is checked here.
  void replace(int p, int n, const std::string& s) {
    const int L = static_cast<int>(text.size()), len = static_cast<int>(s.size()), d = len - n;
    // The tail, end entry included, moves by d. Shrinking copies upwards and growing copies
    // downwards, so no entry is overwritten before it is read. With L = 10, p = 2, n = 5 and len =
    // 2, d is -3 and entries 4..7 come from 7..10.
    if (d < 0)
      for (int i = p + len; i <= L + d; ++i) pos[i] = pos[i + n - len];
    else if (d > 0)
      for (int i = L + d; i >= p + len; --i) pos[i] = pos[i - d];
    // Entry p already holds the right value, so the other new bytes copy it.
    for (int i = p + 1; i <= p + len - 1; ++i) pos[i] = pos[p];
    text.replace(static_cast<size_t>(p), static_cast<size_t>(n), s);
  }
};

TEST(LetterPositionString, GapFormMatchesPlainEditsAndSearches) {
  std::mt19937 rng(17);
  const int capacity = 4000;
  for (int round = 0; round < 60; ++round) {
    std::string init;
    for (int i = 0; i < 200; ++i) init.push_back("ab c.\n"[rng() % 6]);
    std::vector<int32_t> pos(capacity, 0);
    for (int i = 0; i <= 200; ++i) pos[i] = 1000 + i;
    PlainReference ref{init, pos};
    stringWithLetterPosition s(init.c_str(), pos.data(), capacity);
    for (int step = 0; step < 300; ++step) {
      const int L = s.length();
      // Edits cluster around a moving point, as the stages' edits do.
      const int p = std::min(L, std::max(0, static_cast<int>((step * 7 + rng() % 40) % (L + 1))));
      // Cut so that p + n never passes the end, as the reference requires.
      const int n = std::min(L - p, static_cast<int>(rng() % 4));
      std::string w(rng() % 5, "xyz"[rng() % 3]);
      // Overflow stops the position updates, which the reference does not model, so the text must
      // stay below the capacity. With these constants it reaches at most 200 + 300 * 4 = 1400
      // bytes.
      if (L + static_cast<int>(w.size()) - n >= capacity - 1) w.clear();
      s.replace(p, n, w);
      ref.replace(p, n, w);
      ASSERT_EQ(s.length(), static_cast<int>(ref.text.size()));
      const int probe = static_cast<int>(rng() % (s.length() + 1));
      ASSERT_EQ(s.at(probe), probe < s.length() ? ref.text[probe] : 0);
      // posAt must give the right position between edits, before positions() has updated the
      // array.
      ASSERT_EQ(s.posAt(probe), ref.pos[probe]);
      const std::string needle = ref.text.substr(static_cast<size_t>(probe), rng() % 4);
      // Empty needles are skipped because the two classes answer them differently.
      if (!needle.empty()) {
        // Starting up to three bytes before the probe lets an earlier match win; the needle at the
        // probe itself guarantees a result.
        size_t want = ref.text.find(needle, static_cast<size_t>(std::max(0, probe - 3)));
        ASSERT_EQ(s.find(needle, std::max(0, probe - 3)), want == std::string::npos ? -1 : static_cast<int>(want));
      }
      size_t ff = ref.text.find_first_of(".\n", static_cast<size_t>(probe));
      ASSERT_EQ(s.find_first_of(".\n", probe), ff == std::string::npos ? -1 : static_cast<int>(ff));
      size_t rf = ref.text.rfind(' ', static_cast<size_t>(probe));
      ASSERT_EQ(s.rfind(' ', probe), rf == std::string::npos ? -1 : static_cast<int>(rf));
    }
    ASSERT_EQ(std::string(s.c_str()), ref.text);
    s.positions();
    for (int i = 0; i <= s.length(); ++i) ASSERT_EQ(pos[i], ref.pos[i]) << "round " << round << " index " << i;
  }
}

}  // namespace
