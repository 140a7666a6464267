// Engine lifecycle and the whole-text synthesis driver.
#include "engine/Tovmir_interface.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/oksa_log.h"
#include "base/phonemes.h"
#include "frontend/front_end.h"
#include "ratechange/RateChange.h"
#include "textnorm/textnorm.h"
#include "transcription/transkr.h"
#include "unitsel/durations.h"
#include "unitsel/unit_database.h"
#include "unitsel/unit_search.h"

namespace {

// The voice directory that is loaded; empty when nothing is.
char katLoaded[kDirectoryMax] = "";

// Speech-database tables published by the loader.
char dbfv[DB_LENTELIU_TALPA][4];
int dbilg[DB_LENTELIU_TALPA];
int dbadr[DB_LENTELIU_TALPA];
short* wholeinput = nullptr;
int dbUnits = 0;

constexpr int kUnitsMax = frontend::kUnitsMax;

// Statuses the loaders report when a file cannot be opened; a directory
// string too long to use is refused with the code of the first loader that
// would have used it.
constexpr int kRulesCannotOpen = TOVMIR_ERR_RULES_OPEN;
constexpr int kTranscriptionRulesCannotOpen = TOVMIR_ERR_TRANSCR_RULES_OPEN;

// The largest distance by which a unit of the loaded voice may add into the
// output before its own start: the samples a stream holds back at the end of
// each sentence, because the next sentence's first units may still add into
// them.
uint32_t voiceReach = 0;

// Set by tovmirStop, cleared when a synthesis starts; read before every unit.
std::atomic<bool> stopRequested{false};

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Wanted length of a unit as a percentage of its recorded length. The
// product of rate, duration and the sample rate overflows 32 bits for long
// units at slow rates, so it is formed in 64 bits.
int lengthPercentage(int rate, uint16_t duration, uint32_t unit) {
  int64_t pct = static_cast<int64_t>(rate) * duration * 22050 / 1000 / dbilg[unit];
  return pct > INT32_MAX ? INT32_MAX : static_cast<int>(pct);
}

bool validUnit(uint32_t unit) {
  return unit < static_cast<uint32_t>(dbUnits) && unit < DB_LENTELIU_TALPA && dbilg[unit] > 0;
}

// A directory string the loaders can use: not empty (it ends with '/') and
// shorter than kDirectoryMax bytes.
bool usableDirectory(const char* dir) {
  return dir != nullptr && dir[0] != '\0' && std::strlen(dir) < static_cast<size_t>(kDirectoryMax);
}

}  // namespace

void tovmirStop() { stopRequested.store(true, std::memory_order_relaxed); }

int initOKSA(const char* textNormDir, const char* voiceDir) {
  int result = 0;
  const bool loadTextNorm = katLoaded[0] == '\0';
  if (loadTextNorm) {
    result = usableDirectory(textNormDir) ? initTextNorm(textNormDir, "rules.txt") : kRulesCannotOpen;
  }
  // An empty voice directory never names the loaded voice: with nothing
  // loaded it would otherwise match the empty katLoaded and report success.
  if (result == 0 && !usableDirectory(voiceDir)) result = kTranscriptionRulesCannotOpen;
  if (result == 0 && std::strcmp(voiceDir, katLoaded) != 0) {
    if (result == 0) result = initTranscrOKSA(voiceDir);
    if (result == 0) result = initFaktoriai(voiceDir);
    if (result == 0) result = initUnitSel(voiceDir);
    if (result == 0) {
      result = initRateChange(voiceDir, dbfv, dbilg, dbadr, &wholeinput);
      dbUnits = result == 0 ? loadedUnitCount() : 0;
    }
    if (result == 0) {
      std::snprintf(katLoaded, sizeof katLoaded, "%s", voiceDir);
      voiceReach = voiceOverlapReach(dbilg, dbadr, dbUnits);
    }
  }
  if (result != 0) unloadLibraries();
  return result;
}

void unloadLibraries() {
  unloadTextNormalization();
  atlaisvinti_atminti_ir_inicializuoti();
  wholeinput = nullptr;
  dbUnits = 0;
  voiceReach = 0;
  katLoaded[0] = '\0';
}

int synthesizePhoneme(int rate, int pitch, uint16_t duration, uint32_t unit, int16_t* out,
                      uint32_t room) {
  if (!validUnit(unit) || out == nullptr) return TOVMIR_ERR_UNIT_FAILED;
  return change_phoneme_rate(lengthPercentage(rate, duration, unit), pitch, unit, out, room);
}

namespace {

struct Stream;

// The state of one synthesis. The whole-text call writes into the caller's
// buffers; the streaming call writes its samples into a buffer of its own
// that grows as a sentence needs (index 0 holds absolute sample `base`) and
// collects each sentence's events before handing them to its callback.
struct Synthesis {
  int rate;
  int pitch;
  int16_t* samples;
  uint32_t sampleCapacity;
  uint32_t S = 0;  // samples written
  event* events;
  int eventCapacity;
  int E = 0;  // events written
  int result = 0;
  bool stopped = false;
  Stream* stream = nullptr;     // set by the streaming call
  uint32_t base = 0;            // absolute index of samples[0]
  std::vector<event>* pending = nullptr;  // the current sentence's events

  // Appends one event; a full array ends the synthesis with -17.
  void write(int16_t id, uint16_t phoneme, int32_t charOffset, uint32_t signOffset) {
    if (stopped) return;
    const event e{id, phoneme, charOffset, static_cast<int32_t>(signOffset)};
    if (pending != nullptr) {
      pending->push_back(e);
      E++;
      return;
    }
    events[E] = e;
    E++;
    if (E >= eventCapacity) {
      result = TOVMIR_ERR_EVENTS_FULL;
      stopped = true;
    }
  }

  // Adds one unit at the running position; returns its length or -81.
  int addUnit(int percentage, uint32_t unit) {
    if (stream == nullptr) {
      return change_phoneme_rate_at(percentage, pitch, unit, samples, S, sampleCapacity);
    }
    const uint32_t at = S - base;
    if (at > static_cast<uint32_t>(INT32_MAX)) return TOVMIR_ERR_UNIT_FAILED;
    short* buffer = samples;
    unsigned int capacity = sampleCapacity;
    int c = change_phoneme_rate_internal(percentage, pitch, unit, &buffer, &capacity, 1,
                                         static_cast<int>(at));
    // The buffer may have moved, or been freed when it could not grow.
    samples = buffer;
    sampleCapacity = capacity;
    if (c < 0 || samples == nullptr) return TOVMIR_ERR_UNIT_FAILED;
    if (static_cast<uint64_t>(S) + static_cast<uint32_t>(c) > INT32_MAX) return TOVMIR_ERR_UNIT_FAILED;
    return c;
  }

  void sentenceDone();
};

void logUnits(const frontend::Sentence& s, const uint16_t* separators, const int32_t* letPos,
              int from, int to) {
  spausdinti_loga("unitsRows masyvas:");
  spausdinti_int_masyva(s.rows, s.count);
  spausdinti_loga("unitsRowsNextSeparators masyvas:");
  spausdinti_int_masyva(separators, s.count);
  spausdinti_loga("unitsLet masyvas:");
  spausdinti_int_masyva(s.positions, s.count);
  spausdinti_logaf("letPos masyvas nuo lp=%d vietos:", from);
  spausdinti_int_masyva(letPos + from, to - from);
}

// The back half of the road: every sentence of the front end gets its
// durations and units, and is spoken with its events.
class Speaker : public frontend::Visitor {
 public:
  Speaker(Synthesis& syn, const frontend::NormalizedText& nt) : syn_(syn), nt_(nt) {}

  bool stopped() const override { return syn_.stopped; }

  void sentence(const frontend::Sentence& s) override {
    const int n = s.count;
    uint16_t separators[kUnitsMax];
    uint16_t durations[kUnitsMax];
    uint32_t selected[kUnitsMax];
    std::memcpy(separators, s.separators, n * sizeof separators[0]);
    ilgiai(s.rows, separators, n, durations);
    uint32_t cost = 0;
    int r = selectUnits(s.rows, separators, durations, n, selected, &cost);
    if (r != 0) {
      syn_.result = r;
      syn_.stopped = true;
      return;
    }
    separators[n - 1] = static_cast<uint8_t>(s.endMark);
    if (debug1 != 0) {
      const int32_t* base = nt_.letPos.data();
      logUnits(s, separators, base, static_cast<int>(s.letPos - base), nt_.length);
    }

    if (syn_.E == 0) syn_.write(kSentenceEvent, s.rows[0], s.positions[0], syn_.S);
    for (int i = 0; i < n && !syn_.stopped; i++) {
      if (stopRequested.load(std::memory_order_relaxed)) {
        syn_.result = kStreamStopped;
        syn_.stopped = true;
        return;
      }
      const uint32_t unit = selected[i];
      int c = validUnit(unit) ? syn_.addUnit(lengthPercentage(syn_.rate, durations[i], unit), unit)
                              : TOVMIR_ERR_UNIT_FAILED;
      if (c < 0) {
        syn_.result = c;
        syn_.stopped = true;
        return;
      }
      syn_.write(kPhonemeEvent, s.rows[i], s.positions[i], syn_.S);
      if (syn_.stopped) return;
      syn_.S += static_cast<uint32_t>(c);
      if (separators[i] == '+' && i + 1 < n) {
        syn_.write(kWordEvent, s.rows[i + 1], s.positions[i + 1], syn_.S);
      }
    }
    syn_.write(kSentenceEvent, s.rows[n - 1], s.positions[n - 1], syn_.S);
    if (!syn_.stopped) syn_.sentenceDone();
  }

 private:
  Synthesis& syn_;
  const frontend::NormalizedText& nt_;
};

// Speaks every sentence of the normalized text in order, until the text
// ends or the synthesis stops.
void speakNormalized(Synthesis& syn, const frontend::NormalizedText& nt) {
  Speaker speaker(syn, nt);
  frontend::walk(nt, 0, speaker);
}

constexpr uint32_t kFirstStreamBuffer = 1u << 16;

// The streaming state: the caller's callback, and how much of the output
// it has been given.
struct Stream {
  tovmirStreamCallback callback;
  void* user;
  uint32_t holdBack;
  uint32_t delivered = 0;  // absolute samples handed to the callback
  std::vector<event> events;

  // Hands the samples that can no longer change, and the events, to the
  // callback, then moves what is kept (the held-back samples and the tail
  // that the last units added beyond the running position) to the front of
  // the buffer. `upTo` is the absolute end of the samples to hand over.
  void deliver(Synthesis& syn, uint32_t upTo) {
    if (upTo < delivered) upTo = delivered;
    const int16_t* from = syn.samples + (delivered - syn.base);
    const int r = callback(user, from, upTo - delivered, events.empty() ? nullptr : events.data(),
                           static_cast<int>(events.size()));
    events.clear();
    delivered = upTo;
    const uint32_t shift = delivered - syn.base;
    if (shift > 0 && shift <= syn.sampleCapacity) {
      const uint32_t keep = syn.sampleCapacity - shift;
      std::memmove(syn.samples, syn.samples + shift, keep * sizeof(int16_t));
      std::memset(syn.samples + keep, 0, shift * sizeof(int16_t));
      syn.base = delivered;
    }
    if (r != 0) {
      syn.result = kStreamStopped;
      syn.stopped = true;
    }
  }
};

void Synthesis::sentenceDone() {
  if (stream == nullptr) return;
  stream->deliver(*this, S > stream->holdBack ? S - stream->holdBack : 0);
}

}  // namespace

int synthesizeWholeText(const uint16_t* text, uint32_t len, int16_t* samples, uint32_t* nsamples,
                        event* events, int* nevents, int rate, int pitch, int digitGroupSize,
                        int symbolLevel, int optionalRules, int readEmoji) {
  if ((text == nullptr && len > 0) || samples == nullptr || nsamples == nullptr ||
      events == nullptr || nevents == nullptr || *nevents <= 0) {
    return TOVMIR_ERR_NO_MEMORY;
  }
  stopRequested.store(false, std::memory_order_relaxed);
  try {
    Synthesis syn{clamp(rate, 30, 300), clamp(pitch, 75, 133), samples, *nsamples, 0, events,
                  *nevents};
    frontend::NormalizedText nt;
    int status = frontend::normalize(text, len, {digitGroupSize, symbolLevel, optionalRules, readEmoji}, nt);
    if (status != 0) return status;
    speakNormalized(syn, nt);
    if (syn.result == 0 || syn.result == TOVMIR_ERR_EVENTS_FULL ||
        syn.result == TOVMIR_ERR_UNIT_FAILED || syn.result == kStreamStopped) {
      *nsamples = syn.S;
      *nevents = syn.E;
    }
    return syn.result;
  } catch (const std::bad_alloc&) {
    return TOVMIR_ERR_NO_MEMORY;
  } catch (...) {
    return TOVMIR_ERR_NO_MEMORY;
  }
}

int synthesizeStreaming(const uint16_t* text, uint32_t len, int rate, int pitch,
                        int digitGroupSize, int symbolLevel, int optionalRules, int readEmoji,
                        tovmirStreamCallback callback, void* user) {
  if ((text == nullptr && len > 0) || callback == nullptr) return TOVMIR_ERR_NO_MEMORY;
  stopRequested.store(false, std::memory_order_relaxed);
  Synthesis syn{clamp(rate, 30, 300), clamp(pitch, 75, 133), nullptr, 0, 0, nullptr, 0};
  // The sample buffer grows by realloc inside the unit synthesis, so it is
  // malloc storage; syn.samples always tells where it is now (null when
  // growing failed), and it is released on every path.
  struct Release {
    Synthesis& syn;
    ~Release() { std::free(syn.samples); }
  } release{syn};
  try {
    Stream stream{callback, user, voiceReach, 0, {}};
    frontend::NormalizedText nt;
    int status = frontend::normalize(text, len, {digitGroupSize, symbolLevel, optionalRules, readEmoji}, nt);
    if (status != 0) return status;
    const uint32_t first = kFirstStreamBuffer + 2 * stream.holdBack;
    syn.samples = static_cast<int16_t*>(std::calloc(first, sizeof(int16_t)));
    if (syn.samples == nullptr) return TOVMIR_ERR_NO_MEMORY;
    syn.sampleCapacity = first;
    syn.stream = &stream;
    syn.pending = &stream.events;
    speakNormalized(syn, nt);
    // The held-back samples close the stream.
    if (syn.result == 0 && syn.S > stream.delivered) stream.deliver(syn, syn.S);
    return syn.result;
  } catch (const std::bad_alloc&) {
    return TOVMIR_ERR_NO_MEMORY;
  } catch (...) {
    return TOVMIR_ERR_NO_MEMORY;
  }
}
