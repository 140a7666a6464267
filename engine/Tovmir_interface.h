// The engine's entry points: loading and unloading a voice, whole-text
// synthesis with its event stream, and one-unit synthesis.
#pragma once

#include <cstdint>
#include <vector>

#include "base/export.h"

// Timing record of the event stream (12 bytes, shared with the Java side).
struct event {
  int16_t Id;          // 1 sentence boundary, 2 word boundary, 4 phoneme
  uint16_t phonviz;    // phoneme id the event refers to
  int32_t charOffset;  // source position (UTF-16 index) of that phoneme
  int32_t signOffset;  // sample position where the event takes effect
};
static_assert(sizeof(event) == 12, "event is a 12-byte record");

enum EventKind : int16_t { kSentenceEvent = 1, kWordEvent = 2, kPhonemeEvent = 4 };

// Directory strings of this length or more are refused.
constexpr int kDirectoryMax = 200;

// Loads text normalization (when nothing is loaded) and the voice (when it
// differs from the loaded one). Directories end with '/'. Returns 0 or the
// first loader's status; on failure everything is unloaded.
TOVMIR_API int initOKSA(const char* textNormDir, const char* voiceDir);
TOVMIR_API void unloadLibraries();

// Speaks `len` UTF-16 units into `samples` (zero-filled, capacity *nsamples)
// and `events` (capacity *nevents). On 0, -17 and -81 the counts come back
// holding what was written.
TOVMIR_API int synthesizeWholeText(const uint16_t* text, uint32_t len, int16_t* samples,
                                   uint32_t* nsamples, event* events, int* nevents, int rate,
                                   int pitch, int digitGroupSize, int symbolLevel,
                                   int optionalRules, int readEmoji);

// The status of a streaming synthesis that its callback stopped.
constexpr int kStreamStopped = -18;

// Receives a stream's output in order: `samples` continue the samples of the
// previous call and `events` (positions counted from the start of the whole
// output, like those of synthesizeWholeText) follow the previous events. Both
// arrays are valid only during the call. Returns 0 to go on, anything else
// to stop the synthesis.
typedef int (*tovmirStreamCallback)(void* user, const int16_t* samples, uint32_t nsamples,
                                    const event* events, int nevents);

// Speaks `len` UTF-16 units like synthesizeWholeText, but hands the output
// to `callback` sentence by sentence (a long line piece by piece): one call
// with the events of each spoken sentence and the samples that are final by
// then. The last samples of a sentence are held back while the next
// sentence's first units may still add into them, so a call may carry fewer
// samples than its sentence spans, and the stream ends with a call that
// carries the held-back samples and no events. Joined, the calls give
// exactly the samples and events synthesizeWholeText gives. Returns 0, a
// status of normalization, unit search or unit synthesis (-81), -15 when
// memory runs out, or kStreamStopped when the callback asked to stop; in
// every case the callbacks already made stand and nothing more is called.
TOVMIR_API int synthesizeStreaming(const uint16_t* text, uint32_t len, int rate, int pitch,
                                   int digitGroupSize, int symbolLevel, int optionalRules,
                                   int readEmoji, tovmirStreamCallback callback, void* user);

// Adds unit `unit` at `duration` ms (scaled by rate %) and pitch % into
// `out`; returns its new length in samples or a negative status.
TOVMIR_API int synthesizePhoneme(int rate, int pitch, uint16_t duration, uint32_t unit,
                                 int16_t* out, uint32_t room);

// Word positions of an event stream, three values per word: the sample
// where the word starts, the source position of its first phoneme and that
// of its last phoneme.
std::vector<int64_t> wordTriples(const event* events, int count);
