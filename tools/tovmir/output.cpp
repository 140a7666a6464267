/*
 * Writes the tool's results: WavWriter the speech, RecordWriter the word timings and events as
 * JSON or TSV. Both are used in the order open, any number of writes, then finish(), which
 * completes the file and reports errors that buffering has held back. WavWriter puts a header out
 * before the length is known and corrects it in finish() if the output can be rewound; otherwise
 * the header keeps the mark of unknown length. After a failure the reason is in error_.
 */
#include "tools/tovmir/output.h"

#include <cerrno>
#include <cstring>

#include "tools/tovmir/engine_api.h"

namespace tovmir_cli {

namespace {

void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// Low half first, so 0x11223344 is stored as 44 33 22 11 whatever the byte order of the machine.
void put32(unsigned char* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

bool endsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Six decimals, in seconds: at 22050 Hz sample 11025 gives "0.500000".
std::string seconds(int64_t sample) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(sample) / kSampleRate);
  return buf;
}

const char* kindName(int kind) {
  switch (kind) {
    case 1:
      return "sentence";
    case 2:
      return "word";
    case 4:
      return "phoneme";
    // A value without a case, such as 3, is still written, as "other".
    default:
      return "other";
  }
}

// The data size that marks a stream of unknown length.
constexpr uint64_t kUnknownLength = ~0ull;

}  // namespace

// Closing here does not fill in the sizes; that takes finish(). Standard output and a stream from
// openStream() are left open.
WavWriter::~WavWriter() {
  if (f_ != nullptr && ownFile_) std::fclose(f_);
}

bool WavWriter::open(const std::string& path, bool raw) {
  path_ = path;
  raw_ = raw;
  if (path == "-") {
    f_ = stdout;
    ownFile_ = false;
    // A pipe or terminal cannot be rewound to fill in the sizes.
    seekable_ = std::fseek(f_, 0, SEEK_CUR) == 0;
  } else {
    f_ = std::fopen(path.c_str(), "wb");
    if (f_ == nullptr) {
      error_ = "cannot create " + path + ": " + std::strerror(errno);
      return false;
    }
    ownFile_ = true;
    seekable_ = std::fseek(f_, 0, SEEK_CUR) == 0;
  }
  // Reserves the 44 bytes of the header, so finish() can overwrite them in place without moving
  // the samples.
  return raw_ || writeHeader(seekable_ ? 0 : kUnknownLength);
}

// The caller keeps ownership of `f`: finish() flushes it but does not close it.
bool WavWriter::openStream(std::FILE* f, const std::string& name, bool raw) {
  path_ = name;
  raw_ = raw;
  f_ = f;
  ownFile_ = false;
  seekable_ = false;
  return raw_ || writeHeader(kUnknownLength);
}

bool WavWriter::writeHeader(uint64_t dataBytes) {
  // Sizes beyond what the 32-bit fields hold are written as their maximum;
  // a stream of unknown length has both sizes 0xFFFFFFFF.
  const bool unknown = dataBytes == kUnknownLength;
  // The first size field counts the file without its first 8 bytes, thus 36 + data: 44100 bytes of
  // samples give 44136. Capping data at 0xFFFFFFFF - 36 keeps that sum from wrapping around.
  const uint32_t data = dataBytes > 0xFFFFFFFFull - 36 ? 0xFFFFFFFFu - 36 : static_cast<uint32_t>(dataBytes);
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, unknown ? 0xFFFFFFFFu : 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);                // fmt chunk size
  put16(h + 20, 1);                 // PCM
  put16(h + 22, 1);                 // mono
  put32(h + 24, kSampleRate);       // sample rate
  put32(h + 28, kSampleRate * 2);   // byte rate
  put16(h + 32, 2);                 // block align
  put16(h + 34, 16);                // bits per sample
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, unknown ? 0xFFFFFFFFu : data);
  if (std::fwrite(h, 1, sizeof h, f_) != sizeof h) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WavWriter::writeSamples(const int16_t* samples, size_t n) {
  unsigned char buf[8192];
  size_t done = 0;
  while (done < n) {
    size_t k = 0;
    // Up to 4096 samples are converted per round, so 10000 samples go out as 4096, 4096 and 1808.
    // Going through put16() keeps the file little-endian on any machine.
    for (; k < sizeof buf / 2 && done + k < n; k++) {
      put16(buf + 2 * k, static_cast<uint16_t>(samples[done + k]));
    }
    if (std::fwrite(buf, 2, k, f_) != k) {
      error_ = "cannot write " + path_ + ": " + std::strerror(errno);
      return false;
    }
    done += k;
  }
  return true;
}

bool WavWriter::append(const int16_t* samples, size_t n) {
  if (f_ == nullptr) return false;
  count_ += n;
  if (!writeSamples(samples, n)) return false;
  // A pipe is read as it is written: hand each piece on at once.
  if (!seekable_ && std::fflush(f_) != 0) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WavWriter::finish() {
  if (f_ == nullptr) return false;
  bool ok = true;
  if (seekable_ && !raw_) {
    if (std::fseek(f_, 0, SEEK_SET) != 0) {
      error_ = "cannot rewind " + path_ + " to write the WAV sizes";
      ok = false;
    } else {
      // Two bytes per mono sample: a count of 22050 gives 44100 bytes.
      ok = writeHeader(count_ * 2);
    }
  }
  // A full disk may show only when the buffer is written out, so the flush and the close are both
  // checked; `&& ok` keeps the message of the first failure.
  if (std::fflush(f_) != 0 && ok) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    ok = false;
  }
  if (ownFile_) {
    if (std::fclose(f_) != 0 && ok) {
      error_ = "cannot write " + path_ + ": " + std::strerror(errno);
      ok = false;
    }
  }
  // Stops the destructor from closing the file again, and makes a later append() or finish()
  // return false.
  f_ = nullptr;
  return ok;
}

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\"";
}

// Keeps a record on one line with its columns intact. The backslash is doubled so that a tab and
// the two characters \t in the text remain distinct.
std::string tsvField(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

RecordWriter::~RecordWriter() {
  if (f_ != nullptr) std::fclose(f_);
}

bool RecordWriter::open(const std::string& path, const char* tsvHeader) {
  path_ = path;
  // The match is case-sensitive, so "x.JSON" is written as TSV.
  json_ = endsWith(path, ".json");
  f_ = std::fopen(path.c_str(), "w");
  if (f_ == nullptr) {
    error_ = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  const std::string head = json_ ? std::string("[") : std::string(tsvHeader) + "\n";
  if (std::fputs(head.c_str(), f_) < 0) {
    error_ = "cannot write " + path;
    return false;
  }
  return true;
}

bool RecordWriter::emit(const std::string& jsonObject, const std::string& tsvLine) {
  if (f_ == nullptr) return false;
  std::string line;
  if (json_) {
    // The comma goes before every record but the first, so none is left hanging before the closing
    // bracket.
    line = (first_ ? "\n  " : ",\n  ") + jsonObject;
  } else {
    line = tsvLine + "\n";
  }
  first_ = false;
  if (std::fwrite(line.data(), 1, line.size(), f_) != line.size()) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The order of the TSV columns is fixed here, but their header line comes from the caller of
// open(); change the two together.
bool RecordWriter::write(const WordTiming& w) {
  const std::string t = seconds(w.startSample);
  const std::string ss = std::to_string(w.startSample);
  const std::string fc = std::to_string(w.firstChar);
  const std::string lc = std::to_string(w.lastChar);
  return emit("{\"text\": " + jsonString(w.text) + ", \"start_sample\": " + ss + ", \"start_time\": " + t +
                  ", \"first_char\": " + fc + ", \"last_char\": " + lc + "}",
              tsvField(w.text) + "\t" + ss + "\t" + t + "\t" + fc + "\t" + lc);
}

bool RecordWriter::write(const EventRecord& e) {
  const std::string name = id2fv(static_cast<uint16_t>(e.phoneme));
  const std::string t = seconds(e.sample);
  const std::string ss = std::to_string(e.sample);
  const std::string ch = std::to_string(e.charIndex);
  const std::string pid = std::to_string(e.phoneme);
  return emit("{\"kind\": \"" + std::string(kindName(e.kind)) + "\", \"phoneme\": " + jsonString(name) +
                  ", \"phoneme_id\": " + pid + ", \"char\": " + ch + ", \"start_sample\": " + ss +
                  ", \"start_time\": " + t + "}",
              std::string(kindName(e.kind)) + "\t" + tsvField(name) + "\t" + pid + "\t" + ch + "\t" + ss +
                  "\t" + t);
}

bool RecordWriter::finish() {
  if (f_ == nullptr) return false;
  bool ok = true;
  // With no records the file holds just "[]"; otherwise the bracket goes on a line of its own. TSV
  // needs no ending.
  if (json_ && std::fputs(first_ ? "]\n" : "\n]\n", f_) < 0) ok = false;
  if (std::fclose(f_) != 0) ok = false;
  f_ = nullptr;
  // A message from an earlier failed write is kept, as it is closer to the cause.
  if (!ok && error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(errno);
  return ok;
}

}  // namespace tovmir_cli
