// Diagnostic logging: four debug levels and the writers of the log and dump
// files. Every build starts with all levels at 0, and with all of them at 0
// nothing is ever opened or written (the engine speaks whatever a screen
// reader hands it, passwords included, so text must never reach shared
// storage unless a developer asked for it).
#pragma once

#include <cstdint>
#include <string>

#include "base/export.h"

// Levels, set by the host; the engine never changes them.
//   debug      Java binding: input text, status, steps (>100), events (>1000)
//   debug1     synthesis driver: normalized text, positions, unit arrays
//   debug2     text normalization: positions around the UTF-16 conversion
//   debuginam  prosody modification: steps (!=0), per phoneme (>100), dumps (>200)
extern "C" TOVMIR_VISIBLE int debug;
extern "C" TOVMIR_VISIBLE int debug1;
extern "C" TOVMIR_VISIBLE int debug2;
extern "C" TOVMIR_VISIBLE int debuginam;

// Directory of the log files, "/sdcard" by default. Desktop tools and tests
// point it elsewhere. A null or empty directory restores the default.
TOVMIR_API void setLogDirectory(const char* dir);
TOVMIR_API const char* getLogDirectory();

// True when any of the four levels is non-zero.
bool loggingEnabled();

// Full path of a file in the log directory.
std::string logFilePath(const char* fileName);

// Append "<local time> <message>\n" to OKSA_log.txt / OKSA_interface_log.txt.
TOVMIR_API void spausdinti_loga(const char* message);
TOVMIR_API void spausdinti_loga1(const char* message);

// Append `count` UTF-16 units, each widened to a 32-bit little-endian unit,
// and a newline unit to OKSA_interface_logw.txt.
TOVMIR_API void spausdinti_logaw(const uint16_t* text, int count);

// Raw little-endian sample dumps: "<dir>/<local time> <name>.dat3" announced
// in the engine log, and ".dat2" announced in the Java-binding log.
TOVMIR_API void spausdinti_short_masyva(const char* name, const int16_t* samples, int count);
TOVMIR_API void spausdinti_short_masyva1(const char* name, const int16_t* samples, int count);

// One engine-log line "[ [0, v0], [1, v1], ...  ]" for int, unsigned int and
// unsigned short arrays.
template <typename T>
TOVMIR_EXPORT void spausdinti_int_masyva(const T* values, int count);

extern template TOVMIR_EXPORT void spausdinti_int_masyva<int>(const int*, int);
extern template TOVMIR_EXPORT void spausdinti_int_masyva<unsigned int>(const unsigned int*, int);
extern template TOVMIR_EXPORT void spausdinti_int_masyva<unsigned short>(const unsigned short*, int);
