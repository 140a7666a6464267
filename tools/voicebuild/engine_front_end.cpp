/*
 * Turns script text into phoneme ids by running the engine's normalization and then its sentence
 * walk, which hands each spoken sentence to a collector. The collected lines can be used as they
 * are or flattened into one utterance framed by pauses. The rule tables behind all this belong to
 * the process, not to the object, so they must be loaded before any text is transcribed.
 */
#include "tools/voicebuild/engine_front_end.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/phonemes.h"
#include "tools/common/utf8.h"
#include "frontend/front_end.h"
#include "textnorm/textnorm.h"
#include "transcription/transkr.h"

namespace voicebuild {

namespace {

// Normalization options of the recording script: whole numbers, the first
// symbol set read by name; the script is plain prose, so the optional rules
// and emoji names stay off.
const frontend::TextOptions kScriptOptions{4, 1, 0, 0};

// Collects the units of every spoken sentence.
class Collector : public frontend::Visitor {
 public:
  // Appends to the caller's vector, which must outlive the walk; callers clear it first.
  explicit Collector(std::vector<LineUnits>* out) : out_(out) {}
  void sentence(const frontend::Sentence& s) override {
    LineUnits u;
    u.endMark = s.endMark;
    u.ids.assign(s.rows, s.rows + s.count);
    u.seps.assign(s.separators, s.separators + s.count);
    out_->push_back(std::move(u));
  }

 private:
  std::vector<LineUnits>* out_;
};

}  // namespace

// Flags each id first and lists them afterwards, so a phoneme produced by several rules appears
// once and the ids come out ascending.
std::vector<uint16_t> ruleOutputPhonemes() {
  std::vector<uint8_t> seen(kPhonemeCount, 0);
  for (int r = 0; r < rkiek && r < kTranscrRuleSlots; ++r) {
    const TranscrRule& R = Taisykl[r];
    // The length is bounded by the field size, so a name that fills the field without a terminator
    // is still read correctly.
    std::string name(R.phoneme, strnlen(R.phoneme, sizeof R.phoneme));
    int id = name.empty() ? -1 : fv2id(name.c_str());
    // Leaves out the pause (id 0) and negative results, which must not index the array.
    if (id > 0 && id < kPhonemeCount) seen[static_cast<size_t>(id)] = 1;
  }
  std::vector<uint16_t> out;
  for (int p = 1; p < kPhonemeCount; ++p)
    if (seen[static_cast<size_t>(p)]) out.push_back(static_cast<uint16_t>(p));
  return out;
}

bool EngineFrontEnd::load(const std::string& normDir, const std::string& rulesDir, std::string* error) {
  int r = initTextNorm(normDir.c_str(), "rules.txt");
  if (r != 0) {
    *error = "cannot load the normalization rules of " + normDir + " (status " + std::to_string(r) + ")";
    return false;
  }
  // If this step fails, the normalization rules loaded above stay in place.
  r = initTranscrOKSA(rulesDir.c_str());
  if (r != 0) {
    *error = "cannot load " + rulesDir + "transcr_rules.txt (status " + std::to_string(r) + ")";
    return false;
  }
  return true;
}

bool EngineFrontEnd::lines(const std::string& utf8Text, std::vector<LineUnits>* out, std::string* error) const {
  out->clear();
  const std::vector<uint16_t> text = utf8::utf8ToUtf16(utf8Text);
  frontend::NormalizedText nt;
  const int status = frontend::normalize(text.data(), static_cast<uint32_t>(text.size()), kScriptOptions, nt);
  if (status != 0) {
    *error = "normalization failed (status " + std::to_string(status) + ") for: " + utf8Text;
    return false;
  }
  Collector collect(out);
  frontend::walk(nt, 0, collect);
  if (out->empty()) {
    *error = "no phonemes in: " + utf8Text;
    return false;
  }
  return true;
}

bool EngineFrontEnd::transcribeNormalized(const std::string& cp1257Line, std::vector<LineUnits>* out) const {
  out->clear();
  frontend::NormalizedText nt;
  nt.text.assign(cp1257Line.begin(), cp1257Line.end());
  // The terminator is stored but not counted in nt.length.
  nt.text.push_back('\0');
  nt.length = static_cast<int>(cp1257Line.size());
  nt.letPos.resize(cp1257Line.size() + 1);
  // The text is its own source here, so positions map to themselves: three characters give 0, 1,
  // 2, 3, the last for the terminator.
  for (size_t i = 0; i < nt.letPos.size(); ++i) nt.letPos[i] = static_cast<int32_t>(i);
  Collector collect(out);
  frontend::walk(nt, 0, collect);
  return !out->empty();
}

Utterance EngineFrontEnd::join(const std::vector<LineUnits>& lines) {
  Utterance u;
  u.phones.push_back({0, '+'});
  for (const LineUnits& l : lines) {
    // Only the opening pause is present before the first phoneme, so no phrase pause is added
    // there.
    if (u.phones.size() > 1) u.phones.push_back({0, ','});
    // Skips each line's own outer pauses; writing k + 1 < size avoids unsigned wraparound on an
    // empty line.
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
  // Two phones are just the opening and closing pauses.
  if (out->phones.size() < 3) {
    *error = "no phonemes in: " + utf8Sentence;
    return false;
  }
  return true;
}

}  // namespace voicebuild
