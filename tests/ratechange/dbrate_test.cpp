// Whole-database rate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "ratechange/RateChange.h"
#include "ratechange/greitis.h"
#include "synth_voice.h"

namespace {

// Noise and voiced units are mixed, with "_" units at both ends, so one database takes the rate
// change through both kinds.
synth::Voice mixedVoice() {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 800, 400));
  v.units.push_back(synth::voiced("a", 100, 8, 60, 60));
  v.units.push_back(synth::noise("s", 900));
  v.units.push_back(synth::voiced("e", 110, 6, 50, 50));
  v.units.push_back(synth::voiced("l", 90, 5, 45, 45));
  v.units.push_back(synth::noise("t", 500));
  v.units.push_back(synth::voiced("o", 95, 7, 50, 40));
  v.units.push_back(synth::noise("_", 700, 400));
  return v;
}

// Each test leaves its new signal in result_, which the fixture owns and frees. The tables from
// synth::tables() and the module's state outlive a single test, so they need resetting.
class DbRateTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::free(result_);
    result_ = nullptr;
    atlaisvinti_atminti_ir_inicializuoti();
    // The hook is global; left replaced, it would make buffer growth fail in later tests too.
    ratechange::pailginimo_realloc = std::realloc;
  }
  int change(const std::string& dir, int greitis, int pitch) {
    synth::Tables& t = synth::tables();
    // Clearing the pointer first means a call that publishes nothing leaves result_ null.
    // Otherwise a pointer freed by an earlier test could be picked up and freed again.
    t.wholeinput = nullptr;
    int r = change_DB_rate(dir.c_str(), greitis, pitch, t.dbfv, t.dbilg, t.dbadr, &t.wholeinput);
    result_ = t.wholeinput;
    return r;
  }
  short* result_ = nullptr;
};

TEST_F(DbRateTest, UnchangedRequestReproducesTheDatabase) {
  synth::Voice v = mixedVoice();
  std::string dir = v.write();
  synth::Tables& t = synth::tables();
  ASSERT_EQ(change(dir, 100, 100), 0);
  const int n = static_cast<int>(v.units.size());
  ASSERT_NE(result_, nullptr);
  EXPECT_EQ(0, std::memcmp(result_, v.signal.data(), v.signal.size() * sizeof(short)));
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(t.dbilg[i], static_cast<int>(v.units[i].samples.size()));
    EXPECT_EQ(t.dbadr[i], v.starts[i]);
    EXPECT_STREQ(t.dbfv[i], v.units[i].name.c_str());
  }
  // One entry past the last unit closes the tables: its length is 0 and its address is the total
  // number of samples.
  EXPECT_EQ(t.dbilg[n], 0);
  EXPECT_EQ(t.dbadr[n], static_cast<int>(v.signal.size()));
  // The module tables are released: per-unit synthesis needs a new load.
  EXPECT_EQ(ratechange::signalas, nullptr);
  EXPECT_EQ(ratechange::fonemu_kiekis, 0);
  std::vector<short> out(2000, 0);
  EXPECT_EQ(change_phoneme_rate(100, 100, 1, out.data(), 2000), -81);
}

TEST_F(DbRateTest, RecommendedBufferSize) {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 100000));
  ASSERT_EQ(synth::load(v.write()), 0);
  // 1.1 in single precision; below 60 % it is applied twice.
  struct Case {
    int greitis, pitch, size;
  } cases[] = {
      {100, 100, 100000}, {100, 120, 110000}, {59, 100, 71390},
      {60, 100, 66000},   {150, 80, 165000},
  };
  // With 100000 samples, 60 % gives 100000 * 0.6 * 1.1 = 66000, while 59 % gives 100000 * 0.59 *
  // 1.1 * 1.1 = 71390, more than the higher rate. The pitch does not enter into these sizes.
  for (const Case& c : cases) {
    EXPECT_EQ(rekomenduoti_naujo_signalo_masyvo_ilgi(c.greitis, c.pitch), c.size) << c.greitis;
  }
  EXPECT_EQ(rekomenduoti_naujo_signalo_masyvo_ilgi(50, 100), 60500);   // 0.605 of the length
  EXPECT_EQ(rekomenduoti_naujo_signalo_masyvo_ilgi(200, 100), 220000);  // 2.2 times
}

TEST_F(DbRateTest, NewDatabaseIsConsistentAndNearTheRequest) {
  synth::Voice v = mixedVoice();
  std::string dir = v.write();
  synth::Tables& t = synth::tables();
  for (int greitis : {50, 150, 220}) {
    for (int pitch : {100, 120}) {
      ASSERT_EQ(change(dir, greitis, pitch), 0) << greitis << " " << pitch;
      const int n = static_cast<int>(v.units.size());
      long long total = 0;
      for (int i = 0; i < n; i++) {
        // Units lie end to end, so each address must equal the sum of the lengths before it.
        EXPECT_EQ(t.dbadr[i], total);
        EXPECT_GE(t.dbilg[i], 0);
        total += t.dbilg[i];
      }
      EXPECT_EQ(t.dbadr[n], total);
      // The tolerance is absolute: at 150 % the total may be 1.35 to 1.65 times the original,
      // whichever pitch was asked for.
      EXPECT_NEAR(static_cast<double>(total) / v.signal.size(), greitis / 100.0, 0.15)
          << greitis << " " << pitch;
      // The next round overwrites result_, so the buffer is freed here; the null keeps TearDown
      // from freeing it twice if that round fails.
      std::free(result_);
      result_ = nullptr;
    }
  }
}

TEST_F(DbRateTest, BufferGrowsBeyondTheRecommendation) {
  // Trills keep their length: at 50 % the recommended 0.605 is too small.
  synth::Voice v;
  // All six units keep their full length, so the result needs 1.0 times the original against the
  // 0.605 reserved, and the call succeeds only if the buffer grows.
  for (int i = 0; i < 6; i++) v.units.push_back(synth::voiced(i % 2 ? "r" : "R'", 80, 6, 40, 40));
  std::string dir = v.write();
  synth::Tables& t = synth::tables();
  ASSERT_EQ(change(dir, 50, 100), 0);
  for (int i = 0; i < 6; i++) EXPECT_EQ(t.dbilg[i], static_cast<int>(v.units[i].samples.size()));
  EXPECT_EQ(0, std::memcmp(result_, v.signal.data(), v.signal.size() * sizeof(short)));
}

TEST_F(DbRateTest, FailedUnitPublishesNothing) {
  synth::Voice v = mixedVoice();
  // The failing unit comes last, so the eight before it have already been processed when the call
  // gives up.
  v.units.push_back(synth::voiced("a", 50, 600, 25, 25));  // too many bubbles at 250 %
  std::string dir = v.write();
  synth::Tables& t = synth::tables();
  short sentinel = 0;
  // Marker values show whether a failed call writes to the caller's tables. The function is called
  // directly because change() would clear the pointer and then hand the address of this local to
  // TearDown to free.
  t.wholeinput = &sentinel;
  t.dbadr[1] = -7;
  std::strcpy(t.dbfv[0], "q");
  int r = change_DB_rate(dir.c_str(), 250, 100, t.dbfv, t.dbilg, t.dbadr, &t.wholeinput);
  EXPECT_EQ(r, -80);
  EXPECT_EQ(t.wholeinput, &sentinel);
  EXPECT_EQ(t.dbadr[1], -7);
  EXPECT_STREQ(t.dbfv[0], "q");
  // Lengths are the exception: they are updated unit by unit, so after a failure they no longer
  // match the untouched addresses.
  EXPECT_GT(t.dbilg[0], 800);  // the units done so far have their new lengths
  EXPECT_EQ(ratechange::fonemu_adresai, nullptr);
  // The shared table must not keep the address of a local variable after the test ends.
  t.wholeinput = nullptr;
}

TEST_F(DbRateTest, FailedGrowthGivesMinus80) {
  // Trills at 50 % need more than the recommended size; growing fails.
  synth::Voice v;
  for (int i = 0; i < 6; i++) v.units.push_back(synth::voiced("r", 80, 6, 40, 40));
  std::string dir = v.write();
  // A lambda without captures converts to the plain function pointer the hook needs; TearDown puts
  // std::realloc back.
  ratechange::pailginimo_realloc = [](void*, size_t) -> void* { return nullptr; };
  EXPECT_EQ(change(dir, 50, 100), -80);
  EXPECT_EQ(result_, nullptr);
  EXPECT_EQ(ratechange::fonemu_adresai, nullptr);
}

TEST_F(DbRateTest, UnreadableDatabaseKeepsItsStatus) {
  synth::Voice v = mixedVoice();
  std::string dir = v.write();
  std::remove((dir + "db_pik.txt").c_str());
  // The loader's own status comes through and is not replaced by the -80 of a failed change.
  EXPECT_EQ(change(dir, 150, 100), -73);
  EXPECT_EQ(result_, nullptr);
  EXPECT_EQ(ratechange::signalas, nullptr);
}

TEST_F(DbRateTest, EarlierLoadIsReleasedAndItsSignalNotLeftBehind) {
  synth::Voice v = mixedVoice();
  std::string dir = v.write();
  ASSERT_EQ(synth::load(dir), 0);
  synth::Tables& t = synth::tables();
  ASSERT_NE(t.wholeinput, nullptr);
  std::remove((dir + "db_pik.txt").c_str());
  // Called directly, since change() would null the pointer beforehand and the final check would
  // then prove nothing.
  EXPECT_EQ(change_DB_rate(dir.c_str(), 150, 100, t.dbfv, t.dbilg, t.dbadr, &t.wholeinput), -73);
  EXPECT_EQ(t.wholeinput, nullptr);
}

}  // namespace
