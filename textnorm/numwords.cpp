// Number words in the five cases and two genders, built from constant
// tables (Windows-1257, accent marks after the stressed letter).
#include "textnorm/numwords.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kCases = 5;

// Digit words 0..9 by case, masculine.
const char* const kDigitMasc[10][kCases] = {
    {" NU`LIS", " NU`LIO", " NU`LIUI", " NU`L\xC1", " NULIU`"},  // NU`LIS NU`LIO NU`LIUI NU`LĮ NULIU`
    {" VI^ENAS", " VI^ENO", " VIENA^M", " VI^EN\xC0", " VI^ENU"},  // VI^ENAS VI^ENO VIENA^M VI^ENĄ VI^ENU
    {" DU`", " DVIEJ\xD8~", " DVI^EM", " DU`", " DVIE~M"},  // DU` DVIEJŲ~ DVI^EM DU` DVIE~M
    {" TRY~S", " TRIJ\xD8~", " TRI`MS", " TRI`S", " TRIMI`S"},  // TRY~S TRIJŲ~ TRI`MS TRI`S TRIMI`S
    {" KETURI`", " KETURI\xD8~", " KETURI^EMS", " KE~TURIS", " KETURIAI~S"},  // KETURI` KETURIŲ~ KETURI^EMS KE~TURIS KETURIAI~S
    {" PENKI`", " PENKI\xD8~", " PENKI^EMS", " PENKI`S", " PENKIAI~S"},  // PENKI` PENKIŲ~ PENKI^EMS PENKI`S PENKIAI~S
    {" \xD0" "E\xD0I`", " \xD0" "E\xD0I\xD8~", " \xD0" "E\xD0I^EMS", " \xD0" "E\xD0I`S", " \xD0" "E\xD0IAI~S"},  // ŠEŠI` ŠEŠIŲ~ ŠEŠI^EMS ŠEŠI`S ŠEŠIAI~S
    {" SEPTYNI`", " SEPTYNI\xD8~", " SEPTYNI^EMS", " SEPTY^NIS", " SEPTYNIAI~S"},  // SEPTYNI` SEPTYNIŲ~ SEPTYNI^EMS SEPTY^NIS SEPTYNIAI~S
    {" A\xD0TUONI`", " A\xD0TUONI\xD8~", " A\xD0TUONI^EMS", " A\xD0TU^ONIS", " A\xD0TUONIAI~S"},  // AŠTUONI` AŠTUONIŲ~ AŠTUONI^EMS AŠTU^ONIS AŠTUONIAI~S
    {" DEVYNI`", " DEVYNI\xD8~", " DEVYNI^EMS", " DEVY^NIS", " DEVYNIAI~S"},  // DEVYNI` DEVYNIŲ~ DEVYNI^EMS DEVY^NIS DEVYNIAI~S
};

// Digit words 0..9 by case, feminine.
const char* const kDigitFem[10][kCases] = {
    {" NU`LIS", " NU`LIO", " NU`LIUI", " NU`L\xC1", " NULIU`"},  // NU`LIS NU`LIO NU`LIUI NU`LĮ NULIU`
    {" VIENA`", " VIENO~S", " VI^ENAI", " VI^EN\xC0", " VI^ENA"},  // VIENA` VIENO~S VI^ENAI VI^ENĄ VI^ENA
    {" DVI`", " DVIEJ\xD8~", " DVI^EM", " DVI`", " DVIE~M"},  // DVI` DVIEJŲ~ DVI^EM DVI` DVIE~M
    {" TRY~S", " TRIJ\xD8~", " TRI`MS", " TRI`S", " TRIMI`S"},  // TRY~S TRIJŲ~ TRI`MS TRI`S TRIMI`S
    {" KE~TURIOS", " KETURI\xD8~", " KETURIO^MS", " KE~TURIAS", " KETURIOMI`S"},  // KE~TURIOS KETURIŲ~ KETURIO^MS KE~TURIAS KETURIOMI`S
    {" PEN~KIOS", " PENKI\xD8~", " PENKIO^MS", " PENKIA`S", " PENKIOMI`S"},  // PEN~KIOS PENKIŲ~ PENKIO^MS PENKIA`S PENKIOMI`S
    {" \xD0" "E~\xD0IOS", " \xD0" "E\xD0I\xD8~", " \xD0" "E\xD0IO^MS", " \xD0" "E\xD0IA`S", " \xD0" "E\xD0IOMI`S"},  // ŠE~ŠIOS ŠEŠIŲ~ ŠEŠIO^MS ŠEŠIA`S ŠEŠIOMI`S
    {" SEPTY^NIOS", " SEPTYNI\xD8~", " SEPTYNIO^MS", " SEPTY^NIAS", " SEPTYNIOMI`S"},  // SEPTY^NIOS SEPTYNIŲ~ SEPTYNIO^MS SEPTY^NIAS SEPTYNIOMI`S
    {" A\xD0TU^ONIOS", " A\xD0TUONI\xD8~", " A\xD0TUONIO^MS", " A\xD0TU^ONIAS", " A\xD0TUONIOMI`S"},  // AŠTU^ONIOS AŠTUONIŲ~ AŠTUONIO^MS AŠTU^ONIAS AŠTUONIOMI`S
    {" DEVY^NIOS", " DEVYNI\xD8~", " DEVYNIO^MS", " DEVY^NIAS", " DEVYNIOMI`S"},  // DEVY^NIOS DEVYNIŲ~ DEVYNIO^MS DEVY^NIAS DEVYNIOMI`S
};

// 10..19 by case, both genders.
const char* const kTeens[10][kCases] = {
    {" DE~\xD0IMT", " DE\xD0IMTIE~S", " DE~\xD0IM\xC8IAI", " DE~\xD0IMT", " DE~\xD0IMT"},  // DE~ŠIMT DEŠIMTIE~S DE~ŠIMČIAI DE~ŠIMT DE~ŠIMT
    {" VIENU^OLIKA", " VIENU^OLIKOS", " VIENU^OLIKAI", " VIENU^OLIKA", " VIENU^OLIKA"},
    {" DVY^LIKA", " DVY^LIKOS", " DVY^LIKAI", " DVY^LIKA", " DVY^LIKA"},
    {" TRY^LIKA", " TRY^LIKOS", " TRY^LIKAI", " TRY^LIKA", " TRY^LIKA"},
    {" KETURIO^LIKA", " KETURIO^LIKOS", " KETURIO^LIKAI", " KETURIO^LIKA", " KETURIO^LIKA"},
    {" PENKIO^LIKA", " PENKIO^LIKOS", " PENKIO^LIKAI", " PENKIO^LIKA", " PENKIO^LIKA"},
    {" \xD0" "E\xD0IO^LIKA", " \xD0" "E\xD0IO^LIKOS", " \xD0" "E\xD0IO^LIKAI", " \xD0" "E\xD0IO^LIKA", " \xD0" "E\xD0IO^LIKA"},  // ŠEŠIO^LIKA ŠEŠIO^LIKOS ŠEŠIO^LIKAI ŠEŠIO^LIKA ŠEŠIO^LIKA
    {" SEPTYNIO^LIKA", " SEPTYNIO^LIKOS", " SEPTYNIO^LIKAI", " SEPTYNIO^LIKA", " SEPTYNIO^LIKA"},
    {" A\xD0TUONIO^LIKA", " A\xD0TUONIO^LIKOS", " A\xD0TUONIO^LIKAI", " A\xD0TUONIO^LIKA", " A\xD0TUONIO^LIKA"},  // AŠTUONIO^LIKA AŠTUONIO^LIKOS AŠTUONIO^LIKAI AŠTUONIO^LIKA AŠTUONIO^LIKA
    {" DEVYNIO^LIKA", " DEVYNIO^LIKOS", " DEVYNIO^LIKAI", " DEVYNIO^LIKA", " DEVYNIO^LIKA"},
};

// 20, 30 .. 90 by case, both genders.
const char* const kTens[8][kCases] = {
    {" DVI`DE\xD0IMT", " DVIDE\xD0IMTIE~S", " DVI`DE\xD0IM\xC8IAI", " DVI`DE\xD0IMT", " DVI`DE\xD0IM\xC8IA"},  // DVI`DEŠIMT DVIDEŠIMTIE~S DVI`DEŠIMČIAI DVI`DEŠIMT DVI`DEŠIMČIA
    {" TRI`SDE\xD0IMT", " TRISDE\xD0IMTIE~S", " TRI`SDE\xD0IM\xC8IAI", " TRI`SDE\xD0IMT", " TRI`SDE\xD0IM\xC8IA"},  // TRI`SDEŠIMT TRISDEŠIMTIE~S TRI`SDEŠIMČIAI TRI`SDEŠIMT TRI`SDEŠIMČIA
    {" KE~TURIASDE\xD0IMT", " KETURIASDE\xD0IMTIE~S", " KE~TURIASDE\xD0IM\xC8IAI", " KE~TURIASDE\xD0IMT", " KE~TURIASDE\xD0IM\xC8IA"},  // KE~TURIASDEŠIMT KETURIASDEŠIMTIE~S KE~TURIASDEŠIMČIAI KE~TURIASDEŠIMT KE~TURIASDEŠIMČIA
    {" PEN~KIASDE\xD0IMT", " PENKIASDE\xD0IMTIE~S", " PEN~KIASDE\xD0IM\xC8IAI", " PEN~KIASDE\xD0IMT", " PEN~KIASDE\xD0IM\xC8IA"},  // PEN~KIASDEŠIMT PENKIASDEŠIMTIE~S PEN~KIASDEŠIMČIAI PEN~KIASDEŠIMT PEN~KIASDEŠIMČIA
    {" \xD0" "E~\xD0IASDE\xD0IMT", " \xD0" "E\xD0IASDE\xD0IMTIE~S", " \xD0" "E~\xD0IASDE\xD0IM\xC8IAI", " \xD0" "E~\xD0IASDE\xD0IMT", " \xD0" "E~\xD0IASDE\xD0IM\xC8IA"},  // ŠE~ŠIASDEŠIMT ŠEŠIASDEŠIMTIE~S ŠE~ŠIASDEŠIMČIAI ŠE~ŠIASDEŠIMT ŠE~ŠIASDEŠIMČIA
    {" SEPTY^NIASDE\xD0IMT", " SEPTYNIASDE\xD0IMTIE~S", " SEPTY^NIASDE\xD0IM\xC8IAI", " SEPTY^NIASDE\xD0IMT", " SEPTY^NIASDE\xD0IM\xC8IA"},  // SEPTY^NIASDEŠIMT SEPTYNIASDEŠIMTIE~S SEPTY^NIASDEŠIMČIAI SEPTY^NIASDEŠIMT SEPTY^NIASDEŠIMČIA
    {" A\xD0TU^ONIASDE\xD0IMT", " A\xD0TUONIASDE\xD0IMTIE~S", " A\xD0TU^ONIASDE\xD0IM\xC8IAI", " A\xD0TU^ONIASDE\xD0IMT", " A\xD0TU^ONIASDE\xD0IM\xC8IA"},  // AŠTU^ONIASDEŠIMT AŠTUONIASDEŠIMTIE~S AŠTU^ONIASDEŠIMČIAI AŠTU^ONIASDEŠIMT AŠTU^ONIASDEŠIMČIA
    {" DEVY^NIASDE\xD0IMT", " DEVYNIASDE\xD0IMTIE~S", " DEVY^NIASDE\xD0IM\xC8IAI", " DEVY^NIASDE\xD0IMT", " DEVY^NIASDE\xD0IM\xC8IA"},  // DEVY^NIASDEŠIMT DEVYNIASDEŠIMTIE~S DEVY^NIASDEŠIMČIAI DEVY^NIASDEŠIMT DEVY^NIASDEŠIMČIA
};

// Exactly one hundred, by case.
const char* const kHundredOne[kCases] = {
    " \xD0IM~TAS",  // ŠIM~TAS
    " \xD0IM~TO",  // ŠIM~TO
    " \xD0IM~TUI",  // ŠIM~TUI
    " \xD0IM~T\xC0",  // ŠIM~TĄ
    " \xD0IMTU`",  // ŠIMTU`
};

// Hundreds after a digit word 2..9, by case.
const char* const kHundreds[kCases] = {
    " \xD0IMTAI~",  // ŠIMTAI~
    " \xD0IMT\xD8~",  // ŠIMTŲ~
    " \xD0IMTA^MS",  // ŠIMTA^MS
    " \xD0IMTU`S",  // ŠIMTU`S
    " \xD0IMTAI~S",  // ŠIMTAI~S
};

// Scale words: thousand, million, milliard, each in three forms (after a
// group of class 0 or 3, of class 1, of class 2), by case.
const char* const kScale[9][kCases] = {
    {" T\xDB^KSTANTIS", " T\xDB^KSTAN\xC8IO", " T\xDB^KSTAN\xC8IUI", " T\xDB^KSTANT\xC1", " T\xDB^KSTAN\xC8IU"},  // TŪ^KSTANTIS TŪ^KSTANČIO TŪ^KSTANČIUI TŪ^KSTANTĮ TŪ^KSTANČIU
    {" T\xDB^KSTAN\xC8IAI", " T\xDB^KSTAN\xC8I\xD8", " T\xDB^KSTAN\xC8IAMS", " T\xDB^KSTAN\xC8IUS", " T\xDB^KSTAN\xC8IAIS"},  // TŪ^KSTANČIAI TŪ^KSTANČIŲ TŪ^KSTANČIAMS TŪ^KSTANČIUS TŪ^KSTANČIAIS
    {" T\xDB^KSTAN\xC8I\xD8", " T\xDB^KSTAN\xC8I\xD8", " T\xDB^KSTAN\xC8I\xD8", " T\xDB^KSTAN\xC8I\xD8", " T\xDB^KSTAN\xC8I\xD8"},  // TŪ^KSTANČIŲ TŪ^KSTANČIŲ TŪ^KSTANČIŲ TŪ^KSTANČIŲ TŪ^KSTANČIŲ
    {" MILIJO~NAS", " MILIJO~NO", " MILIJO~NUI", " MILIJO~N\xC0", " MILIJO~NU"},  // MILIJO~NAS MILIJO~NO MILIJO~NUI MILIJO~NĄ MILIJO~NU
    {" MILIJO~NAI", " MILIJO~N\xD8", " MILIJO~NAMS", " MILIJO~NUS", " MILIJO~NAIS"},  // MILIJO~NAI MILIJO~NŲ MILIJO~NAMS MILIJO~NUS MILIJO~NAIS
    {" MILIJO~N\xD8", " MILIJO~N\xD8", " MILIJO~N\xD8", " MILIJO~N\xD8", " MILIJO~N\xD8"},  // MILIJO~NŲ MILIJO~NŲ MILIJO~NŲ MILIJO~NŲ MILIJO~NŲ
    {" MILIJA^RDAS", " MILIJA^RDO", " MILIJA^RDUI", " MILIJA^RD\xC0", " MILIJA^RDU"},  // MILIJA^RDAS MILIJA^RDO MILIJA^RDUI MILIJA^RDĄ MILIJA^RDU
    {" MILIJA^RDAI", " MILIJA^RD\xD8", " MILIJA^RDAMS", " MILIJA^RDUS", " MILIJA^RDAIS"},  // MILIJA^RDAI MILIJA^RDŲ MILIJA^RDAMS MILIJA^RDUS MILIJA^RDAIS
    {" MILIJA^RD\xD8", " MILIJA^RD\xD8", " MILIJA^RD\xD8", " MILIJA^RD\xD8", " MILIJA^RD\xD8"},  // MILIJA^RDŲ MILIJA^RDŲ MILIJA^RDŲ MILIJA^RDŲ MILIJA^RDŲ
};

const char* const kMarkerVns[kCases] = {" #VnsV#", " #VnsK#", " #VnsN#", " #VnsG#", " #VnsI#"};
const char* const kMarkerDgs[kCases] = {" #DgsV#", " #DgsK#", " #DgsN#", " #DgsG#", " #DgsI#"};
const char kMarkerGenPlural[] = " #DgsK#";
const char kMarkerGenSingular[] = " #VnsK#";

const char kPlus[] = " PLIUS";
const char kMinus[] = " MI`NUS";
const char kZero[] = " NU`LIS";
const char kComma[] = " KABLE~LIS";

// Digit strings of at least this many digits are read digit by digit.
constexpr size_t kDigitByDigit = 13;
// The digit-by-digit reading stops this many bytes before the buffer end,
// which leaves room for the noun marker.
constexpr size_t kDigitReserve = 20;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool caseOk(int caseCode) { return caseCode >= 0 && caseCode < kCases; }

// Bounded appender over a caller's NUL-terminated buffer. A word that does
// not fit is left out whole and the buffer counts as full from then on, so
// a later shorter word never lands after a gap.
struct Words {
  char* buf;
  size_t len;
  size_t cap;
  bool full;
  size_t mark;  // end of the last complete number (VisasSkaicius)
};

Words attach(char* words, int wordsSize) {
  if (words == nullptr || wordsSize < 1) return Words{nullptr, 0, 0, true, 0};
  size_t cap = static_cast<size_t>(wordsSize);
  size_t len = strnlen(words, cap);
  bool full = false;
  if (len == cap) {  // not terminated inside the buffer
    len = cap - 1;
    words[len] = '\0';
    full = true;
  }
  return Words{words, len, cap, full, 0};
}

void put(Words& w, const char* s) {
  if (w.full) return;
  size_t n = strlen(s);
  if (n == 0) return;
  if (w.len + n + 1 > w.cap) {
    w.full = true;
    return;
  }
  memcpy(w.buf + w.len, s, n + 1);
  w.len += n;
}

void dropLeadingBlank(Words& w) {
  if (w.len == 0 || w.buf[0] != ' ') return;
  memmove(w.buf, w.buf + 1, w.len);  // the NUL moves along
  --w.len;
  if (w.mark > 0) --w.mark;
}

const char* hundredOne(int caseCode) { return caseOk(caseCode) ? kHundredOne[caseCode] : ""; }
const char* hundreds(int caseCode) { return caseOk(caseCode) ? kHundreds[caseCode] : ""; }

int groupClass(char h, char t, char u) {
  if (h == '0' && t == '0' && u == '0') return -1;
  if (h == '0' && t == '0' && u == '1') return 3;
  if (t == '1' || u == '0') return 2;
  if (u == '1') return 0;
  return 1;
}

int trizSk(const char* g, Words& w, int caseCode, int feminine) {
  const char h = g[0], t = g[1], u = g[2];
  int cls = groupClass(h, t, u);
  if (cls == -1 || cls == 3) return cls;
  if (h == '1') {
    put(w, hundredOne(caseCode));
  } else if (h >= '2' && h <= '9') {
    put(w, Skaitmuo(h, caseCode, 0));
    put(w, hundreds(caseCode));
  }
  if (t == '1') {
    put(w, Niolika(u, caseCode));
  } else if (u == '0') {
    put(w, Desimtys(t, caseCode));
  } else {
    // In a compound number only the last word follows the case.
    put(w, Desimtys(t, 0));
    put(w, Skaitmuo(u, caseCode, feminine));
  }
  return cls;
}

int digitByDigit(const char* d, size_t n, Words& w) {
  for (size_t i = 0; i < n; ++i) {
    if (w.len + kDigitReserve >= w.cap) return 1;
    if (isDigit(d[i])) put(w, kDigitMasc[d[i] - '0'][0]);
  }
  char last = d[n - 1];
  if (last == '0') return 2;
  if (last == '1') return 0;
  return 1;
}

// Words of the n characters at d, read where they stand.
int isverstiSkEil(const char* d, size_t n, Words& w, int caseCode, int feminine) {
  if (n >= kDigitByDigit) return digitByDigit(d, n, w);
  if (n == 0) return 2;
  // Two leading zeros, then groups of three from the left starting at
  // (length mod 3): milliards, millions, thousands, units.
  char work[kDigitByDigit + 2];
  work[0] = '0';
  work[1] = '0';
  memcpy(work + 2, d, n);
  const size_t len = n + 2;
  const size_t start = len % 3;
  const size_t groups = len / 3;  // 1..4
  int cls = 2;
  for (size_t gi = 0; gi < groups; ++gi) {
    const char* g = work + start + 3 * gi;
    const size_t scale = groups - 1 - gi;  // 0 units, 1 thousands, 2 millions, 3 milliards
    if (scale > 0) {
      int c = trizSk(g, w, caseCode, 0);
      if (c == -1) continue;
      int form = (c == 0 || c == 3) ? 0 : (c == 1 ? 1 : 2);
      if (caseOk(caseCode)) put(w, kScale[(scale - 1) * 3 + form][caseCode]);
    } else {
      cls = trizSk(g, w, caseCode, feminine);
      if (cls == 3) put(w, Skaitmuo('1', caseCode, feminine));
      dropLeadingBlank(w);
    }
  }
  return cls == -1 ? 2 : cls;
}

const char* marker(int state, int caseCode) {
  if (state == 2) return kMarkerGenPlural;
  if (state == 4) return kMarkerGenSingular;
  if (!caseOk(caseCode)) return "";
  if (state == 0 || state == 3) return kMarkerVns[caseCode];
  return kMarkerDgs[caseCode];
}

}  // namespace

const char* Skaitmuo(char skaitmuo, int caseCode, int feminine) {
  if (!isDigit(skaitmuo) || !caseOk(caseCode)) return "";
  if (feminine == 0) return kDigitMasc[skaitmuo - '0'][caseCode];
  if (feminine == 1) return kDigitFem[skaitmuo - '0'][caseCode];
  return "";
}

const char* Niolika(char vienetai, int caseCode) {
  if (!isDigit(vienetai) || !caseOk(caseCode)) return "";
  return kTeens[vienetai - '0'][caseCode];
}

const char* Desimtys(char desimtys, int caseCode) {
  if (desimtys < '2' || desimtys > '9' || !caseOk(caseCode)) return "";
  return kTens[desimtys - '2'][caseCode];
}

int TrizSk(const char* trys, char* words, int wordsSize, int caseCode, int feminine) {
  if (trys == nullptr || strnlen(trys, 3) < 3) return -1;
  Words w = attach(words, wordsSize);
  return trizSk(trys, w, caseCode, feminine);
}

int IsverstiSkEil(const char* digits, char* words, int wordsSize, int caseCode, int feminine) {
  Words w = attach(words, wordsSize);
  if (digits == nullptr) return 2;
  return isverstiSkEil(digits, strlen(digits), w, caseCode, feminine);
}

int VisasSkaicius(const char* number, char* words, int wordsSize, int caseCode, int feminine) {
  if (words == nullptr || wordsSize < 1) return 0;
  words[0] = '\0';
  Words w = attach(words, wordsSize);
  const char* p = number != nullptr ? number : "";
  const size_t end = strlen(p);
  size_t pos = 0;
  int state = 1;
  do {
    if (p[pos] == '+') {
      put(w, kPlus);
      ++pos;
    } else if (p[pos] == '-') {
      if (isDigit(p[pos + 1])) put(w, kMinus);
      ++pos;
    }
    while (p[pos] == '0') {
      put(w, kZero);
      ++pos;
      if (state != 4) state = 2;
    }
    size_t run = pos;
    while (isDigit(p[run])) ++run;
    if (run > pos) {
      int cls = isverstiSkEil(p + pos, run - pos, w, caseCode, feminine);
      if (state != 4) state = cls;
      pos = run;
    }
    // The character after the number is consumed whatever it is (the
    // terminating NUL included): a comma continues the number with its
    // fraction, anything else ends it with its marker.
    const char c = p[pos++];
    if (c == ',') {
      put(w, kComma);
      state = 4;
    } else {
      put(w, marker(state, caseCode));
      if (!w.full) w.mark = w.len;
    }
    if (w.full) {
      // Cut after the last number that fitted whole, marker included.
      w.len = w.mark;
      w.buf[w.len] = '\0';
      break;
    }
    if (state != 4) state = 1;
  } while (pos < end);
  return static_cast<int>(w.len);
}
