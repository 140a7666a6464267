// Output files of `tovmir say`: the WAV file, the word timings and the
// event list.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tovmir/engine_api.h"

namespace tovmir_cli {

// A 16-bit mono PCM WAV file at 22050 Hz (or the bare samples), written as
// the samples come. A seekable file gets its sizes filled in at the end; a
// pipe cannot be rewound, so it gets the header of a stream of unknown
// length (both sizes 0xFFFFFFFF), which players read to the end of the data.
class WavWriter {
 public:
  ~WavWriter();
  // path "-" is standard output. With `raw`, no header: 16-bit
  // little-endian samples only. Returns false (and sets error()) when the
  // file cannot be created.
  bool open(const std::string& path, bool raw = false);
  // Writes into `f` (a pipe to a player, owned by the caller and not
  // closed here); `name` names it in messages.
  bool openStream(std::FILE* f, const std::string& name, bool raw);
  bool append(const int16_t* samples, size_t n);
  bool finish();
  uint64_t samples() const { return count_; }
  const std::string& error() const { return error_; }

 private:
  bool writeHeader(uint64_t dataBytes);
  bool writeSamples(const int16_t* samples, size_t n);
  std::FILE* f_ = nullptr;
  bool ownFile_ = false;
  bool seekable_ = true;
  bool raw_ = false;
  uint64_t count_ = 0;
  std::string path_;
  std::string error_;
};

// One spoken word, with its character span as code-point indices into the
// whole input (last inclusive).
struct WordTiming {
  std::string text;
  int64_t startSample;
  int64_t firstChar;
  int64_t lastChar;
};

// One engine event with its sample and character positions made global.
struct EventRecord {
  int kind;  // 1 sentence, 2 word, 4 phoneme
  int phoneme;
  int64_t charIndex;  // code-point index into the input, -1 when unknown
  int64_t sample;
};

// Writes records as a JSON array (file name ending in ".json") or as
// tab-separated values with a header line (anything else).
class RecordWriter {
 public:
  ~RecordWriter();
  bool open(const std::string& path, const char* tsvHeader);
  bool write(const WordTiming& w);
  bool write(const EventRecord& e);
  bool finish();
  const std::string& error() const { return error_; }

 private:
  bool emit(const std::string& jsonObject, const std::string& tsvLine);
  std::FILE* f_ = nullptr;
  bool json_ = false;
  bool first_ = true;
  std::string path_;
  std::string error_;
};

std::string jsonString(const std::string& utf8);
std::string tsvField(const std::string& utf8);

}  // namespace tovmir_cli
