#include "tools/voicebuild/engine_front_end.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/phonemes.h"
#include "transcription/kirctranskr.h"
#include "transcription/transkr.h"
#include "textnorm/textnorm.h"

namespace voicebuild {

namespace {

// The synthesis driver's limits for one sentence and its transcription.
constexpr int kSentenceMax = 199;
constexpr int kTranscriptionSize = 500;
// Normalization options as the command-line program speaks by default:
// whole numbers, the first symbol set read by name, no optional rules, no
// emoji names.
constexpr int kDigitGroup = 4;
constexpr int kSymbolLevel = 1;

// The driver's end mark: a final '\r' goes, then '!' and '?' are kept as
// the mark and '.', ',', ':', ';' read as '.'.
char endMarkOf(std::string* s) {
  if (!s->empty() && s->back() == '\r') s->pop_back();
  if (s->size() < 2) return '.';
  char c = s->back();
  if (c == '!' || c == '?') {
    s->pop_back();
    return c;
  }
  if (c == '.' || c == ',' || c == ':' || c == ';') s->pop_back();
  return '.';
}

int middleSpace(const std::string& s) {
  int len = static_cast<int>(s.size()), best = -1;
  for (int i = 0; i < len; ++i)
    if (s[i] == ' ' && (best < 0 || std::abs(i - len / 2) < std::abs(best - len / 2))) best = i;
  return best;
}

int middleLetter(const std::string& s) {
  int len = static_cast<int>(s.size());
  for (int i = len / 2; i > 0 && i < len; ++i)
    if (std::strchr("`^~", s[i]) == nullptr) return i;
  return -1;
}

// Transcribes one sentence of the normalized text, splitting it when it does
// not fit one pass.
void sentenceUnits(std::string sentence, std::vector<LineUnits>* out, int depth) {
  if (sentence == " ") sentence.clear();
  const std::string original = sentence;
  LineUnits u;
  u.endMark = endMarkOf(&sentence);
  std::vector<char> buf(sentence.begin(), sentence.end());
  buf.push_back('\0');
  std::vector<int32_t> letPos(buf.size() + 1);
  for (size_t i = 0; i < letPos.size(); ++i) letPos[i] = static_cast<int32_t>(i);
  char transcription[kTranscriptionSize];
  uint16_t rows[kTranscrMaxUnits] = {}, seps[kTranscrMaxUnits] = {};
  int32_t lets[kTranscrMaxUnits] = {};
  int n = KircTranskr(buf.data(), transcription, kTranscriptionSize, rows, seps, lets, letPos.data(),
                      autoAccentRulesDriverCount);
  if ((n == -1 || n >= kTranscrMaxUnits) && depth < 8) {
    int cut = middleSpace(original), skip = 1;
    if (cut < 0) {
      cut = middleLetter(original);
      skip = 0;
    }
    if (cut > 0) {
      sentenceUnits(original.substr(0, static_cast<size_t>(cut)), out, depth + 1);
      sentenceUnits(original.substr(static_cast<size_t>(cut + skip)), out, depth + 1);
      return;
    }
  }
  if (n < 3 || n > kTranscrMaxUnits) return;
  u.ids.assign(rows, rows + n);
  u.seps.assign(seps, seps + n);
  out->push_back(std::move(u));
}

}  // namespace

std::vector<uint16_t> ruleOutputPhonemes() {
  std::vector<uint8_t> seen(kPhonemeCount, 0);
  for (int r = 0; r < rkiek && r < kTranscrRuleSlots; ++r) {
    const TranscrRule& R = Taisykl[r];
    std::string name(R.phoneme, strnlen(R.phoneme, sizeof R.phoneme));
    int id = name.empty() ? -1 : fv2id(name.c_str());
    if (id > 0 && id < kPhonemeCount) seen[static_cast<size_t>(id)] = 1;
  }
  std::vector<uint16_t> out;
  for (int p = 1; p < kPhonemeCount; ++p)
    if (seen[static_cast<size_t>(p)]) out.push_back(static_cast<uint16_t>(p));
  return out;
}

std::vector<uint16_t> utf8ToUtf16(const std::string& s) {
  std::vector<uint16_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      len = 4;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<uint16_t>(cp));
    }
  }
  return out;
}

bool EngineFrontEnd::load(const std::string& normDir, const std::string& rulesDir, std::string* error) {
  int r = initTextNorm(normDir.c_str(), "rules.txt");
  if (r != 0) {
    *error = "cannot load the normalization rules of " + normDir + " (status " + std::to_string(r) + ")";
    return false;
  }
  r = initTranscrOKSA(rulesDir.c_str());
  if (r != 0) {
    *error = "cannot load " + rulesDir + "transcr_rules.txt (status " + std::to_string(r) + ")";
    return false;
  }
  return true;
}

bool EngineFrontEnd::lines(const std::string& utf8Text, std::vector<LineUnits>* out, std::string* error) const {
  out->clear();
  std::vector<uint16_t> text = utf8ToUtf16(utf8Text);
  const uint32_t len = static_cast<uint32_t>(text.size());
  size_t size = std::max<size_t>(10000, len + 1);
  std::vector<char> norm;
  std::vector<int32_t> letPos;
  int status = -22;
  for (int attempt = 0; attempt < 4 && status == -22; ++attempt, size *= 2) {
    norm.assign(size, '\0');
    letPos.assign(size, 0);
    for (uint32_t k = 0; k < len; ++k) letPos[k] = static_cast<int32_t>(k);
    status = normalizeText(text.data(), len, norm.data(), static_cast<int32_t>(size), letPos.data(), kDigitGroup,
                           kSymbolLevel, 0, 0);
  }
  if (status != 0) {
    *error = "normalization failed (status " + std::to_string(status) + ") for: " + utf8Text;
    return false;
  }
  std::string all(norm.data());
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    // Lines longer than one sentence buffer are cut at the last space that fits.
    size_t from = 0;
    while (from < line.size()) {
      size_t take = line.size() - from;
      if (take > static_cast<size_t>(kSentenceMax)) {
        take = kSentenceMax;
        size_t space = take;
        while (space > 0 && line[from + space] != ' ') --space;
        if (space > 0) take = space;
        else
          while (take > 1 && std::strchr("`^~", line[from + take]) != nullptr) --take;
      }
      sentenceUnits(line.substr(from, take), out, 0);
      from += take;
      if (from < line.size() && line[from] == ' ') ++from;
    }
    start = end + 1;
  }
  if (out->empty()) {
    *error = "no phonemes in: " + utf8Text;
    return false;
  }
  return true;
}

bool EngineFrontEnd::transcribeNormalized(const std::string& cp1257Line, std::vector<LineUnits>* out) const {
  out->clear();
  sentenceUnits(cp1257Line, out, 0);
  return !out->empty();
}

Utterance EngineFrontEnd::join(const std::vector<LineUnits>& lines) {
  Utterance u;
  u.phones.push_back({0, '+'});
  for (const LineUnits& l : lines) {
    if (u.phones.size() > 1) u.phones.push_back({0, ','});
    for (size_t k = 1; k + 1 < l.ids.size(); ++k) {
      char sep = static_cast<char>(l.seps[k]);
      if (sep != '+' && sep != '-') sep = ' ';
      if (l.ids[k] == 0) sep = ',';
      u.phones.push_back({l.ids[k], sep});
    }
    // The last phoneme of a line ends a word.
    if (u.phones.back().id != 0) u.phones.back().sep = '+';
  }
  u.phones.push_back({0, lines.empty() ? '.' : lines.back().endMark});
  return u;
}

bool EngineFrontEnd::transcribe(const std::string& utf8Sentence, Utterance* out, std::string* error) {
  std::vector<LineUnits> l;
  if (!lines(utf8Sentence, &l, error)) return false;
  *out = join(l);
  if (out->phones.size() < 3) {
    *error = "no phonemes in: " + utf8Sentence;
    return false;
  }
  return true;
}

}  // namespace voicebuild
