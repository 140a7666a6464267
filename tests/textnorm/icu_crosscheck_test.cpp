// Cross-check of the nominative cardinals against ICU's rule-based number
// format for Lithuanian (spellout-cardinal-masculine and -feminine), an
// independent implementation. Words are compared without accent marks and
// without regard to case.
//
// Expected differences, each predicted from our words and counted; any
// other difference fails:
//  A. The word for one before a scale word: for a million or milliard group
//     that is exactly one, ICU says "vienas milijonas", "vienas milijardas";
//     we say the scale word alone (as both do for "tukstantis").
//  B. ICU puts "milijonu" and "milijardu" (genitive plural) after every
//     group other than one, also where the grammar wants the singular
//     (21 milijonas) or the nominative plural (2 milijonai), as we write;
//     our form is checked against the word before it instead.
//  C. Numbers of 13 digits and more: we read them digit by digit, ICU as
//     trillions; our words must be ICU's words of the single digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "textnorm/numwords.h"

#ifdef TOVMIR_HAVE_ICU
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>
#endif

namespace {

#ifdef TOVMIR_HAVE_ICU

using Words = std::vector<std::string>;

Words split(const icu::UnicodeString& text) {
  icu::UnicodeString lower(text);
  lower.toLower(icu::Locale::getRoot());
  std::string utf8;
  lower.toUTF8String(utf8);
  Words out;
  std::string word;
  for (char c : utf8 + " ") {
    if (c == ' ') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

std::string join(const Words& w) {
  std::string s;
  for (const auto& x : w) s += (s.empty() ? "" : " ") + x;
  return s;
}

// Our words of the number in the nominative, marker and accent marks
// removed, converted from Windows-1257 by ICU's own converter.
Words ours(const std::string& digits, int feminine) {
  char buf[kNumberWordsSize];
  VisasSkaicius(digits.c_str(), buf, sizeof buf, 0, feminine);
  std::string text(buf);
  size_t marker = text.rfind(" #");
  EXPECT_NE(marker, std::string::npos) << digits;
  if (marker != std::string::npos) text.erase(marker);
  std::string bare;
  for (char c : text) {
    if (c != '`' && c != '^' && c != '~') bare += c;
  }
  return split(icu::UnicodeString(bare.data(), static_cast<int32_t>(bare.size()), "windows-1257"));
}

bool isScale(const std::string& w) {
  return w.rfind("milijon", 0) == 0 || w.rfind("milijard", 0) == 0 || w.rfind("t\xC5\xAbkstan", 0) == 0;
}

// Differences A and B applied to our words.
Words icuMillions(const Words& w, bool* usedA, bool* usedB) {
  Words out;
  for (size_t i = 0; i < w.size(); ++i) {
    const std::string& x = w[i];
    bool million = x.rfind("milijon", 0) == 0;
    bool milliard = x.rfind("milijard", 0) == 0;
    if (!million && !milliard) {
      out.push_back(x);
      continue;
    }
    bool groupIsOne = i == 0 || isScale(w[i - 1]);
    if (groupIsOne) {
      out.push_back("vienas");
      out.push_back(x);
      *usedA = true;
    } else {
      // Our form must follow the word before it: singular after "vienas",
      // plural after two to nine, genitive plural otherwise.
      const std::string stem = million ? "milijon" : "milijard";
      const std::string& before = w[i - 1];
      std::string want = stem + "\xC5\xB3";
      if (before == "vienas") {
        want = stem + "as";
      } else {
        for (const char* unit : {"du", "trys", "keturi", "penki", "\xC5\xA1" "e\xC5\xA1" "i", "septyni",
                                 "a\xC5\xA1tuoni", "devyni"}) {
          if (before == unit) want = stem + "ai";
        }
      }
      if (x != want) {
        out.push_back("(not " + want + ")");
        continue;
      }
      if (x != stem + "\xC5\xB3") *usedB = true;
      out.push_back(stem + "\xC5\xB3");
    }
  }
  return out;
}

class IcuLithuanian {
 public:
  IcuLithuanian() : status_(U_ZERO_ERROR), format_(icu::URBNF_SPELLOUT, icu::Locale("lt"), status_) {}
  bool ok() const { return U_SUCCESS(status_); }
  Words spell(int64_t n, int feminine) {
    UErrorCode st = U_ZERO_ERROR;
    icu::UnicodeString out;
    icu::FieldPosition pos;
    format_.format(n,
                   icu::UnicodeString(feminine ? "%spellout-cardinal-feminine" : "%spellout-cardinal-masculine"),
                   out, pos, st);
    EXPECT_TRUE(U_SUCCESS(st)) << n;
    return split(out);
  }

 private:
  UErrorCode status_;
  icu::RuleBasedNumberFormat format_;
};

std::vector<int64_t> numbersToCheck() {
  std::vector<int64_t> nums;
  for (int64_t n = 0; n <= 1100; ++n) nums.push_back(n);
  // Groups chosen to hit every class in front of every scale word.
  const int64_t groups[] = {0, 1, 2, 5, 10, 11, 12, 19, 20, 21, 22, 25, 100, 101, 111, 112, 121, 200, 999};
  const int kGroups = sizeof groups / sizeof groups[0];
  uint64_t x = 0x9E3779B97F4A7C15ull;
  auto next = [&x]() {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    return x >> 17;
  };
  for (int i = 0; i < 1500; ++i) {
    int64_t n = 0;
    for (int g = 0; g < 4; ++g) {
      int64_t v = (next() % 3 == 0) ? static_cast<int64_t>(next() % 1000) : groups[next() % kGroups];
      n = n * 1000 + v;
    }
    nums.push_back(n);
  }
  // Plain random numbers of every length up to 12 digits.
  int64_t pow10[13] = {1};
  for (int i = 1; i <= 12; ++i) pow10[i] = pow10[i - 1] * 10;
  for (int i = 0; i < 1500; ++i) {
    int len = 1 + i % 12;
    int64_t lo = pow10[len - 1];
    nums.push_back(lo + static_cast<int64_t>(next() % static_cast<uint64_t>(pow10[len] - lo)));
  }
  return nums;
}

#endif  // TOVMIR_HAVE_ICU

TEST(IcuCrossCheck, NominativeCardinalsMatchIcuUpToTheListedDifferences) {
#ifndef TOVMIR_HAVE_ICU
  GTEST_SKIP() << "built without ICU";
#else
  IcuLithuanian icu;
  ASSERT_TRUE(icu.ok()) << "ICU has no Lithuanian spell-out rules";
  const std::vector<int64_t> nums = numbersToCheck();
  int same = 0, diffA = 0, diffB = 0, failures = 0;
  for (int feminine = 0; feminine <= 1; ++feminine) {
    for (int64_t n : nums) {
      char digits[24];
      snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n));
      const Words mine = ours(digits, feminine);
      const Words theirs = icu.spell(n, feminine);
      if (mine == theirs) {
        ++same;
        continue;
      }
      bool usedA = false, usedB = false;
      if (icuMillions(mine, &usedA, &usedB) == theirs) {
        diffA += usedA;
        diffB += usedB;
        continue;
      }
      if (++failures <= 20) {
        ADD_FAILURE() << n << (feminine ? " feminine" : " masculine") << ": ours \"" << join(mine) << "\", ICU \""
                      << join(theirs) << "\"";
      }
    }
  }
  EXPECT_EQ(failures, 0);
  // Most numbers must agree word for word, or the comparison proves nothing.
  EXPECT_GT(same, static_cast<int>(nums.size()));
  std::cout << "[ ICU      ] " << 2 * nums.size() << " numbers: " << same << " identical, " << diffA
            << " with difference A, " << diffB << " with difference B\n";
#endif
}

TEST(IcuCrossCheck, ThirteenDigitsAndMoreAreIcuDigitWords) {
#ifndef TOVMIR_HAVE_ICU
  GTEST_SKIP() << "built without ICU";
#else
  IcuLithuanian icu;
  ASSERT_TRUE(icu.ok());
  Words digitWord[10];
  for (int d = 0; d < 10; ++d) {
    Words w = icu.spell(d, 0);
    ASSERT_EQ(w.size(), 1u) << d;
    digitWord[d] = w;
  }
  for (const char* digits : {"1000000000000", "1234567890123", "9999999999999", "100000000000000000"}) {
    Words expected;
    for (const char* p = digits; *p != '\0'; ++p) expected.push_back(digitWord[*p - '0'][0]);
    long long n = 0;
    sscanf(digits, "%lld", &n);
    for (int feminine = 0; feminine <= 1; ++feminine) {
      const Words mine = ours(digits, feminine);
      EXPECT_EQ(join(mine), join(expected)) << digits;
      // Difference C: ICU reads the number as a whole.
      EXPECT_NE(join(icu.spell(n, feminine)), join(expected)) << digits;
    }
  }
#endif
}

}  // namespace
