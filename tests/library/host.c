/* A C host of libTovmir_interface, linked against it like any program:
 *   host TEXTNORM_DIR VOICE_DIR LOG_DIR
 * loads the test voice, speaks a fixed text and prints the status, the
 * counts and a hash of the samples and events. Built three ways:
 *   plain;
 *   HOST_OVERRIDES: the host defines its own normalizeText, unloadLibraries
 *     and debug1 = 1, none of which may change what the library does (exit
 *     status 3 if the library called one of the host's functions);
 *   HOST_DLSYM: the host turns the library's own debug1 on through dlsym,
 *     which must make the library log. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef HOST_DLSYM
#include <dlfcn.h>
#endif

#include "tovmir.h"
#include "tovmir_stages.h"

#ifdef HOST_OVERRIDES
static int hostFunctionCalled = 0;

int debug1 = 1;

int normalizeText(const uint16_t* text, uint32_t len, char* out, int32_t outSize, int32_t* letPos,
                  int digitGroupSize, int symbolLevel, int optionalRules, int readEmoji) {
  (void)text, (void)len, (void)letPos, (void)digitGroupSize, (void)symbolLevel;
  (void)optionalRules, (void)readEmoji;
  hostFunctionCalled = 1;
  if (outSize > 4) strcpy(out, "OI\n");
  return TOVMIR_OK;
}

void unloadLibraries(void) { hostFunctionCalled = 1; }
#endif

static uint64_t fnv(uint64_t h, const void* data, size_t n) {
  const unsigned char* p = (const unsigned char*)data;
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211u;
  return h;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: host TEXTNORM_DIR VOICE_DIR LOG_DIR\n");
    return 2;
  }
  setLogDirectory(argv[3]);
#ifdef HOST_DLSYM
  void* lib = dlopen("libTovmir_interface.so", RTLD_NOW | RTLD_NOLOAD);
  int* level = lib != NULL ? (int*)dlsym(lib, "debug1") : NULL;
  if (level == NULL) {
    fprintf(stderr, "host: the library's debug1 cannot be found\n");
    return 2;
  }
  *level = 1;
#endif
  /* A failing load unloads everything from inside initOKSA. */
  int bad = initOKSA(argv[1], "/nonexistent-voice-dir/");
  int rc = initOKSA(argv[1], argv[2]);
  printf("bad voice: %d (%s)\nload: %d\n", bad, tovmirStatusMessage(bad), rc);
  if (rc != TOVMIR_OK) return 1;

  static const char ascii[] = "Labas rytas. Ai oi ua, baigta!";
  uint16_t text[sizeof ascii];
  for (size_t i = 0; i < sizeof ascii; i++) text[i] = (uint16_t)(unsigned char)ascii[i];
  uint32_t nsamples = 400000;
  int nevents = 2000;
  int16_t* samples = calloc(nsamples, sizeof *samples);
  event* events = calloc((size_t)nevents, sizeof *events);
  if (samples == NULL || events == NULL) return 1;
  rc = synthesizeWholeText(text, (uint32_t)(sizeof ascii - 1), samples, &nsamples, events, &nevents,
                           100, 100, 4, 1, 1, 0);
  uint64_t h = fnv(1469598103934665603u, samples, nsamples * sizeof *samples);
  h = fnv(h, events, (size_t)nevents * sizeof *events);
  printf("synthesis: %d, %u samples, %d events, hash %016llx\n", rc, nsamples, nevents,
         (unsigned long long)h);
  free(samples);
  free(events);
#ifdef HOST_OVERRIDES
  if (hostFunctionCalled) {
    fprintf(stderr, "host: the library called a function the host defines\n");
    return 3;
  }
#else
  unloadLibraries();
#endif
  return rc == TOVMIR_OK && nsamples > 0 ? 0 : 1;
}
