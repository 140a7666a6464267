// All stages together on a long text: the result does not depend on the
// buffer size the caller started with, positions stay in input order, and a
// buffer that is too small is reported, never overrun.
#include <string>

#include "stages_util.h"

namespace {

using namespace stagetest;

using Pipeline = RulesFixture;

const char kRules[] =
    "Date:YYYY-MM-QQ@\n"
    "Date:YYYY m. {MONTHS} QQ d.@\n"
    "Time:HH:MM@\n"
    "Time:H:MM@\n"
    "DigitsPattern:(D[3-3])(x[1-1])(D[3-3])@addPauses@\n"
    "ReadByLetter:{#%}@{,}#{;}@\n"
    "Numbers:\n"
    "ReadByLetter:WordNoVowels@\n";

std::u16string longText() {
  const std::u16string piece =
      u"Nuo 5 min iki 2020-05-17, tarp 3 ir 10 km; 9:05-12:30 tel. 123 456 nr.#7 LRT 2015 m. kovo 11 d. "
      u"u\u017E 12345678901234567890123456789012345678901234567890 % ";
  std::u16string text;
  for (int i = 0; i < 60; ++i) text += piece;
  return text;
}

TEST_F(Pipeline, ResultDoesNotDependOnTheFirstBufferSize) {
  load(kRules);
  const std::u16string in = longText();
  const int len = static_cast<int>(in.size());
  Result full = normalize(in, {4, 4, 1});
  ASSERT_EQ(full.rc, 0);
  EXPECT_EQ(full.text.find_first_of("0123456789"), std::string::npos);
  ASSERT_EQ(full.pos.size(), full.text.size());
  for (size_t i = 0; i < full.pos.size(); ++i) {
    ASSERT_GE(full.pos[i], 0) << i;
    ASSERT_LT(full.pos[i], len) << i;
    if (i > 0) {
      ASSERT_GE(full.pos[i], full.pos[i - 1]) << i;
    }
  }

  // The driver's way: start with len + 1 bytes and double until it fits.
  int size = len + 1;
  Result r;
  int attempts = 0;
  for (; attempts < 8; ++attempts, size *= 2) {
    r = normalize(in, {4, 4, 1}, size);
    if (r.rc == 0) break;
    ASSERT_EQ(r.rc, kTextNormOutputTooSmall);
  }
  ASSERT_EQ(r.rc, 0);
  EXPECT_GT(attempts, 0);
  EXPECT_EQ(r.text, full.text);
  EXPECT_EQ(r.pos, full.pos);
}

}  // namespace
