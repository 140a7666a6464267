// Input: the text of the command line, a file or standard input, read and
// cut into pieces of bounded size at sentence ends (or, in very long
// sentences, at spaces), so that a book-length input is handled in bounded
// memory; and the progress bar over it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tovmir/options.h"
#include "tools/common/utf8.h"

namespace tovmir_cli {

using utf8::appendUtf16;
using utf8::appendUtf8;
using utf8::kReplacement;
using utf8::toUtf8;
using utf8::Utf8Decoder;

struct Piece {
  std::vector<char32_t> cps;      // code points of the piece
  int64_t firstIndex = 0;         // code-point index of cps[0] in the whole input
  std::vector<uint16_t> utf16;    // the piece in UTF-16
  std::vector<int64_t> cpOfUnit;  // code-point index (global) of each UTF-16 unit
};

class InputReader {
 public:
  ~InputReader();
  // path "-" is standard input.
  bool openFile(const std::string& path, std::string* err);
  void openString(std::string s);

  // Next piece; false at the end of the input (or on a read error, see
  // readError()).
  bool next(Piece& p);

  long long bytesRead() const { return decoder_.bytesSeen(); }
  long long totalBytes() const { return total_; }
  bool readError() const { return readError_; }
  const std::string& path() const { return path_; }

 private:
  bool refill();
  void reportInvalid();

  std::FILE* f_ = nullptr;
  std::string text_;
  size_t stringAt_ = 0;
  bool fromString_ = false;
  bool ended_ = false;
  bool readError_ = false;
  bool reported_ = false;
  std::string path_ = "the text";
  long long total_ = -1;
  Utf8Decoder decoder_;
  std::vector<char32_t> pending_;
  size_t pendingAt_ = 0;
  int64_t index_ = 0;
};

// Opens the text source of a command: its TEXT words, else -f FILE, else
// standard input. Returns -1 or an exit status.
int openInput(const Options& o, InputReader& in);

// Progress on standard error, only on a terminal.
class Progress {
 public:
  explicit Progress(bool quiet);
  void update(const InputReader& in);
  // Ends the bar's line, before a message or at the end.
  void done();

 private:
  bool on_;
  bool shown_ = false;
};

}  // namespace tovmir_cli
