// Export macros of libTovmir_interface.
//
// Everything is built with hidden visibility, and the library's version
// script exports only the functions declared in the public headers
// include/tovmir.h and include/tovmir_stages.h, the JNI entry points and the
// four debug levels (TOVMIR_VISIBLE in base/oksa_log.h). A function marked
// TOVMIR_API here but not declared in a public header stays internal.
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
