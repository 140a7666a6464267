/*
 * Reads the tool's text and deals it out. After openFile() or openString() has set the source,
 * next() builds one piece per call from the code points in pending_; when those run out, refill()
 * reads up to 16384 bytes more and passes them through the reader's single decoder. Code-point
 * indices run on across pieces, so a position found in a later piece still refers to the whole
 * input. Progress draws from the reader's byte counts.
 */
#include "tools/tovmir/input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/tovmir/dirs.h"
#include "tools/tovmir/messages.h"

namespace tovmir_cli {

namespace {

constexpr size_t kPieceSentence = 1000;  // UTF-16 units after which a sentence end cuts
constexpr size_t kPieceSpace = 3000;     // ... after which any whitespace cuts
constexpr size_t kPieceHard = 4000;      // ... after which the piece is cut anyway

}  // namespace

InputReader::~InputReader() {
  if (f_ != nullptr && f_ != stdin) std::fclose(f_);
}

bool InputReader::openFile(const std::string& path, std::string* err) {
  if (path == "-") {
    f_ = stdin;
  } else {
    // fopen() can succeed on a directory, and the failure would then show only at the first read.
    if (isDirectory(path)) {
      *err = "cannot read " + path + ": it is a directory";
      return false;
    }
    f_ = std::fopen(path.c_str(), "rb");
    if (f_ == nullptr) {
      *err = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  path_ = path == "-" ? "standard input" : path;
  struct stat st;
  // Standard input redirected from a regular file gets a size too. For a pipe total_ stays -1, and
  // the progress shows a byte count instead of a bar.
  if (fstat(fileno(f_), &st) == 0 && S_ISREG(st.st_mode)) total_ = st.st_size;
  return true;
}

void InputReader::openString(std::string s) {
  text_ = std::move(s);
  total_ = static_cast<long long>(text_.size());
  fromString_ = true;
}

bool InputReader::next(Piece& p) {
  p.cps.clear();
  p.utf16.clear();
  p.cpOfUnit.clear();
  p.firstIndex = index_;
  size_t units = 0;
  for (;;) {
    if (pending_.empty() && !refill()) break;
    char32_t c = pending_[pendingAt_++];
    if (pendingAt_ == pending_.size()) {
      pending_.clear();
      pendingAt_ = 0;
    }
    p.cps.push_back(c);
    // A code point from U+10000 up takes two units, so a piece at 3999 units can still end at
    // 4001.
    units += c >= 0x10000 ? 2 : 1;
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    const char32_t before = p.cps.size() >= 2 ? p.cps[p.cps.size() - 2] : 0;
    const bool sentenceEnd = c == '\n' || (space && (before == '.' || before == '!' || before == '?'));
    if ((units >= kPieceSentence && sentenceEnd) || (units >= kPieceSpace && space) || units >= kPieceHard) {
      break;
    }
  }
  for (size_t i = 0; i < p.cps.size(); i++) {
    const size_t before = p.utf16.size();
    appendUtf16(p.cps[i], p.utf16);
    // With firstIndex 10, the code points 'a', U+1F600, 'b' give four units and the entries 10,
    // 11, 11, 12: both halves of a surrogate pair lead back to one code point.
    for (size_t k = before; k < p.utf16.size(); k++) p.cpOfUnit.push_back(p.firstIndex + static_cast<int64_t>(i));
  }
  index_ += static_cast<int64_t>(p.cps.size());
  return !p.cps.empty();
}

bool InputReader::refill() {
  if (ended_) return false;
  unsigned char buf[16384];
  size_t n = 0;
  if (fromString_) {
    n = std::min(sizeof buf, text_.size() - stringAt_);
    std::memcpy(buf, text_.data() + stringAt_, n);
    stringAt_ += n;
  } else {
    // What a pipe holds now, without waiting for a full buffer: a text
    // that arrives line by line is spoken as it arrives.
    ssize_t got;
    do {
      got = read(fileno(f_), buf, sizeof buf);
    } while (got < 0 && errno == EINTR);
    if (got < 0) readError_ = true;
    n = got > 0 ? static_cast<size_t>(got) : 0;
  }
  for (size_t i = 0; i < n; i++) decoder_.feed(buf[i], pending_);
  // A read error also arrives here with n == 0 and ends the input like a normal end, so only
  // readError() tells the two apart.
  if (n == 0) {
    decoder_.finish(pending_);
    ended_ = true;
  }
  reportInvalid();
  // The bytes may have completed no code point yet, such as the first half of a sequence from a
  // pipe; read on until one appears or the input ends.
  if (pending_.empty()) return ended_ ? false : refill();
  return true;
}

void InputReader::reportInvalid() {
  if (!reported_ && decoder_.invalidCount() > 0) {
    reported_ = true;
    warning("the input is not valid UTF-8 (first bad byte at offset " + std::to_string(decoder_.firstInvalidOffset()) +
            "); invalid sequences are read as U+FFFD");
  }
}

int openInput(const Options& o, InputReader& in) {
  if (o.haveText) {
    std::string joined;
    for (size_t i = 0; i < o.text.size(); i++) {
      if (i > 0) joined += ' ';
      joined += o.text[i];
    }
    in.openString(joined);
    return -1;
  }
  std::string err;
  if (!in.openFile(o.inputFile.empty() ? "-" : o.inputFile, &err)) {
    error(err);
    return kExitFile;
  }
  return -1;
}

Progress::Progress(bool quiet) : on_(!quiet && isatty(STDERR_FILENO) == 1) {}

void Progress::update(const InputReader& in) {
  if (!on_) return;
  const long long total = in.totalBytes();
  const long long done = in.bytesRead();
  if (total > 0) {
    // The cap keeps width - fill from going negative if a file grows while it is read. At 45
    // percent, fill is 18 and 22 spaces follow.
    const int pct = static_cast<int>(std::min(100LL, done * 100 / total));
    const int width = 40;
    const int fill = pct * width / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(fill, '#').c_str(), std::string(width - fill, ' ').c_str(), pct);
  } else {
    std::fprintf(stderr, "\r%lld bytes read", done);
  }
  std::fflush(stderr);
  shown_ = true;
}

void Progress::done() {
  if (shown_) std::fputc('\n', stderr);
  shown_ = false;
}

}  // namespace tovmir_cli
