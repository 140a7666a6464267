// Speech database: loading of the recording, its unit annotation and pitch
// marks; the per-unit context; the per-unit and whole-database rate change.
#include "ratechange/RateChange.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "base/oksa_log.h"
#include "base/phonemes.h"
#include "ratechange/Euristika.h"
#include "ratechange/greitis.h"

namespace ratechange {

short* signalas = nullptr;
int32_t signalo_ilgis = 0;
char** fonemos = nullptr;
int32_t* fonemu_ilgiai = nullptr;
int32_t fonemu_kiekis = 0;
uint32_t* pikai = nullptr;
int32_t piku_kiekis = 0;
int32_t* pirmojo_piko_nr_fonemose = nullptr;
int32_t* piku_skaicius_fonemose = nullptr;
int32_t* fonemu_adresai = nullptr;

const char* fonemos_vardas(int nr) {
  if (fonemos == nullptr || nr < 0 || nr >= fonemu_kiekis || fonemos[nr] == nullptr) return "";
  return fonemos[nr];
}


double procesoriaus_laikas() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace ratechange

using namespace ratechange;

namespace {

// Full paths of the three files; the built-in contents are the bare names.
std::string signalo_failo_pavadinimas = "db.raw";
std::string fonemu_failo_pavadinimas = "db_fon_weights.txt";
std::string piku_failo_pavadinimas = "db_pik.txt";

// Bytes of the mapping that holds the signal when the recording is mapped
// from its file rather than read into the heap; 0 when it is heap storage.
size_t signalo_atvaizdo_dydis = 0;

// Largest file the readers take in: every count and position of the database
// is a signed 32-bit value.
constexpr long kMaxFailoDydis = INT32_MAX - 1;

// Decimal integer at the start of `s` (optional sign, at least one digit;
// what follows the digits is ignored). False when there are no digits or the
// value leaves the 32-bit range.
bool skaityti_sveikaji(const char* s, long long* reiksme) {
  const char* p = s;
  bool neigiamas = false;
  if (*p == '+' || *p == '-') {
    neigiamas = (*p == '-');
    p++;
  }
  if (*p < '0' || *p > '9') return false;
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p - '0');
    if (v > static_cast<long long>(INT32_MAX) + 1) return false;
    p++;
  }
  if (neigiamas) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *reiksme = v;
  return true;
}

// skaityti_sveikaji for the usual pitch mark, one to nine plain digits
// followed by something else, read without the range checks; *skaitmenys
// receives how many digits were read that way (0 when the general reader
// was used).
inline bool skaityti_zyme(const char* s, long long* reiksme, int* skaitmenys) {
  long long v = 0;
  int i = 0;
  while (i < 9 && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i] - '0');
    i++;
  }
  if (i > 0 && (s[i] < '0' || s[i] > '9')) {
    *reiksme = v;
    *skaitmenys = i;
    return true;
  }
  *skaitmenys = 0;
  return skaityti_sveikaji(s, reiksme);
}

long eiluciu_pabaigu_kiekis(const char* tekstas, long dydis) {
  long n = 0;
  const char* p = tekstas;
  const char* galas = tekstas + dydis;
  while (p < galas) {
    const void* q = std::memchr(p, '\n', static_cast<size_t>(galas - p));
    if (q == nullptr) break;
    n++;
    p = static_cast<const char*>(q) + 1;
  }
  return n;
}

// Builds the three paths; a path that would not fit the 256-byte buffers of
// the file format's tools is refused with the "cannot be opened" status of
// that file.
int sudaryti_kelius(const char* katalogas) {
  std::string k = katalogas != nullptr ? katalogas : "";
  signalo_failo_pavadinimas = k + "db.raw";
  fonemu_failo_pavadinimas = k + "db_fon_weights.txt";
  piku_failo_pavadinimas = k + "db_pik.txt";
  if (signalo_failo_pavadinimas.size() > MAX_KELIO_ILGIS) return TOVMIR_ERR_SIGNAL_OPEN;
  if (fonemu_failo_pavadinimas.size() > MAX_KELIO_ILGIS) return TOVMIR_ERR_ANNOTATION_OPEN;
  if (piku_failo_pavadinimas.size() > MAX_KELIO_ILGIS) return TOVMIR_ERR_PITCH_MARKS_OPEN;
  return 0;
}

// Releases the module tables; a caller pointer that still points at the
// released signal is cleared so that it cannot be used after the release.
void atlaisvinti_ir_atjungti(short** wholeinput) {
  if (wholeinput != nullptr && *wholeinput != nullptr && *wholeinput == signalas) {
    *wholeinput = nullptr;
  }
  atlaisvinti_atminti_ir_inicializuoti();
}

void kopijuoti_varda(char* i, const char* vardas) {
  // Names have at most 3 characters; a longer one is cut so that every entry
  // stays NUL-terminated.
  std::memset(i, 0, 4);
  for (int c = 0; c < 3 && vardas[c] != '\0'; c++) i[c] = vardas[c];
}

}  // namespace

// ---------------------------------------------------------------------------
// Files.

// The size in off_t, which is 64 bits also where long has 32 (the build asks
// for 64-bit file offsets there), so that a file too big for memory is told
// apart from one whose size cannot be found.
static long long failo_dydis_baitais(std::FILE* failas) {
  if (failas == nullptr) return -1;
  off_t dabartine = ftello(failas);
  if (dabartine < 0) return -1;
  off_t dydis = -1;
  if (fseeko(failas, 0, SEEK_END) == 0) dydis = ftello(failas);
  if (fseeko(failas, dabartine, SEEK_SET) != 0) return -1;
  return dydis < 0 ? -1 : static_cast<long long>(dydis);
}

long failo_dydis(std::FILE* failas) {
  long long dydis = failo_dydis_baitais(failas);
  return dydis > LONG_MAX ? -1 : static_cast<long>(dydis);
}

int nuskaityti_faila(const char* kelias, char** turinys, long* dydis) {
  std::FILE* f = std::fopen(kelias, "r");
  if (f == nullptr) return kFailasNeatsidaro;
  long long n = failo_dydis_baitais(f);
  if (n < 0) {
    std::fclose(f);
    return kFailoDydisNezinomas;
  }
  if (n > kMaxFailoDydis) {
    std::fclose(f);
    return kFailuiTrukstaAtminties;
  }
  char* buf = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (buf == nullptr) {
    std::fclose(f);
    return kFailuiTrukstaAtminties;
  }
  size_t perskaityta = std::fread(buf, 1, static_cast<size_t>(n) + 1, f);
  int rezultatas = 0;
  if (std::ferror(f)) {
    rezultatas = kFailoSkaitymoKlaida;
  } else if (!std::feof(f)) {
    rezultatas = kFailoPabaigaNepasiekta;
  }
  std::fclose(f);
  if (rezultatas != 0) {
    std::free(buf);
    return rezultatas;
  }
  buf[perskaityta] = '\0';
  *turinys = buf;
  *dydis = static_cast<long>(perskaityta);
  return 0;
}

// Maps the recording of a regular file copy-on-write, so that the signal is
// the same writable array of samples as a heap copy but its pages are read
// only when a unit touches them. Returns 1 when mapped, 0 when the file is
// to be read instead (not a regular file, empty, or the mapping refused),
// or the status of a size the recording cannot have.
int atvaizduoti_signala() {
  int fd = open(signalo_failo_pavadinimas.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    close(fd);
    return 0;
  }
  const long long n = static_cast<long long>(st.st_size);
  if (n % 2 != 0) {
    close(fd);
    return TOVMIR_ERR_SIGNAL_ODD;
  }
  if (n / 2 > kMaxFailoDydis || static_cast<unsigned long long>(n) > SIZE_MAX) {
    close(fd);
    return TOVMIR_ERR_SIGNAL_NO_MEMORY;
  }
  void* a = mmap(nullptr, static_cast<size_t>(n), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  close(fd);
  if (a == MAP_FAILED) return 0;
  signalas = static_cast<short*>(a);
  signalo_ilgis = static_cast<int32_t>(n / 2);
  signalo_atvaizdo_dydis = static_cast<size_t>(n);
  return 1;
}

int nuskaityti_signala() {
  const int atvaizduota = atvaizduoti_signala();
  if (atvaizduota != 0) return atvaizduota > 0 ? 0 : atvaizduota;
  std::FILE* f = std::fopen(signalo_failo_pavadinimas.c_str(), "rb");
  if (f == nullptr) return TOVMIR_ERR_SIGNAL_OPEN;
  long long n = failo_dydis_baitais(f);
  if (n < 0) {
    std::fclose(f);
    return TOVMIR_ERR_SIGNAL_SIZE;
  }
  if (n % 2 != 0) {
    std::fclose(f);
    return TOVMIR_ERR_SIGNAL_ODD;
  }
  if (n / 2 > kMaxFailoDydis) {
    std::fclose(f);
    return TOVMIR_ERR_SIGNAL_NO_MEMORY;
  }
  int32_t ilgis = static_cast<int32_t>(n / 2);
  short* s = static_cast<short*>(std::malloc((static_cast<size_t>(ilgis) + 1) * sizeof(short)));
  if (s == nullptr) {
    std::fclose(f);
    return TOVMIR_ERR_SIGNAL_NO_MEMORY;
  }
  size_t perskaityta = std::fread(s, sizeof(short), static_cast<size_t>(ilgis) + 1, f);
  int rezultatas = 0;
  if (std::ferror(f)) {
    rezultatas = TOVMIR_ERR_SIGNAL_READ;
  } else if (!std::feof(f) || perskaityta != static_cast<size_t>(ilgis)) {
    rezultatas = TOVMIR_ERR_SIGNAL_SHORT;
  }
  std::fclose(f);
  if (rezultatas != 0) {
    std::free(s);
    return rezultatas;
  }
  signalas = s;
  signalo_ilgis = ilgis;
  return 0;
}

int nuskaityti_anotacijas(const char* kelias, char*** vardai, int** ilgiai, int* kiekis) {
  char* tekstas = nullptr;
  long dydis = 0;
  switch (nuskaityti_faila(kelias, &tekstas, &dydis)) {
    case 0: break;
    case kFailasNeatsidaro: return TOVMIR_ERR_ANNOTATION_OPEN;
    case kFailoDydisNezinomas: return TOVMIR_ERR_ANNOTATION_SIZE;
    case kFailoSkaitymoKlaida: return TOVMIR_ERR_ANNOTATION_READ;
    case kFailoPabaigaNepasiekta: return TOVMIR_ERR_ANNOTATION_SHORT;
    default: return TOVMIR_ERR_ANNOTATION_NO_MEMORY;
  }
  long talpa = eiluciu_pabaigu_kiekis(tekstas, dydis) + 1;
  char** v = static_cast<char**>(std::calloc(static_cast<size_t>(talpa), sizeof(char*)));
  int* il = static_cast<int*>(std::calloc(static_cast<size_t>(talpa), sizeof(int)));
  int n = 0;
  int rezultatas = 0;
  if (v == nullptr || il == nullptr) rezultatas = TOVMIR_ERR_ANNOTATION_NO_MEMORY;
  char* busena = nullptr;
  char* zodis = rezultatas == 0 ? strtokf(tekstas, "\t \n", &busena) : nullptr;
  while (zodis != nullptr) {
    // One more unit than the published tables can describe.
    if (n >= talpa || n >= DB_LENTELIU_TALPA - 1) {
      rezultatas = TOVMIR_ERR_ANNOTATION_NO_MEMORY;
      break;
    }
    size_t ilgis = std::strlen(zodis);
    v[n] = static_cast<char*>(std::malloc(ilgis + 1));
    if (v[n] == nullptr) {
      rezultatas = TOVMIR_ERR_ANNOTATION_NO_MEMORY;
      break;
    }
    std::memcpy(v[n], zodis, ilgis + 1);
    char* skaicius = strtokf(nullptr, "\t \n", &busena);
    if (skaicius == nullptr) {
      n++;
      rezultatas = TOVMIR_ERR_ANNOTATION_NO_LENGTH;
      break;
    }
    long long reiksme = 0;
    // A unit covers at least one sample: a length of 0 or below would make
    // the unit tables overlap and the driver divide by zero.
    if (!skaityti_sveikaji(skaicius, &reiksme) || reiksme <= 0) {
      n++;
      rezultatas = TOVMIR_ERR_ANNOTATION_BAD_LENGTH;
      break;
    }
    il[n] = static_cast<int>(reiksme);
    n++;
    strtokf(nullptr, "\n", &busena);
    zodis = strtokf(nullptr, "\t \n", &busena);
  }
  std::free(tekstas);
  if (rezultatas != 0) {
    if (v != nullptr) {
      for (int i = 0; i < n; i++) std::free(v[i]);
    }
    std::free(v);
    std::free(il);
    return rezultatas;
  }
  *vardai = v;
  *ilgiai = il;
  *kiekis = n;
  return 0;
}

int nuskaityti_pikus() {
  char* tekstas = nullptr;
  long dydis = 0;
  switch (nuskaityti_faila(piku_failo_pavadinimas.c_str(), &tekstas, &dydis)) {
    case 0: break;
    case kFailasNeatsidaro: return TOVMIR_ERR_PITCH_MARKS_OPEN;
    case kFailoDydisNezinomas: return TOVMIR_ERR_PITCH_MARKS_SIZE;
    case kFailoSkaitymoKlaida: return TOVMIR_ERR_PITCH_MARKS_READ;
    case kFailoPabaigaNepasiekta: return TOVMIR_ERR_PITCH_MARKS_SHORT;
    default: return TOVMIR_ERR_PITCH_MARKS_NO_MEMORY;
  }
  long talpa = eiluciu_pabaigu_kiekis(tekstas, dydis) + 1;
  uint32_t* p = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(talpa), sizeof(uint32_t)));
  if (p == nullptr) {
    std::free(tekstas);
    return TOVMIR_ERR_PITCH_MARKS_NO_MEMORY;
  }
  // Values are separated by blanks and line feeds, one mark per line: the
  // table is sized by lines, so a second value on a line is refused, as are
  // marks that are not numbers, negative or not strictly ascending. A value
  // is read from the start of its blank-separated piece (what follows its
  // digits is ignored); a NUL byte ends the text.
  int n = 0;
  int rezultatas = 0;
  const char* s = tekstas;
  while (rezultatas == 0 && *s != '\0') {
    int eiluteje = 0;
    for (;;) {
      while (*s == ' ') s++;
      if (*s == '\n' || *s == '\0') break;
      long long reiksme = 0;
      int skaitmenys = 0;
      if (++eiluteje > 1 || n >= talpa || !skaityti_zyme(s, &reiksme, &skaitmenys) || reiksme < 0 ||
          (n > 0 && static_cast<uint32_t>(reiksme) <= p[n - 1])) {
        rezultatas = TOVMIR_ERR_PITCH_MARKS_BAD_VALUE;
        break;
      }
      p[n++] = static_cast<uint32_t>(reiksme);
      s += skaitmenys;  // digits are no separators
      while (*s != ' ' && *s != '\n' && *s != '\0') s++;
    }
    if (rezultatas != 0 || *s == '\0') break;
    s++;  // the line feed
  }
  std::free(tekstas);
  if (rezultatas != 0) {
    std::free(p);
    return rezultatas;
  }
  pikai = p;
  piku_kiekis = n;
  return 0;
}

int nuskaityti_duomenis() {
  int r = nuskaityti_signala();
  if (r < 0) return r;
  char** v = nullptr;
  int* il = nullptr;
  int n = 0;
  r = nuskaityti_anotacijas(fonemu_failo_pavadinimas.c_str(), &v, &il, &n);
  if (r < 0) return r;
  fonemos = v;
  fonemu_ilgiai = il;
  fonemu_kiekis = n;
  // The units cut the recording without gaps: their lengths must add up to
  // the signal, or unit copies would read outside it.
  long long suma = 0;
  for (int i = 0; i < n; i++) suma += fonemu_ilgiai[i];
  if (suma != signalo_ilgis) return TOVMIR_ERR_ANNOTATION_BAD_LENGTH;
  return nuskaityti_pikus();
}

int apskaiciuoti_pirmojo_piko_nr_fonemose() {
  std::free(pirmojo_piko_nr_fonemose);
  std::free(piku_skaicius_fonemose);
  pirmojo_piko_nr_fonemose =
      static_cast<int32_t*>(std::calloc(static_cast<size_t>(fonemu_kiekis) + 1, sizeof(int32_t)));
  piku_skaicius_fonemose =
      static_cast<int32_t*>(std::calloc(static_cast<size_t>(fonemu_kiekis) + 1, sizeof(int32_t)));
  if (pirmojo_piko_nr_fonemose == nullptr || piku_skaicius_fonemose == nullptr) return TOVMIR_ERR_PITCH_TABLES_NO_MEMORY;
  long long galas = 0;
  int32_t m = 0;
  for (int32_t i = 0; i < fonemu_kiekis; i++) {
    galas += fonemu_ilgiai[i];
    pirmojo_piko_nr_fonemose[i] = m;
    int32_t c = 0;
    while (m < piku_kiekis && pikai[m] < galas) {
      m++;
      c++;
    }
    piku_skaicius_fonemose[i] = c;
  }
  // Marks left over lie at or beyond the end of the last unit (the end of the
  // signal): no unit can own them.
  if (m < piku_kiekis) return TOVMIR_ERR_PITCH_TABLES_NO_MEMORY;
  return 0;
}

void atlaisvinti_atminti_ir_inicializuoti() {
  if (fonemos != nullptr) {
    for (int32_t i = 0; i < fonemu_kiekis; i++) std::free(fonemos[i]);
  }
  std::free(fonemos);
  fonemos = nullptr;
  std::free(fonemu_ilgiai);
  fonemu_ilgiai = nullptr;
  fonemu_kiekis = 0;
  std::free(pikai);
  pikai = nullptr;
  piku_kiekis = 0;
  std::free(pirmojo_piko_nr_fonemose);
  pirmojo_piko_nr_fonemose = nullptr;
  std::free(piku_skaicius_fonemose);
  piku_skaicius_fonemose = nullptr;
  if (signalo_atvaizdo_dydis > 0) {
    munmap(signalas, signalo_atvaizdo_dydis);
    signalo_atvaizdo_dydis = 0;
  } else {
    std::free(signalas);
  }
  signalas = nullptr;
  signalo_ilgis = 0;
  // The unit start table is the caller's (or change_DB_rate's own).
  fonemu_adresai = nullptr;
}

// Reads the three files of `katalogas` and finds every unit's first pitch
// mark; logs the reading time under the caller's name. On failure releases
// everything and returns the status.
static int ikelti_duomenu_baze(const char* funkcija, const char* katalogas, double* pradzia) {
  int r = sudaryti_kelius(katalogas);
  if (r == 0) r = nuskaityti_duomenis();
  if (r < 0) {
    atlaisvinti_atminti_ir_inicializuoti();
    return r;
  }
  if (debuginam) {
    spausdinti_logaf("RateChange: %s(): duomenys nuskaityti per %.3f sec", funkcija,
            procesoriaus_laikas() - *pradzia);
    *pradzia = procesoriaus_laikas();
  }
  r = apskaiciuoti_pirmojo_piko_nr_fonemose();
  if (r < 0) atlaisvinti_atminti_ir_inicializuoti();
  return r;
}

int initRateChange(const char* katalogas, char (*dbfv)[4], int* dbilg, int* dbadr,
                   short** wholeinput) {
  double pradzia = 0;
  if (debuginam) {
    spausdinti_logaf("RateChange: initRateChange(): pradzia. Katalogas: %s", katalogas ? katalogas : "");
    pradzia = procesoriaus_laikas();
  }
  atlaisvinti_ir_atjungti(wholeinput);
  if (dbfv == nullptr || dbilg == nullptr || dbadr == nullptr || wholeinput == nullptr) return TOVMIR_ERR_SIGNAL_OPEN;
  int r = ikelti_duomenu_baze("initRateChange", katalogas, &pradzia);
  if (r < 0) return r;
  fonemu_adresai = dbadr;
  *wholeinput = signalas;
  dbilg[fonemu_kiekis] = 0;
  dbadr[0] = 0;
  for (int32_t i = 0; i < fonemu_kiekis; i++) {
    dbilg[i] = fonemu_ilgiai[i];
    dbadr[i + 1] = dbadr[i] + fonemu_ilgiai[i];
    kopijuoti_varda(dbfv[i], fonemos[i]);
  }
  if (debuginam) {
    spausdinti_logaf("RateChange: initRateChange(): pabaiga per %.3f sec", procesoriaus_laikas() - pradzia);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Context.

tkontekstas* init_konteksta(tkontekstas* k) {
  k->fonemos_nr = 0;
  k->fonemos_pradzia = 0;
  k->fonemos_pabaiga = 0;
  k->pirmojo_piko_nr = 0;
  k->piku_sk = 0;
  k->greitinimo_koef = 1.0;
  k->tarpo_tarp_piku_didinimo_koef = 1.0;
  k->einamasis_postumis = 0;
  k->einamasis_signalo_nr = 0;
  k->naujas_signalas = nullptr;
  k->naujo_signalo_masyvo_ilgis = 0;
  k->einamasis_naujo_signalo_nr = 0;
  k->galima_pailginti_naujas_signalas = 0;
  k->keiciamu_burbulu_sk = 0;
  k->fonemos_klase = -1;
  k->keisti_tono_auksti = 0;
  return k;
}

bool reguliarus_pikai(const tkontekstas* k) {
  uint32_t f = k->pirmojo_piko_nr;
  uint32_t n = k->piku_sk;
  if (n == 0) return false;
  if (pikai == nullptr || static_cast<uint64_t>(f) + n > static_cast<uint64_t>(piku_kiekis)) return false;
  if (pikai[f] - k->fonemos_pradzia > 441u) return false;
  if (k->fonemos_pabaiga - pikai[f + n - 1] > 441u) return false;
  for (uint32_t j = f + 1; j < f + n; j++) {
    if (pikai[j] - pikai[j - 1] > 441u) return false;
  }
  return true;
}

int fonemosKlase(tkontekstas* k) {
  const char* v = fonemos_vardas(k->fonemos_nr);
  switch (v[0]) {
    case 'R':
    case 'r':
      return 3;
    case 'S':
    case '_':
    case 'f':
    case 'k':
    case 'p':
    case 's':
    case 't':
    case 'x':
      return 1;
    case 'Z':
    case 'h':
    case 'z':
      if (reguliarus_pikai(k)) return 0;
      if (debuginam) {
        spausdinti_logaf("RateChange: fonemosKlase(): nereguliarus garsas: %s, nr: %d, piku_sk: %d", v,
                k->fonemos_nr, static_cast<int>(k->piku_sk));
      }
      return 1;
    default:
      return 0;
  }
}

int suformuoti_nurodytus_burbulus(int pirmas, int paskutinis, int kartai, tkontekstas* k) {
  long long kiekis = static_cast<long long>(paskutinis) - pirmas + 1;
  if (kiekis <= 0) return 0;
  if (k->keiciamu_burbulu_sk + kiekis > MAX_KEICIAMI_BURBULAI) {
    if (debuginam) {
      spausdinti_logaf("programa nesusidoroja, padidinti MAX_KEICIAMI_BURBULAI parametra: dabar yra %d, o "
              "turi buti bent %d",
              MAX_KEICIAMI_BURBULAI, static_cast<int>(k->keiciamu_burbulu_sk + kiekis));
    }
    return kPagalbineNepavyko;
  }
  // Every bubble needs the marks on both sides of its centre.
  if (pikai == nullptr || pirmas < 1 || paskutinis + 1 >= piku_kiekis) return kPagalbineNepavyko;
  for (int m = pirmas; m <= paskutinis; m++) {
    burbulas& b = k->burbulai[k->keiciamu_burbulu_sk++];
    b.pr = static_cast<int32_t>(pikai[m - 1]);
    b.vid = static_cast<int32_t>(pikai[m]);
    b.pab = static_cast<int32_t>(pikai[m + 1]);
    b.kartai = kartai;
  }
  return 0;
}

void spausdinti_konteksta(const tkontekstas* k) {
  int f = static_cast<int>(k->pirmojo_piko_nr);
  int n = static_cast<int>(k->piku_sk);
  int pirmo = -1;
  int paskutinio = -1;
  if (pikai != nullptr && k->pirmojo_piko_nr < static_cast<uint32_t>(piku_kiekis)) {
    pirmo = static_cast<int>(pikai[f]);
    long long p = static_cast<long long>(f) + n - 1;
    if (static_cast<long long>(f) + n != 0 && p >= 0 && p < piku_kiekis) {
      paskutinio = static_cast<int>(pikai[p]);
    }
  }
  spausdinti_logaf("Kontekstas: [fonemos_nr: %d][fonemos_pav: %s][fonemos_pradzia: %d][fonemos_pabaiga: "
          "%d][fonemos_ilgis: %d][pirmojo_piko_nr: %d][paskutiniojo_piko_nr: %d][piku_sk: "
          "%d][pirmojo_piko_vieta: %d][paskutiniojo_piko_vieta: %d][einamasis_postumis: "
          "%d][einamasis_signalo_nr: %d][naujo_signalo_masyvo_ilgis: "
          "%d][einamasis_naujo_signalo_nr: %d][galima_pailginti_naujas_signalas: "
          "%d][fonemos_klase: %d][keisti_tono_auksti: %d][keiciamu_burbulu_sk: "
          "%d][greitinimo_koef: %.3f][tarpo_tarp_piku_didinimo_koef: %.3f]",
          k->fonemos_nr, fonemos_vardas(k->fonemos_nr), static_cast<int>(k->fonemos_pradzia),
          static_cast<int>(k->fonemos_pabaiga),
          static_cast<int>(k->fonemos_pabaiga - k->fonemos_pradzia), f, f + n - 1, n, pirmo,
          paskutinio, k->einamasis_postumis, static_cast<int>(k->einamasis_signalo_nr),
          static_cast<int>(k->naujo_signalo_masyvo_ilgis), k->einamasis_naujo_signalo_nr,
          k->galima_pailginti_naujas_signalas, k->fonemos_klase, k->keisti_tono_auksti,
          k->keiciamu_burbulu_sk, k->greitinimo_koef, k->tarpo_tarp_piku_didinimo_koef);
}

void spausdinti_burbulus(const burbulas* b, int kiekis) {
  for (int i = 0; i < kiekis; i++) {
    spausdinti_logaf("%d:[pr: %d, vid: %d, pab: %d, kartai: %d][plotis: %d, kaire: %d, desine: %d]", i,
            b[i].pr, b[i].vid, b[i].pab, b[i].kartai, b[i].pab - b[i].pr, b[i].vid - b[i].pr,
            b[i].pab - b[i].vid);
  }
}

// ---------------------------------------------------------------------------
// Per-unit rate and pitch change.

int change_phoneme_rate_internal(int greitis, int tono_aukscio_pokytis, unsigned int fonemos_nr,
                                 short** buferis, unsigned int* talpa, int galima_pailginti,
                                 int pradzia) {
  constexpr int kNepavyko = kFonemaNepavyko;
  if (buferis == nullptr || talpa == nullptr) return kNepavyko;
  // The database must be loaded and the request sensible: a pitch of 0 or
  // below has no period spacing and a negative duration no length.
  if (fonemu_adresai == nullptr || pirmojo_piko_nr_fonemose == nullptr ||
      fonemos_nr >= static_cast<unsigned int>(fonemu_kiekis) || tono_aukscio_pokytis <= 0 ||
      greitis < 0 || pradzia < 0 || (*buferis == nullptr && *talpa != 0)) {
    return kNepavyko;
  }
  const int nr = static_cast<int>(fonemos_nr);
  const char* vardas = fonemos_vardas(nr);
  if (debuginam) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): pradedame doroti fonema "
            "'%s' (nr: %d), greitis %d, tono_aukscio_pokytis %d",
            vardas, nr, greitis, tono_aukscio_pokytis);
  }
  tkontekstas k;
  init_konteksta(&k);
  if (debuginam > 100) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): sukureme konteksta");
  }
  k.fonemos_nr = nr;
  k.naujas_signalas = *buferis;
  k.naujo_signalo_masyvo_ilgis = *talpa;
  k.galima_pailginti_naujas_signalas = galima_pailginti;
  k.fonemos_pradzia = static_cast<uint32_t>(fonemu_adresai[nr]);
  k.einamasis_signalo_nr = k.fonemos_pradzia;
  k.einamasis_naujo_signalo_nr = pradzia;
  k.einamasis_postumis = 0;
  k.fonemos_pabaiga = k.fonemos_pradzia + static_cast<uint32_t>(fonemu_ilgiai[nr]);
  k.pirmojo_piko_nr = static_cast<uint32_t>(pirmojo_piko_nr_fonemose[nr]);
  k.piku_sk = static_cast<uint32_t>(piku_skaicius_fonemose[nr]);
  k.fonemos_klase = fonemosKlase(&k);
  k.keisti_tono_auksti = ((k.fonemos_klase == 0 || k.fonemos_klase == 3) &&
                          tono_aukscio_pokytis != 100 && k.piku_sk > 1)
                             ? 1
                             : 0;
  const double t = k.keisti_tono_auksti ? 100.0 / tono_aukscio_pokytis : 1.0;
  k.tarpo_tarp_piku_didinimo_koef = t;
  if (k.fonemos_klase == 3) {
    k.greitinimo_koef = t < 1 ? 1 / t : 1.0;
  } else {
    k.greitinimo_koef = (greitis / 100.0) / t;
  }
  k.keiciamu_burbulu_sk = 0;
  if (debuginam) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): inicializavome parametrus");
    spausdinti_konteksta(&k);
  }

  const int32_t senas_ilgis = fonemu_ilgiai[nr];
  bool gerai = euristika(&k) == 0;
  if (gerai && debuginam > 100) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): pritaikeme euristika");
    spausdinti_konteksta(&k);
    spausdinti_burbulus(k.burbulai, k.keiciamu_burbulu_sk);
  }
  if (gerai && k.keisti_tono_auksti) gerai = kopijuoti_signala_pradzioj(&k) == 0;
  if (gerai && debuginam > 100) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): nukopijavome signala, "
            "esanti ant fonemos pradzios ribos (jei keiciame tono auksti)");
    spausdinti_konteksta(&k);
  }
  if (gerai) gerai = (k.greitinimo_koef < 1 ? trumpinti_fonema(&k) : ilginti_fonema(&k)) == 0;
  if (gerai && debuginam > 100) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): sutrumpinome/pailginome "
            "fonema");
    spausdinti_konteksta(&k);
  }
  if (gerai) {
    uint32_t iki = k.keisti_tono_auksti ? pikai[k.pirmojo_piko_nr + k.piku_sk - 1] : k.fonemos_pabaiga;
    gerai = kopijuoti_signala(iki, &k) == 0;
  }
  if (gerai && debuginam > 100) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): nukopijavome likusi "
            "signala");
    spausdinti_konteksta(&k);
  }
  if (gerai && k.keisti_tono_auksti) gerai = kopijuoti_signala_pabaigoj(&k) == 0;
  if (gerai && debuginam > 100) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): nukopijavome signala, "
            "esanti ant fonemos pabaigos ribos (jei keiciame tono auksti)");
    spausdinti_konteksta(&k);
  }
  // The caller advances by the result: the unit's end must lie inside the
  // buffer even when its last samples received nothing.
  if (gerai && k.einamasis_naujo_signalo_nr > 0 &&
      static_cast<uint32_t>(k.einamasis_naujo_signalo_nr) > k.naujo_signalo_masyvo_ilgis) {
    gerai = pailginti_masyva_naujas_signalas(k.einamasis_naujo_signalo_nr, &k) == 0;
  }
  // The buffer may have been reallocated (or freed when growing failed):
  // the caller must always see where it is now.
  *buferis = k.naujas_signalas;
  *talpa = k.naujo_signalo_masyvo_ilgis;
  if (!gerai) return kNepavyko;
  const int32_t naujas_ilgis = senas_ilgis + k.einamasis_postumis;
  if (debuginam) {
    spausdinti_logaf("RateChange.dll: RateChange: change_phoneme_rate_internal(): sekmingai apdorota fonema "
            "'%s' (nr: %d), buves ilgis=%d, naujas ilgis=%d, faktinis pailgejimas=%.3f",
            vardas, nr, senas_ilgis, naujas_ilgis,
            senas_ilgis != 0 ? static_cast<double>(naujas_ilgis) / senas_ilgis : 0.0);
    spausdinti_konteksta(&k);
  }
  return naujas_ilgis;
}

int change_phoneme_rate(int greitis, int tono_aukscio_pokytis, unsigned int fonemos_nr,
                        short* isvestis, unsigned int talpa) {
  short* buf = isvestis;
  unsigned int t = talpa;
  int r = change_phoneme_rate_internal(greitis, tono_aukscio_pokytis, fonemos_nr, &buf, &t, 0, 0);
  return r == kFonemaNepavyko ? TOVMIR_ERR_UNIT_FAILED : r;
}

int change_phoneme_rate_at(int greitis, int tono_aukscio_pokytis, unsigned int fonemos_nr,
                           short* buferis, unsigned int pradzia, unsigned int talpa) {
  if (pradzia > talpa || pradzia > static_cast<unsigned int>(INT32_MAX)) return TOVMIR_ERR_UNIT_FAILED;
  short* buf = buferis;
  unsigned int t = talpa;
  int r = change_phoneme_rate_internal(greitis, tono_aukscio_pokytis, fonemos_nr, &buf, &t, 0,
                                       static_cast<int>(pradzia));
  return r == kFonemaNepavyko ? TOVMIR_ERR_UNIT_FAILED : r;
}

// ---------------------------------------------------------------------------
// Whole-database rate change.

int rekomenduoti_naujo_signalo_masyvo_ilgi(int greitis, int tono_aukscio_pokytis) {
  if (greitis == 100 && tono_aukscio_pokytis == 100) return signalo_ilgis;
  const double koef = static_cast<double>(1.1f);
  double x = greitis / 100.0 * koef;
  if (greitis < 60) x *= koef;
  double dydis = signalo_ilgis * x;
  if (dydis <= 0) return 0;
  if (dydis >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int>(dydis);
}

int change_DB_rate(const char* katalogas, int greitis, int tono_aukscio_pokytis, char (*dbfv)[4],
                   int* dbilg, int* dbadr, short** wholeinput) {
  double pradzia = 0;
  if (debuginam) {
    spausdinti_logaf("RateChange: change_DB_rate(): pradzia. Katalogas: %s, koef=%d",
            katalogas ? katalogas : "", greitis);
    pradzia = procesoriaus_laikas();
  }
  atlaisvinti_ir_atjungti(wholeinput);
  if (dbfv == nullptr || dbilg == nullptr || dbadr == nullptr || wholeinput == nullptr) return TOVMIR_ERR_DB_RATE_CHANGE;
  int r = ikelti_duomenu_baze("change_DB_rate", katalogas, &pradzia);
  if (r < 0) return r;
  if (debuginam) spausdinti_logaf("RateChange: change_DB_rate(): Greitinimo koeficientas: %d", greitis);

  int dydis = rekomenduoti_naujo_signalo_masyvo_ilgi(greitis, tono_aukscio_pokytis);
  if (debuginam) {
    spausdinti_logaf("RateChange: change_DB_rate(): signalo ilgis: %d, naujo_signalo_masyvo_ilgis: %d",
            signalo_ilgis, dydis);
  }
  unsigned int talpa = static_cast<unsigned int>(dydis);
  // At least one sample, so that an empty database still gets a buffer.
  short* naujas = static_cast<short*>(std::calloc(talpa > 0 ? talpa : 1, sizeof(short)));
  int32_t* adresai =
      static_cast<int32_t*>(std::calloc(static_cast<size_t>(fonemu_kiekis) + 1, sizeof(int32_t)));
  auto nepavyko = [&]() {
    std::free(naujas);
    std::free(adresai);
    atlaisvinti_atminti_ir_inicializuoti();
    return TOVMIR_ERR_DB_RATE_CHANGE;
  };
  if (naujas == nullptr || adresai == nullptr) return nepavyko();
  for (int32_t i = 0; i < fonemu_kiekis; i++) adresai[i + 1] = adresai[i] + fonemu_ilgiai[i];
  fonemu_adresai = adresai;
  int* nauji_fonemu_ilgiai = dbilg;
  if (debuginam) spausdinti_logaf("RateChange: change_DB_rate(): pasiruoseme greicio keitimui");

  long long p = 0;
  for (int32_t j = 0; j < fonemu_kiekis; j++) {
    int ilgis = change_phoneme_rate_internal(greitis, tono_aukscio_pokytis,
                                             static_cast<unsigned int>(j), &naujas, &talpa, 1,
                                             static_cast<int>(p));
    if (ilgis < 0 || p + ilgis > INT32_MAX) return nepavyko();
    nauji_fonemu_ilgiai[j] = ilgis;
    p += ilgis;
  }
  if (debuginam) {
    spausdinti_logaf("RateChange: change_DB_rate(): greicio keitimas baigtas per %.3f sec\nFaktinis "
            "ilginimo koeficientas = %.3f",
            procesoriaus_laikas() - pradzia,
            signalo_ilgis != 0 ? static_cast<double>(p) / signalo_ilgis : 0.0);
    pradzia = procesoriaus_laikas();
  }

  *wholeinput = naujas;
  dbilg[fonemu_kiekis] = 0;
  dbadr[0] = 0;
  for (int32_t i = 0; i < fonemu_kiekis; i++) {
    dbadr[i + 1] = dbadr[i] + dbilg[i];
    kopijuoti_varda(dbfv[i], fonemos[i]);
  }
  if (debuginam) spausdinti_logaf("change_DB_rate: rezultatai paruosti");
  atlaisvinti_atminti_ir_inicializuoti();
  std::free(adresai);
  if (debuginam) {
    spausdinti_logaf("RateChange: change_DB_rate(): pabaiga per %.3f sec", procesoriaus_laikas() - pradzia);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Overlap reach of the loaded units.

int loadedUnitCount() { return ratechange::fonemu_kiekis; }

namespace {

// How far before its start a unit's windows may add into the output, in
// samples. Each window spans either the distance between two neighbouring
// pitch marks the unit uses, or at most the unit's own length (or the first
// unit's, whose signal lengthened pauses borrow): call the widest of these W,
// and the distance from the unit's start back to its first mark the lead.
// The window at the first mark starts at most lead + W + W/4 (the largest
// pitch change) before the unit's place; after it the output position lies
// at most lead + W/4 before that place and only moves forward, and every
// later window starts at most W before the position.
uint32_t unitReach(const int* dbilg, const int* dbadr, int u) {
  using namespace ratechange;
  int64_t widest = dbilg[u];
  if (fonemu_kiekis > 0 && fonemu_ilgiai != nullptr) widest = std::max<int64_t>(widest, fonemu_ilgiai[0]);
  int64_t lead = 0;
  if (pikai != nullptr && pirmojo_piko_nr_fonemose != nullptr && piku_skaicius_fonemose != nullptr) {
    const int64_t first = pirmojo_piko_nr_fonemose[u];
    const int64_t count = piku_skaicius_fonemose[u];
    if (count > 0 && first >= 0 && first < piku_kiekis) {
      lead = std::max<int64_t>(0, static_cast<int64_t>(dbadr[u]) - pikai[first]);
      for (int64_t m = std::max<int64_t>(first - 1, 0); m < first + count && m + 1 < piku_kiekis; m++) {
        widest = std::max<int64_t>(widest, static_cast<int64_t>(pikai[m + 1]) - pikai[m]);
      }
    }
  }
  const int64_t reach = lead + widest + widest / 4 + 2;
  return reach > INT32_MAX / 4 ? INT32_MAX / 4 : static_cast<uint32_t>(reach);
}

}  // namespace

uint32_t voiceOverlapReach(const int* dbilg, const int* dbadr, int units) {
  uint32_t reach = 0;
  units = std::min<int>(units, DB_LENTELIU_TALPA);
  for (int u = 0; u < units; u++) reach = std::max(reach, unitReach(dbilg, dbadr, u));
  return reach;
}
