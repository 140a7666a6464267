// The shipped normalization rules (built from data/textnorm/): exact output for
// ordinary Lithuanian text, and the promise that the output of the whole
// pipeline is speakable (capitals, accent marks, spaces, line feeds and
// phrase punctuation only).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "textnorm/textnorm.h"

namespace {

const std::string kDataDir = TOVMIR_TEXTNORM_DATA_DIR;

struct Normalized {
  int rc = 0;
  std::string text;
  std::vector<int32_t> pos;
};

Normalized normalize(const std::u16string& in, int symbolLevel = 1, int optionalRules = 1, int readEmoji = 1,
                     int digitGroupSize = 4, int outSize = -1) {
  const int len = static_cast<int>(in.size());
  if (outSize < 0) outSize = 16 * len + 256;
  std::vector<char> out(static_cast<size_t>(outSize) + 1, '\0');
  std::vector<int32_t> letPos(static_cast<size_t>(outSize) + 1, 0);
  for (int k = 0; k < len && k < outSize; ++k) letPos[k] = k;
  Normalized r;
  r.rc = normalizeText(reinterpret_cast<const uint16_t*>(in.data()), static_cast<uint32_t>(len), out.data(), outSize,
                       letPos.data(), digitGroupSize, symbolLevel, optionalRules, readEmoji);
  if (r.rc == 0) {
    r.text = out.data();
    r.pos.assign(letPos.begin(), letPos.begin() + static_cast<long>(r.text.size()));
  }
  return r;
}

// Bytes the speech stages may receive: capitals (Latin and Lithuanian), the
// accent marks, space, line feed and phrase punctuation.
bool speakableByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  static const unsigned char kOther[] = {0xC0, 0xC8, 0xC6, 0xCB, 0xC1, 0xD0, 0xD8, 0xDB, 0xDE, '`', '^', '~',
                                         ' ',  '\n', '.',  '?',  '!',  ';',  ':',  ',',  0x96};
  return std::memchr(kOther, c, sizeof kOther) != nullptr;
}

// Index of the first byte that may not reach the speech stages, or -1.
int firstUnspeakable(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (!speakableByte(static_cast<unsigned char>(s[i]))) return static_cast<int>(i);
  return -1;
}

std::u16string utf8to16(const std::string& s) {
  std::u16string o;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if (c < 0xE0) {
      cp = c & 0x1F;
      n = 2;
    } else if (c < 0xF0) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(n);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      o.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      o.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      o.push_back(static_cast<char16_t>(cp));
    }
  }
  return o;
}

class ShippedRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { loadStatus_ = initTextNorm(kDataDir.c_str(), "rules.txt"); }
  static void TearDownTestSuite() { unloadTextNormalization(); }
  void SetUp() override { ASSERT_EQ(loadStatus_, 0) << "cannot load " << kDataDir; }
  static int loadStatus_;
};
int ShippedRules::loadStatus_ = -1;

struct Row {
  const char* group;
  const char16_t* in;
  int symbolLevel, optionalRules, readEmoji, digitGroupSize;
  const char* out;  // Windows-1257
};

// Input sentences and their exact normalized text (the comment shows both in
// UTF-8). Options: symbol level, optional rules, emoji, digit group size.
const Row kRows[] = {
    // Nuo 5 iki 10 eurų. -> NUO PENKIŲ~ IKI DEŠIMTIE~S EURŲ.
    {"cases", u"Nuo 5 iki 10 eur\u0173.", 1, 1, 1, 4,
     "NUO PENKI\xD8~ IKI DE\xD0IMTIE~S EUR\xD8.\n"},
    // Per 3 dienas. -> PER TRI`S DIENAS.
    {"cases", u"Per 3 dienas.", 1, 1, 1, 4,
     "PER TRI`S DIENAS.\n"},
    // Su 3 kg cukraus. -> SU TRIMI`S KILOGRAMAIS CUKRAUS.
    {"cases", u"Su 3 kg cukraus.", 1, 1, 1, 4,
     "SU TRIMI`S KILOGRAMAIS CUKRAUS.\n"},
    // Už 5 km nuo miesto, už 5 eurus. -> UŽ PENKIŲ~ KILOMETRŲ NUO MIESTO, |  UŽ PENKI`S EURUS.
    {"cases", u"U\u017E 5 km nuo miesto, u\u017E 5 eurus.", 1, 1, 1, 4,
     "U\xDE PENKI\xD8~ KILOMETR\xD8 NUO MIESTO,\n U\xDE PENKI`S EURUS.\n"},
    // Po 5 val. grįžo. -> PO PENKIŲ~ VALANDŲ GRĮŽO.
    {"cases", u"Po 5 val. gr\u012F\u017Eo.", 1, 1, 1, 4,
     "PO PENKI\xD8~ VALAND\xD8 GR\xC1\xDEO.\n"},
    // Tarp 5 ir 10 km. -> TARP PENKIŲ~ IR DEŠIMTIE~S KILOMETRŲ.
    {"cases", u"Tarp 5 ir 10 km.", 1, 1, 1, 4,
     "TARP PENKI\xD8~ IR DE\xD0IMTIE~S KILOMETR\xD8.\n"},
    // Atvyko 21 žmogus. -> ATVYKO DVI`DEŠIMT VI^ENAS ŽMOGUS.
    {"cases", u"Atvyko 21 \u017Emogus.", 1, 1, 1, 4,
     "ATVYKO DVI`DE\xD0IMT VI^ENAS \xDEMOGUS.\n"},
    // Prie 2 namų. -> PRIE DVIEJŲ~ NAMŲ.
    {"cases", u"Prie 2 nam\u0173.", 1, 1, 1, 4,
     "PRIE DVIEJ\xD8~ NAM\xD8.\n"},
    // Liko iki 5 km. 3 vaikai grįžo. -> LIKO IKI PENKIŲ~ KILOMETRŲ. |  TRY~S VAIKAI GRĮŽO.
    {"cases", u"Liko iki 5 km. 3 vaikai gr\u012F\u017Eo.", 1, 1, 1, 4,
     "LIKO IKI PENKI\xD8~ KILOMETR\xD8.\n TRY~S VAIKAI GR\xC1\xDEO.\n"},
    // Per 2 val. ir 21 min. -> PER DVI` VALANDAS IR DVI`DEŠIMT VIENA` MINUTĖ.
    {"feminine", u"Per 2 val. ir 21 min.", 1, 1, 1, 4,
     "PER DVI` VALANDAS IR DVI`DE\xD0IMT VIENA` MINUT\xCB.\n"},
    // Liko 2 valandos ir 5 minutės. -> LIKO DVI` VALANDOS IR PEN~KIOS MINUTĖS.
    {"feminine", u"Liko 2 valandos ir 5 minut\u0117s.", 1, 1, 1, 4,
     "LIKO DVI` VALANDOS IR PEN~KIOS MINUT\xCBS.\n"},
    // Laukė 3 d. -> LAUKĖ TRY~S DIENOS.
    {"feminine", u"Lauk\u0117 3 d.", 1, 1, 1, 4,
     "LAUK\xCB TRY~S DIENOS.\n"},
    // Liko 22 vietos. -> LIKO DVI`DEŠIMT DVI` VIETOS.
    {"feminine", u"Liko 22 vietos.", 1, 1, 1, 4,
     "LIKO DVI`DE\xD0IMT DVI` VIETOS.\n"},
    // Kaina 5,5 €. -> KAINA PENKI` KABLE~LIS PENKI` EURO.
    {"decimal", u"Kaina 5,5 \u20AC.", 1, 1, 1, 4,
     "KAINA PENKI` KABLE~LIS PENKI` EURO.\n"},
    // Reikia ½ kg miltų ir ¼ l pieno. -> REIKIA PUSĖ KILOGRAMO MILTŲ IR KETVIRTIS LITRO PIENO.
    {"fraction", u"Reikia \u00BD kg milt\u0173 ir \u00BC l pieno.", 1, 1, 1, 4,
     "REIKIA PUS\xCB KILOGRAMO MILT\xD8 IR KETVIRTIS LITRO PIENO.\n"},
    // Sutaupė 6 tūkstančius dolerių per 5 kilometrų atstumą, dirbo 3 valandas. -> SUTAUPĖ ŠEŠI`S TŪKSTANČIUS DOLERIŲ PER PENKIŲ~ KILOMETRŲ ATSTUMĄ, |  DIRBO TRI`S VALANDAS.
    {"nouncase", u"Sutaup\u0117 6 t\u016Bkstan\u010Dius doleri\u0173 per 5 kilometr\u0173 atstum\u0105, dirbo 3 valandas.", 1, 1, 1, 4,
     "SUTAUP\xCB \xD0" "E\xD0I`S T\xDBKSTAN\xC8IUS DOLERI\xD8 PER PENKI\xD8~ KILOMETR\xD8 ATSTUM\xC0,\n DIRBO TRI`S VALANDAS.\n"},
    // Jonaitis & sūnūs: 2 + 2 = 4. -> JONAITIS IR SŪNŪS: |  DU` PLIU`S DU` LYGU KETURI`.
    {"signs", u"Jonaitis & s\u016Bn\u016Bs: 2 + 2 = 4.", 1, 1, 1, 4,
     "JONAITIS IR S\xDBN\xDBS:\n DU` PLIU`S DU` LYGU KETURI`.\n"},
    // Talpa 0,7 l. -> TALPA NU`LIS KABLE~LIS SEPTYNI` LITRO.
    {"decimal", u"Talpa 0,7 l.", 1, 1, 1, 4,
     "TALPA NU`LIS KABLE~LIS SEPTYNI` LITRO.\n"},
    // Buvo -5 °C šalčio. -> BUVO MI`NUS PENKI` LAIPSNIAI CELSIJAUS ŠALČIO.
    {"negative", u"Buvo -5 \u00B0C \u0161al\u010Dio.", 1, 1, 1, 4,
     "BUVO MI`NUS PENKI` LAIPSNIAI CELSIJAUS \xD0" "AL\xC8IO.\n"},
    // 5-ųjų metinės. -> PENKTŲJŲ METINĖS.
    {"ordinal", u"5-\u0173j\u0173 metin\u0117s.", 1, 1, 1, 4,
     "PENKT\xD8J\xD8 METIN\xCBS.\n"},
    // 1990-aisiais ir 3-iasis. -> TŪ^KSTANTIS DEVYNI` ŠIMTAI~ DEVYNIASDEŠIMTAISIAIS IR TREČIASIS.
    {"ordinal", u"1990-aisiais ir 3-iasis.", 1, 1, 1, 4,
     "T\xDB^KSTANTIS DEVYNI` \xD0IMTAI~ DEVYNIASDE\xD0IMTAISIAIS IR TRE\xC8IASIS.\n"},
    // Jau 21-oji diena. -> JAU DVI`DEŠIMT PIRMOJI DIENA.
    {"ordinal", u"Jau 21-oji diena.", 1, 1, 1, 4,
     "JAU DVI`DE\xD0IMT PIRMOJI DIENA.\n"},
    // Nuo 100-ojo iki 2000-ųjų. -> NUO ŠIMTOJO IKI DU` TŪKSTANTŲJŲ.
    {"ordinal", u"Nuo 100-ojo iki 2000-\u0173j\u0173.", 1, 1, 1, 4,
     "NUO \xD0IMTOJO IKI DU` T\xDBKSTANT\xD8J\xD8.\n"},
    // Įvyko 2020 m. Kitais metais ne. -> ĮVYKO DU` TŪ^KSTANČIAI DVIDEŠIMTŲJŲ METŲ. |  KITAIS METAIS NE.
    {"year", u"\u012Evyko 2020 m. Kitais metais ne.", 1, 1, 1, 4,
     "\xC1VYKO DU` T\xDB^KSTAN\xC8IAI DVIDE\xD0IMT\xD8J\xD8 MET\xD8.\n KITAIS METAIS NE.\n"},
    // Iki 2015 metų. -> IKI DU` TŪ^KSTANČIAI PENKIOLIKTŲJŲ METŲ.
    {"year", u"Iki 2015 met\u0173.", 1, 1, 1, 4,
     "IKI DU` T\xDB^KSTAN\xC8IAI PENKIOLIKT\xD8J\xD8 MET\xD8.\n"},
    // Nuo 2004 – 2006 m. -> NUO DVIEJŲ~ TŪ^KSTANČIŲ KETURIŲ~ IKI DU` TŪ^KSTANČIAI ŠEŠTŲJŲ METŲ.
    {"year", u"Nuo 2004 \u2013 2006 m.", 1, 1, 1, 4,
     "NUO DVIEJ\xD8~ T\xDB^KSTAN\xC8I\xD8 KETURI\xD8~ IKI DU` T\xDB^KSTAN\xC8IAI \xD0" "E\xD0T\xD8J\xD8 MET\xD8.\n"},
    // 2020 m. gegužės 5 d. įvyko. -> DU` TŪ^KSTANČIAI DVI`DEŠIMTŲ~JŲ ME~TŲ GEGUŽĖS PENKTA` DIENA` ĮVYKO.
    {"date", u"2020 m. gegu\u017E\u0117s 5 d. \u012Fvyko.", 1, 1, 1, 4,
     "DU` T\xDB^KSTAN\xC8IAI DVI`DE\xD0IMT\xD8~J\xD8 ME~T\xD8 GEGU\xDE\xCBS PENKTA` DIENA` \xC1VYKO.\n"},
    // 2020 m. Gegužės 15 d. įvyko. -> DU` TŪ^KSTANČIAI DVI`DEŠIMTŲ~JŲ ME~TŲ GEGUŽĖS PENKIO^LIKTA DIENA` ĮVYKO.
    {"date", u"2020 m. Gegu\u017E\u0117s 15 d. \u012Fvyko.", 1, 1, 1, 4,
     "DU` T\xDB^KSTAN\xC8IAI DVI`DE\xD0IMT\xD8~J\xD8 ME~T\xD8 GEGU\xDE\xCBS PENKIO^LIKTA DIENA` \xC1VYKO.\n"},
    // Nuo 2020-05-17. -> NUO DU` TŪ^KSTANČIAI DVI`DEŠIMTŲ~JŲ GEGUŽĖS SEPTYNIO^LIKTA.
    {"date", u"Nuo 2020-05-17.", 1, 1, 1, 4,
     "NUO DU` T\xDB^KSTAN\xC8IAI DVI`DE\xD0IMT\xD8~J\xD8 GEGU\xDE\xCBS SEPTYNIO^LIKTA.\n"},
    // Iki 2021.06.01. -> IKI DU` TŪ^KSTANČIAI DVI`DEŠIMT PIRMŲ~ BIRŽELIO PIRMA`.
    {"date", u"Iki 2021.06.01.", 1, 1, 1, 4,
     "IKI DU` T\xDB^KSTAN\xC8IAI DVI`DE\xD0IMT PIRM\xD8~ BIR\xDE" "ELIO PIRMA`.\n"},
    // Spalio 7 d. vykusiame ture. -> SPALIO SEPTINTĄJĄ DIENĄ VYKUSIAME TURE.
    {"date", u"Spalio 7 d. vykusiame ture.", 1, 1, 1, 4,
     "SPALIO SEPTINT\xC0J\xC0 DIEN\xC0 VYKUSIAME TURE.\n"},
    // 2020-13-17 ne data. -> DU` TŪ^KSTANČIAI DVI`DEŠIMT IKI TRY^LIKOS IKI SEPTYNIO^LIKOS NE DATA.
    {"date", u"2020-13-17 ne data.", 1, 1, 1, 4,
     "DU` T\xDB^KSTAN\xC8IAI DVI`DE\xD0IMT IKI TRY^LIKOS IKI SEPTYNIO^LIKOS NE DATA.\n"},
    // 2020-05-17 -> DU` TŪ^KSTANČIAI DVI`DEŠIMT IKI NU`LIS PENKIŲ~ IKI SEPTYNIO^LIKOS
    {"date_off", u"2020-05-17", 1, 0, 1, 4,
     "DU` T\xDB^KSTAN\xC8IAI DVI`DE\xD0IMT IKI NU`LIS PENKI\xD8~ IKI SEPTYNIO^LIKOS\n"},
    // 2020-05-17 -> DU` ŠIMTAI~ DU` NU`LIS IKI NU`LIS PENKIŲ~ IKI SEPTYNIO^LIKOS
    {"date_off", u"2020-05-17", 1, 1, 1, 3,
     "DU` \xD0IMTAI~ DU` NU`LIS IKI NU`LIS PENKI\xD8~ IKI SEPTYNIO^LIKOS\n"},
    // Susitikimas 10:30 val. -> SUSITIKIMAS DE~ŠIMT TRI`SDEŠIMT
    {"time", u"Susitikimas 10:30 val.", 1, 1, 1, 4,
     "SUSITIKIMAS DE~\xD0IMT TRI`SDE\xD0IMT\n"},
    // Dirba 9:05-18:00. -> DIRBA DEVY^NIOS NU`LIS PEN~KIOS. |  AŠTUONIO^LIKA.
    {"time", u"Dirba 9:05-18:00.", 1, 1, 1, 4,
     "DIRBA DEVY^NIOS NU`LIS PEN~KIOS.\n A\xD0TUONIO^LIKA.\n"},
    // Pradžia 9:00. -> PRADŽIA DEVY^NIOS.
    {"time", u"Prad\u017Eia 9:00.", 1, 1, 1, 4,
     "PRAD\xDEIA DEVY^NIOS.\n"},
    // Dirba nuo 9:00 iki 18:00, šeštadieniais 10:00-14:00. -> DIRBA NUO DEVYNIŲ~ IKI AŠTUONIO^LIKOS, |  ŠEŠTADIENIAIS DE~ŠIMT IKI KETURIO^LIKOS.
    {"time", u"Dirba nuo 9:00 iki 18:00, \u0161e\u0161tadieniais 10:00-14:00.", 1, 1, 1, 4,
     "DIRBA NUO DEVYNI\xD8~ IKI A\xD0TUONIO^LIKOS,\n \xD0" "E\xD0TADIENIAIS DE~\xD0IMT IKI KETURIO^LIKOS.\n"},
    // Ne laikas 25:00. -> NE LAIKAS DVI`DEŠIMT PEN~KIOS.
    {"time", u"Ne laikas 25:00.", 1, 1, 1, 4,
     "NE LAIKAS DVI`DE\xD0IMT PEN~KIOS.\n"},
    // Skambinkite +370 612 34567. -> SKAMBINKITE PLIUS TRY~S ŠIMTAI~ SEPTY^NIASDEŠIMT ŠEŠI` VI^ENAS DU`. |  TRY~S KETURI` PENKI` ŠEŠI` SEPTYNI`.
    {"phone", u"Skambinkite +370 612 34567.", 1, 1, 1, 4,
     "SKAMBINKITE PLIUS TRY~S \xD0IMTAI~ SEPTY^NIASDE\xD0IMT \xD0" "E\xD0I` VI^ENAS DU`.\n TRY~S KETURI` PENKI` \xD0" "E\xD0I` SEPTYNI`.\n"},
    // Skambinkite 8 612 34567. -> SKAMBINKITE AŠTUONI` ŠEŠI` VI^ENAS DU`. |  TRY~S KETURI` PENKI` ŠEŠI` SEPTYNI`.
    {"phone", u"Skambinkite 8 612 34567.", 1, 1, 1, 4,
     "SKAMBINKITE A\xD0TUONI` \xD0" "E\xD0I` VI^ENAS DU`.\n TRY~S KETURI` PENKI` \xD0" "E\xD0I` SEPTYNI`.\n"},
    // Tel. +37061234567. -> TELEFONAS PLIUS TRY~S ŠIMTAI~ SEPTY^NIASDEŠIMT ŠEŠI` VI^ENAS DU` TRY~S KETURI` PENKI` ŠEŠI` SEPTYNI`.
    {"phone", u"Tel. +37061234567.", 1, 1, 1, 4,
     "TELEFONAS PLIUS TRY~S \xD0IMTAI~ SEPTY^NIASDE\xD0IMT \xD0" "E\xD0I` VI^ENAS DU` TRY~S KETURI` PENKI` \xD0" "E\xD0I` SEPTYNI`.\n"},
    // Tel. 8 5 212 3456. -> TELEFONAS AŠTUONI` PENKI`. |  DU` VI^ENAS DU`. |  TRY~S KETURI` PENKI` ŠEŠI`.
    {"phone", u"Tel. 8 5 212 3456.", 1, 1, 1, 4,
     "TELEFONAS A\xD0TUONI` PENKI`.\n DU` VI^ENAS DU`.\n TRY~S KETURI` PENKI` \xD0" "E\xD0I`.\n"},
    // Kodas LT-01103. -> KODAS E`L TĖ~ NU`LIS VI^ENAS VI^ENAS NU`LIS TRY~S.
    {"code", u"Kodas LT-01103.", 1, 1, 1, 4,
     "KODAS E`L T\xCB~ NU`LIS VI^ENAS VI^ENAS NU`LIS TRY~S.\n"},
    // Sąskaita LT12 1000 0111 0100 1000. -> SĄSKAITA E`L TĖ~ VI^ENAS DU`. |  VI^ENAS NU`LIS NU`LIS NU`LIS. |  NU`LIS VI^ENAS VI^ENAS VI^ENAS. |  NU`LIS VI^ENAS NU`LIS NU`LIS. |  VI^ENAS NU`LIS NU`LIS NU`LIS.
    {"code", u"S\u0105skaita LT12 1000 0111 0100 1000.", 1, 1, 1, 4,
     "S\xC0SKAITA E`L T\xCB~ VI^ENAS DU`.\n VI^ENAS NU`LIS NU`LIS NU`LIS.\n NU`LIS VI^ENAS VI^ENAS VI^ENAS.\n NU`LIS VI^ENAS NU`LIS NU`LIS.\n VI^ENAS NU`LIS NU`LIS NU`LIS.\n"},
    // Turinys: I. Įvadas. II. Metodai. IV. Rezultatai. V. Išvados. -> TURINYS: | PI^RMAS ĮVADAS. | ANTRAS. |  METODAI. | KETVIRTAS. |  REZULTATAI. | PEN~KTAS IŠVADOS.
    {"roman", u"Turinys:\nI. \u012Evadas.\nII. Metodai.\nIV. Rezultatai.\nV. I\u0161vados.", 1, 1, 1, 4,
     "TURINYS:\nPI^RMAS \xC1VADAS.\nANTRAS.\n METODAI.\nKETVIRTAS.\n REZULTATAI.\nPEN~KTAS I\xD0VADOS.\n"},
    // I. Įvadas be tęsinio. -> I` ĮVADAS BE TĘSINIO.
    {"roman", u"I. \u012Evadas be t\u0119sinio.", 1, 0, 1, 4,
     "I` \xC1VADAS BE T\xC6SINIO.\n"},
    // Gavo 1 000 000 eurų. -> GAVO MILIJO~NAS EURŲ.
    {"groups", u"Gavo 1 000 000 eur\u0173.", 1, 1, 1, 4,
     "GAVO MILIJO~NAS EUR\xD8.\n"},
    // Skyrė 100 000 Lt. -> SKYRĖ ŠIM~TAS TŪ^KSTANČIŲ LITŲ.
    {"groups", u"Skyr\u0117 100 000 Lt.", 1, 1, 1, 4,
     "SKYR\xCB \xD0IM~TAS T\xDB^KSTAN\xC8I\xD8 LIT\xD8.\n"},
    // Nuvažiavo 80 km. -> NUVAŽIAVO AŠTU^ONIASDEŠIMT KILOMETRŲ.
    {"units", u"Nuva\u017Eiavo 80 km.", 1, 1, 1, 4,
     "NUVA\xDEIAVO A\xD0TU^ONIASDE\xD0IMT KILOMETR\xD8.\n"},
    // Plotas 50 m² ir 30 ha. -> PLOTAS PEN~KIASDEŠIMT KVADRATINIŲ METRŲ IR TRI`SDEŠIMT HEKTARŲ.
    {"units", u"Plotas 50 m\u00B2 ir 30 ha.", 1, 1, 1, 4,
     "PLOTAS PEN~KIASDE\xD0IMT KVADRATINI\xD8 METR\xD8 IR TRI`SDE\xD0IMT HEKTAR\xD8.\n"},
    // Greitis 90 km/h. -> GREITIS DEVY^NIASDEŠIMT KILOMETRŲ PER VALANDĄ.
    {"units", u"Greitis 90 km/h.", 1, 1, 1, 4,
     "GREITIS DEVY^NIASDE\xD0IMT KILOMETR\xD8 PER VALAND\xC0.\n"},
    // Svoris 500 g ir 3 t. -> SVORIS PENKI` ŠIMTAI~ GRAMŲ IR TRY~S TONOS.
    {"units", u"Svoris 500 g ir 3 t.", 1, 1, 1, 4,
     "SVORIS PENKI` \xD0IMTAI~ GRAM\xD8 IR TRY~S TONOS.\n"},
    // Ilgis 12 cm, 5 mm ir 2 m aukščio. -> ILGIS DVY^LIKA CENTIMETRŲ, |  PENKI` MILIMETRAI IR DU` METRAI AUKŠČIO.
    {"units", u"Ilgis 12 cm, 5 mm ir 2 m auk\u0161\u010Dio.", 1, 1, 1, 4,
     "ILGIS DVY^LIKA CENTIMETR\xD8,\n PENKI` MILIMETRAI IR DU` METRAI AUK\xD0\xC8IO.\n"},
    // Prieš 5 m. ir per 3 mėn. -> PRIEŠ PENKI`S METUS IR PER TRI`S MĖNESIUS.
    {"units", u"Prie\u0161 5 m. ir per 3 m\u0117n.", 1, 1, 1, 4,
     "PRIE\xD0 PENKI`S METUS IR PER TRI`S M\xCBNESIUS.\n"},
    // Galia 3200 MW. -> GALIA TRY~S TŪ^KSTANČIAI DU` ŠIMTAI~ MEGAVATŲ.
    {"units", u"Galia 3200 MW.", 1, 1, 1, 4,
     "GALIA TRY~S T\xDB^KSTAN\xC8IAI DU` \xD0IMTAI~ MEGAVAT\xD8.\n"},
    // Kainavo 10 $ ir 21 €. -> KAINAVO DE~ŠIMT DOLERIŲ IR DVI`DEŠIMT VI^ENAS EURAS.
    {"currency", u"Kainavo 10 $ ir 21 \u20AC.", 1, 1, 1, 4,
     "KAINAVO DE~\xD0IMT DOLERI\xD8 IR DVI`DE\xD0IMT VI^ENAS EURAS.\n"},
    // Skyrė 39 tūkst. litų ir 5 tūkst. €. -> SKYRĖ TRI`SDEŠIMT DEVYNI` TŪKSTANČIAI LITŲ IR PENKI` TŪKSTANČIAI EURŲ.
    {"currency", u"Skyr\u0117 39 t\u016Bkst. lit\u0173 ir 5 t\u016Bkst. \u20AC.", 1, 1, 1, 4,
     "SKYR\xCB TRI`SDE\xD0IMT DEVYNI` T\xDBKSTAN\xC8IAI LIT\xD8 IR PENKI` T\xDBKSTAN\xC8IAI EUR\xD8.\n"},
    // Biudžetas 2,5 mln. eurų ir 3 mlrd. €. -> BIUDŽETAS DU` KABLE~LIS PENKI` MILIJONO EURŲ IR TRY~S MILIJARDAI EURŲ.
    {"currency", u"Biud\u017Eetas 2,5 mln. eur\u0173 ir 3 mlrd. \u20AC.", 1, 1, 1, 4,
     "BIUD\xDE" "ETAS DU` KABLE~LIS PENKI` MILIJONO EUR\xD8 IR TRY~S MILIJARDAI EUR\xD8.\n"},
    // Išaugo 5 % ir 96 proc. Kitais metais. -> IŠAUGO PENKI` PROCENTAI IR DEVY^NIASDEŠIMT ŠEŠI` PROCENTAI. |  KITAIS METAIS.
    {"percent", u"I\u0161augo 5 % ir 96 proc. Kitais metais.", 1, 1, 1, 4,
     "I\xD0" "AUGO PENKI` PROCENTAI IR DEVY^NIASDE\xD0IMT \xD0" "E\xD0I` PROCENTAI.\n KITAIS METAIS.\n"},
    // Knygos, žurnalai ir kt. Jis atėjo. -> KNYGOS ŽURNALAI IR KITI. |  JIS ATĖJO.
    {"abbrev", u"Knygos, \u017Eurnalai ir kt. Jis at\u0117jo.", 1, 1, 1, 4,
     "KNYGOS \xDEURNALAI IR KITI.\n JIS AT\xCBJO.\n"},
    // Knygos ir kt. daiktai. -> KNYGOS IR KITI DAIKTAI.
    {"abbrev", u"Knygos ir kt. daiktai.", 1, 1, 1, 4,
     "KNYGOS IR KITI DAIKTAI.\n"},
    // Pvz. prof. dr. Jonaitis. -> PAVYZDŽIUI PROFESORIUS DAKTARAS JONAITIS.
    {"abbrev", u"Pvz. prof. dr. Jonaitis.", 1, 1, 1, 4,
     "PAVYZD\xDEIUI PROFESORIUS DAKTARAS JONAITIS.\n"},
    // Tai t. y. viskas, žr. priedą. -> TAI TAI YRA VISKAS ŽIŪRĖK PRIEDĄ.
    {"abbrev", u"Tai t. y. viskas, \u017Er. pried\u0105.", 1, 1, 1, 4,
     "TAI TAI YRA VISKAS \xDEI\xDBR\xCBK PRIED\xC0.\n"},
    // Gedimino pr. 5, Vilniaus g. 12. -> GEDIMINO PROSPEKTAS PENKI`, |  VILNIAUS GATVĖ DVY^LIKA.
    {"abbrev", u"Gedimino pr. 5, Vilniaus g. 12.", 1, 1, 1, 4,
     "GEDIMINO PROSPEKTAS PENKI`,\n VILNIAUS GATV\xCB DVY^LIKA.\n"},
    // Rotušės a. 1, Vilnius. -> ROTUŠĖS AIKŠTĖ VI^ENAS VILNIUS.
    {"abbrev", u"Rotu\u0161\u0117s a. 1, Vilnius.", 1, 1, 1, 4,
     "ROTU\xD0\xCBS AIK\xD0T\xCB VI^ENAS VILNIUS.\n"},
    // Žr. red. past. ir vyr. gydytoją. -> ŽIŪRĖK REDAKTORIAUS PASTABA IR VYRIAUSIASIS GYDYTOJĄ.
    {"abbrev", u"\u017Dr. red. past. ir vyr. gydytoj\u0105.", 1, 1, 1, 4,
     "\xDEI\xDBR\xCBK REDAKTORIAUS PASTABA IR VYRIAUSIASIS GYDYTOJ\xC0.\n"},
    // Jis gim. 1950 m. ir mir. 2001 m. -> JIS GIMĘS TŪ^KSTANTIS DEVYNI` ŠIMTAI~ PENKIASDEŠIMTŲJŲ METŲ IR MIRĘS DU` TŪ^KSTANČIAI PIRMŲJŲ METŲ.
    {"abbrev", u"Jis gim. 1950 m. ir mir. 2001 m.", 1, 1, 1, 4,
     "JIS GIM\xC6S T\xDB^KSTANTIS DEVYNI` \xD0IMTAI~ PENKIASDE\xD0IMT\xD8J\xD8 MET\xD8 IR MIR\xC6S DU` T\xDB^KSTAN\xC8IAI PIRM\xD8J\xD8 MET\xD8.\n"},
    // Dokumentas Nr. 5 ir nr. 6. -> DOKUMENTAS NUMERIS PENKI` IR NUMERIS ŠEŠI`.
    {"abbrev", u"Dokumentas Nr. 5 ir nr. 6.", 1, 1, 1, 4,
     "DOKUMENTAS NUMERIS PENKI` IR NUMERIS \xD0" "E\xD0I`.\n"},
    // XX a. pradžioje. -> DVIDEŠIMTOJO AMŽIAUS PRADŽIOJE.
    {"abbrev", u"XX a. prad\u017Eioje.", 1, 1, 1, 4,
     "DVIDE\xD0IMTOJO AM\xDEIAUS PRAD\xDEIOJE.\n"},
    // II pasaulinio karo metu. -> ANTROJO PASAULINIO KARO METU.
    {"abbrev", u"II pasaulinio karo metu.", 1, 1, 1, 4,
     "ANTROJO PASAULINIO KARO METU.\n"},
    // Kalbėjo V. Landsbergis. -> KALBĖJO VĖ~ LANDSBERGIS.
    {"initials", u"Kalb\u0117jo V. Landsbergis.", 1, 1, 1, 4,
     "KALB\xCBJO V\xCB~ LANDSBERGIS.\n"},
    // ES, JAV ir NATO. -> Ę~ E`S JO`T Ą~ VĖ~ IR NATO.
    {"acronym", u"ES, JAV ir NATO.", 1, 1, 1, 4,
     "\xC6~ E`S JO`T \xC0~ V\xCB~ IR NATO.\n"},
    // LRT ir KTU. -> E`L E`R TĖ~ IR KĄ~ TĖ~ U`.
    {"acronym", u"LRT ir KTU.", 1, 1, 1, 4,
     "E`L E`R T\xCB~ IR K\xC0~ T\xCB~ U`.\n"},
    // Žr. www.lrt.lt ir https://delfi.lt/naujienos. -> ŽIŪRĖK VĖ VĖ VĖ TAŠKAS E`L E`R TĖ~ TAŠKAS EL TĖ IR DELFI TAŠKAS EL TĖ ĮŽAMBUS NAUJIENOS.
    {"web", u"\u017Dr. www.lrt.lt ir https://delfi.lt/naujienos.", 1, 1, 1, 4,
     "\xDEI\xDBR\xCBK V\xCB V\xCB V\xCB TA\xD0KAS E`L E`R T\xCB~ TA\xD0KAS EL T\xCB IR DELFI TA\xD0KAS EL T\xCB \xC1\xDE" "AMBUS NAUJIENOS.\n"},
    // Rašykite vardas@gmail.com arba info@lrt.lt. -> RAŠYKITE VARDAS ETA` GMAIL TAŠKAS KOM ARBA INFO ETA` E`L E`R TĖ~ TAŠKAS EL TĖ.
    {"e-mail", u"Ra\u0161ykite vardas@gmail.com arba info@lrt.lt.", 1, 1, 1, 4,
     "RA\xD0YKITE VARDAS ETA` GMAIL TA\xD0KAS KOM ARBA INFO ETA` E`L E`R T\xCB~ TA\xD0KAS EL T\xCB.\n"},
    // Kaina 5 % didesnė, o ne #3. -> KAINA PENKI` PROCENTAI DIDESNĖ, |  O NE NU`MERIS TRY~S.
    {"symbols", u"Kaina 5 % didesn\u0117, o ne #3.", 1, 1, 1, 4,
     "KAINA PENKI` PROCENTAI DIDESN\xCB,\n O NE NU`MERIS TRY~S.\n"},
    // Kaina 5 % didesnė, o ne #3. -> KAINA PENKI` PRO`CENTAS DIDESNĖ, |  O NE NU`MERIS TRY~S.
    {"symbols", u"Kaina 5 % didesn\u0117, o ne #3.", 2, 1, 1, 4,
     "KAINA PENKI` PRO`CENTAS DIDESN\xCB,\n O NE NU`MERIS TRY~S.\n"},
    // Kaina 5 % didesnė, o ne #3. -> KAINA PENKI` PRO`CENTAS DIDESNĖ KABLE~LIS, |  O NE NU`MERIS TRY~S.
    {"symbols", u"Kaina 5 % didesn\u0117, o ne #3.", 3, 1, 1, 4,
     "KAINA PENKI` PRO`CENTAS DIDESN\xCB KABLE~LIS,\n O NE NU`MERIS TRY~S.\n"},
    // Kaina 5 % didesnė, o ne #3. -> KAINA PENKI` PRO`CENTAS DIDESNĖ KABLE~LIS, |  O NE NU`MERIS TRY~S TA~ŠKAS.
    {"symbols", u"Kaina 5 % didesn\u0117, o ne #3.", 4, 1, 1, 4,
     "KAINA PENKI` PRO`CENTAS DIDESN\xCB KABLE~LIS,\n O NE NU`MERIS TRY~S TA~\xD0KAS.\n"},
    // Labas 😀 pasauli 🇱🇹! -> LABAS IŠSIŠIEPĘS VEIDAS PASAULI LIETUVA!
    {"emoji", u"Labas \U0001F600 pasauli \U0001F1F1\U0001F1F9!", 1, 1, 1, 4,
     "LABAS I\xD0SI\xD0IEP\xC6S VEIDAS PASAULI LIETUVA!\n"},
    // Labas 😀 pasauli 🇱🇹! -> LABAS PASAULI!
    {"emoji", u"Labas \U0001F600 pasauli \U0001F1F1\U0001F1F9!", 1, 1, 0, 4,
     "LABAS PASAULI!\n"},
    // Labas, pasauli! Kaip sekasi? -> LABAS PASAULI! |  KAIP SEKASI?
    {"phrases", u"Labas, pasauli! Kaip sekasi?", 1, 1, 1, 4,
     "LABAS PASAULI!\n KAIP SEKASI?\n"},
    // Skaičius 12345. -> SKAIČIUS DVY^LIKA TRI`SDEŠIMT KETURI` PENKI`.
    {"digits", u"Skai\u010Dius 12345.", 1, 1, 1, 2,
     "SKAI\xC8IUS DVY^LIKA TRI`SDE\xD0IMT KETURI` PENKI`.\n"},
};

TEST_F(ShippedRules, SentencesNormalizeExactly) {
  for (const Row& row : kRows) {
    const std::u16string in = row.in;
    SCOPED_TRACE(std::string(row.group) + " row " + std::to_string(&row - kRows));
    const Normalized r = normalize(in, row.symbolLevel, row.optionalRules, row.readEmoji, row.digitGroupSize);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, row.out);
    // Dates switched off leave digits for "Numbers", which still reads them.
    EXPECT_EQ(firstUnspeakable(r.text), -1) << r.text;
    for (size_t i = 0; i < r.pos.size(); ++i) {
      ASSERT_GE(r.pos[i], 0) << i;
      ASSERT_LT(r.pos[i], static_cast<int32_t>(in.size())) << i;
    }
  }
}

// Words keep pointing at the characters they were made from: the words of
// a number carry the position of its first digit, and so does the unit's
// noun, which replaces the number's marker together with the abbreviation;
// the word after it keeps its own position, and positions never go back.
TEST_F(ShippedRules, WordsPointAtTheirSource) {
  const std::u16string in = u"Liko 25 km kelio.";
  const Normalized r = normalize(in);
  ASSERT_EQ(r.rc, 0);
  const size_t number = r.text.find("DVI`DE");
  const size_t unit = r.text.find("KILOMETR");
  const size_t next = r.text.find("KELIO");
  ASSERT_NE(number, std::string::npos) << r.text;
  ASSERT_NE(unit, std::string::npos) << r.text;
  ASSERT_NE(next, std::string::npos) << r.text;
  EXPECT_EQ(r.pos[0], 0);
  EXPECT_EQ(r.pos[number], 5);
  EXPECT_EQ(r.pos[unit], 5);
  EXPECT_EQ(r.pos[next], 11);
  for (size_t i = 1; i < r.pos.size(); ++i) EXPECT_LE(r.pos[i - 1], r.pos[i]) << i;
}

// The case memory of the number stage lives from one text to the next; a
// number after the time words of a new text must not inherit the genitive
// that "iki" gave the last number of the previous text.
TEST_F(ShippedRules, CaseDoesNotCarryIntoTheNextText) {
  ASSERT_EQ(normalize(u"Liko iki 5 km.").rc, 0);
  const Normalized r = normalize(u"Dirba 9:05-18:00.");
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, "DIRBA DEVY^NIOS NU`LIS PEN~KIOS.\n A\xD0TUONIO^LIKA.\n");
}

// The driver retries with doubled buffers: a buffer that is too small gives
// -22, and the retry gives the same text as a large buffer at once.
TEST_F(ShippedRules, SmallBufferIsReportedAndRetried) {
  const std::u16string in = u"2020 m. gegu\u017E\u0117s 5 d. sumok\u0117jo 1 000 000 \u20AC.";
  const Normalized big = normalize(in);
  ASSERT_EQ(big.rc, 0);
  int size = static_cast<int>(in.size()) + 1;
  Normalized r = normalize(in, 1, 1, 1, 4, size);
  EXPECT_EQ(r.rc, kTextNormOutputTooSmall);
  for (int attempt = 0; attempt < 5 && r.rc != 0; ++attempt) {
    size *= 2;
    r = normalize(in, 1, 1, 1, 4, size);
  }
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, big.text);
  EXPECT_EQ(r.pos, big.pos);
}

// All sentences of the table in one text give what they give alone, one
// after the other: no rule reaches across a sentence into the next one.
TEST_F(ShippedRules, SentencesInOneTextDoNotInterfere) {
  std::u16string all;
  std::string expected;
  for (const Row& row : kRows) {
    if (row.symbolLevel != 1 || row.optionalRules != 1 || row.readEmoji != 1 || row.digitGroupSize != 4) continue;
    all += row.in;
    all += u"\n";
    expected += row.out;
  }
  const Normalized r = normalize(all);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.text, expected);
}

// Symbols, letters and marks that the rules do not name are dropped, not
// passed on.
TEST_F(ShippedRules, LeftoverSymbolsAreDropped) {
  const std::u16string in = u"a*b | c_d \u00E4 {x} \\ [y] <z> ~5";
  const Normalized r = normalize(in);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(firstUnspeakable(r.text), -1) << r.text;
  EXPECT_EQ(r.text.find_first_of("0123456789#"), std::string::npos) << r.text;
}

// Development corpus: every sentence normalizes with status 0 and its
// output is speakable. The counts are printed.
TEST_F(ShippedRules, CorpusIsSpeakable) {
  const std::string dir = std::string(TOVMIR_SHARED_DIR) + "/corpus/";
  std::ifstream sentences(dir + "alksnis-dev.txt");
  std::ifstream words(dir + "lt-subtitles-50k.txt");
  if (!sentences || !words) GTEST_SKIP() << "no corpus in " << dir;
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(sentences, line))
    if (!line.empty()) texts.push_back(line);
  const size_t sentenceCount = texts.size();
  // The subtitle word list, twenty words to a text.
  std::string batch;
  int inBatch = 0;
  while (std::getline(words, line)) {
    const std::string word = line.substr(0, line.find(' '));
    batch += word + " ";
    if (++inBatch == 20) {
      texts.push_back(batch);
      batch.clear();
      inBatch = 0;
    }
  }
  if (!batch.empty()) texts.push_back(batch);

  int ok = 0, failed = 0, unspeakable = 0, withDigit = 0, withHash = 0;
  long inputUnits = 0, outputBytes = 0;
  for (const std::string& t : texts) {
    const std::u16string in = utf8to16(t);
    inputUnits += static_cast<long>(in.size());
    const Normalized r = normalize(in);
    if (r.rc != 0) {
      ++failed;
      ADD_FAILURE() << "status " << r.rc << " for: " << t;
      continue;
    }
    ++ok;
    outputBytes += static_cast<long>(r.text.size());
    const int bad = firstUnspeakable(r.text);
    if (bad >= 0) {
      ++unspeakable;
      ADD_FAILURE() << "byte " << static_cast<int>(static_cast<unsigned char>(r.text[static_cast<size_t>(bad)]))
                    << " in the output of: " << t;
    }
    if (r.text.find_first_of("0123456789") != std::string::npos) ++withDigit;
    if (r.text.find('#') != std::string::npos) ++withHash;
  }
  std::printf(
      "corpus: %zu sentences and %zu word batches (%ld UTF-16 units) -> %d normalized with status 0, %d failed, "
      "%ld output bytes; %d with a byte outside the speakable set, %d with a digit, %d with '#'\n",
      sentenceCount, texts.size() - sentenceCount, inputUnits, ok, failed, outputBytes, unspeakable, withDigit,
      withHash);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(unspeakable, 0);
  EXPECT_EQ(withDigit, 0);
  EXPECT_EQ(withHash, 0);
}

// The corpus sentences under the other options a caller can choose: symbol
// levels 2 to 4, optional rules and emoji off, other digit groupings.
TEST_F(ShippedRules, CorpusIsSpeakableWithEveryOption) {
  const std::string path = std::string(TOVMIR_SHARED_DIR) + "/corpus/alksnis-dev.txt";
  std::ifstream sentences(path);
  if (!sentences) GTEST_SKIP() << "no corpus at " << path;
  std::vector<std::u16string> texts;
  std::string line;
  while (std::getline(sentences, line))
    if (!line.empty()) texts.push_back(utf8to16(line));
  struct Options {
    int symbolLevel, optionalRules, readEmoji, digitGroupSize;
  };
  const Options kOptions[] = {{2, 1, 1, 4}, {3, 1, 1, 4}, {4, 1, 1, 4}, {1, 0, 0, 4},
                              {1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}, {4, 0, 1, 5}};
  for (const Options& o : kOptions) {
    int ok = 0, unspeakable = 0;
    for (const std::u16string& in : texts) {
      const Normalized r = normalize(in, o.symbolLevel, o.optionalRules, o.readEmoji, o.digitGroupSize);
      if (r.rc != 0) {
        ADD_FAILURE() << "status " << r.rc;
        continue;
      }
      ++ok;
      if (firstUnspeakable(r.text) >= 0) {
        ++unspeakable;
        ADD_FAILURE() << r.text;
      }
    }
    std::printf("corpus with symbolLevel %d, optionalRules %d, readEmoji %d, digitGroupSize %d: %d of %zu with status 0, "
                "%d unspeakable\n",
                o.symbolLevel, o.optionalRules, o.readEmoji, o.digitGroupSize, ok, texts.size(), unspeakable);
  }
}

}  // namespace
