// Overlap-add copying of one database unit into an output buffer.
//
// Every operation works on one tkontekstas and keeps the invariant
//   einamasis_naujo_signalo_nr = output start
//       + (einamasis_signalo_nr - fonemos_pradzia) + einamasis_postumis.
// Samples are added into the output (16-bit wrap, no clipping). Output
// indices below 0 are dropped; an index at or beyond the capacity grows the
// buffer when that is allowed and fails otherwise. Source positions outside
// the recording read as silence. Each operation returns 0 or -1.
#pragma once

#include <cstddef>

#include "base/export.h"
#include "ratechange/RateChange.h"

int Hann_lango_kaire_puse(int nuo, int i, int n, tkontekstas* kontekstas);
int Hann_lango_desine_puse(int nuo, int i, int n, tkontekstas* kontekstas);
int pailginti_masyva_naujas_signalas(long long iki, tkontekstas* kontekstas);
void klaida(const char* pranesimas);
int kopijuoti_signala(unsigned int iki, tkontekstas* kontekstas);
int kopijuoti_signala_nekeiciant_tono_aukscio(unsigned int iki, tkontekstas* kontekstas);
int kopijuoti_signala_keiciant_tono_auksti(unsigned int iki, tkontekstas* kontekstas);
int kopijuoti_signala_pradzioj(tkontekstas* kontekstas);
int kopijuoti_signala_pabaigoj(tkontekstas* kontekstas);
int iterpti_burbula(burbulas b, tkontekstas* kontekstas);
int ilginti_fonema(tkontekstas* kontekstas);
int ismesti_burbulu_grandine(burbulas pirmas, burbulas paskutinis, tkontekstas* kontekstas);
int trumpinti_fonema(tkontekstas* kontekstas);

namespace ratechange {
// Allocator used to grow the output buffer; tests replace it to make growth
// fail.
extern void* (*pailginimo_realloc)(void*, size_t);
}  // namespace ratechange
