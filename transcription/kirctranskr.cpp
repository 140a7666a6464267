// Phrase accentuation and transcription.
#include "transcription/kirctranskr.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/oksa_log.h"
#include "transcription/phrase_internal.h"

// ---------------------------------------------------------------- tables

extern "C" {

// ArKirciuoti scans this table from the top and stops at the first match, so a row that names a
// next word must stand before a row for the same word with an empty next, which would otherwise
// win.
const UnaccentedWord unaccentedWords[kUnaccentedWordCount] = {
#include "unaccented_words.inc"  // generated from data/transcription/unaccented_words.txt
};

}  // extern "C"

namespace {

bool isAccentMark(char c) { return c == '`' || c == '^' || c == '~'; }

// A variant's two values compared by the preference rules.
void variantValues(const struct_variantas& v, int32_t* value, int32_t* value2) {
  // A noun packs two values into formCode: 0x0203 gives value 3 and value2 2. Other kinds have no
  // second value, and their -1 matches only a rule whose column is also -1.
  if (v.kind == kKindNoun) {
    *value = v.formCode & 0xFF;
    *value2 = v.formCode >> 8;
  } else {
    *value = v.formCode;
    *value2 = -1;
  }
}

// In a rule, -1 accepts any value.
bool valueMatches(int32_t ruleValue, int32_t value) { return ruleValue == -1 || ruleValue == value; }

bool sameStress(const struct_variantas& a, const struct_variantas& b) {
  return a.stressPos == b.stressPos && a.accentType == b.accentType;
}

// Whether one of the first `count` rules makes `winner` beat `loser`.
bool ruleBeats(const struct_variantas& winner, const struct_variantas& loser, int count) {
  // A rule row has six columns: kind, value and value2 of the winner, then the same three for the
  // loser. All six must match in one row.
  int32_t wv, wv2, lv, lv2;
  variantValues(winner, &wv, &wv2);
  variantValues(loser, &lv, &lv2);
  for (int r = 0; r < count; ++r) {
    const int32_t* R = autoAccentRules[r];
    if (R[0] == winner.kind && valueMatches(R[1], wv) && valueMatches(R[2], wv2) &&
        R[3] == loser.kind && valueMatches(R[4], lv) && valueMatches(R[5], lv2))
      return true;
  }
  return false;
}

}  // namespace

// Strips one '\r' and then at most one closing mark from the sentence in place, and returns the
// kind of ending: '?' for a question, '.' for the other marks, ' ' for none. Text shorter than two
// characters is left as it is.
int FrazesPabaiga(char* sentence) {
  if (sentence == nullptr) return ' ';
  size_t n = std::strlen(sentence);
  if (n < 2) return ' ';
  size_t last = n - 1;
  if (sentence[last] == '\r') {
    sentence[last] = '\0';
    last--;
  }
  char c = sentence[last];
  if (c == '!' || c == ',' || c == '.' || c == ':' || c == ';') {
    sentence[last] = '\0';
    return '.';
  }
  if (c == '?') {
    sentence[last] = '\0';
    return '?';
  }
  return ' ';
}

// Bit k of the mask belongs to the k-th 'O' of the word, counted from 0: for "FOTO" a mask of 2
// sets only flags[3]. Writes strlen(word) + 1 bytes, so the buffer needs room for the terminator's
// entry too.
void TarptautF(const char* word, char* flags, int mask) {
  if (word == nullptr || flags == nullptr) return;
  size_t n = std::strlen(word);
  for (size_t i = 0; i <= n; ++i) flags[i] = 0;
  // The low byte is read as signed, so bit 7 also decides every 'O' after the eighth.
  const int m = static_cast<int8_t>(static_cast<uint8_t>(mask & 0xFF));
  int k = 0;
  for (size_t i = 0; i < n; ++i) {
    if (word[i] != 'O') continue;
    bool set = k < 31 ? ((m >> k) & 1) != 0 : m < 0;  // bits above 7 repeat the sign
    if (set) flags[i] = 1;
    ++k;
  }
}

// A result of 1 tells preparePhraseWith to look up an accent, and a word without a matching row
// gets it by default. An entry with an empty next matches whatever follows; otherwise the
// following word must be equal.
int ArKirciuoti(const char* /*previous*/, const char* word, const char* next) {
  if (word == nullptr) return 1;
  for (const UnaccentedWord& e : unaccentedWords) {
    if (std::strcmp(e.word, word) != 0) continue;
    if (e.next[0] == '\0' || (next != nullptr && std::strcmp(e.next, next) == 0)) return e.result;
  }
  return 1;
}

// Counts the leading verb and invariable variants whatever their priority, then each later variant
// whose priority is at least the threshold, which rises to the priority just counted.
int VienasVarKirc1(const struct_variantas* variants, int n) {
  if (variants == nullptr || n <= 0) return 0;
  if (n > kVariantSlots) n = kVariantSlots;
  int c = 0;
  while (c < n && (variants[c].kind == kKindVerb || variants[c].kind == kKindInvariable)) ++c;
  // After a leading verb or invariable, a variant needs priority 20 to count: a verb followed by a
  // noun of priority 10 gives 1. With no such lead the threshold starts at 0.
  int threshold = c > 0 ? 20 : 0;
  const int lead = c;
  for (int i = lead; i < n; ++i) {
    if (variants[i].priority >= threshold) {
      ++c;
      threshold = variants[i].priority;
    }
  }
  return c;
}

// Removes variants beaten by a rule and moves the survivors to the front in their old order.
// Returns 1 when the survivors share one stress, even if several remain, because any of them then
// gives the same accent.
int auto_rules_function(struct_variantas* variants, int n, int rulesCount) {
  if (variants == nullptr || n <= 0) return 0;
  if (n > kVariantSlots) n = kVariantSlots;
  if (n == 1) return 1;
  bool allSame = true;
  for (int i = 1; i < n && allSame; ++i) allSame = sameStress(variants[0], variants[i]);
  if (allSame) return 1;

  int count = rulesCount < 0 ? 0 : rulesCount;
  if (count > autoAccentRulesCount) count = autoAccentRulesCount;

  bool alive[kVariantSlots];
  for (int i = 0; i < n; ++i) alive[i] = true;
  int nAlive = n;
  for (int i = 0; i < n; ++i) {
    // A variant already beaten can no longer beat others, so order matters: if two variants beat
    // each other, the earlier one stays. Variants of equal stress are not compared, hence none
    // removes itself and at least one survives.
    if (!alive[i]) continue;
    for (int j = 0; j < n; ++j) {
      if (!alive[j] || sameStress(variants[i], variants[j])) continue;
      if (ruleBeats(variants[i], variants[j], count)) {
        alive[j] = false;
        --nAlive;
      }
    }
  }
  int w = 0;
  for (int i = 0; i < n; ++i) {
    if (!alive[i]) continue;
    if (w != i) variants[w] = variants[i];
    ++w;
  }
  for (int i = 1; i < nAlive; ++i)
    if (!sameStress(variants[0], variants[i])) return nAlive;
  return 1;
}

namespace tovmir_phrase {

// Fills the phrase in stages that depend on each other: copy the letters, set syllable flags,
// split into words, then choose accents. The sentence is modified, and letPos needs an entry for
// each character read and one for the position where reading stops.
void preparePhraseWith(AccentuateFn accentuate, SyllabifyFn syllabify, char* sentence,
                       const int32_t* letPos, int rulesCount, PreparedPhrase* phrase) {
  FrazesPabaiga(sentence);

  char* letters = phrase->letters;
  char* accent = phrase->accent;
  char* flags = phrase->flags;
  char* shortf = phrase->shortf;
  int32_t* pos = phrase->pos;
  std::memset(letters, 0, sizeof phrase->letters);
  std::memset(flags, 1, sizeof phrase->flags);
  std::memset(accent, kRawAccentNone, sizeof phrase->accent);
  std::memset(shortf, 0, sizeof phrase->shortf);
  std::memset(pos, 0, sizeof phrase->pos);
  // Position 0 is a sentinel, so the text starts at 1 and the steps below can look one position
  // back. The pos array is shifted against letters: pos[k] belongs to letters[k + 1].
  letters[0] = '_';

  // Copy the sentence, turning marks and hyphens into flags. Letters are kept
  // while there is room for them and for the four bytes transkr writes
  // behind the sentence.
  const int maxLen = kTranscrMaxLength;  // positions 0 .. maxLen - 1
  // Leading marks and hyphens have no letter to attach to and would otherwise change the
  // sentinel's entries.
  int i = 0;
  while (sentence[i] != '\0' && (isAccentMark(sentence[i]) || sentence[i] == '-' || sentence[i] == ' '))
    ++i;
  int j = 1;
  int read = 0;
  for (; sentence[i] != '\0' && read < kPhraseMaxRead; ++i, ++read) {
    const char c = sentence[i];
    if (c == ' ') {
      if (letters[j - 1] != ' ') {  // a run of spaces (or a dropped hyphen) makes one gap
        if (j >= maxLen) break;
        letters[j++] = ' ';
        // After the increment, j - 2 is the letter before the space; bit 8 marks it as the end of
        // a word.
        flags[j - 2] = static_cast<char>(flags[j - 2] | 8);
      }
    } else if (c == '-') {
      // A typed hyphen turns flag 1 into 2, a syllable boundary after the last letter. A second
      // hyphen finds bit 1 clear and changes nothing.
      if (flags[j - 1] & 1) flags[j - 1] = static_cast<char>(flags[j - 1] + 1);
    } else if (isAccentMark(c)) {
      // The mark belongs to the letter already written. Raw values are 0 for grave, 1 for acute
      // and 2 for circumflex; a grave also marks the letter short, and a later mark on the same
      // letter replaces both settings.
      accent[j - 1] = c == '^' ? 1 : c == '`' ? 0 : 2;
      shortf[j - 1] = c == '`' ? 1 : 0;
    } else if (c == 'X') {
      // X becomes two letters, so both must fit before either is written. K gets its source
      // position here, S through the common assignment at the end of the loop.
      if (j + 1 >= maxLen) break;
      letters[j++] = 'K';
      pos[j - 2] = letPos[i];
      letters[j++] = 'S';
    } else {
      if (j >= maxLen) break;
      letters[j++] = c == 'Q' ? 'K' : c == 'W' ? 'V' : c;
    }
    pos[j - 2] = letPos[i];  // the position written last takes this character's source
  }
  const int end = i;
  if (sentence[end] != '\0' && debug1) {
    char msg[96];
    std::snprintf(msg, sizeof msg, "KircTranskr: sakinys per ilgas, paimti %d simboliai", end);
    spausdinti_loga(msg);
  }
  while (j > 1 && letters[j - 1] == ' ') letters[--j] = '\0';
  const int len = j;
  phrase->length = len;
  // The sentence's last letter ends a word too, whether or not a space
  // followed it.
  if (len > 1) flags[len - 1] = static_cast<char>(flags[len - 1] | 8);
  letters[len] = '\0';
  flags[len] = '\0';
  // The slot after the last letter's takes the source position where reading stopped.
  pos[len - 1] = letPos[end];

  syllabify(letters, flags);

  // Word gaps, then each word's accent.
  int starts[kPhrasePositions];
  int nWords = 0;
  for (int p = 1; p < len; ++p) {
    // Each gap becomes a terminator, so every word can be passed on as a C string pointing into
    // letters.
    if (letters[p] == ' ') letters[p] = '\0';
    if (letters[p] != '\0' && (p == 1 || letters[p - 1] == '\0')) starts[nWords++] = p;
  }
  const char* previous = "_";
  for (int w = 0; w < nWords; ++w) {
    const int s = starts[w];
    const char* word = letters + s;
    const int wlen = static_cast<int>(std::strlen(word));
    const char* next = w + 1 < nWords ? letters + starts[w + 1] : "_";

    // A typed mark wins; of several only the last counts.
    bool marked = false;
    // Going from the end, the first mark met is the last one typed; earlier ones are cleared
    // together with their short flags.
    for (int q = s + wlen - 1; q >= s; --q) {
      if (static_cast<unsigned char>(accent[q]) == kRawAccentNone) continue;
      if (!marked) {
        marked = true;
      } else {
        accent[q] = static_cast<char>(kRawAccentNone);
        shortf[q] = 0;
      }
    }
    if (!marked && wlen <= kMaxWordLength && ArKirciuoti(previous, word, next) == 1) {
      struct_variantas variants[kVariantSlots];
      int n = accentuate(word, flags + s - 1, variants);
      if (n < 0) n = 0;
      if (n > kMaxVariants) n = kMaxVariants;
      int m = VienasVarKirc1(variants, n);
      if (m > 1) m = auto_rules_function(variants, m, rulesCount);
      // Variants that still disagree are settled only when the caller asks for the full rule set;
      // with any other count the word stays without an accent.
      if (m == 1 || (m > 1 && rulesCount == autoAccentRulesTotalCount)) {
        // Takes the first variant that is not a verb, or variant 0 if all are verbs.
        int k = 0;
        for (int t = 0; t < m; ++t) {
          if (variants[t].kind != kKindVerb) {
            k = t;
            break;
          }
        }
        const struct_variantas& v = variants[k];
        // A variant without a stressed letter (or with none of its own
        // accent) sets no accent class.
        if (v.stressPos >= 1 && v.stressPos <= wlen && v.accentType >= 0)
          accent[s + v.stressPos - 1] = static_cast<char>(v.accentType);
        // The variant's flags, entry 0 being the byte before the word; a zero
        // byte would end the sentence early and is not copied.
        for (int q = 0; q < wlen; ++q)
          if (v.syllableFlags[q] != 0) flags[s - 1 + q] = v.syllableFlags[q];
        TarptautF(word, shortf + s, v.foreignOMask);
      } else {
        TarptautF(word, shortf + s, 0);
      }
    }
    previous = word;
  }
}

// Converts the accents and flags of the phrase in place, so it may run only once per prepared
// phrase, and accentedWords must be called before it.
int transcribePrepared(PreparedPhrase* phrase, char* out, int outCap, uint16_t* unitsRows,
                       uint16_t* unitsRowsNextSeparators, int32_t* unitsLet) {
  char* letters = phrase->letters;
  char* accent = phrase->accent;
  char* flags = phrase->flags;
  const int len = phrase->length;

  // Syllable onsets: the letter after a boundary gets bit 2.
  for (int p = len - 2; p >= 0; --p) {
    // Adding 3 to a flag of 1 replaces bit 1 by bit 4, so 1 becomes 4 and 9 becomes 12. With bit 2
    // set, 4 is added and that boundary is kept: 2 becomes 6.
    if (flags[p] & 2) flags[p + 1] = static_cast<char>(flags[p + 1] + ((flags[p + 1] & 2) ? 4 : 3));
  }

  // Raw accents to the classes of the transcription rules.
  for (int p = 1; p < len; ++p) {
    const int raw = static_cast<signed char>(accent[p]);
    // A circumflex also sets the class of the position before it. The pass must run forwards: p -
    // 1 is already converted, so the class written there is not taken for a raw value.
    if (raw == 2) accent[p - 1] = static_cast<char>(kAccentClassBeforeCircumflex);
    accent[p] = static_cast<char>(raw == kRawAccentNone ? kAccentClassNone
                                  : raw == 0            ? kAccentClassGrave
                                  : raw == 1            ? kAccentClassAcute
                                                        : kAccentClassCircumflex);
  }
  if (letters[1] == ' ') letters[1] = '\0';

  return transkr(letters, accent, flags, phrase->shortf, out, outCap, unitsRows,
                 unitsRowsNextSeparators, unitsLet, phrase->pos);
}

// Checks the pointers before any work, then runs both stages on a local phrase. The sentence
// buffer must be writable.
int kircTranskrWith(AccentuateFn accentuate, SyllabifyFn syllabify, char* sentence, char* out,
                    int outCap, uint16_t* unitsRows, uint16_t* unitsRowsNextSeparators,
                    int32_t* unitsLet, const int32_t* letPos, int rulesCount) {
  if (sentence == nullptr || letPos == nullptr || out == nullptr || unitsRows == nullptr ||
      unitsRowsNextSeparators == nullptr || unitsLet == nullptr)
    return TOVMIR_ERR_TEXT_OVERFLOW;
  PreparedPhrase phrase;
  preparePhraseWith(accentuate, syllabify, sentence, letPos, rulesCount, &phrase);
  return transcribePrepared(&phrase, out, outCap, unitsRows, unitsRowsNextSeparators, unitsLet);
}

// Stops before transcription, leaving the raw accents that accentedWords reads.
void preparePhrase(char* sentence, const int32_t* letPos, int rulesCount, PreparedPhrase* phrase) {
  preparePhraseWith(Kirciuoti, skiem, sentence, letPos, rulesCount, phrase);
}

namespace {

// Inverse of the raw values that preparePhraseWith assigns to typed marks.
char markOf(unsigned char raw) { return raw == 0 ? '`' : raw == 1 ? '^' : '~'; }

}  // namespace

namespace {

// The words of a prepared sentence, one space between them, with what
// `after(p)` gives written after the letter at position p.
template <typename After>
std::string writeWords(const PreparedPhrase& phrase, After after) {
  std::string text;
  for (int p = 1; p < phrase.length; ++p) {
    if (phrase.letters[p] == '\0') {
      // A gap is written only after a letter, so the text has no leading or doubled spaces.
      if (!text.empty() && text.back() != ' ') text += ' ';
      continue;
    }
    text += phrase.letters[p];
    if (const char c = after(p)) text += c;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string accentedWords(const PreparedPhrase& phrase) {
  return writeWords(phrase, [&](int p) {
    const unsigned char raw = static_cast<unsigned char>(phrase.accent[p]);
    return raw != kRawAccentNone ? markOf(raw) : '\0';
  });
}

// Shows boundaries inside words only: bit 2 ends a syllable, while bit 8 or a following gap means
// the word ends there too.
std::string syllabifiedWords(const PreparedPhrase& phrase) {
  return writeWords(phrase, [&](int p) {
    const char f = phrase.flags[p];
    // A syllable ends here; the end of a word is shown by the space.
    const bool ends = (f & 2) != 0 && (f & 8) == 0 && p + 1 < phrase.length && phrase.letters[p + 1] != '\0';
    return ends ? '-' : '\0';
  });
}

}  // namespace tovmir_phrase

// Runs the whole path with Kirciuoti and skiem; the sentence loses its closing mark in the
// caller's buffer.
int KircTranskr(char* sentence, char* out, int outCap, uint16_t* unitsRows,
                uint16_t* unitsRowsNextSeparators, int32_t* unitsLet, const int32_t* letPos,
                int rulesCount) {
  return tovmir_phrase::kircTranskrWith(Kirciuoti, skiem, sentence, out, outCap, unitsRows,
                                        unitsRowsNextSeparators, unitsLet, letPos, rulesCount);
}
