// Diagnostic logging: four debug levels and the writers of the log and dump
// files. Every build starts with all levels at 0, and with all of them at 0
// nothing is ever opened or written (the engine speaks whatever a screen
// reader hands it, passwords included, so text must never reach shared
// storage unless a developer asked for it).
#pragma once

#include <cstdint>
#include <string>

#include "base/export.h"
#include "tovmir_stages.h"

// Levels, set by the host (tovmirSetDebugLevels, or these variables found
// with dlsym); the engine never changes them. They are the only data the
// library exports.
//   debug      Java binding: input text, status, steps (>100), events (>1000)
//   debug1     synthesis driver: normalized text, positions, unit arrays
//   debug2     text normalization: positions around the UTF-16 conversion
//   debuginam  prosody modification: steps (!=0), per phoneme (>100), dumps (>200)
extern "C" TOVMIR_VISIBLE int debug;
extern "C" TOVMIR_VISIBLE int debug1;
extern "C" TOVMIR_VISIBLE int debug2;
extern "C" TOVMIR_VISIBLE int debuginam;

// True when any of the four levels is non-zero.
bool loggingEnabled();

// One engine-log line formatted as by printf (at most 1023 bytes), as
// spausdinti_loga writes it. Callers test their debug level first.
void spausdinti_logaf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Full path of a file in the log directory.
std::string logFilePath(const char* fileName);

// One engine-log line "[ [0, v0], [1, v1], ...  ]" for int, unsigned int and
// unsigned short arrays.
template <typename T>
void spausdinti_int_masyva(const T* values, int count);

extern template void spausdinti_int_masyva<int>(const int*, int);
extern template void spausdinti_int_masyva<unsigned int>(const unsigned int*, int);
extern template void spausdinti_int_masyva<unsigned short>(const unsigned short*, int);
