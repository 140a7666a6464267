// JNI binding of com.qorvath.bervon.SarvelService: directory strings in,
// samples out as a little-endian byte array, word positions as triples
// {start sample, first character, last character} in a long[].
#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/Tovmir_interface.h"
#include "base/oksa_log.h"
#include "base/phonemes.h"

static_assert(sizeof(jlong) == sizeof(int64_t), "64-bit word positions");

namespace {

// Event and sample capacities: 2 events and 5000 samples per character,
// with floors for short texts.
constexpr uint32_t kMinEvents = 7000;
constexpr uint32_t kMinSamples = 8750000;
// Doublings of both capacities tried when a synthesis fills them, and how
// close to full (20 s of samples) the sample buffer must be for a -81 to
// count as full.
constexpr int kCapacityRetries = 3;
constexpr uint64_t kFullMargin = 20 * 22050;

void logStep(const char* okText, const char* failFormat, int code) {
  if (debug <= 100) return;
  char line[1024];
  if (code == 0) {
    spausdinti_loga1(okText);
  } else {
    std::snprintf(line, sizeof line, failFormat, code);
    spausdinti_loga1(line);
  }
}

std::string javaString(JNIEnv* env, jstring s) {
  if (s == nullptr) return std::string();
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (chars == nullptr) return std::string();
  std::string copy(chars);
  env->ReleaseStringUTFChars(s, chars);
  return copy;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_qorvath_bervon_SarvelService_initOKSA(JNIEnv* env, jobject,
                                                                       jstring textNormDir,
                                                                       jstring voiceDir) {
  try {
    std::string textNorm = javaString(env, textNormDir);
    std::string voice = javaString(env, voiceDir);
    return initOKSA(textNorm.c_str(), voice.c_str());
  } catch (...) {
    return TOVMIR_ERR_NO_MEMORY;
  }
}

JNIEXPORT void JNICALL Java_com_qorvath_bervon_SarvelService_unloadLibraries(JNIEnv*, jobject) {
  unloadLibraries();
}

JNIEXPORT jbyteArray JNICALL Java_com_qorvath_bervon_SarvelService_synthesizeWholeText(
    JNIEnv* env, jobject, jstring text, jint rate, jint pitch, jlongArray words,
    jint digitGroupSize, jint symbolLevel, jint optionalRules, jint readEmoji) {
  if (debug > 100) spausdinti_loga1("Tovmir_interface: Java_com_qorvath_bervon_SarvelService_synthesizeWholeText");
  if (text == nullptr) return nullptr;
  int code = 0;
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (chars == nullptr) return nullptr;
  const uint32_t len = static_cast<uint32_t>(env->GetStringLength(text));
  static_assert(sizeof(jchar) == sizeof(uint16_t), "UTF-16 code units");
  const uint16_t* units = reinterpret_cast<const uint16_t*>(chars);
  if (debug != 0) spausdinti_logaw(units, static_cast<int>(len));

  uint64_t eventCapacity = 2ull * len + 100;
  if (eventCapacity < kMinEvents) eventCapacity = kMinEvents;
  uint64_t sampleCapacity = 5000ull * len;
  if (sampleCapacity < kMinSamples) sampleCapacity = kMinSamples;
  if (sampleCapacity > UINT32_MAX) sampleCapacity = UINT32_MAX;
  if (eventCapacity > INT32_MAX) eventCapacity = INT32_MAX;

  event* events = new (std::nothrow) event[eventCapacity];
  if (events == nullptr) code = TOVMIR_ERR_JNI_EVENTS;
  logStep("Atminties isskyrimas evarr masyvui: ok.",
          "Atminties isskyrimas evarr masyvui: klaida. Klaidos kodas: %d", code);

  int16_t* samples = nullptr;
  if (code == 0) {
    samples = new (std::nothrow) int16_t[sampleCapacity]();
    if (samples == nullptr) code = TOVMIR_ERR_JNI_SAMPLES;
    logStep("Atminties isskyrimas signbuf masyvui: ok.",
            "Atminties isskyrimas signbuf masyvui: klaida. Klaidos kodas: %d", code);
  }

  uint32_t sampleCount = 0;
  int eventCount = 0;
  if (code == 0) {
    // The capacities are a policy of 2 events and 5000 samples per
    // character, which number- and symbol-heavy text can exceed. A synthesis
    // cut short by a full array is spoken again with both doubled, a few
    // times and while memory allows, so that no text is lost; only what still
    // does not fit is delivered truncated. A -81 is retried only when the
    // sample buffer was in fact nearly full.
    for (int attempt = 0;; attempt++) {
      sampleCount = static_cast<uint32_t>(sampleCapacity);
      eventCount = static_cast<int>(eventCapacity);
      code = synthesizeWholeText(units, len, samples, &sampleCount, events, &eventCount, rate, pitch,
                                 digitGroupSize, symbolLevel, optionalRules, readEmoji);
      const bool full = code == TOVMIR_ERR_EVENTS_FULL ||
                        (code == TOVMIR_ERR_UNIT_FAILED && sampleCount + kFullMargin >= sampleCapacity);
      if (!full || attempt == kCapacityRetries) break;
      const uint64_t moreEvents = 2 * eventCapacity;
      const uint64_t moreSamples = 2 * sampleCapacity;
      if (moreEvents > INT32_MAX || moreSamples > UINT32_MAX) break;
      event* biggerEvents = new (std::nothrow) event[moreEvents];
      int16_t* biggerSamples = new (std::nothrow) int16_t[moreSamples]();
      if (biggerEvents == nullptr || biggerSamples == nullptr) {
        delete[] biggerEvents;
        delete[] biggerSamples;
        break;  // keep the truncated result in hand
      }
      delete[] events;
      delete[] samples;
      events = biggerEvents;
      samples = biggerSamples;
      eventCapacity = moreEvents;
      sampleCapacity = moreSamples;
    }
    if ((code == TOVMIR_ERR_EVENTS_FULL || code == TOVMIR_ERR_UNIT_FAILED) && sampleCount > 0) code = 0;
    if (debug > 100) {
      logStep("synthesizeWholeText(): ok.", "synthesizeWholeText(): klaida. Klaidos kodas: %d", code);
    }
  }
  env->ReleaseStringChars(text, chars);

  if (code == 0 && debug > 1000) {
    spausdinti_loga1("evarr masyvas:");
    char line[1024];
    for (int i = 0; i < eventCount; i++) {
      std::snprintf(line, sizeof line, "%d: Id=%d, id2fv(phonviz)=%s, charOffset=%d, signOffset=%ld",
                    i, events[i].Id, id2fv(events[i].phonviz), events[i].charOffset,
                    static_cast<long>(events[i].signOffset));
      spausdinti_loga1(line);
    }
  }

  std::vector<int64_t> triples;
  if (code == 0) {
    try {
      triples = wordTriples(events, eventCount);
    } catch (const std::bad_alloc&) {
      code = TOVMIR_ERR_JNI_WORDS;
    }
    logStep("Atminties isskyrimas tmp_res_ev masyvui: ok.",
            "Atminties isskyrimas tmp_res_ev masyvui: klaida. Klaidos kodas: %d", code);
  }
  if (code == 0) {
    if (words == nullptr) code = TOVMIR_ERR_JNI_WORDS;
    logStep("result_ev != NULL: ok.", "result_ev == NULL: klaida. Klaidos kodas: %d", code);
  }
  if (code == 0 && !triples.empty()) {
    // A words array that is too short raises ArrayIndexOutOfBoundsException
    // in the caller; nothing more is done here with the exception pending.
    env->SetLongArrayRegion(words, 0, static_cast<jsize>(triples.size()), reinterpret_cast<const jlong*>(triples.data()));
    if (env->ExceptionCheck()) code = TOVMIR_ERR_JNI_WORDS;
  }

  jbyteArray result = nullptr;
  if (code == 0) {
    const uint64_t bytes = 2ull * sampleCount;
    result = bytes <= INT32_MAX ? env->NewByteArray(static_cast<jsize>(bytes)) : nullptr;
    if (result == nullptr) {
      code = TOVMIR_ERR_JNI_WORDS;
      env->ExceptionClear();  // an OutOfMemoryError becomes the null result
    }
    logStep("Atminties isskyrimas result masyvui: ok.",
            "Atminties isskyrimas result masyvui: klaida. Klaidos kodas: %d", code);
    // The samples as 16-bit little-endian bytes, converted through a small
    // buffer so that no further allocation can fail here.
    jbyte chunk[8192];
    const uint32_t perChunk = sizeof chunk / 2;
    for (uint32_t from = 0; code == 0 && from < sampleCount; from += perChunk) {
      const uint32_t n = sampleCount - from < perChunk ? sampleCount - from : perChunk;
      for (uint32_t i = 0; i < n; i++) {
        const uint16_t v = static_cast<uint16_t>(samples[from + i]);
        chunk[2 * i] = static_cast<jbyte>(v & 0xFF);
        chunk[2 * i + 1] = static_cast<jbyte>(v >> 8);
      }
      env->SetByteArrayRegion(result, static_cast<jsize>(2 * from), static_cast<jsize>(2 * n), chunk);
    }
  }

  delete[] events;
  delete[] samples;
  if (debug != 0 && code != 0) {
    char line[64];
    std::snprintf(line, sizeof line, "Klaida. Klaidos kodas: %d", code);
    spausdinti_loga1(line);
  }
  return code == 0 ? result : nullptr;
}

}  // extern "C"
