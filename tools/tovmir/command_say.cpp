// say: the text spoken into a WAV file (or a player), with the word timings
// and the event list.
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "tools/tovmir/commands.h"
#include "tools/tovmir/dirs.h"
#include "tools/tovmir/engine_api.h"
#include "tools/tovmir/input.h"
#include "tools/tovmir/messages.h"
#include "tools/tovmir/output.h"
#include "tools/tovmir/player.h"

namespace tovmir_cli {

namespace {

// Word characters, for widening a word's span to the end of the input word
// it was read from.
bool wordChar(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c >= 0x80 && c <= 0xBF) return false;      // Latin-1 symbols and spaces
  if (c >= 0x2000 && c <= 0x206F) return false;  // general punctuation
  if (c == 0x3000 || c == kReplacement) return false;
  return true;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// Word timings of one piece's events. A word runs from its word-boundary
// event to the next one; its last character is that of its last phoneme,
// widened to the end of the input word (so that a word whose last letters
// are silent, or a number read as several words, shows the whole input
// word) but never into the next word's first character.
std::vector<WordTiming> wordsOf(const Piece& p, const event* ev, int count, int64_t sampleBase) {
  struct Raw {
    int64_t start;
    int32_t first, last;
  };
  std::vector<Raw> raw;
  bool open = false;
  for (int i = 0; i < count; i++) {
    if (ev[i].Id != kWordEvent) continue;
    if (open && i > 0) {
      raw.back().last = ev[i - 1].charOffset;
      open = false;
    }
    if (ev[i].phonviz != kPauseId) {
      raw.push_back({ev[i].signOffset, ev[i].charOffset, ev[i].charOffset});
      open = true;
    }
  }
  if (open && count > 0) raw.back().last = ev[count - 1].charOffset;

  const int64_t n = static_cast<int64_t>(p.cps.size());
  auto local = [&](int32_t unit) -> int64_t {
    if (p.cpOfUnit.empty()) return 0;
    size_t u = unit < 0 ? 0 : static_cast<size_t>(unit);
    if (u >= p.cpOfUnit.size()) u = p.cpOfUnit.size() - 1;
    return p.cpOfUnit[u] - p.firstIndex;
  };
  std::vector<WordTiming> words;
  for (size_t w = 0; w < raw.size(); w++) {
    int64_t first = local(raw[w].first);
    int64_t limit = n;
    if (w + 1 < raw.size()) {
      const int64_t nextFirst = local(raw[w + 1].first);
      if (nextFirst > first) limit = nextFirst;
    }
    // A word that replaced a span starting with a space (an abbreviation
    // rule's " g.") carries the space's position: start at its letter.
    while (first + 1 < limit && isSpace(p.cps[first])) first++;
    int64_t last = std::max(first, local(raw[w].last));
    while (last + 1 < limit && wordChar(p.cps[last + 1]) && wordChar(p.cps[last])) last++;
    if (last >= limit && limit > first) last = limit - 1;
    WordTiming t;
    t.text = toUtf8(p.cps, static_cast<size_t>(first), static_cast<size_t>(last + 1));
    t.startSample = sampleBase + raw[w].start;
    t.firstChar = p.firstIndex + first;
    t.lastChar = p.firstIndex + last;
    words.push_back(t);
  }
  return words;
}

int loadVoice(const Options& o, std::string& voiceDir) {
  TextNormChoice tn;
  if (!chooseTextNorm(o, tn)) return kExitEngine;
  if (!chooseVoice(o, voiceDir)) return kExitEngine;
  if (tn.dir.size() >= static_cast<size_t>(kDirectoryMax) || voiceDir.size() >= static_cast<size_t>(kDirectoryMax)) {
    error("directory name too long (at most " + std::to_string(kDirectoryMax - 1) + " bytes)");
    return kExitFile;
  }
  if (!isDirectory(voiceDir)) {
    error("voice directory not found: " + voiceDir);
    return kExitEngine;
  }
  // One load; the status tells whether the normalization rules (loaded
  // first) or the voice failed, so that the message names the right
  // directory.
  const int r = initOKSA(tn.dir.c_str(), voiceDir.c_str());
  if (r == TOVMIR_ERR_RULES_OPEN || r == TOVMIR_ERR_LIST_FILE_OPEN) {
    reportLoadFailure("the text-normalization rules", r, tn.dir);
    return kExitEngine;
  }
  if (r != 0) {
    reportLoadFailure("the voice", r, voiceDir);
    return kExitEngine;
  }
  return -1;
}

// What the stream of one piece goes into.
struct SayStream {
  WavWriter* wav;
  std::vector<event>* events;  // null when no timings are written
  uint64_t samples = 0;        // samples of this piece
  bool writeFailed = false;
  bool outOfMemory = false;
};

int onSpeech(void* user, const int16_t* samples, uint32_t n, const event* events, int nevents) {
  SayStream& st = *static_cast<SayStream*>(user);
  if (n > 0 && !st.wav->append(samples, n)) {
    st.writeFailed = true;
    return 1;
  }
  st.samples += n;
  if (st.events != nullptr && nevents > 0) {
    try {
      st.events->insert(st.events->end(), events, events + nevents);
    } catch (const std::bad_alloc&) {
      st.outOfMemory = true;
      return 1;
    }
  }
  return 0;
}

}  // namespace

int commandSay(const Options& o) {
  std::string voiceDir;
  int r = loadVoice(o, voiceDir);
  if (r >= 0) return r;
  InputReader in;
  r = openInput(o, in);
  if (r >= 0) {
    unloadLibraries();
    return r;
  }
  if (!o.play && o.output == "-" && isatty(STDOUT_FILENO) == 1) {
    error("not writing a WAV file to a terminal: redirect standard output or use -o FILE");
    unloadLibraries();
    return kExitUsage;
  }
  Player player;
  WavWriter wav;
  if (o.play) {
    std::string err;
    if (!player.start(&err)) {
      error(err);
      unloadLibraries();
      return kExitFile;
    }
    if (!wav.openStream(player.stream(), player.name(), true)) {
      error(wav.error());
      unloadLibraries();
      return kExitFile;
    }
  } else if (!wav.open(o.output, o.raw)) {
    error(wav.error());
    unloadLibraries();
    return kExitFile;
  }
  RecordWriter words, events;
  if (!o.words.empty() && !words.open(o.words, "text\tstart_sample\tstart_time\tfirst_char\tlast_char")) {
    error(words.error());
    unloadLibraries();
    return kExitFile;
  }
  if (!o.events.empty() && !events.open(o.events, "kind\tphoneme\tphoneme_id\tchar\tstart_sample\tstart_time")) {
    error(events.error());
    unloadLibraries();
    return kExitFile;
  }

  Progress progress(o.quiet);
  int exitStatus = 0;
  Piece piece;
  std::vector<event> evs;
  const bool timings = !o.words.empty() || !o.events.empty();
  int64_t sampleBase = 0;
  while (exitStatus == 0 && in.next(piece)) {
    const uint32_t len = static_cast<uint32_t>(piece.utf16.size());
    // The speech is written as each sentence is made; the timings of a
    // piece are written when it ends.
    evs.clear();
    SayStream st{&wav, timings ? &evs : nullptr};
    const int status = synthesizeStreaming(piece.utf16.data(), len, o.rate, o.pitch, o.digitGroup,
                                           o.symbolLevel, o.optionalRules, o.readEmoji, onSpeech, &st);
    if (st.writeFailed) {
      progress.done();
      error(wav.error());
      exitStatus = kExitFile;
      break;
    }
    if (st.outOfMemory) {
      progress.done();
      error("out of memory");
      exitStatus = kExitEngine;
      break;
    }
    const int nevents = static_cast<int>(evs.size());
    if (!o.words.empty()) {
      for (const WordTiming& w : wordsOf(piece, evs.data(), nevents, sampleBase)) {
        if (!words.write(w)) {
          error(words.error());
          exitStatus = kExitFile;
          break;
        }
      }
    }
    if (!o.events.empty()) {
      for (int i = 0; i < nevents && exitStatus == 0; i++) {
        const event& e = evs[i];
        int64_t ch = -1;
        if (e.charOffset >= 0 && static_cast<size_t>(e.charOffset) < piece.cpOfUnit.size()) {
          ch = piece.cpOfUnit[e.charOffset];
        }
        if (!events.write(EventRecord{e.Id, e.phonviz, ch, sampleBase + e.signOffset})) {
          error(events.error());
          exitStatus = kExitFile;
        }
      }
    }
    sampleBase += static_cast<int64_t>(st.samples);
    if (status != 0 && exitStatus == 0) {
      progress.done();
      error((st.samples > 0 ? "synthesis cut short: " : "synthesis failed: ") + statusText(status));
      exitStatus = kExitEngine;
    }
    progress.update(in);
  }
  progress.done();
  if (exitStatus == 0 && in.readError()) {
    error("read error in " + in.path());
    exitStatus = kExitFile;
  }
  if (!wav.finish() && exitStatus == 0) {
    error(wav.error());
    exitStatus = kExitFile;
  }
  if (o.play && !player.close() && exitStatus == 0) {
    error(player.name() + " did not play the speech to its end");
    exitStatus = kExitFile;
  }
  if (!o.words.empty() && !words.finish() && exitStatus == 0) {
    error(words.error());
    exitStatus = kExitFile;
  }
  if (!o.events.empty() && !events.finish() && exitStatus == 0) {
    error(events.error());
    exitStatus = kExitFile;
  }
  unloadLibraries();
  return exitStatus;
}

}  // namespace tovmir_cli
