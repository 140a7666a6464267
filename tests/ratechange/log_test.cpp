// Diagnostic lines of the prosody modules, written only when debuginam is set.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/oksa_log.h"
#include "ratechange/RateChange.h"
#include "synth_voice.h"
#include "tests/support/files.h"

namespace {

// Drives the rate-change engine over a small synthetic voice and checks what reaches the log file.
// The fixture gives each test its own log directory, and the shared global debuginam decides
// whether lines are written, so a test sets it before the calls whose lines it expects. A log that
// was never created reads as an empty string, the same as an empty one. Teardown resets level,
// directory and loaded database, so that no state leaks into the next test.
inline std::string readAll(const std::string& path) { return tsupport::readFile(path); }

class RateLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logDir_ = synth::makeTempDir();
    // The string behind this pointer is a fixture member, so it outlives the test body, and
    // TearDown withdraws the pointer before the string is destroyed.
    setLogDirectory(logDir_.c_str());
  }
  void TearDown() override {
    debuginam = 0;
    setLogDirectory(nullptr);
    atlaisvinti_atminti_ir_inicializuoti();
  }
  std::string log() const { return readAll(logDir_ + "OKSA_log.txt"); }
  std::string logDir_;
};

// The expected log text depends on these sizes: 800 + 820 + 900 + 750 + 30000 = 33270 samples.
// Unit 1 spans 800 to 1620 with marks from 860 to 1560.
synth::Voice logVoice() {
  synth::Voice v;
  v.units.push_back(synth::noise("_", 800, 400));
  v.units.push_back(synth::voiced("a", 100, 8, 60, 60));
  v.units.push_back(synth::noise("s", 900));
  // The 500-sample lead is five times the period of 100.
  v.units.push_back(synth::voiced("z", 100, 3, 500, 50));  // irregular
  v.units.push_back(synth::voiced("a", 50, 600, 25, 25));
  return v;
}

TEST_F(RateLogTest, NothingIsWrittenWithTheLevelAtZero) {
  synth::Voice v = logVoice();
  ASSERT_EQ(synth::load(v.write()), 0);
  std::vector<short> out(5000, 0);
  // A positive length proves the unit was really processed, so the empty log is not due to an
  // early failure.
  EXPECT_GT(change_phoneme_rate(150, 120, 1, out.data(), 5000), 0);
  EXPECT_EQ(log(), "");
}

TEST_F(RateLogTest, StepsStagesAndDumps) {
  synth::Voice v = logVoice();
  std::string dir = v.write();
  // Raised before the load because the lines of initRateChange() are expected too.
  debuginam = 300;
  ASSERT_EQ(synth::load(dir), 0);
  std::vector<short> out(60000, 0);
  // The logged factors follow from this request: 1.5 * 1.2 = 1.800 for length and 100 / 120 =
  // 0.833 for mark spacing.
  EXPECT_GT(change_phoneme_rate(150, 120, 1, out.data(), 5000), 0);
  EXPECT_GT(change_phoneme_rate(50, 100, 1, out.data(), 5000), 0);
  EXPECT_GT(change_phoneme_rate(200, 100, 2, out.data(), 5000), 0);
  EXPECT_GT(change_phoneme_rate(200, 100, 0, out.data(), 5000), 0);
  EXPECT_GT(change_phoneme_rate(100, 100, 3, out.data(), 5000), 0);
  // Growing 600 periods by 2.5 needs about 900 more, above the logged limit of 500.
  EXPECT_EQ(change_phoneme_rate(250, 100, 4, out.data(), 60000), -81);
  EXPECT_EQ(change_phoneme_rate(150, 100, 1, out.data(), 10), -81);
  synth::Tables& t = synth::tables();
  t.wholeinput = nullptr;
  // The logged new length is 33270 * 3.00 * 1.10 = 109791.
  ASSERT_EQ(change_DB_rate(dir.c_str(), 300, 110, t.dbfv, t.dbilg, t.dbadr, &t.wholeinput), -80);
  std::string text = log();
  const char* expected[] = {
      "RateChange: initRateChange(): pradzia. Katalogas: ",
      "RateChange: initRateChange(): duomenys nuskaityti per ",
      "RateChange: initRateChange(): pabaiga per ",
      "RateChange.dll: RateChange: change_phoneme_rate_internal(): pradedame doroti fonema 'a' "
      "(nr: 1), greitis 150, tono_aukscio_pokytis 120",
      "RateChange.dll: RateChange: change_phoneme_rate_internal(): sukureme konteksta",
      "Kontekstas: [fonemos_nr: 1][fonemos_pav: a][fonemos_pradzia: 800][fonemos_pabaiga: "
      "1620][fonemos_ilgis: 820][pirmojo_piko_nr: 0][paskutiniojo_piko_nr: 7][piku_sk: "
      "8][pirmojo_piko_vieta: 860][paskutiniojo_piko_vieta: 1560]",
      "[greitinimo_koef: 1.800][tarpo_tarp_piku_didinimo_koef: 0.833]",
      "0:[pr: ",
      "Euristika: ilginimo_euristika_skardieji_scenarijus3(): fonemos_ilgis: 820",
      "Euristika: trumpinimo_euristika_skardieji_scenarijus3(): I etapas: max_burbulu_sk=6",
      "Euristika: trumpinimo_euristika_skardieji_scenarijus3(): II etapas: i=",
      "Euristika: ilginimo_euristika_duslieji_scenarijus3(): burbulo nr: 0, ilgis: ",
      "greitis: iterpti_burbula(): einamasis_postumis: ",
      "greitis: ismesti_burbulu_grandine(): einamasis_signalo_nr: ",
      "RateChange.dll: RateChange: change_phoneme_rate_internal(): sekmingai apdorota fonema "
      "'a' (nr: 1), buves ilgis=820, naujas ilgis=",
      "RateChange: fonemosKlase(): nereguliarus garsas: z, nr: 3, piku_sk: 3",
      "programa nesusidoroja, padidinti MAX_KEICIAMI_BURBULAI parametra: dabar yra 500, o turi "
      "buti bent ",
      "greitis: pailginti_masyva_naujas_signalas(): reikia pailginti nuo 10 iki ",
      "RateChange: change_DB_rate(): pradzia. Katalogas: ",
      "RateChange: change_DB_rate(): Greitinimo koeficientas: 300",
      "RateChange: change_DB_rate(): signalo ilgis: 33270, naujo_signalo_masyvo_ilgis: 109791",
  };
  // Each fragment may occur anywhere, so order is not checked; fragments stop before timings and
  // other values that are not pinned.
  for (const char* e : expected) EXPECT_TRUE(text.find(e) != std::string::npos) << e;
}

}  // namespace
