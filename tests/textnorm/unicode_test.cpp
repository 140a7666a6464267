/*
 * Checks the conversion of UTF-16 text to Windows-1257 bytes, then the tables of names that go
 * with it. The conversion tests run UtoChar on a stringWithLetterPosition and compare both its
 * text and the array that ties each output byte to an input unit. The table tests walk Kod
 * directly and check its row order, row layout and name bytes, so a bad edit of the data fails
 * without any conversion being run. The last two tests cover the test for single-character text
 * and the names of single bytes. Nothing is loaded first and no state passes between the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textnorm/textnorm.h"
#include "textnorm/unicode_names.h"

namespace {

struct Converted {
  std::string text;
  std::vector<int32_t> pos;
};

// Runs UtoChar on a buffer prepared as one byte per UTF-16 unit: len placeholder underscores,
// positions 0 to len-1, and a 0 entry at index len. The capacity 8 * len + 64 exceeds len even for
// empty input, so that last entry is in bounds, and it leaves room for short inputs that grow into
// names.
Converted convert(const std::u16string& in, int readEmoji) {
  const int len = static_cast<int>(in.size());
  const int cap = 8 * len + 64;
  std::vector<int32_t> letPos(static_cast<size_t>(cap), -1);
  for (int k = 0; k < len; ++k) letPos[k] = k;
  letPos[len] = 0;
  stringWithLetterPosition s(std::string(static_cast<size_t>(len), '_').c_str(), letPos.data(), cap);
  const int n = UtoChar(reinterpret_cast<const uint16_t*>(in.data()), s, len, readEmoji);
  EXPECT_EQ(n, s.length());
  Converted c;
  c.text.assign(s.c_str(), static_cast<size_t>(s.length()));
  c.pos.assign(letPos.begin(), letPos.begin() + s.length());
  return c;
}

// Seven code points, each a surrogate pair, so 14 UTF-16 units. That equals the longest sequence
// the prefix test below accepts.
const std::u16string kEngland =
    u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F";

// Several rows come in pairs because the result depends on context: U+0105 alone gives its spelled
// name, but before "s" it gives the single byte E0. A screen-reader suffix does not end the
// single-character case. An emoji that is not read leaves one space per surrogate, so "x" plus one
// emoji gives three bytes.
TEST(UtoChar, Conversions) {
  const struct {
    const char* name;
    std::u16string in;
    int readEmoji;
    std::string out;
  } cases[] = {
      {"single s-caron has no spelled name", u"\u0161", 0, "\xF0"},
      {"single a-ogonek is spelled", u"\u0105", 0, "\xE0 nosin\xEB"},
      {"capital with screen-reader suffix", u"\u0104 did\u017Eioji", 0, "\xC0 nosin\xEB did\xFEioji"},
      {"a-ogonek in running text", u"\u0105s", 0, "\xE0s"},
      {"combining acute is an accent mark", u"a\u0301", 0, "a^"},
      {"combining grave and tilde", u"o\u0300u\u0303", 0, "o`u~"},
      {"emoji without readEmoji", u"x\U0001F600", 0, "x  "},
      {"astral character not in the table", u"\U00010000", 1, "  "},
      {"Cyrillic word", u"\u0435\u0443\u044F\u0449", 0, "ie\xFBja\xF0\xE8"},
      {"Cyrillic capitals", u"\u042F\u0416", 0, "JA\xDE"},
      {"e-acute becomes e", u"x\u00E9", 0, "xe"},
      {"degree sign passes through", u"5\u00B0", 0, "5\xB0"},
      {"U+0100 in running text", u"x\u0100", 0, "x "},
      {"U+0100 alone is spelled", u"\u0100", 0, "A su br\xFBk\xF0niu"},
      {"U+00D0 is byte D0", u"\u00D0\u00F0\u00BF", 0, "\xD0\xF0\xBF"},
      {"typographic marks", u"\u201Eab\u201C \u2018 \u2014 \u20AC", 0, "\"ab\" ' - \x80"},
      {"screen-reader marker", u"a\u1062\u0100=b", 0, "a b"},
      {"German and Polish letters", u"\u00F6\u00FC\u00DF\u0142\u017C", 0, "ioiusl\xFE"},
      {"single o-acute is described", u"\u00F3", 0, "o su de\xF0ininiu kir\xE8iu"},
      {"two-unit text is not single", u"\u00F3x", 0, "\xFBx"},
      {"keycap", u"#\uFE0F\u20E3", 1, " mygtukas: #"},
      {"flag of Andorra", u"\U0001F1E6\U0001F1E9", 1, " Andora"},
      {"flag of England", kEngland, 1, " Anglija"},
      {"control bytes pass through", u"a\tb\r\n", 0, "a\tb\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert(c.in, c.readEmoji).text, c.out) << c.name;
}

// The flag fills units 2 to 15, so the eight bytes of " Anglija" all carry 2. The Cyrillic letter
// at unit 16 becomes two bytes that both carry 16, and "z" keeps 17.
TEST(UtoChar, ReplacementsTakeThePositionOfTheFirstUnit) {
  Converted c = convert(u"ab" + kEngland + u"\u0435z", 1);
  ASSERT_EQ(c.text, std::string("ab Anglijaiez"));
  std::vector<int32_t> want = {0, 1};
  for (int i = 0; i < 8; ++i) want.push_back(2);
  want.push_back(16);
  want.push_back(16);
  want.push_back(17);
  EXPECT_EQ(c.pos, want);
}

// The seven bytes of " Andora" exactly reach the capacity of 7. The text is complete, yet
// overflowed() must already be true: reaching the capacity counts, not just passing it.
TEST(UtoChar, OverflowIsMarkedWhenTheTextGrowsToTheCapacity) {
  const std::u16string in = u"\U0001F1E6\U0001F1E9";  // 4 units become 7 bytes
  std::vector<int32_t> letPos = {0, 1, 2, 3, 0, -1, -1};
  stringWithLetterPosition s("____", letPos.data(), 7);
  UtoChar(reinterpret_cast<const uint16_t*>(in.data()), s, 4, 1);
  EXPECT_EQ(std::string(s.c_str()), " Andora");
  EXPECT_TRUE(s.overflowed());
}

TEST(UnicodeNameTable, NoSequenceIsAProperPrefixOfALaterOne) {
  std::vector<std::u16string> seqs;
  for (const KodEntry& e : Kod) {
    const int n = kodLength(e);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 14);
    seqs.emplace_back(reinterpret_cast<const char16_t*>(e.codeUnits), static_cast<size_t>(n));
  }
  // Only a shorter sequence placed before a longer one that starts with it is rejected. The
  // reverse order passes, so a new row that extends an existing sequence belongs above it.
  for (size_t i = 0; i < seqs.size(); ++i)
    for (size_t j = i + 1; j < seqs.size(); ++j)
      if (seqs[i].size() < seqs[j].size() && seqs[j].compare(0, seqs[i].size(), seqs[i]) == 0)
        FAIL() << "entry " << i << " is a prefix of entry " << j;
}

// Rows from kKodBasicCount on must have a plain name with a leading space and no spelled name.
// Exactly one row, U+0100, may lack a plain name. The ASSERT_NE ends the test before a null name
// could be dereferenced.
TEST(UnicodeNameTable, ExtentsAndNames) {
  int withoutPlain = 0;
  for (int i = 0; i < kKodFullCount; ++i) {
    const KodEntry& e = Kod[i];
    if (!e.plainName) {
      ++withoutPlain;
      EXPECT_EQ(e.codeUnits[0], 0x0100);
      EXPECT_STREQ(e.spelledName, "A su br\xFBk\xF0niu");
    }
    if (i >= kKodBasicCount) {
      ASSERT_NE(e.plainName, nullptr) << i;
      EXPECT_EQ(e.plainName[0], ' ') << "row " << i << " needs its leading space";
      EXPECT_GT(std::string(e.plainName).size(), 1u) << i;
      EXPECT_EQ(e.spelledName, nullptr) << i;
    }
  }
  EXPECT_EQ(withoutPlain, 1);
  // Rows named by the table's layout.
  EXPECT_EQ(Kod[13].codeUnits[0], 0x0105);
  // These checks pin absolute indexes, so inserting or removing a row above one of them fails here
  // even if the new data is right.
  EXPECT_EQ(Kod[31].codeUnits[0], 0x0300);
  EXPECT_EQ(Kod[38].codeUnits[0], 0x20AC);
  EXPECT_EQ(Kod[80].codeUnits[0], 0x0430);
  EXPECT_EQ(Kod[145].codeUnits[0], 0x042F);
  EXPECT_EQ(Kod[240].codeUnits[0], u'y');
}

// Bytes that are not characters of Windows-1257: controls and the unassigned
// positions of the code page.
bool isCp1257Character(unsigned char b) {
  static const unsigned char unassigned[] = {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F, 0xA1, 0xA5};
  if (b < 0x20 || b == 0x7F) return false;
  for (unsigned char u : unassigned)
    if (b == u) return false;
  return true;
}

TEST(UnicodeNameTable, EveryNameIsWindows1257) {
  for (int i = 0; i < kKodFullCount; ++i) {
    for (const char* name : {Kod[i].plainName, Kod[i].spelledName}) {
      if (!name) continue;
      std::string s(name);
      for (size_t k = 0; k < s.size(); ++k) {
        const unsigned char b = static_cast<unsigned char>(s[k]);
        EXPECT_TRUE(isCp1257Character(b)) << "row " << i << " byte " << k;
        // A UTF-8 sequence that slipped through would show as a lead byte
        // followed by a continuation byte.
        if (k + 1 < s.size() && b >= 0xC2 && b <= 0xDF) {
          // The pair check catches what the single-byte check lets through: U+0117 in UTF-8 is C4
          // 97, and both bytes are characters of Windows-1257.
          const unsigned char next = static_cast<unsigned char>(s[k + 1]);
          EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << "row " << i << " looks like UTF-8";
        }
        EXPECT_NE(b, '?') << "row " << i << " has a substitution mark";
      }
    }
  }
}

// The suffix must match exactly and end the text: a plain "z" for U+017E, a trailing space or a
// second letter gives 0, and so does empty text.
TEST(SingleCharacterText, Suffixes) {
  EXPECT_EQ(arEiluteSpecPavidalo(reinterpret_cast<const uint16_t*>(u"x"), 1), 1);
  const std::u16string yes[] = {u"x did\u017Eioji", u"x, Lauko prad\u017Eia", u"x, Lauko pabaiga",
                                u"x did\u017Eioji, Lauko prad\u017Eia", u"x did\u017Eioji, Lauko pabaiga"};
  for (const auto& t : yes)
    EXPECT_EQ(arEiluteSpecPavidalo(reinterpret_cast<const uint16_t*>(t.data()), static_cast<int>(t.size())), 1);
  const std::u16string no[] = {u"xy", u"x didzioji", u"x did\u017Eioji ", u""};
  for (const auto& t : no)
    EXPECT_EQ(arEiluteSpecPavidalo(reinterpret_cast<const uint16_t*>(t.data()), static_cast<int>(t.size())), 0);
}

TEST(ByteNames, Table) {
  EXPECT_STREQ(SimbPavad(' '), "");
  EXPECT_STREQ(SimbPavad('\n'), "");
  EXPECT_STREQ(SimbPavad('w'), "DVI`GUBA V\xCB~");
  EXPECT_STREQ(SimbPavad('W'), "DVI`GUBA V\xCB~");
  EXPECT_STREQ(SimbPavad('%'), "PRO`CENTAS");
  EXPECT_STREQ(SimbPavad('7'), "SEPTYNI`");
  EXPECT_STREQ(SimbPavad(0x80), "EU~RAS");
  // A5 is named here although isCp1257Character rejects it: here the byte is the one looked up,
  // there it would be part of a name.
  EXPECT_STREQ(SimbPavad(0xA5), "JENA`");
  EXPECT_STREQ(SimbPavad(0xE0), "\xC0~ NO^SIN\xCB");
  EXPECT_STREQ(SimbPavad(0xDB), "\xDB~ ILGO^JI");
  int named = 0;
  for (int c = 0; c < 256; ++c) {
    if (*SimbPavad(static_cast<unsigned char>(c))) ++named;
    if (c >= 'a' && c <= 'z') {
      EXPECT_STREQ(SimbPavad(static_cast<unsigned char>(c)), SimbPavad(static_cast<unsigned char>(c - 32)));
    }
  }
  // Upper and lower case count separately, so naming one more letter in both cases raises this
  // number by two. The loop reads the first byte of each result, so unnamed bytes must give "" and
  // not null.
  EXPECT_EQ(named, 137);
}

}  // namespace
