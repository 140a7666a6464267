// The compile-time Windows-1257 letters of base/cp1257.h against the code
// page as the text conversions read it.
#include "base/cp1257.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/text_utf.h"

namespace {

// Usable where a constant is required.
static_assert(cp1257("Ė") == '\xCB', "a letter as a constant");
static_assert(cp1257Text("AĄ").length == 2, "a string as a constant");

TEST(Cp1257, LettersAndMarksHaveTheirBytes) {
  struct Case {
    char byte;
    unsigned char expected;
  };
  const Case cases[] = {
      {cp1257("A"), 'A'},     {cp1257("ą"), 0xE0},  {cp1257("Ą"), 0xC0}, {cp1257("č"), 0xE8},
      {cp1257("Č"), 0xC8},    {cp1257("ę"), 0xE6},  {cp1257("ė"), 0xEB}, {cp1257("Ė"), 0xCB},
      {cp1257("į"), 0xE1},    {cp1257("š"), 0xF0},  {cp1257("Š"), 0xD0}, {cp1257("ų"), 0xF8},
      {cp1257("ū"), 0xFB},    {cp1257("Ū"), 0xDB},  {cp1257("ž"), 0xFE}, {cp1257("Ž"), 0xDE},
      {cp1257("–"), 0x96},    {cp1257("„"), 0x84},  {cp1257("“"), 0x93}, {cp1257("€"), 0x80},
      {cp1257("£"), 0xA3},    {cp1257("\t"), 0x09},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<unsigned char>(c.byte), c.expected);
  EXPECT_EQ(cp1257Byte("Ž"), 0xDE);
}

// Every letter, through the helper and back through the engine's own
// Windows-1257 decoder, is the UTF-8 it was written as.
TEST(Cp1257, TextRoundTripsThroughTheDecoder) {
  constexpr auto letters = cp1257Text("aąbcčdeęėfghiįyjklmnoprsštuųūvzž AĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽ „–“");
  ASSERT_EQ(std::strlen(letters), letters.length);
  EXPECT_EQ(letters.length, 69u);
  EXPECT_EQ(textutf::cp1257ToUtf8(letters.c_str(), letters.length),
            "aąbcčdeęėfghiįyjklmnoprsštuųūvzž AĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽ „–“");
}

// Outside a constant expression a literal the code page cannot write stops
// the program instead of yielding a wrong byte.
TEST(Cp1257DeathTest, RefusesWhatTheCodePageLacks) {
#ifdef TOVMIR_TESTS_EMULATED
  GTEST_SKIP() << "no death tests under an emulator";
#endif
  EXPECT_DEATH(cp1257("α"), "not UTF-8 that Windows-1257 can write");
  EXPECT_DEATH(cp1257("ab"), "not UTF-8 that Windows-1257 can write");
  EXPECT_DEATH(cp1257Text("Ąα"), "not UTF-8 that Windows-1257 can write");
}

}  // namespace
