// Engine lifecycle and the whole-text synthesis driver.
#include "engine/Tovmir_interface.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/oksa_log.h"
#include "base/phonemes.h"
#include "ratechange/RateChange.h"
#include "textnorm/textnorm.h"
#include "transcription/kirctranskr.h"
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

// Per-sentence limits of the pipeline.
constexpr int kSentenceMax = 199;        // bytes of one sentence
constexpr int kTranscriptionSize = 500;  // bytes of its transcription text
constexpr int kUnitsMax = kTranscrMaxUnits;
const int kAutoAccentRulesUsed = autoAccentRulesDriverCount;

constexpr int kFirstNormalizationSize = 10000;
constexpr int kNormalizationAttempts = 5;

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

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  spausdinti_loga(line);
}

// A directory string the loaders can use: not empty (it ends with '/') and
// shorter than kDirectoryMax bytes.
bool usableDirectory(const char* dir) {
  return dir != nullptr && dir[0] != '\0' && std::strlen(dir) < static_cast<size_t>(kDirectoryMax);
}

}  // namespace

int tovmirDriverAccentRuleCount() { return kAutoAccentRulesUsed; }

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

char sentenceEndMark(char* sentence) {
  int last = static_cast<int>(std::strlen(sentence)) - 1;
  if (last < 1) return '.';
  if (sentence[last] == '\r') sentence[last--] = '\0';
  switch (sentence[last]) {
    case '!':
      sentence[last] = '\0';
      return '!';
    case '?':
      sentence[last] = '\0';
      return '?';
    case ',':
    case '.':
    case ':':
    case ';':
      sentence[last] = '\0';
      return '.';
    default:
      return '.';
  }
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

struct SentenceUnits {
  uint16_t rows[kUnitsMax];
  uint16_t separators[kUnitsMax];
  int32_t positions[kUnitsMax];
  uint16_t durations[kUnitsMax];
  uint32_t selected[kUnitsMax];
};

void logUnits(const SentenceUnits& u, int n, const int32_t* letPos, int from, int to) {
  spausdinti_loga("unitsRows masyvas:");
  spausdinti_int_masyva(u.rows, n);
  spausdinti_loga("unitsRowsNextSeparators masyvas:");
  spausdinti_int_masyva(u.separators, n);
  spausdinti_loga("unitsLet masyvas:");
  spausdinti_int_masyva(u.positions, n);
  logLine("letPos masyvas nuo lp=%d vietos:", from);
  spausdinti_int_masyva(letPos + from, to - from);
}

// Index of the space at which to split `sentence` into two halves, or -1.
int middleSpace(const char* sentence) {
  int len = static_cast<int>(std::strlen(sentence));
  int best = -1;
  for (int i = 1; i < len - 1; i++) {
    if (sentence[i] == ' ' && (best < 0 || std::abs(i - len / 2) < std::abs(best - len / 2))) best = i;
  }
  return best;
}

// Index near the middle of a word at which to cut it, keeping every accent
// mark with the letter before it, or -1.
int middleLetter(const char* sentence) {
  int len = static_cast<int>(std::strlen(sentence));
  for (int i = len / 2; i > 0 && i < len; i++) {
    if (std::strchr("`^~", sentence[i]) == nullptr) return i;
  }
  return -1;
}

// Speaks one sentence of at most kSentenceMax bytes whose characters have
// the source positions letPos[0..]. A sentence whose transcription does not
// fit the unit arrays is split at a word boundary (or, in a word that long,
// between two letters) and spoken in halves.
void speakSentence(Synthesis& syn, char* sentence, const int32_t* letPos, const int32_t* letPosEnd,
                   const int32_t* letPosBase) {
  if (syn.stopped) return;
  if (std::strcmp(sentence, " ") == 0) sentence[0] = '\0';
  // Keep a copy: the transcription strips and rewrites the sentence.
  char original[kSentenceMax + 1];
  std::snprintf(original, sizeof original, "%s", sentence);

  SentenceUnits u;
  std::memset(u.rows, 0, sizeof u.rows);
  std::memset(u.separators, 0, sizeof u.separators);
  std::memset(u.positions, 0, sizeof u.positions);
  const char mark = sentenceEndMark(sentence);
  if (debug1 != 0) logLine("Sakinys: [%s]", sentence);

  char transcription[kTranscriptionSize];
  int n = KircTranskr(sentence, transcription, kTranscriptionSize, u.rows, u.separators,
                      u.positions, letPos, kAutoAccentRulesUsed);
  if (n == TOVMIR_ERR_TEXT_OVERFLOW || n >= kUnitsMax) {
    // Too many phonemes for one pass: speak the halves on their own, so that
    // no word is lost.
    int cut = middleSpace(original);
    int skip = 1;  // the space between the halves
    if (cut < 0) {
      // A single word too long for one pass: cut it between two letters,
      // so that its second half is spoken too.
      cut = middleLetter(original);
      skip = 0;
    }
    if (cut > 0) {
      char second[kSentenceMax + 1];
      std::snprintf(second, sizeof second, "%s", original + cut + skip);
      original[cut] = '\0';
      speakSentence(syn, original, letPos, letPosEnd, letPosBase);
      speakSentence(syn, second, letPos + cut + skip, letPosEnd, letPosBase);
      return;
    }
  }
  if (n < 3) return;

  ilgiai(u.rows, u.separators, n, u.durations);
  uint32_t cost = 0;
  int r = selectUnits(u.rows, u.separators, u.durations, n, u.selected, &cost);
  if (r != 0) {
    syn.result = r;
    syn.stopped = true;
    return;
  }
  u.separators[n - 1] = static_cast<uint8_t>(mark);
  if (debug1 != 0) {
    logUnits(u, n, letPosBase, static_cast<int>(letPos - letPosBase),
             static_cast<int>(letPosEnd - letPosBase));
  }

  if (syn.E == 0) syn.write(kSentenceEvent, u.rows[0], u.positions[0], syn.S);
  for (int i = 0; i < n && !syn.stopped; i++) {
    if (stopRequested.load(std::memory_order_relaxed)) {
      syn.result = kStreamStopped;
      syn.stopped = true;
      return;
    }
    const uint32_t unit = u.selected[i];
    int c = validUnit(unit) ? syn.addUnit(lengthPercentage(syn.rate, u.durations[i], unit), unit) : -81;
    if (c < 0) {
      syn.result = c;
      syn.stopped = true;
      return;
    }
    syn.write(kPhonemeEvent, u.rows[i], u.positions[i], syn.S);
    if (syn.stopped) return;
    syn.S += static_cast<uint32_t>(c);
    if (u.separators[i] == '+' && i + 1 < n) {
      syn.write(kWordEvent, u.rows[i + 1], u.positions[i + 1], syn.S);
    }
  }
  syn.write(kSentenceEvent, u.rows[n - 1], u.positions[n - 1], syn.S);
  if (!syn.stopped) syn.sentenceDone();
}

// Speaks one line of the normalized text; lines longer than a sentence
// buffer are cut at the last space that fits (or, in a single word that long,
// at the buffer's end) and spoken piece by piece.
void speakLine(Synthesis& syn, const char* line, int length, const int32_t* letPos,
               const int32_t* letPosEnd, const int32_t* letPosBase) {
  int start = 0;
  do {
    int take = length - start;
    if (take > kSentenceMax) {
      take = kSentenceMax;
      int space = take;
      while (space > 0 && line[start + space] != ' ') space--;
      if (space > 0) {
        take = space;
      } else {
        // No space: keep accent marks with their letter.
        while (take > 1 && std::strchr("`^~", line[start + take]) != nullptr) take--;
      }
    }
    char sentence[kSentenceMax + 1];
    std::memcpy(sentence, line + start, take);
    sentence[take] = '\0';
    speakSentence(syn, sentence, letPos + start, letPosEnd, letPosBase);
    start += take;
    if (start < length && line[start] == ' ') start++;
  } while (start < length && !syn.stopped);
}

// The normalized text of one call with the source position of each byte.
struct Normalized {
  std::vector<char> text;
  std::vector<int32_t> letPos;
  int length = 0;  // bytes before the terminating NUL
};

// Normalizes the whole text, retrying with doubled buffers when it does not
// fit. Returns 0 or the status of the call.
int normalizeWhole(const uint16_t* text, uint32_t len, int digitGroupSize, int symbolLevel,
                   int optionalRules, int readEmoji, Normalized& out) {
  // The position array needs an entry for every input unit and one more
  // for the end, also when the text is exactly as long as the first size.
  uint64_t size = len + 1ull > kFirstNormalizationSize ? len + 1ull : kFirstNormalizationSize;
  std::vector<char>& normalized = out.text;
  std::vector<int32_t>& letPos = out.letPos;
  try {
    normalized.resize(size);
    letPos.resize(size);
  } catch (const std::bad_alloc&) {
    return TOVMIR_ERR_NO_MEMORY;
  }
  int status = 0;
  for (int attempt = 0; attempt < kNormalizationAttempts; attempt++) {
    for (uint32_t k = 0; k < len; k++) letPos[k] = static_cast<int32_t>(k);
    letPos[len] = 0;
    status = normalizeText(text, len, normalized.data(), static_cast<int32_t>(size), letPos.data(),
                           digitGroupSize, symbolLevel, optionalRules, readEmoji);
    if (status == 0 || attempt == kNormalizationAttempts - 1) break;
    size *= 2;
    try {
      if (size > INT32_MAX) throw std::bad_alloc();
      normalized.resize(size);
      letPos.resize(size);
    } catch (const std::bad_alloc&) {
      if (debug1 != 0) {
        spausdinti_loga("Nepavyko padidinti atminties normalizuotam tekstui arba raidziu poziciju masyvui");
      }
      return TOVMIR_ERR_NO_MEMORY_GROW;
    }
  }
  if (status != 0) return status;

  out.length = static_cast<int>(std::strlen(normalized.data()));
  if (debug1 != 0) {
    std::string line = "Normalizuotas tekstas: [" + std::string(normalized.data()) + "]";
    spausdinti_loga(line.c_str());
    spausdinti_loga("letPos masyvas:");
    spausdinti_int_masyva(letPos.data(), out.length);
  }
  return 0;
}

// The sentence loop: every line of the normalized text in order, until the
// text ends or the synthesis stops.
void speakNormalized(Synthesis& syn, const Normalized& nt) {
  const char* base = nt.text.data();
  const int32_t* letPos = nt.letPos.data();
  const int total = nt.length;
  int lp = 0;
  while (lp < total && !syn.stopped) {
    const char* end = static_cast<const char*>(std::memchr(base + lp, '\n', total - lp));
    int length = end != nullptr ? static_cast<int>(end - (base + lp)) : total - lp;
    speakLine(syn, base + lp, length, letPos + lp, letPos + total, letPos);
    if (end == nullptr) break;
    lp += length + 1;
  }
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
    Normalized nt;
    int status = normalizeWhole(text, len, digitGroupSize, symbolLevel, optionalRules, readEmoji, nt);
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
    Normalized nt;
    int status = normalizeWhole(text, len, digitGroupSize, symbolLevel, optionalRules, readEmoji, nt);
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
