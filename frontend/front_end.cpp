// The front half of the road of a text.
#include "frontend/front_end.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/oksa_log.h"
#include "textnorm/spelling.h"
#include "textnorm/textnorm.h"
#include "transcription/kirctranskr.h"

namespace frontend {

namespace {

constexpr int kFirstNormalizationSize = 10000;
constexpr int kNormalizationAttempts = 5;
constexpr int kNoMemory = TOVMIR_ERR_NO_MEMORY;
constexpr int kCannotGrow = TOVMIR_ERR_NO_MEMORY_GROW;
constexpr int kSpellTooSmall = TOVMIR_ERR_NORMALIZED_TOO_LONG;
const int kAutoAccentRulesUsed = autoAccentRulesDriverCount;

bool isAccentMark(char c) { return c == '`' || c == '^' || c == '~'; }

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
    if (!isAccentMark(sentence[i])) return i;
  }
  return -1;
}

bool hasLetter(const char* s) {
  for (; *s != '\0'; s++) {
    if (*s != ' ' && *s != '\r' && *s != '\t') return true;
  }
  return false;
}

// One piece without transcription: its accents and syllables only.
void describePiece(const char* piece, const int32_t* letPos, unsigned detail, Visitor& visitor) {
  char sentence[kSentenceMax + 1];
  std::snprintf(sentence, sizeof sentence, "%s", piece);
  if (std::strcmp(sentence, " ") == 0) sentence[0] = '\0';
  Sentence s{piece, letPos, sentenceEndMark(sentence), 0, nullptr, nullptr, nullptr, "", {}, {}};
  if (!hasLetter(sentence)) return;
  tovmir_phrase::PreparedPhrase phrase;
  tovmir_phrase::preparePhrase(sentence, letPos, kAutoAccentRulesUsed, &phrase);
  if (detail & kAccents) s.accented = tovmir_phrase::accentedWords(phrase);
  if (detail & kSyllables) s.syllables = tovmir_phrase::syllabifiedWords(phrase);
  visitor.sentence(s);
}

// Transcribes one sentence of at most kSentenceMax bytes whose characters
// have the source positions letPos[0..]. A sentence whose transcription does
// not fit the unit arrays is split at a word boundary (or, in a word that
// long, between two letters) and handled in halves.
void transcribeSentence(char* sentence, const int32_t* letPos, unsigned detail, Visitor& visitor) {
  if (visitor.stopped()) return;
  if (std::strcmp(sentence, " ") == 0) sentence[0] = '\0';
  // Keep a copy: the transcription strips and rewrites the sentence.
  char original[kSentenceMax + 1];
  std::snprintf(original, sizeof original, "%s", sentence);

  uint16_t rows[kUnitsMax] = {};
  uint16_t separators[kUnitsMax] = {};
  int32_t positions[kUnitsMax] = {};
  const char mark = sentenceEndMark(sentence);
  if (debug1 != 0) spausdinti_logaf("Sakinys: [%s]", sentence);

  char transcription[kTranscriptionSize];
  tovmir_phrase::PreparedPhrase phrase;
  tovmir_phrase::preparePhrase(sentence, letPos, kAutoAccentRulesUsed, &phrase);
  Sentence s{original, letPos, mark, 0, rows, separators, positions, transcription, {}, {}};
  if (detail & kAccents) s.accented = tovmir_phrase::accentedWords(phrase);
  if (detail & kSyllables) s.syllables = tovmir_phrase::syllabifiedWords(phrase);
  const int n = tovmir_phrase::transcribePrepared(&phrase, transcription, kTranscriptionSize, rows,
                                                  separators, positions);
  if (n == TOVMIR_ERR_TEXT_OVERFLOW || n >= kUnitsMax) {
    // Too many phonemes for one pass: the halves on their own.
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
      transcribeSentence(original, letPos, detail, visitor);
      transcribeSentence(second, letPos + cut + skip, detail, visitor);
      return;
    }
  }
  if (n < 3) return;
  s.count = n;
  visitor.sentence(s);
}

// One line of the normalized text; lines longer than a sentence buffer are
// cut at the last space that fits (or, in a single word that long, at the
// buffer's end) and handled piece by piece.
void walkLine(const char* line, int length, const int32_t* letPos, unsigned detail, Visitor& visitor) {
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
        while (take > 1 && isAccentMark(line[start + take])) take--;
      }
    }
    char piece[kSentenceMax + 1];
    std::memcpy(piece, line + start, take);
    piece[take] = '\0';
    visitor.piece(piece, letPos + start);
    if (detail & kNoTranscription) {
      describePiece(piece, letPos + start, detail, visitor);
    } else {
      transcribeSentence(piece, letPos + start, detail, visitor);
    }
    start += take;
    if (start < length && line[start] == ' ') start++;
  } while (start < length && !visitor.stopped());
}

}  // namespace

int normalize(const uint16_t* text, uint32_t len, const TextOptions& o, NormalizedText& out, bool rules) {
  // The position array needs an entry for every input unit and one more
  // for the end. Normalized text is mostly a little longer than its source
  // (numbers and abbreviations become words), so the first buffers hold twice
  // the source: a second pass on doubled buffers is then rare.
  uint64_t size = 2ull * len + 1ull > kFirstNormalizationSize ? 2ull * len + 1ull : kFirstNormalizationSize;
  // No larger than the normalization can take, unless the source is.
  if (size > INT32_MAX) size = len + 1ull > INT32_MAX ? len + 1ull : INT32_MAX;
  std::vector<char>& normalized = out.text;
  std::vector<int32_t>& letPos = out.letPos;
  try {
    normalized.assign(size, '\0');
    letPos.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  int status = 0;
  for (int attempt = 0; attempt < kNormalizationAttempts; attempt++) {
    for (uint32_t k = 0; k < len; k++) letPos[k] = static_cast<int32_t>(k);
    letPos[len] = 0;
    status = rules ? normalizeText(text, len, normalized.data(), static_cast<int32_t>(size), letPos.data(),
                                   o.digitGroupSize, o.symbolLevel, o.optionalRules, o.readEmoji)
                   : convertText(text, len, normalized.data(), static_cast<int32_t>(size), letPos.data(),
                                 o.readEmoji);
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
      return kCannotGrow;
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

void walk(const NormalizedText& nt, unsigned detail, Visitor& visitor) {
  const char* base = nt.text.data();
  const int32_t* letPos = nt.letPos.data();
  const int total = nt.length;
  int lp = 0;
  while (lp < total && !visitor.stopped()) {
    const char* end = static_cast<const char*>(std::memchr(base + lp, '\n', total - lp));
    int length = end != nullptr ? static_cast<int>(end - (base + lp)) : total - lp;
    if (detail & kWholeLines) {
      visitor.piece(std::string(base + lp, length).c_str(), letPos + lp);
    } else {
      walkLine(base + lp, length, letPos + lp, detail, visitor);
    }
    if (end == nullptr) break;
    lp += length + 1;
  }
}

int spellLine(const std::string& line, std::string& out) {
  out.clear();
  int32_t size = static_cast<int32_t>(line.size() * 32 + 64);
  int status = 0;
  for (int attempt = 0; attempt < kNormalizationAttempts; attempt++) {
    std::vector<char> spelled(size, 0);
    std::vector<int32_t> pos(size, 0);
    for (int k = 0; k <= static_cast<int>(line.size()); k++) pos[k] = k;
    status = spellText(line.c_str(), spelled.data(), size, pos.data());
    if (status == 0) {
      // One line per phrase, without blank lines or trailing spaces.
      const std::string s = spelled.data();
      size_t at = 0;
      while (at < s.size()) {
        size_t nl = s.find('\n', at);
        std::string l = s.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        if (hasLetter(l.c_str())) {
          while (!l.empty() && l.back() == ' ') l.pop_back();
          out += l;
          out += '\n';
        }
        if (nl == std::string::npos) break;
        at = nl + 1;
      }
      return 0;
    }
    if (status != kSpellTooSmall) break;
    size *= 2;
  }
  return status;
}

}  // namespace frontend
