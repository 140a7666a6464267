// Export macros of libTovmir_interface.
//
// Everything is built with hidden visibility; only declarations marked here
// are visible in the shared library. TOVMIR_API gives C linkage (the JNI side
// and foreign callers look the symbols up by their plain names);
// TOVMIR_EXPORT keeps C++ linkage for the few exported functions that take
// C++ types or are templates.
#pragma once

#if defined(_WIN32)
#define TOVMIR_VISIBLE __declspec(dllexport)
#else
#define TOVMIR_VISIBLE __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define TOVMIR_API extern "C" TOVMIR_VISIBLE
#else
#define TOVMIR_API TOVMIR_VISIBLE
#endif

#define TOVMIR_EXPORT TOVMIR_VISIBLE
