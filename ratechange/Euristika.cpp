// Duration heuristics: voiced units change by whole pitch periods chosen from
// the middle of the unit outwards; unvoiced units change by stretches inside
// a region that depends on the phoneme.
#include "ratechange/Euristika.h"

#include <climits>
#include <cstdint>

#include "base/oksa_log.h"

using namespace ratechange;

namespace {

// Pseudo-random generator of the unvoiced lengthening: uniform integers
// 0 .. 2147483647, re-seeded with 0 at every lengthening so that the same
// request always gives the same bubbles.
uint64_t atsitiktine_busena = 0;

void sesti_atsitiktini(uint64_t seklas) { atsitiktine_busena = seklas; }

// Steps a linear congruential generator; the unsigned 64-bit state wraps by design. The shift
// keeps the top 31 bits because the low bits of such a generator repeat after short periods. After
// seeding with 0 the first result is 167951807.
uint32_t atsitiktinis() {
  atsitiktine_busena = atsitiktine_busena * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<uint32_t>(atsitiktine_busena >> 33);  // 31 bits
}

// Widens the unsigned mark to signed 64 bits so that differences of marks can go negative without
// wrapping. There is no range check here: callers test pikai_yra first.
inline long long pikas(long long m) { return static_cast<long long>(pikai[m]); }

// Whether marks F .. F+n-1 of the context exist in the mark table.
bool pikai_yra(const tkontekstas* k) {
  // The sum is formed in 64 bits, so a large first mark number plus the count cannot wrap and pass
  // the test.
  return pikai != nullptr && static_cast<long long>(k->pirmojo_piko_nr) + k->piku_sk <=
                                 static_cast<long long>(piku_kiekis);
}

// Pause or voiceless plosive: lengthened with the first unit's signal.
bool pauze_ar_sprogstamasis(const char* v) {
  if (v[0] == '_' || v[0] == 'p' || v[0] == 'k') return true;
  // A 't' followed by 's' or 'S' is left out, so such a unit is lengthened from its own region. An
  // empty name also gives false.
  return v[0] == 't' && v[1] != 's' && v[1] != 'S';
}

// Target length T = L * x truncated; false when it leaves the 32-bit range.
bool siekiamas_ilgis(long long L, double x, long long* T) {
  double v = static_cast<double>(L) * x;
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined. The negated comparison also refuses NaN. Within the range 999 * 1.5 = 1498.5
  // becomes 1498.
  if (!(v < static_cast<double>(INT32_MAX)) || v < static_cast<double>(INT32_MIN)) return false;
  *T = static_cast<long long>(v);
  return true;
}

// Appends one bubble to the context's list. When the list is full it returns false and leaves the
// list as it was; callers turn that into a failure of the whole unit.
bool prideti_burbula(tkontekstas* k, long long pr, long long vid, long long pab, int kartai) {
  if (k->keiciamu_burbulu_sk >= MAX_KEICIAMI_BURBULAI) {
    if (debuginam) {
      spausdinti_logaf("programa nesusidoroja, padidinti MAX_KEICIAMI_BURBULAI parametra: dabar yra %d, o "
              "turi buti bent %d",
              MAX_KEICIAMI_BURBULAI, k->keiciamu_burbulu_sk + 1);
    }
    return false;
  }
  burbulas& b = k->burbulai[k->keiciamu_burbulu_sk++];
  b.pr = static_cast<int32_t>(pr);
  b.vid = static_cast<int32_t>(vid);
  b.pab = static_cast<int32_t>(pab);
  b.kartai = kartai;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

void leistinos_srities_ribos_dusliuju_ilginimui(int fonemos_nr, double* nuo, double* iki) {
  const char* v = fonemos_vardas(fonemos_nr);
  // Equal bounds describe an empty region. An unknown name keeps them, so neither lengthening nor
  // shortening finds room for a bubble and the unit keeps its length.
  double a = 0.5;
  double b = 0.5;
  switch (v[0]) {
    case 'S':
    case 's':
      a = 0.25, b = 0.65;
      break;
    case 'Z':
    case 'h':
    case 'z':
      a = 0.45, b = 0.7;
      break;
    case '_':
      a = 0.1, b = 0.9;
      break;
    case 'f':
      a = 0.2, b = 0.7;
      break;
    case 'k':
      a = 0.2, b = 0.45;
      break;
    case 'p':
      a = 0.3, b = 0.55;
      break;
    case 't':
      if (v[1] == 's' || v[1] == 'S') {
        a = 0.4, b = 0.7;
      } else {
        a = 0.2, b = 0.4;
      }
      break;
    case 'x':
      a = 0.4, b = 0.7;
      break;
    default:
      if (debuginam) spausdinti_logaf("nezinoma fonema: %s, nr: %d", v, fonemos_nr);
      break;
  }
  *nuo = a;
  *iki = b;
}

void leistinos_srities_ribos_dusliuju_trumpinimui(int fonemos_nr, double* nuo, double* iki) {
  leistinos_srities_ribos_dusliuju_ilginimui(fonemos_nr, nuo, iki);
}

// Scales only the deviation from 1, so a factor of 1 stays 1 for every weight. With a factor of
// 1.5 a vowel gets 1.5, 'm' gets 1.25 and 'p' gets 1.1; an unknown name has weight 0 and gets 1.
double koreguoti_greitinimo_koef_scenarijus4(tkontekstas* k) {
  const char* v = fonemos_vardas(k->fonemos_nr);
  double w = 0;
  switch (v[0]) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u':
      w = 1.0;
      break;
    case 'J': case 'L': case 'M': case 'N': case 'W':
    case 'j': case 'l': case 'm': case 'n': case 'v': case 'w':
    case 'S': case 'Z': case 'f': case 'h': case 's': case 'x': case 'z':
    case '_':
      w = 0.5;
      break;
    case 'b': case 'd': case 'g': case 'k': case 'p': case 't':
      w = 0.2;
      break;
    default:
      if (debuginam) spausdinti_logaf("nezinoma fonema: %s, nr: %d", v, k->fonemos_nr);
      break;
  }
  return w * (k->greitinimo_koef - 1) + 1;
}

// ---------------------------------------------------------------------------
// Voiced units.

int ilginimo_euristika_skardieji_scenarijus3(int nuo, int iki, double x, tkontekstas* k) {
  if (x <= 1) return 0;
  const long long F = k->pirmojo_piko_nr;
  const long long A = nuo;
  const long long B = iki;
  // Each bubble reaches one mark to either side of its centre. A >= 1 and B + 1 below the mark
  // count keep those neighbours among the unit's own marks.
  if (!pikai_yra(k) || A < 1 || B < A || B + 1 >= static_cast<long long>(k->piku_sk)) return 0;
  const long long L = static_cast<long long>(k->fonemos_pabaiga) - k->fonemos_pradzia;
  long long T = 0;
  if (!siekiamas_ilgis(L, x, &T)) return kPagalbineNepavyko;
  const long long D = T - L;
  // Gain of the window of bubbles on marks s..e, as unsigned halving.
  auto pelnas = [](long long s, long long e) {
    // The widths p[m+1] - p[m-1] summed over s..e telescope to these four marks. For marks 100,
    // 200, 300, 400 and the two inner centres: (300 + 400 - 200 - 100) / 2 = 200. An empty window
    // with s = e + 1 gives 0.
    return static_cast<long long>(
        static_cast<uint32_t>(pikai[e] + pikai[e + 1] - pikai[s] - pikai[s - 1]) / 2u);
  };
  const long long P = pelnas(F + A, F + B);
  if (P <= 0) return 0;
  // Splits the gain as D = K * P + M. With P = 200 and D = 500 every candidate is repeated twice
  // and the window has to supply the remaining 100.
  const long long K = D / P;
  const long long M = D % P;
  // Window bubbles get K + 1 repeats, which must still fit 32 bits.
  if (K > INT32_MAX - 1) return kPagalbineNepavyko;
  const long long C = F + (A + B) / 2;
  long long s = C + 1;
  long long e = C;
  long long g = 0;
  long long ankstesnis = 0;
  long long i = 0;
  const long long N = B - A + 1;
  // Widens the window by one mark a pass, alternately to the right and left: C..C, C..C+1,
  // C-1..C+1. The full window gains P, which exceeds M, so the target is reached by i = N at the
  // latest.
  while (g < M && i < N) {
    i++;
    s = C - (i - 1) / 2;
    e = C + i / 2;
    ankstesnis = g;
    g = pelnas(s, e);
  }
  // Steps back when the previous window was closer to M. With M = 100 and gains 80 then 160, the
  // excess 60 is above the shortfall 20, so 80 is taken; a tie keeps the wider window.
  if (i > 0 && g - M > M - ankstesnis) {
    i--;
    g = ankstesnis;
    // The empty window needs its own case: integer division truncates towards zero, so the general
    // formula with i = 0 would give C..C, a window of one mark.
    if (i == 0) {
      s = C + 1;
      e = C;
    } else {
      s = C - (i - 1) / 2;
      e = C + i / 2;
    }
  }
  if (K == 0) {
    if (suformuoti_nurodytus_burbulus(static_cast<int>(s), static_cast<int>(e), 1, k) != 0) return kPagalbineNepavyko;
  } else {
    // Index of the first bubble about to be appended. The bubbles follow in mark order, so the one
    // for mark m sits at pirmas + (m - (F + A)).
    const int pirmas = k->keiciamu_burbulu_sk;
    if (suformuoti_nurodytus_burbulus(static_cast<int>(F + A), static_cast<int>(F + B),
                                      static_cast<int>(K), k) != 0) {
      return kPagalbineNepavyko;
    }
    // The window raises the count of bubbles already in the list instead of adding second ones on
    // the same marks, so the list grows by N entries at most.
    for (long long m = s; m <= e; m++) {
      k->burbulai[pirmas + (m - (F + A))].kartai = static_cast<int32_t>(K + 1);
    }
  }
  if (debuginam > 100) {
    spausdinti_logaf("Euristika: ilginimo_euristika_skardieji_scenarijus3(): fonemos_ilgis: %lld, "
            "siekiamas_fonemos_ilgis: %lld, siekiamas_pailginimas: %lld, maksimalus_pailginimas: "
            "%lld, pakartojimu_skaicius: %lld, trukstamas_pailginimas: %lld, "
            "burbulu_sekos_pradzia: %lld, burbulu_sekos_pabaiga: %lld, busimas_pailginimas: %lld",
            L, T, D, P, K, M, s - F, e - F, g);
  }
  return 0;
}

// Picks slots (candidate marks numbered 1..N) until dropping them would remove at least D samples,
// then appends one bubble for each. Odd slots go first because their spans only touch at the ends;
// even slots overlap them and are used when the odd ones do not suffice.
int trumpinimo_euristika_skardieji_scenarijus3(int nuo, int iki, double x, tkontekstas* k) {
  if (x >= 1) return 0;
  const long long F = k->pirmojo_piko_nr;
  const long long A = nuo;
  const long long B = iki;
  if (!pikai_yra(k) || A < 1 || B < A || B + 1 >= static_cast<long long>(k->piku_sk)) return 0;
  const long long L = static_cast<long long>(k->fonemos_pabaiga) - k->fonemos_pradzia;
  long long T = 0;
  if (!siekiamas_ilgis(L, x, &T)) return kPagalbineNepavyko;
  const long long D = L - T;
  const long long N = B - A + 1;
  auto pikas_slote = [&](long long j) { return F + A - 1 + j; };
  auto slot_pelnas = [&](long long j) {
    const long long m = pikas_slote(j);
    const long long S = pikas(m + 1) - pikas(m - 1);
    // Half the span between the neighbouring marks, rounded up: a span of 201 counts as 101.
    return S - S / 2;
  };
  // Chosen slots in the order chosen; at most one bubble per slot, and the
  // bubble list holds no more than MAX_KEICIAMI_BURBULAI.
  long long pasirinkti[MAX_KEICIAMI_BURBULAI + 1];
  int kiekis = 0;
  long long g = 0;
  long long ankstesnis = 0;
  auto paskutinis = [&]() { return kiekis > 0 ? pasirinkti[kiekis - 1] : 0; };
  auto paskutinio_pikas = [&]() { return kiekis > 0 ? pikas_slote(pasirinkti[kiekis - 1]) : 0; };
  bool per_daug = false;
  auto pasirinkti_slota = [&](long long j) {
    // A full array only raises the flag, which ends both stages; the function then fails before it
    // appends any bubble.
    if (kiekis >= MAX_KEICIAMI_BURBULAI) {
      per_daug = true;
      return;
    }
    pasirinkti[kiekis++] = j;
    // The gain before this choice is kept for the later test whether the last slot should be given
    // up.
    ankstesnis = g;
    g += slot_pelnas(j);
  };

  // Stage I: odd slots from the middle outwards.
  {
    const long long kk = (N + 1) / 2;
    long long a = (kk + 1) / 2;
    long long b = -1;
    long long i = 0;
    if (debuginam > 200) {
      spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji_scenarijus3(): I etapas: "
              "max_burbulu_sk=%lld, k=%lld, i=%lld, a=%lld, b=%lld, burb=%lld, pik=%lld, "
              "busimas_patrumpinimas=%lld",
              N, kk, i, a, b, paskutinis(), paskutinio_pikas(), g);
    }
    while (g < D && i < kk && !per_daug) {
      // The step grows by one and changes sign each pass, so a swings around the middle. For N =
      // 9, kk is 5 and a runs 3, 4, 2, 5, 1, which gives slots 5, 7, 3, 9, 1.
      a = a + b * i;
      b = -b;
      pasirinkti_slota(2 * a - 1);
      i++;
      if (debuginam > 200) {
        spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji_scenarijus3(): I etapas: i=%lld, "
                "a=%lld, b=%lld, burb=%lld, pik=%lld, busimas_patrumpinimas=%lld",
                i, a, b, paskutinis(), paskutinio_pikas(), g);
      }
    }
  }
  // Stage II: even slots from both ends inwards.
  {
    const long long kk = N / 2;
    long long a = kk + 1;
    long long b = -1;
    long long i = 0;
    if (debuginam > 200) {
      spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji_scenarijus3(): II etapas: "
              "max_burbulu_sk=%lld, k=%lld, i=%lld, a=%lld, b=%lld, burb=%lld, pik=%lld, "
              "busimas_patrumpinimas=%lld",
              N, kk, i, a, b, paskutinis(), paskutinio_pikas(), g);
    }
    while (g < D && i < kk && !per_daug) {
      // Here the step shrinks while its sign alternates, so a jumps between the ends. For N = 9,
      // kk is 4 and a runs 1, 4, 2, 3, which gives slots 2, 8, 4, 6.
      a = a + b * (kk - i);
      b = -b;
      pasirinkti_slota(2 * a);
      i++;
      if (debuginam > 200) {
        spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji_scenarijus3(): II etapas: i=%lld, "
                "a=%lld, b=%lld, burb=%lld, pik=%lld, busimas_patrumpinimas=%lld",
                i, a, b, paskutinis(), paskutinio_pikas(), g);
      }
    }
  }
  if (per_daug) {
    if (debuginam) {
      spausdinti_logaf("programa nesusidoroja, padidinti MAX_KEICIAMI_BURBULAI parametra: dabar yra %d, o "
              "turi buti bent %d",
              MAX_KEICIAMI_BURBULAI, MAX_KEICIAMI_BURBULAI + 1);
    }
    return kPagalbineNepavyko;
  }
  // Gives up the last slot when stopping short is closer to D: with D = 140 and gains 100 then
  // 200, the excess 60 is above the shortfall 40. If all slots together stay below D, the left
  // side is negative and nothing is dropped.
  if (kiekis > 0 && g - D > D - ankstesnis) {
    kiekis--;
    g -= slot_pelnas(pasirinkti[kiekis]);
    if (debuginam > 200) {
      spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji_scenarijus3(): atsisakome paskutinio "
              "burbulo: burb=%lld, pik=%lld, busimas_patrumpinimas=%lld",
              pasirinkti[kiekis], pikas_slote(pasirinkti[kiekis]), g);
    }
  }
  // Bubbles in ascending slot order.
  for (int x1 = 1; x1 < kiekis; x1++) {
    long long v = pasirinkti[x1];
    int y = x1 - 1;
    // Insertion sort. No two entries are equal, since each stage takes a slot at most once and the
    // stages use different parities.
    while (y >= 0 && pasirinkti[y] > v) {
      pasirinkti[y + 1] = pasirinkti[y];
      y--;
    }
    pasirinkti[y + 1] = v;
  }
  for (int j = 0; j < kiekis; j++) {
    const int m = static_cast<int>(pikas_slote(pasirinkti[j]));
    // One call per slot, because the chosen marks need not be adjacent.
    if (suformuoti_nurodytus_burbulus(m, m, 1, k) != 0) return kPagalbineNepavyko;
  }
  if (debuginam > 100) {
    spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji_scenarijus3(): fonemos_ilgis: %lld, "
            "siekiamas_fonemos_ilgis: %lld, siekiamas_patrumpinimas: %lld, "
            "busimas_patrumpinimas: %lld",
            L, T, D, g);
  }
  return 0;
}

int ilginimo_euristika_skardieji(tkontekstas* k) {
  // The first and last marks lack a neighbour inside the unit, so fewer than 3 marks leave no
  // candidate. Such a unit keeps its length and this is not a failure.
  if (k->piku_sk < 3) return 0;
  if (scenarijus != 3) return 0;
  return ilginimo_euristika_skardieji_scenarijus3(1, static_cast<int>(k->piku_sk) - 2,
                                                 k->greitinimo_koef, k);
}

int trumpinimo_euristika_skardieji(tkontekstas* k) {
  // Irregular marks are only logged; the shortening goes on with them.
  if (debuginam && !reguliarus_pikai(k)) {
    spausdinti_logaf("Euristika: trumpinimo_euristika_skardieji(): !!! Nereguliarus pikai: %s, nr: %d, "
            "piku_sk: %d",
            fonemos_vardas(k->fonemos_nr), k->fonemos_nr, static_cast<int>(k->piku_sk));
  }
  if (k->piku_sk < 3 || !pikai_yra(k)) return 0;
  const long long F = k->pirmojo_piko_nr;
  const long long n = k->piku_sk;
  const long long pirmas = pikas(F);
  const long long paskutinis = pikas(F + n - 1);
  // The first inner mark is a candidate only if the stretch before the first mark is longer than
  // half the first period. With a period of 100, a lead of 60 gives A = 1 and a lead of 40 gives A
  // = 2. B mirrors this at the unit's end.
  const int A = 2 * (pirmas - static_cast<long long>(k->fonemos_pradzia)) > pikas(F + 1) - pirmas ? 1 : 2;
  const int B = 2 * (static_cast<long long>(k->fonemos_pabaiga) - paskutinis) >
                        paskutinis - pikas(F + n - 2)
                    ? static_cast<int>(n - 2)
                    : static_cast<int>(n - 3);
  // With 3 or 4 marks the narrowed ends can cross, which leaves nothing to drop.
  if (B < A) return 0;
  if (scenarijus != 3) return 0;
  return trumpinimo_euristika_skardieji_scenarijus3(A, B, k->greitinimo_koef, k);
}

int euristika_skardieji(tkontekstas* k) {
  if (k->greitinimo_koef < 1) return trumpinimo_euristika_skardieji(k);
  if (k->greitinimo_koef != 1) return ilginimo_euristika_skardieji(k);
  return 0;
}

// ---------------------------------------------------------------------------
// Unvoiced units.

int ilginimo_euristika_duslieji_scenarijus3(unsigned int nuo, unsigned int iki, double x,
                                           tkontekstas* k) {
  if (x <= 1) return 0;
  const long long L = static_cast<long long>(k->fonemos_pabaiga) - k->fonemos_pradzia;
  long long T = 0;
  if (!siekiamas_ilgis(L, x, &T)) return kPagalbineNepavyko;
  const long long D = T - L;
  const char* vardas = fonemos_vardas(k->fonemos_nr);
  const bool is_pirmojo = pauze_ar_sprogstamasis(vardas);
  long long pr = nuo;
  long long pab = iki;
  if (is_pirmojo) {
    const long long m = (pr + pab) / 2;
    // An entry of zero width and count 0 in the middle of the unit's own region comes before the
    // borrowed bubbles, whose positions lie in the first unit.
    if (!prideti_burbula(k, m, m, m, 0)) return kPagalbineNepavyko;
    double a = 0, b = 0;
    leistinos_srities_ribos_dusliuju_ilginimui(0, &a, &b);
    const long long ilgis0 = fonemu_kiekis > 0 ? fonemu_ilgiai[0] : 0;
    // The first unit starts at sample 0, so fractions of its length are already absolute
    // positions. With no units loaded the region is empty and the loop adds nothing.
    pr = static_cast<long long>(a * ilgis0);
    pab = static_cast<long long>(b * ilgis0);
  }
  const long long W = pab - pr;
  long long R = D;
  sesti_atsitiktini(0);
  while (R > 0) {
    long long l = W;
    double u = 0;
    if (!is_pirmojo) {
      u = atsitiktinis() / 2147483647.0;
      // Takes 20 to 100 percent of the region. With W = 1000 the first draw after seeding is about
      // 0.078, so l = 262 and the bubble gains 131 samples. Borrowed stretches skip this draw and
      // start from the full width.
      l = static_cast<long long>((u * (1 - 0.2) + 0.2) * W);
    }
    // A bubble shorter than 2 samples lengthens nothing: take 2 where the
    // region allows it, and stop where it does not.
    if (l < 2) {
      if (W < 2) break;
      l = 2;
    }
    // Trims the last bubble to the exact remainder: with R = 30 a length of 100 becomes 60. As l
    // is at least 2, R falls on every pass and the loop ends.
    if (l / 2 > R) l = 2 * R;
    const double u2 = atsitiktinis() / 2147483647.0;
    // The offset lies in 0..W - l, so the bubble stays inside the region.
    const long long o = static_cast<long long>(u2 * static_cast<double>(W - l));
    const long long b_pr = pr + o;
    const long long b_pab = b_pr + l;
    if (!prideti_burbula(k, b_pr, (b_pr + b_pab) / 2, b_pab, 1)) return kPagalbineNepavyko;
    if (debuginam > 100) {
      spausdinti_logaf("Euristika: ilginimo_euristika_duslieji_scenarijus3(): burbulo nr: %d, ilgis: "
              "%lld/%lld, pradzia: %lld",
              k->keiciamu_burbulu_sk - 1, l, W, o);
    }
    R -= l / 2;
  }
  if (debuginam > 100) {
    spausdinti_logaf("Euristika: ilginimo_euristika_duslieji_scenarijus3(): fonemos_ilgis: %lld, "
            "siekiamas_fonemos_ilgis: %lld, siekiamas_pailginimas: %lld, keiciamu_burbulu_sk: %d",
            L, T, D, k->keiciamu_burbulu_sk);
  }
  return 0;
}

int trumpinimo_euristika_duslieji_scenarijus3(unsigned int nuo, unsigned int iki, double x,
                                             tkontekstas* k) {
  const long long a = nuo;
  const long long b = iki;
  // A region of 100 samples or less is left alone, and the unit keeps its length without a
  // failure.
  if (x >= 1 || b - a <= 100) return 0;
  const long long L = static_cast<long long>(k->fonemos_pabaiga) - k->fonemos_pradzia;
  long long T = 0;
  if (!siekiamas_ilgis(L, x, &T)) return kPagalbineNepavyko;
  long long d = L - T;
  // Caps the cut at the region's width less 100, so a strong request shortens the unit by less
  // than asked.
  if ((b - a) - 100 < d) d = (b - a) - 100;
  const long long m = (a + b) / 2;
  if (d > 100) {
    // Two overlapping bubbles, each d wide, span d + 100 samples centred on m; the cap above keeps
    // them in the region. With m = 1500 and d = 300 they are 1300, 1400, 1600 and 1400, 1600,
    // 1700.
    const long long e = m - (d + 100) / 2;
    if (!prideti_burbula(k, e, e + 100, e + d, 1)) return kPagalbineNepavyko;
    if (!prideti_burbula(k, e + 100, e + d, e + d + 100, 1)) return kPagalbineNepavyko;
  } else {
    // A small cut needs a single symmetric bubble 2 * d wide: d = 80 at m = 1500 gives 1420, 1500,
    // 1580.
    if (!prideti_burbula(k, m - d, m, m + d, 1)) return kPagalbineNepavyko;
  }
  return 0;
}

namespace {

// Turns the phoneme's fractions into absolute sample positions, truncated. An 's' unit of 2000
// samples starting at 5000 gets 5500..6300.
void srities_ribos(tkontekstas* k, bool ilginimui, unsigned int* nuo, unsigned int* iki) {
  double a = 0, b = 0;
  if (ilginimui) {
    leistinos_srities_ribos_dusliuju_ilginimui(k->fonemos_nr, &a, &b);
  } else {
    leistinos_srities_ribos_dusliuju_trumpinimui(k->fonemos_nr, &a, &b);
  }
  const double L = static_cast<double>(k->fonemos_pabaiga - k->fonemos_pradzia);
  *nuo = k->fonemos_pradzia + static_cast<unsigned int>(a * L);
  *iki = k->fonemos_pradzia + static_cast<unsigned int>(b * L);
}

}  // namespace

int ilginimo_euristika_duslieji(tkontekstas* k) {
  unsigned int nuo = 0, iki = 0;
  srities_ribos(k, true, &nuo, &iki);
  if (scenarijus != 3) return 0;
  return ilginimo_euristika_duslieji_scenarijus3(nuo, iki, k->greitinimo_koef, k);
}

int trumpinimo_euristika_duslieji(tkontekstas* k) {
  unsigned int nuo = 0, iki = 0;
  srities_ribos(k, false, &nuo, &iki);
  if (scenarijus != 3) return 0;
  return trumpinimo_euristika_duslieji_scenarijus3(nuo, iki, k->greitinimo_koef, k);
}

int euristika_duslieji(tkontekstas* k) {
  if (k->greitinimo_koef < 1) return trumpinimo_euristika_duslieji(k);
  if (k->greitinimo_koef != 1) return ilginimo_euristika_duslieji(k);
  return 0;
}

// Entry point for one unit. The class and factor must be set and the bubble list emptied
// beforehand, because the heuristics only append. A nonzero result makes
// change_phoneme_rate_internal give the unit up.
int euristika(tkontekstas* k) {
  switch (k->fonemos_klase) {
    case 0:
    // Class 3 shares the voiced path, but change_phoneme_rate_internal gives it a factor of at
    // least 1, so from there it is lengthened or left alone.
    case 3:
      return euristika_skardieji(k);
    case 1:
      return euristika_duslieji(k);
    default:
      return 0;
  }
}
