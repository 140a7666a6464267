#include "engine/Tovmir_interface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The stream of a one-word sentence _ l a _ whose units come out with 1000,
// 800, 1200 and 2000 samples, positions 0, 0, 1, 2.
const std::vector<event> kOneWord = {
    {1, 0, 0, 0},    {4, 0, 0, 0},    {2, 76, 0, 1000}, {4, 76, 0, 1000},
    {4, 3, 1, 1800}, {2, 0, 2, 3000}, {4, 0, 2, 3000},  {1, 0, 2, 5000},
};

// Two sentences "LABAS RYTAS. JO": _ L A B A S _ R Y T A S _ | _ J O _ with
// word boundaries after the pauses and after each word's last phoneme.
std::vector<event> twoSentences() {
  std::vector<event> e;
  int s = 0;
  auto phoneme = [&](uint16_t id, int pos, bool wordAfter, uint16_t nextId, int nextPos) {
    e.push_back({4, id, pos, s});
    s += 100;
    if (wordAfter) e.push_back({2, nextId, nextPos, s});
  };
  e.push_back({1, 0, 0, 0});
  phoneme(0, 0, true, 76, 0);
  phoneme(76, 0, false, 0, 0);
  phoneme(3, 1, false, 0, 0);
  phoneme(37, 2, false, 0, 0);
  phoneme(3, 3, false, 0, 0);
  phoneme(55, 4, true, 80, 6);
  phoneme(80, 6, false, 0, 0);
  phoneme(70, 7, false, 0, 0);
  phoneme(39, 8, false, 0, 0);
  phoneme(3, 9, false, 0, 0);
  phoneme(55, 10, true, 0, 11);
  phoneme(0, 11, false, 0, 0);
  e.push_back({1, 0, 11, s});
  phoneme(0, 13, true, 70, 13);
  phoneme(70, 13, false, 0, 0);
  phoneme(4, 14, true, 0, 15);
  phoneme(0, 15, false, 0, 0);
  e.push_back({1, 0, 15, s});
  return e;
}

}  // namespace

TEST(WordTriples, OneWord) {
  EXPECT_EQ(wordTriples(kOneWord.data(), static_cast<int>(kOneWord.size())),
            (std::vector<int64_t>{1000, 0, 1}));
}

TEST(WordTriples, EachWordEndsAtItsOwnLastPhoneme) {
  std::vector<event> e = twoSentences();
  // RYTAS ends at character 10 even though another sentence follows.
  EXPECT_EQ(wordTriples(e.data(), static_cast<int>(e.size())),
            (std::vector<int64_t>{100, 0, 4, 600, 6, 10, 1300, 13, 14}));
}

TEST(WordTriples, TruncatedStreamClosesTheLastWordAtTheLastEvent) {
  // Cut after the phoneme event of the first A of LABAS.
  std::vector<event> e = twoSentences();
  EXPECT_EQ(wordTriples(e.data(), 5), (std::vector<int64_t>{100, 0, 1}));
  EXPECT_TRUE(wordTriples(e.data(), 2).empty());
  EXPECT_TRUE(wordTriples(e.data(), 0).empty());
}
