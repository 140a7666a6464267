// Duration heuristics: which pitch periods (voiced units) or stretches
// (unvoiced units) of a unit to repeat or drop so that its length is
// multiplied by the context's greitinimo_koef. They fill the bubble list of
// the context and return 0, or -1 when the list cannot hold the bubbles (the
// unit then cannot be produced).
#pragma once

#include "base/export.h"
#include "ratechange/RateChange.h"

// The heuristics family in use. Only 3 is built; other values give no bubbles.
constexpr int scenarijus = 3;

int euristika(tkontekstas* kontekstas);
int euristika_skardieji(tkontekstas* kontekstas);
int euristika_duslieji(tkontekstas* kontekstas);
int ilginimo_euristika_skardieji(tkontekstas* kontekstas);
int trumpinimo_euristika_skardieji(tkontekstas* kontekstas);
int ilginimo_euristika_duslieji(tkontekstas* kontekstas);
int trumpinimo_euristika_duslieji(tkontekstas* kontekstas);

// Relative marks nuo..iki of the unit are the candidates.
int ilginimo_euristika_skardieji_scenarijus3(int nuo, int iki, double x,
                                                       tkontekstas* kontekstas);
int trumpinimo_euristika_skardieji_scenarijus3(int nuo, int iki, double x,
                                                         tkontekstas* kontekstas);
// Absolute sample positions nuo..iki are the allowed region.
int ilginimo_euristika_duslieji_scenarijus3(unsigned int nuo, unsigned int iki, double x,
                                                      tkontekstas* kontekstas);
int trumpinimo_euristika_duslieji_scenarijus3(unsigned int nuo, unsigned int iki,
                                                        double x, tkontekstas* kontekstas);

// Fractions of the unit's length that bound the region where an unvoiced
// unit may be lengthened or shortened (the same for both).
void leistinos_srities_ribos_dusliuju_ilginimui(int fonemos_nr, double* nuo, double* iki);
void leistinos_srities_ribos_dusliuju_trumpinimui(int fonemos_nr, double* nuo,
                                                            double* iki);

// Factor of the weighted scenario: w * (x - 1) + 1 by the phoneme's letter.
double koreguoti_greitinimo_koef_scenarijus4(tkontekstas* kontekstas);
