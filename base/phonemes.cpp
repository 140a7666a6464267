/*
 * Translates between phoneme names and ids, and splits a written phoneme string into parallel
 * arrays of ids and separators. trText2UnitList works on a stack copy that strtokf cuts up in
 * place, and fv2id turns each piece into an id. The separators are read from the untouched input,
 * because the copy loses them during the cutting.
 */
#include "base/phonemes.h"

#include <cstring>

extern "C" {
// A row's position must equal its id: id2fv indexes by id, while fv2id returns the stored one. The
// vowel and consonant tests rely on the order too, so a row inserted in the middle would shift
// both. A missing row would leave a null name, which strcmp in fv2id must not get.
const PhonemeEntry phonemeTable[kPhonemeCount] = {
    {"_", 0},    {"i", 1},    {"e", 2},    {"a", 3},    {"o", 4},    {"u", 5},
    {"I", 6},    {"E", 7},    {"A", 8},    {"O", 9},    {"U", 10},   {"ii", 11},
    {"Ii", 12},  {"iI", 13},  {"ie", 14},  {"Ie", 15},  {"iE", 16},  {"ee", 17},
    {"Ee", 18},  {"eE", 19},  {"ea", 20},  {"Ea", 21},  {"eA", 22},  {"aa", 23},
    {"Aa", 24},  {"aA", 25},  {"oo", 26},  {"Oo", 27},  {"oO", 28},  {"uo", 29},
    {"Uo", 30},  {"uO", 31},  {"uu", 32},  {"Uu", 33},  {"uU", 34},  {"p", 35},
    {"p'", 36},  {"b", 37},   {"b'", 38},  {"t", 39},   {"t'", 40},  {"d", 41},
    {"d'", 42},  {"k", 43},   {"k'", 44},  {"g", 45},   {"g'", 46},  {"ts", 47},
    {"ts'", 48}, {"dz", 49},  {"dz'", 50}, {"tS", 51},  {"tS'", 52}, {"dZ", 53},
    {"dZ'", 54}, {"s", 55},   {"s'", 56},  {"z", 57},   {"z'", 58},  {"S", 59},
    {"S'", 60},  {"Z", 61},   {"Z'", 62},  {"x", 63},   {"x'", 64},  {"h", 65},
    {"h'", 66},  {"f", 67},   {"f'", 68},  {"j'", 69},  {"j", 70},   {"J", 71},
    {"v", 72},   {"v'", 73},  {"w", 74},   {"W", 75},   {"l", 76},   {"l'", 77},
    {"L", 78},   {"L'", 79},  {"r", 80},   {"r'", 81},  {"R", 82},   {"R'", 83},
    {"m", 84},   {"m'", 85},  {"M", 86},   {"M'", 87},  {"n", 88},   {"n'", 89},
    {"N", 90},   {"N'", 91},
};
}

// Null and unknown names give the pause id, so the result alone does not tell them from "_". The
// match is exact and case-sensitive: "ii" is 11 but "iI" is 13.
int fv2id(const char* name) {
  if (name == nullptr) return kPauseId;
  for (int i = 0; i < kPhonemeCount; i++) {
    if (std::strcmp(phonemeTable[i].name, name) == 0) return phonemeTable[i].id;
  }
  return kPauseId;
}

const char* id2fv(uint16_t id) {
  return id < kPhonemeCount ? phonemeTable[id].name : phonemeTable[0].name;
}

// Id 0, the pause, is neither vowel nor consonant.
bool isBalsis(uint16_t id) { return id != 0 && id < 35; }

bool isPriebalsis(uint16_t id) { return id > 34; }

// Pass the text on the first call and null afterwards; the position lives in *state, so separate
// scans do not disturb each other. The text is modified, since a NUL replaces the delimiter after
// each token. Runs of delimiters count as one, and a null *state marks the end.
char* strtokf(char* text, const char* delimiters, char** state) {
  char* p = text != nullptr ? text : *state;
  if (p == nullptr) return nullptr;
  p += std::strspn(p, delimiters);
  if (*p == '\0') {
    *state = nullptr;
    return nullptr;
  }
  char* end = p + std::strcspn(p, delimiters);
  if (*end == '\0') {
    *state = nullptr;
  } else {
    *end = '\0';
    *state = end + 1;
  }
  return p;
}

namespace {
constexpr const char* kUnitSeparators = "+- ";

bool isUnitSeparator(char c) { return c == '+' || c == '-' || c == ' '; }
}  // namespace

// Both arrays need room for kUnitListMax entries. "a+b-p" gives ids 3, 37, 35 and separators '+',
// '-', '+', and returns 3.
int trText2UnitList(const char* text, uint16_t* ids, uint16_t* separators) {
  if (text == nullptr || ids == nullptr || separators == nullptr) return 0;
  char copy[kUnitTextMax + 1];
  // Looking at one byte more than the maximum is enough to detect a text that is too long without
  // scanning all of it.
  size_t n = strnlen(text, kUnitTextMax + 1);
  if (n > kUnitTextMax) {
    // Too long: keep only whole phonemes. If the cut falls inside a name,
    // step back to the separator before it.
    n = kUnitTextMax;
    // A separator right at the cut means the last name is complete and stays. A long text with no
    // separator at all runs n down to 0 and yields no phonemes.
    if (!isUnitSeparator(text[n])) {
      while (n > 0 && !isUnitSeparator(text[n - 1])) n--;
    }
  }
  std::memcpy(copy, text, n);
  copy[n] = '\0';

  int count = 0;
  char* state = nullptr;
  char* token = strtokf(copy, kUnitSeparators, &state);
  while (token != nullptr && count < kUnitListMax) {
    ids[count] = static_cast<uint16_t>(fv2id(token));
    char* next = strtokf(nullptr, kUnitSeparators, &state);
    // Offsets in the copy and in text are equal, so this is the character just before the next
    // token. In "a+ b" that is the space, the last one of the run. The final phoneme gets '+',
    // even if the text ends in another separator.
    separators[count] = next != nullptr ? static_cast<uint8_t>(text[next - copy - 1]) : '+';
    count++;
    token = next;
  }
  return count;
}
