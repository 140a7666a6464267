// Overlap-add copying: plain and pitch-synchronous copies, half Hann windows,
// insertion and removal of pitch-period bubbles.
#include "ratechange/greitis.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/oksa_log.h"

namespace ratechange {
// Builds an output signal by adding plain or windowed pieces of the recording into the buffer of a
// tkontekstas. Bubble insertion and removal first copy forward through kopijuoti_signala, then
// overlap a falling half window with a rising one and move the positions and the shift together.
// Because samples are added, the output must hold zeros where nothing has been written yet. When
// pitch is changed, kopijuoti_signala_pradzioj has to bring the source to the first mark before
// periods are copied, and kopijuoti_signala_pabaigoj continues from the last mark. A failure at
// any step is passed up as kPagalbineNepavyko.
void* (*pailginimo_realloc)(void*, size_t) = std::realloc;
}  // namespace ratechange

using namespace ratechange;

namespace {

constexpr double kPi = 3.14159265359;

inline void prideti(short* o, int v) {
  // 32-bit sum stored back with two's-complement wrap, no clipping.
  *o = static_cast<short>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int>(*o) + v)));
}

// Adds a half window over n source samples from `nuo` at output index i:
// w = 1 - zenklas * cos(h k), zenklas -1 falling (1 + cos), +1 rising.
int pusinis_langas(long long nuo, long long i, long long n, tkontekstas* k, double zenklas) {
  // One sample would make the divisor n - 1 zero; zero and negative lengths add nothing either.
  if (n <= 1) return 0;
  // Capacity is checked for the whole window before clipping, so even a window over silence can
  // grow the buffer.
  if (i + n > static_cast<long long>(k->naujo_signalo_masyvo_ilgis)) {
    if (pailginti_masyva_naujas_signalas(i + n, k) != 0) return kPagalbineNepavyko;
  }
  // Output before the buffer is dropped; source outside the recording is
  // silence, which adds nothing.
  long long k0 = 0;
  if (i < 0) k0 = -i;
  // The later of the two starts wins: with i = -30 and nuo = -50, k0 goes from 30 to 50.
  if (nuo + k0 < 0) k0 = -nuo;
  long long k1 = n;
  if (nuo + k1 > signalo_ilgis) k1 = signalo_ilgis - nuo;
  if (k0 >= k1) return 0;
  const double h = kPi / static_cast<double>(n - 1);
  // cos(h k) by rotation: a few multiplications per sample instead of a call
  // to cos; the last sample gets its exact end value.
  const double ch = std::cos(h);
  const double sh = std::sin(h);
  // The phase starts at k0, so a clipped window keeps the shape of the full one.
  double c = std::cos(h * static_cast<double>(k0));
  double s = std::sin(h * static_cast<double>(k0));
  const short* src = signalas + nuo;
  short* dst = k->naujas_signalas + i;
  for (long long j = k0; j < k1; j++) {
    double cj = (j == n - 1) ? -1.0 : c;
    // For n = 5 the rising weights, after the factor 0.5, are 0, 0.146, 0.5, 0.854, 1 and the
    // falling ones are the reverse. Halves of equal length laid on each other therefore sum to 1.
    double w = 1.0 - zenklas * cj;
    int v = static_cast<int>((0.5 * src[j]) * w);
    prideti(dst + j, v);
    // The new cosine waits in cn because the sine update still needs the old one.
    double cn = c * ch - s * sh;
    s = s * ch + c * sh;
    c = cn;
  }
  return 0;
}

// Moves the output position by `kiek`, refusing a position that leaves the
// 32-bit range.
inline bool pastumti(long long kiek, tkontekstas* k) {
  long long naujas = static_cast<long long>(k->einamasis_naujo_signalo_nr) + kiek;
  if (naujas > INT32_MAX || naujas < INT32_MIN) return false;
  k->einamasis_naujo_signalo_nr = static_cast<int32_t>(naujas);
  return true;
}

// Tracks how far the output has run ahead of the source, negative after shortening. A refused
// change leaves the field as it was.
inline bool pakeisti_postumi(long long kiek, tkontekstas* k) {
  long long naujas = static_cast<long long>(k->einamasis_postumis) + kiek;
  if (naujas > INT32_MAX || naujas < INT32_MIN) return false;
  k->einamasis_postumis = static_cast<int32_t>(naujas);
  return true;
}

// With no mark table every index is refused, so the mark-based copies fail instead of reading it.
inline bool pikas_yra(long long m) { return pikai != nullptr && m >= 0 && m < piku_kiekis; }

}  // namespace

void klaida(const char* pranesimas) { spausdinti_logaf("Klaida: %s", pranesimas); }

int Hann_lango_kaire_puse(int nuo, int i, int n, tkontekstas* k) {
  return pusinis_langas(nuo, i, n, k, 1.0);
}

int Hann_lango_desine_puse(int nuo, int i, int n, tkontekstas* k) {
  return pusinis_langas(nuo, i, n, k, -1.0);
}

// Grows to at least `iki` samples. The buffer may move, so pointers into it must be taken after
// this call, as the copying functions do.
int pailginti_masyva_naujas_signalas(long long iki, tkontekstas* k) {
  const uint32_t senas = k->naujo_signalo_masyvo_ilgis;
  if (debuginam) {
    spausdinti_logaf("greitis: pailginti_masyva_naujas_signalas(): reikia pailginti nuo %d iki %lld",
            static_cast<int>(senas), iki);
  }
  // A buffer that may not grow is left intact, unlike after a failed reallocation below.
  if (!k->galima_pailginti_naujas_signalas) return kPagalbineNepavyko;
  // Growing by a fifth saves repeated reallocations: from 1000, a request for 1100 gives 1200,
  // while a request for 1500 gives 1500.
  long long naujas = static_cast<long long>(senas * 1.2);
  if (iki > naujas) naujas = iki;
  // Output indices are signed 32-bit values.
  if (naujas > INT32_MAX) naujas = iki;
  void* p = naujas <= INT32_MAX
                ? pailginimo_realloc(k->naujas_signalas, static_cast<size_t>(naujas) * sizeof(short))
                : nullptr;
  if (p == nullptr) {
    if (debuginam) {
      char pranesimas[200];
      std::snprintf(pranesimas, sizeof pranesimas,
                    "greitis: pailginti_masyva_naujas_signalas(): nepavyko pailginti signalo nuo "
                    "%d iki %lld",
                    static_cast<int>(senas), naujas);
      klaida(pranesimas);
    }
    // A failed realloc leaves the old block allocated, so it is freed here. Clearing pointer and
    // capacity keeps the context from pointing at freed memory; the signal built so far is lost.
    std::free(k->naujas_signalas);
    k->naujas_signalas = nullptr;
    k->naujo_signalo_masyvo_ilgis = 0;
    return kPagalbineNepavyko;
  }
  short* buf = static_cast<short*>(p);
  // The new tail must be zero because later writes add to what is there.
  std::memset(buf + senas, 0, static_cast<size_t>(naujas - senas) * sizeof(short));
  if (debuginam) {
    spausdinti_logaf("greitis: pailginti_masyva_naujas_signalas(): sekmingai pailginta nuo %d iki %lld",
            static_cast<int>(senas), naujas);
  }
  k->naujas_signalas = buf;
  k->naujo_signalo_masyvo_ilgis = static_cast<uint32_t>(naujas);
  return 0;
}

int kopijuoti_signala(unsigned int iki, tkontekstas* k) {
  return k->keisti_tono_auksti ? kopijuoti_signala_keiciant_tono_auksti(iki, k)
                               : kopijuoti_signala_nekeiciant_tono_aukscio(iki, k);
}

// Source and output advance by the same amount, so einamasis_postumis stays unchanged. A target at
// or behind the current position is a successful no-op.
int kopijuoti_signala_nekeiciant_tono_aukscio(unsigned int iki, tkontekstas* k) {
  if (iki <= k->einamasis_signalo_nr) return 0;
  const long long kiek = static_cast<long long>(iki) - k->einamasis_signalo_nr;
  const long long i = k->einamasis_naujo_signalo_nr;
  if (i + kiek > static_cast<long long>(k->naujo_signalo_masyvo_ilgis)) {
    if (pailginti_masyva_naujas_signalas(i + kiek, k) != 0) return kPagalbineNepavyko;
  }
  if (i + kiek > INT32_MAX) return kPagalbineNepavyko;
  const long long nuo = k->einamasis_signalo_nr;
  long long j0 = 0;
  if (i < 0) j0 = -i;
  long long j1 = kiek;
  // Only the samples read are limited; the positions below still advance by the full `kiek`,
  // leaving silence in the gap.
  if (nuo + j1 > signalo_ilgis) j1 = signalo_ilgis - nuo;
  const short* src = signalas + nuo;
  short* dst = k->naujas_signalas + i;
  for (long long j = j0; j < j1; j++) prideti(dst + j, src[j]);
  k->einamasis_signalo_nr = iki;
  k->einamasis_naujo_signalo_nr = static_cast<int32_t>(i + kiek);
  return 0;
}

int kopijuoti_signala_keiciant_tono_auksti(unsigned int iki, tkontekstas* k) {
  if (iki <= k->einamasis_signalo_nr) return 0;
  const long long F = k->pirmojo_piko_nr;
  const long long N = k->piku_sk;
  // Checking the first and last mark covers all marks between them.
  if (N == 0 || !pikas_yra(F) || !pikas_yra(F + N - 1)) return kPagalbineNepavyko;
  long long p = F;
  while (p < F + N && pikai[p] < k->einamasis_signalo_nr) p++;
  if ((p >= F + N || pikai[p] != k->einamasis_signalo_nr) && debuginam) {
    spausdinti_logaf("!!! Internal error 1 in function kopijuoti_signala_keiciant_tono_auksti() !!!");
    spausdinti_konteksta(k);
  }
  long long q = p;
  while (q < F + N && pikai[q] < iki) q++;
  if ((q >= F + N || pikai[q] != iki) && debuginam) {
    spausdinti_logaf("!!! Internal error 2 in function kopijuoti_signala_keiciant_tono_auksti() !!!");
    spausdinti_konteksta(k);
  }
  // Every period copied must end on a mark of this unit.
  if (q > F + N - 1) q = F + N - 1;
  const double t = k->tarpo_tarp_piku_didinimo_koef;
  for (long long m = p; m < q; m++) {
    const long long d = static_cast<long long>(pikai[m + 1]) - pikai[m];
    // Change in period length, cut toward zero. With d = 100 and t = 1.25, e is 25: the rising
    // half starts 25 samples after the falling one and the output advances 125. With t = 0.75 it
    // starts 25 before and the output advances 75.
    const long long e = static_cast<long long>(d * (t - 1));
    const long long i = k->einamasis_naujo_signalo_nr;
    if (pusinis_langas(pikai[m], i, d, k, -1.0) != 0) return kPagalbineNepavyko;
    // This half ends just before the new output position, where the falling half of the next
    // period begins.
    if (pusinis_langas(pikai[m], i + e, d, k, 1.0) != 0) return kPagalbineNepavyko;
    if (!pastumti(d + e, k) || !pakeisti_postumi(e, k)) return kPagalbineNepavyko;
    k->einamasis_signalo_nr = pikai[m + 1];
  }
  return 0;
}

// Expects the source position at fonemos_pradzia. Adds only the rising half that leads up to the
// first mark; the falling half from that mark comes with the next copy.
int kopijuoti_signala_pradzioj(tkontekstas* k) {
  const long long F = k->pirmojo_piko_nr;
  if (k->piku_sk < 2 || !pikas_yra(F + 1)) return kPagalbineNepavyko;
  const long long a = pikai[F];
  const long long d = static_cast<long long>(pikai[F + 1]) - a;
  long long L = d;
  // The window takes the distance to the previous mark in the recording if that is no longer than
  // the first period, so it doesn't reach back past that mark.
  if (F > 0 && a - pikai[F - 1] <= d) L = a - pikai[F - 1];
  const long long b = a - L;
  const double t = k->tarpo_tarp_piku_didinimo_koef;
  const long long e = static_cast<long long>(L * (t - 1));
  // Where sample b lands, shifted by e. With the output at 0, fonemos_pradzia 1000, first mark
  // 1040, L = 100 and t = 1.25, b is 940 and i is -35; the window ends at 65, which is also the
  // new position (40 + 25).
  const long long i =
      k->einamasis_naujo_signalo_nr - (static_cast<long long>(k->fonemos_pradzia) - b) + e;
  if (pusinis_langas(b, i, L, k, 1.0) != 0) return kPagalbineNepavyko;
  if (!pastumti(a - static_cast<long long>(k->fonemos_pradzia) + e, k) || !pakeisti_postumi(e, k)) {
    return kPagalbineNepavyko;
  }
  k->einamasis_signalo_nr = static_cast<uint32_t>(a);
  return 0;
}

// Expects the source position at the last mark, whose output place is the current one.
int kopijuoti_signala_pabaigoj(tkontekstas* k) {
  const long long F = k->pirmojo_piko_nr;
  const long long N = k->piku_sk;
  if (N < 2 || !pikas_yra(F + N - 1)) return kPagalbineNepavyko;
  const long long a = pikai[F + N - 1];
  const long long d = a - pikai[F + N - 2];
  long long R = d;
  if (pikas_yra(F + N) && pikai[F + N] - a <= d) R = pikai[F + N] - a;
  if (pusinis_langas(a, k->einamasis_naujo_signalo_nr, R, k, -1.0) != 0) return kPagalbineNepavyko;
  // The move depends on fonemos_pabaiga, not on the window length R, so the fading tail may reach
  // beyond the new position.
  if (!pastumti(static_cast<long long>(k->fonemos_pabaiga) - a, k)) return kPagalbineNepavyko;
  k->einamasis_signalo_nr = k->fonemos_pabaiga;
  return 0;
}

int iterpti_burbula(burbulas b, tkontekstas* k) {
  const long long L1 = static_cast<long long>(b.vid) - b.pr;
  const long long L2 = static_cast<long long>(b.pab) - b.vid;
  // The test keeps a negative vid from turning into a huge unsigned target.
  if (b.vid > 0 && kopijuoti_signala(static_cast<unsigned int>(b.vid), k) != 0) return kPagalbineNepavyko;
  const double t = k->tarpo_tarp_piku_didinimo_koef;
  const long long kartai = b.kartai;
  for (long long j = 0; j < kartai; j++) {
    // Lengths pass evenly from the period before vid to the one after: L1 = 100, L2 = 120 and
    // three repeats give 105, 110 and 115, before scaling by t.
    long long c = ((kartai - j) * L1 + (j + 1) * L2) / (kartai + 1);
    c = static_cast<long long>(c * t);
    const long long i = k->einamasis_naujo_signalo_nr;
    if (pusinis_langas(b.vid, i, L2, k, -1.0) != 0) return kPagalbineNepavyko;
    if (pusinis_langas(b.pr, i + c - L1, L1, k, 1.0) != 0) return kPagalbineNepavyko;
    // The source stays at vid, so the whole inserted length counts as shift.
    if (!pastumti(c, k) || !pakeisti_postumi(c, k)) return kPagalbineNepavyko;
  }
  if (debuginam > 100) {
    spausdinti_logaf("greitis: iterpti_burbula(): einamasis_postumis: %d", k->einamasis_postumis);
  }
  return 0;
}

// Bubbles should be in ascending order, since the source position only moves forward. Signal after
// the last insertion point is left for the caller to copy.
int ilginti_fonema(tkontekstas* k) {
  for (int i = 0; i < k->keiciamu_burbulu_sk && i < MAX_KEICIAMI_BURBULAI; i++) {
    if (iterpti_burbula(k->burbulai[i], k) != 0) return kPagalbineNepavyko;
  }
  return 0;
}

// Replaces everything from b1.pr to b2.pab by one period that fades from the first period of the
// chain into the last.
int ismesti_burbulu_grandine(burbulas b1, burbulas b2, tkontekstas* k) {
  if (b1.pr > 0 && kopijuoti_signala(static_cast<unsigned int>(b1.pr), k) != 0) return kPagalbineNepavyko;
  if (debuginam > 100) {
    spausdinti_logaf("greitis: ismesti_burbulu_grandine(): einamasis_signalo_nr: %d, "
            "einamasis_naujo_signalo_nr: %d",
            static_cast<int>(k->einamasis_signalo_nr), k->einamasis_naujo_signalo_nr);
  }
  const long long L1 = static_cast<long long>(b1.vid) - b1.pr;
  const long long L2 = static_cast<long long>(b2.pab) - b2.vid;
  const long long i = k->einamasis_naujo_signalo_nr;
  if (pusinis_langas(b1.pr, i, L1, k, -1.0) != 0) return kPagalbineNepavyko;
  const double t = k->tarpo_tarp_piku_didinimo_koef;
  const long long c = static_cast<long long>(((L1 + L2) / 2) * t);
  if (pusinis_langas(b2.vid, i + c - L2, L2, k, 1.0) != 0) return kPagalbineNepavyko;
  // With pr 1000, pab 1300, end periods of 100 and t = 1, 300 source samples become 100 and the
  // shift falls by 200.
  if (!pastumti(c, k) || !pakeisti_postumi(c - (static_cast<long long>(b2.pab) - b1.pr), k)) {
    return kPagalbineNepavyko;
  }
  k->einamasis_signalo_nr = static_cast<uint32_t>(b2.pab);
  if (debuginam > 100) {
    spausdinti_logaf("greitis: ismesti_burbulu_grandine(): einamasis_postumis: %d", k->einamasis_postumis);
  }
  return 0;
}

int trumpinti_fonema(tkontekstas* k) {
  const int n = k->keiciamu_burbulu_sk < MAX_KEICIAMI_BURBULAI ? k->keiciamu_burbulu_sk
                                                               : MAX_KEICIAMI_BURBULAI;
  int i = 0;
  while (i < n) {
    // Bubbles that overlap by a period form one chain: (0, 100, 200) and (100, 200, 300) go as a
    // single cut from 0 to 300. Cut one by one, the second would start at 100, behind the source
    // position 200 left by the first.
    int j = i;
    while (j + 1 < n && k->burbulai[j + 1].pr == k->burbulai[j].vid) j++;
    if (ismesti_burbulu_grandine(k->burbulai[i], k->burbulai[j], k) != 0) return kPagalbineNepavyko;
    i = j + 1;
  }
  return 0;
}
