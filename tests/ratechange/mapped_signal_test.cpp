// The published signal is the loader's own copy of the recording: writing
// into it changes neither "db.raw" nor a later load, and replacing the file
// while a voice is loaded does not change the loaded signal.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "ratechange/RateChange.h"
#include "synth_voice.h"

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class MappedSignalTest : public ::testing::Test {
 protected:
  void TearDown() override {
    atlaisvinti_atminti_ir_inicializuoti();
    synth::tables().wholeinput = nullptr;
  }
};

TEST_F(MappedSignalTest, WritesIntoTheSignalStayInTheProcess) {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 300));
  v.units.push_back(synth::voiced("a", 100, 4, 30, 60));
  v.units.push_back(synth::noise("_", 200));
  const std::string dir = v.write();
  const std::string raw = dir + "db.raw";
  const std::string before = fileBytes(raw);
  ASSERT_EQ(synth::load(dir), 0);
  short* s = synth::tables().wholeinput;
  ASSERT_NE(s, nullptr);
  const int n = static_cast<int>(v.signal.size());
  for (int i = 0; i < n; i++) s[i] = static_cast<short>(~s[i]);
  EXPECT_EQ(fileBytes(raw), before);

  // A new file under the same name: the loaded signal keeps its samples.
  ASSERT_EQ(std::rename(raw.c_str(), (raw + ".old").c_str()), 0);
  synth::writeFile(raw, std::string(before.size(), '\0'));
  for (int i = 0; i < n; i++) ASSERT_EQ(s[i], static_cast<short>(~v.signal[i])) << i;
  ASSERT_EQ(std::rename((raw + ".old").c_str(), raw.c_str()), 0);

  atlaisvinti_atminti_ir_inicializuoti();
  ASSERT_EQ(synth::load(dir), 0);
  ASSERT_NE(synth::tables().wholeinput, nullptr);
  EXPECT_EQ(0, std::memcmp(synth::tables().wholeinput, v.signal.data(), v.signal.size() * sizeof(short)));
}

}  // namespace
