// The engine's entry points (declared in the public header tovmir.h:
// loading and unloading a voice, whole-text and streaming synthesis,
// stopping, one-unit synthesis) and the driver's internal helpers.
#pragma once

#include <cstdint>
#include <vector>

#include "tovmir.h"

enum EventKind : int16_t {
  kSentenceEvent = TOVMIR_EVENT_SENTENCE,
  kWordEvent = TOVMIR_EVENT_WORD,
  kPhonemeEvent = TOVMIR_EVENT_PHONEME
};

// Directory strings of this length or more are refused.
constexpr int kDirectoryMax = TOVMIR_DIRECTORY_MAX;

// The status of a synthesis that its stream's callback or tovmirStop stopped.
constexpr int kStreamStopped = TOVMIR_ERR_STOPPED;

// Word positions of an event stream, three values per word: the sample
// where the word starts, the source position of its first phoneme and that
// of its last phoneme.
std::vector<int64_t> wordTriples(const event* events, int count);
