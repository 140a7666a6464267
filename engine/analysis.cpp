// Text analysis: the front end's pieces and sentences handed to a callback.
#include "tovmir.h"

#include <new>
#include <string>

#include "base/text_utf.h"
#include "frontend/front_end.h"

namespace {

constexpr int kStopped = TOVMIR_ERR_STOPPED;
constexpr int kNoMemory = TOVMIR_ERR_NO_MEMORY;

// Turns each visitor call from the walk into one callback record. The record's strings point into
// locals of the calling method, so they live only until the callback returns. A stop or failure is
// latched in the fields, because the walk itself returns nothing and only polls stopped().
class Reporter : public frontend::Visitor {
 public:
  Reporter(unsigned flags, tovmirAnalysisCallback callback, void* user)
      : flags_(flags), callback_(callback), user_(user) {}

  bool stopped() const override { return stopped_; }
  // A spelling failure sets stopped_ too, so the failure code must be tested first or it would be
  // reported as a plain stop.
  int status() const { return failure_ != 0 ? failure_ : stopped_ ? kStopped : 0; }

  void piece(const char* text, const int32_t* letPos) override {
    if (stopped_) return;
    std::string line = text;
    // The walk cuts lines at '\n' only, so text with "\r\n" endings leaves a '\r' here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (flags_ & TOVMIR_ANALYZE_SPELL) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) return;
      std::string spelled;
      const int r = frontend::spellLine(line, spelled);
      if (r != 0) {
        // The rest is not spelled: the caller hears of the line that failed.
        failure_ = r;
        stopped_ = true;
        return;
      }
      // spellLine ends every phrase with '\n'. Only the trailing one goes: "a\nb\n" becomes
      // "a\nb", still one record.
      line = spelled;
      while (!line.empty() && line.back() == '\n') line.pop_back();
    }
    const std::string utf8 = textutf::cp1257ToUtf8(line);
    tovmirAnalysis r{};
    r.kind = TOVMIR_ANALYSIS_PIECE;
    r.normalized = utf8.c_str();
    r.transcription = "";
    r.firstChar = letPos[0];
    deliver(r);
  }

  void sentence(const frontend::Sentence& s) override {
    // The walk can call this right after a piece whose callback asked to stop, so the flag is
    // tested again.
    if (stopped_ || (flags_ & TOVMIR_ANALYZE_SPELL)) return;
    // This text was copied before the end mark was stripped: "Labas!\r" is reported as "Labas!",
    // with '!' in endMark as well.
    std::string text = s.text;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string normalized = textutf::cp1257ToUtf8(text);
    const std::string accented = textutf::cp1257ToUtf8(s.accented);
    const std::string syllables = textutf::cp1257ToUtf8(s.syllables);
    std::string transcription = s.transcription;
    while (!transcription.empty() && (transcription.back() == '\n' || transcription.back() == '\r')) {
      transcription.pop_back();
    }
    tovmirAnalysis r{};
    r.kind = TOVMIR_ANALYSIS_SENTENCE;
    r.normalized = normalized.c_str();
    r.accented = (flags_ & TOVMIR_ANALYZE_ACCENTS) ? accented.c_str() : nullptr;
    r.syllables = (flags_ & TOVMIR_ANALYZE_SYLLABLES) ? syllables.c_str() : nullptr;
    r.transcription = transcription.c_str();
    // With kNoTranscription the count is 0 and the three arrays are null.
    r.nunits = s.count;
    r.phonemes = s.rows;
    r.separators = s.separators;
    r.positions = s.positions;
    // When a long sentence was split, each half brings its own letPos, so this is the start of
    // that half.
    r.firstChar = s.letPos[0];
    r.endMark = s.endMark;
    deliver(r);
  }

 private:
  void deliver(const tovmirAnalysis& r) {
    if (callback_(user_, &r) != 0) stopped_ = true;
  }

  unsigned flags_;
  tovmirAnalysisCallback callback_;
  void* user_;
  bool stopped_ = false;
  int failure_ = 0;
};

}  // namespace

int tovmirAnalyze(const uint16_t* text, uint32_t len, int digitGroupSize, int symbolLevel, int optionalRules,
                  int readEmoji, unsigned flags, tovmirAnalysisCallback callback, void* user) {
  if ((text == nullptr && len > 0) || callback == nullptr) return kNoMemory;
  try {
    frontend::NormalizedText nt;
    const bool spell = (flags & TOVMIR_ANALYZE_SPELL) != 0;
    // Spelling passes false for the rules, which selects plain conversion instead of
    // normalization.
    int status = frontend::normalize(text, len, {digitGroupSize, symbolLevel, optionalRules, readEmoji}, nt,
                                     !spell);
    if (status != 0) return status;
    unsigned detail = 0;
    if (flags & TOVMIR_ANALYZE_ACCENTS) detail |= frontend::kAccents;
    if (flags & TOVMIR_ANALYZE_SYLLABLES) detail |= frontend::kSyllables;
    if (flags & TOVMIR_ANALYZE_NO_TRANSCRIPTION) detail |= frontend::kNoTranscription;
    // Spelling takes whole lines: it cuts them into phrases of its own.
    if (spell) detail |= frontend::kWholeLines;
    Reporter reporter(flags, callback, user);
    frontend::walk(nt, detail, reporter);
    return reporter.status();
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  } catch (...) {
    // Exceptions, including one thrown by the callback, must not cross the C interface.
    return kNoMemory;
  }
}
