// Messages of the engine's status codes.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "base/status.h"

namespace {

// Every code the engine documents.
std::vector<int> documentedCodes() {
  // Together with the loops below this gives 54 codes. The ranges leave gaps, such as -48 to -50
  // and -59, which must stay unknown.
  std::vector<int> codes = {0, -1, -5, -7, -15, -16, -17, -18, -20, -21, -22, -35, -36, -37, -38, -80, -81, -103};
  for (int c = -40; c >= -47; c--) codes.push_back(c);
  for (int c = -51; c >= -58; c--) codes.push_back(c);
  for (int c = -60; c >= -79; c--) codes.push_back(c);
  return codes;
}

TEST(StatusMessage, EveryCodeHasItsOwnMessage) {
  const std::string generic = tovmirStatusMessage(-9999);
  std::set<std::string> seen;
  for (int code : documentedCodes()) {
    SCOPED_TRACE(code);
    const char* m = tovmirStatusMessage(code);
    // Building a std::string from null is undefined, so a null message has to end the test here.
    ASSERT_NE(m, nullptr);
    // Seven is the length of "success", the message for code 0.
    EXPECT_GE(std::string(m).size(), 7u);
    EXPECT_NE(m, generic);
    EXPECT_EQ(tovmirStatusKnown(code), 1);
    // The set holds copies of the text, so equal wording under two codes fails even when the
    // pointers differ.
    EXPECT_TRUE(seen.insert(m).second) << "shared message: " << m;
  }
  EXPECT_EQ(std::string(tovmirStatusMessage(0)), "success");
}

TEST(StatusMessage, MessagesNameTheFile) {
  const struct {
    int code;
    const char* file;
  } cases[] = {{-20, "rules.txt"},         {-35, "transcr_rules.txt"},    {-37, "faktoriai.txt"},
               {-40, "UnitSelectionSettings.txt"}, {-42, "jungimo_kainos.txt"}, {-45, "keitimo_kainos_KK.txt"},
               {-46, "keitimo_kainos_DK.txt"}, {-51, "db_fon_weights.txt"}, {-60, "db.raw"},
               {-73, "db_pik.txt"}};
  for (const auto& c : cases) {
    EXPECT_NE(std::string(tovmirStatusMessage(c.code)).find(c.file), std::string::npos) << c.code;
  }
}

TEST(StatusMessage, UnknownCodesGetTheGenericMessage) {
  // Several values sit right beside a known code: -39 lies between -38 and -40, and -82 follows
  // -81. INT_MIN matters because negating it overflows an int.
  for (int code : {1, 5, -2, -39, -48, -59, -82, -102, -10000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(std::string(tovmirStatusMessage(code)), "unknown status code") << code;
    EXPECT_EQ(tovmirStatusKnown(code), 0) << code;
  }
}

}  // namespace
