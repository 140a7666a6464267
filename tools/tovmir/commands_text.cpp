// normalize, accent, phonemes and spell: the records of the library's text
// analysis, printed one line each.
#include <cstdio>
#include <string>

#include "tools/tovmir/commands.h"
#include "tools/tovmir/dirs.h"
#include "tools/tovmir/engine_api.h"
#include "tools/tovmir/input.h"
#include "tools/tovmir/messages.h"

namespace tovmir_cli {

namespace {

// An empty string counts as blank too, since find_first_not_of then finds nothing.
bool blank(const char* s) { return std::string(s).find_first_not_of(" \t\r") == std::string::npos; }

// What a command prints of each record of the analysis.
enum class Stage { Normalized, Accented, Transcription, Spelled };

// Handed to printRecord through its user pointer. The stage stays fixed for a run, while out
// gathers the lines of one piece and is cleared before the next.
struct Printer {
  Stage stage;
  std::string out;
};

// Callback for tovmirAnalyze: picks at most one string from each record and appends it as a line.
// Records of a kind the stage does not use leave line null and add nothing.
int printRecord(void* user, const tovmirAnalysis* r) {
  Printer& p = *static_cast<Printer*>(user);
  const char* line = nullptr;
  switch (p.stage) {
    case Stage::Normalized:
      if (r->kind == TOVMIR_ANALYSIS_PIECE && !blank(r->normalized)) line = r->normalized;
      break;
    case Stage::Spelled:
      // Unlike Normalized, a blank result is kept and gives its own output line.
      if (r->kind == TOVMIR_ANALYSIS_PIECE) line = r->normalized;
      break;
    case Stage::Accented:
      if (r->kind == TOVMIR_ANALYSIS_SENTENCE && r->accented != nullptr && r->accented[0] != '\0') {
        line = r->accented;
      }
      break;
    case Stage::Transcription:
      // May be null, which the check below skips; an empty transcription still prints an empty
      // line.
      if (r->kind == TOVMIR_ANALYSIS_SENTENCE) line = r->transcription;
      break;
  }
  if (line != nullptr) {
    p.out += line;
    p.out += '\n';
  }
  return 0;
}

// Analyzes the input piece by piece and prints what `stage` shows of it.
int printAnalysis(const Options& o, Stage stage, unsigned flags, bool progressBar, const char* failure) {
  InputReader in;
  int r = openInput(o, in);
  // openInput gives a negative value when reading can go on, otherwise the exit status to return.
  if (r >= 0) return r;
  Progress progress(o.quiet || !progressBar);
  Piece piece;
  Printer printer{stage, std::string()};
  int exitStatus = 0;
  while (in.next(piece)) {
    printer.out.clear();
    const int status = tovmirAnalyze(piece.utf16.data(), static_cast<uint32_t>(piece.utf16.size()), o.digitGroup,
                                     o.symbolLevel, o.optionalRules, o.readEmoji, flags, printRecord, &printer);
    // Leaves before the fwrite, so lines gathered from the failed piece are dropped, while those
    // of earlier pieces have already been written.
    if (status != 0) {
      progress.done();
      error(std::string(failure) + statusText(status));
      exitStatus = kExitEngine;
      break;
    }
    std::fwrite(printer.out.data(), 1, printer.out.size(), stdout);
    progress.update(in);
  }
  progress.done();
  // Checked after the loop because next() ending it does not tell the end of the input from a
  // failed read. An error here replaces the status set above.
  if (in.readError()) {
    error("read error in " + in.path());
    exitStatus = kExitFile;
  }
  // Short output can sit in the stdio buffer until now, so a write failure such as a full disk may
  // first show here.
  if (std::fflush(stdout) != 0) {
    error("cannot write the output");
    exitStatus = kExitFile;
  }
  return exitStatus;
}

// Loads rules.txt from dir; returns -1 on success or an exit status. On failure it unloads what
// was set up, so the caller has nothing to undo.
int loadTextNorm(const std::string& dir) {
  if (dir.size() >= static_cast<size_t>(kDirectoryMax)) {
    error("directory name too long: " + dir);
    return kExitFile;
  }
  int r = initTextNorm(dir.c_str(), "rules.txt");
  if (r != 0) {
    reportLoadFailure("the text-normalization rules", r, dir);
    unloadTextNormalization();
    return kExitEngine;
  }
  return -1;
}

// Loads the transcription rules of `dir`; -1 or an exit status.
int loadTranscription(const std::string& dir) {
  // A name too long for the engine never reaches the loader; it is given the status of rules that
  // cannot be opened, so both cases share one report.
  const int r = dir.size() < static_cast<size_t>(kDirectoryMax) ? initTranscrOKSA(dir.c_str()) : TOVMIR_ERR_TRANSCR_RULES_OPEN;
  if (r != 0) {
    reportLoadFailure("the transcription rules", r, dir);
    return kExitEngine;
  }
  return -1;
}

}  // namespace

// Loads the normalization rules first, then for phonemes and accent the transcription rules, and
// runs the analysis. Once the first load succeeds, every way out must call
// unloadTextNormalization().
int commandText(const Options& o) {
  TextNormChoice tn;
  if (!chooseTextNorm(o, tn)) return kExitEngine;
  int r = loadTextNorm(tn.dir);
  if (r >= 0) return r;
  Stage stage = Stage::Normalized;
  unsigned flags = TOVMIR_ANALYZE_NO_TRANSCRIPTION;
  if (o.command == "phonemes" || o.command == "accent") {
    // The accents too are those the engine speaks: a sentence too long to
    // transcribe is accented in the halves it is spoken in.
    const bool phonemes = o.command == "phonemes";
    stage = phonemes ? Stage::Transcription : Stage::Accented;
    flags = phonemes ? 0u : static_cast<unsigned>(TOVMIR_ANALYZE_ACCENTS);
    const std::string dir = chooseTranscription(o);
    if (!dir.empty()) {
      r = loadTranscription(dir);
    } else if (phonemes) {
      error("no transcription rules found: missing file " + defaultTranscriptionDir() +
            "transcr_rules.txt (use --transcription DIR or --voice DIR)");
      r = kExitEngine;
    } else {
      // Accents can do without transcription rules: this path sets up with initKircOKSA() and adds
      // the flag that turns transcription off. r is still the -1 from loadTextNorm, so the check
      // below lets it through.
      initKircOKSA();
      flags |= TOVMIR_ANALYZE_NO_TRANSCRIPTION;
    }
    if (r >= 0) {
      unloadTextNormalization();
      return r;
    }
  }
  r = printAnalysis(o, stage, flags, true, "normalization failed: ");
  unloadTextNormalization();
  return r;
}

int commandSpell(const Options& o) {
  // Spelling converts the text without the normalization rules.
  return printAnalysis(o, Stage::Spelled, TOVMIR_ANALYZE_SPELL, false, "spelling failed: ");
}

}  // namespace tovmir_cli
