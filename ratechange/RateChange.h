// Speech database and per-unit prosody modification.
//
// The voice is one recording ("db.raw", 16-bit little-endian mono samples at
// 22050 Hz) cut into consecutive units ("db_fon_weights.txt": name and length
// per line) with pitch marks ("db_pik.txt": one sample position per line).
// initRateChange loads them and publishes the unit names, lengths, start
// positions and the signal into caller tables; change_phoneme_rate produces
// one unit at a requested duration and pitch by pitch-synchronous
// overlap-add; change_DB_rate produces a rate-changed copy of a whole
// database.
//
// All state is process-wide and unguarded: loading, releasing and synthesis
// run on the caller's thread and must not overlap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/export.h"
#include "tovmir_stages.h"

// Capacity of the published tables: a database holds at most 169999 units
// (entry fonemu_kiekis of dbilg and dbadr is used too).
constexpr int DB_LENTELIU_TALPA = TOVMIR_DB_UNITS_MAX;

// Capacity of the bubble list of one unit.
constexpr int MAX_KEICIAMI_BURBULAI = 500;

// Longest file path the loader accepts (directory plus file name), as the
// path buffers hold 256 bytes with their terminator.
constexpr size_t MAX_KELIO_ILGIS = 255;

// One pitch-period bubble: start, centre and end sample positions in the
// database signal and how many times it is inserted when lengthening.
struct burbulas {
  int32_t pr;
  int32_t vid;
  int32_t pab;
  int32_t kartai;
};

// Working context of one unit being produced.
struct tkontekstas {
  int32_t fonemos_nr;
  uint32_t fonemos_pradzia;
  uint32_t fonemos_pabaiga;
  uint32_t pirmojo_piko_nr;
  uint32_t piku_sk;
  double greitinimo_koef;
  double tarpo_tarp_piku_didinimo_koef;
  int32_t einamasis_postumis;
  uint32_t einamasis_signalo_nr;
  short* naujas_signalas;
  uint32_t naujo_signalo_masyvo_ilgis;
  int32_t einamasis_naujo_signalo_nr;
  int32_t galima_pailginti_naujas_signalas;
  burbulas burbulai[MAX_KEICIAMI_BURBULAI];
  int32_t keiciamu_burbulu_sk;
  int32_t fonemos_klase;
  int32_t keisti_tono_auksti;
};

// ---------------------------------------------------------------------------
// Loading (status 0 or -60 .. -79).

// Number of units of the loaded database (0 when none is loaded).
int loadedUnitCount();

// How far before its start any of the first `units` units may add into the
// output, in samples, given the published lengths and starts. A stream holds
// this many samples back at the end of each sentence, because the next
// sentence's first units may still add into them.
uint32_t voiceOverlapReach(const int* dbilg, const int* dbadr, int units);

// Readers of the three files (paths already built by initRateChange or
// change_DB_rate). Exported for diagnostics and tests.
int nuskaityti_duomenis();
int nuskaityti_signala();
int nuskaityti_anotacijas(const char* kelias, char*** vardai, int** ilgiai, int* kiekis);
int nuskaityti_pikus();
int apskaiciuoti_pirmojo_piko_nr_fonemose();

// Results of nuskaityti_faila (the loaders turn them into their statuses).
constexpr int kFailasNeatsidaro = -1;      // cannot be opened
constexpr int kFailoDydisNezinomas = -2;   // size unknown
constexpr int kFailoSkaitymoKlaida = -3;   // read error
constexpr int kFailoPabaigaNepasiekta = -4;  // end of file missed
constexpr int kFailuiTrukstaAtminties = -5;  // out of memory (or too big)

// Whole text file into a new NUL-terminated buffer (free with std::free).
// Returns 0 or one of the kFail... results above.
int nuskaityti_faila(const char* kelias, char** turinys, long* dydis);

// Size of an open file in bytes, or -1; the file position is kept.
long failo_dydis(std::FILE* failas);

// ---------------------------------------------------------------------------
// Context, classes and bubbles.

tkontekstas* init_konteksta(tkontekstas* kontekstas);
// 0 voiced, 1 unvoiced, 3 trill.
int fonemosKlase(tkontekstas* kontekstas);
bool reguliarus_pikai(const tkontekstas* kontekstas);
// Appends one bubble for each pitch mark index pirmas..paskutinis (absolute
// indices). Returns 0, or -1 when the bubble list would exceed
// MAX_KEICIAMI_BURBULAI or a mark has no neighbour in the table; nothing is
// appended then.
int suformuoti_nurodytus_burbulus(int pirmas, int paskutinis, int kartai,
                                             tkontekstas* kontekstas);
void spausdinti_konteksta(const tkontekstas* kontekstas);
void spausdinti_burbulus(const burbulas* burbulai, int kiekis);

// Failure result of the internal helpers of the prosody modules (copying,
// heuristics, bubbles), which return 0 when they succeed.
constexpr int kPagalbineNepavyko = -1;
// Failure result of the per-unit operation change_phoneme_rate_internal;
// the public forms turn it into TOVMIR_ERR_UNIT_FAILED.
constexpr int kFonemaNepavyko = -10000;

// ---------------------------------------------------------------------------
// Per-unit rate and pitch change.

// The same with the whole output buffer: `buferis` holds `talpa` samples, the
// unit starts at index `pradzia` and its start window may add into the
// samples before it (never before buferis[0]). Returns the new length from
// `pradzia`, or -81.
int change_phoneme_rate_at(int greitis, int tono_aukscio_pokytis,
                                      unsigned int fonemos_nr, short* buferis,
                                      unsigned int pradzia, unsigned int talpa);

// Internal form: the buffer and its capacity by address (written back, also on
// failure, as the buffer may have been reallocated or freed when growth is
// allowed), output start `pradzia`. Returns the new length or -10000.
int change_phoneme_rate_internal(int greitis, int tono_aukscio_pokytis,
                                            unsigned int fonemos_nr, short** buferis,
                                            unsigned int* talpa, int galima_pailginti,
                                            int pradzia);

// ---------------------------------------------------------------------------
// Whole-database rate change.

int rekomenduoti_naujo_signalo_masyvo_ilgi(int greitis, int tono_aukscio_pokytis);

// ---------------------------------------------------------------------------
// Module tables, read by the heuristics and the copying code (not exported).
namespace ratechange {

extern short* signalas;
extern int32_t signalo_ilgis;
extern char** fonemos;
extern int32_t* fonemu_ilgiai;
extern int32_t fonemu_kiekis;
extern uint32_t* pikai;
extern int32_t piku_kiekis;
extern int32_t* pirmojo_piko_nr_fonemose;
extern int32_t* piku_skaicius_fonemose;
extern int32_t* fonemu_adresai;

// Name of unit `nr`, or "" when there is none.
const char* fonemos_vardas(int nr);

// Processor time in seconds, for the timing lines of the log.
double procesoriaus_laikas();

}  // namespace ratechange
