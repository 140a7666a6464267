// UTF-16 to Windows-1257 conversion with the Unicode name table, the
// single-character test and the spoken names of single bytes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "textnorm/textnorm.h"
#include "textnorm/unicode_names.h"

// Rows 0-240 name the Lithuanian letters, the combining accents, typographic
// marks, foreign letters (with a Lithuanian-sounding approximation and a
// description for spelling), Cyrillic letters and other Latin letters; rows
// 241-1808 the flags and emoji (generated from Unicode CLDR).
const KodEntry Kod[kKodFullCount] = {
    {{0x1061, 0x0100, 0x003A}, " ", nullptr},  // 0
    {{0x1061, 0x0100, 0x003D}, " ", nullptr},  // 1
    {{0x1061, 0x0100, 0x002D}, " ", nullptr},  // 2
    {{0x1061, 0x0100, 0x003B}, " ", nullptr},  // 3
    {{0x1062, 0x0100, 0x003A}, " ", nullptr},  // 4
    {{0x1062, 0x0100, 0x003D}, " ", nullptr},  // 5
    {{0x1062, 0x0100, 0x002D}, " ", nullptr},  // 6
    {{0x1062, 0x0100, 0x003B}, " ", nullptr},  // 7
    {{0x1063, 0x0100, 0x003A}, " ", nullptr},  // 8
    {{0x1063, 0x0100, 0x003D}, " ", nullptr},  // 9
    {{0x1063, 0x0100, 0x002D}, " ", nullptr},  // 10
    {{0x1063, 0x0100, 0x003B}, " ", nullptr},  // 11
    {{0x1094}, " ", nullptr},  // 12
    {{0x0105}, "\xE0", "\xE0 nosin\xEB"},  // 13
    {{0x0104}, "\xC0", "\xC0 nosin\xEB"},  // 14
    {{0x010D}, "\xE8", nullptr},  // 15
    {{0x010C}, "\xC8", nullptr},  // 16
    {{0x0117}, "\xEB", nullptr},  // 17
    {{0x0116}, "\xCB", nullptr},  // 18
    {{0x0119}, "\xE6", "\xE6 nosin\xEB"},  // 19
    {{0x0118}, "\xC6", "\xC6 nosin\xEB"},  // 20
    {{0x012F}, "\xE1", "\xE1 nosin\xEB"},  // 21
    {{0x012E}, "\xC1", "\xC1 nosin\xEB"},  // 22
    {{0x0161}, "\xF0", nullptr},  // 23
    {{0x0160}, "\xD0", nullptr},  // 24
    {{0x016B}, "\xFB", "\xFB ilgoji"},  // 25
    {{0x016A}, "\xDB", "\xDB ilgoji"},  // 26
    {{0x0173}, "\xF8", "\xF8 nosin\xEB"},  // 27
    {{0x0172}, "\xD8", "\xD8 nosin\xEB"},  // 28
    {{0x017E}, "\xFE", nullptr},  // 29
    {{0x017D}, "\xDE", nullptr},  // 30
    {{0x0300}, "`", nullptr},  // 31
    {{0x0301}, "^", nullptr},  // 32
    {{0x0303}, "~", nullptr},  // 33
    {{0x201E}, "\x22", nullptr},  // 34
    {{0x201C}, "\x22", nullptr},  // 35
    {{0x2018}, "'", nullptr},  // 36
    {{0x2014}, "-", nullptr},  // 37
    {{0x20AC}, "\x80", nullptr},  // 38
    {{0x00F3}, "\xFB", "o su de\xF0ininiu kir\xE8iu"},  // 39
    {{0x00D3}, "\xDB", "O su de\xF0ininiu kir\xE8iu"},  // 40
    {{0x0142}, "l", "l su \xE1stri\xFE\xE0ja perbrauka"},  // 41
    {{0x0141}, "L", "L su \xE1stri\xFE\xE0ja perbrauka"},  // 42
    {{0x015B}, "\xF0", "s su de\xF0ininiu kir\xE8iu"},  // 43
    {{0x015A}, "\xD0", "S su de\xF0ininiu kir\xE8iu"},  // 44
    {{0x017A}, "\xFE", "z su de\xF0ininiu kir\xE8iu"},  // 45
    {{0x0179}, "\xDE", "Z su de\xF0ininiu kir\xE8iu"},  // 46
    {{0x017C}, "\xFE", "z su ta\xF0ku"},  // 47
    {{0x017B}, "\xDE", "Z su ta\xF0ku"},  // 48
    {{0x0144}, "n", "n su de\xF0ininiu kir\xE8iu"},  // 49
    {{0x0143}, "N", "N su de\xF0ininiu kir\xE8iu"},  // 50
    {{0x0107}, "\xE8", "c su de\xF0ininiu kir\xE8iu"},  // 51
    {{0x0106}, "\xC8", "C su de\xF0ininiu kir\xE8iu"},  // 52
    {{0x00E4}, "\xEB", "a su dviem ta\xF0kais"},  // 53
    {{0x00C4}, "\xCB", "A su dviem ta\xF0kais"},  // 54
    {{0x00F6}, "io", "o su dviem ta\xF0kais"},  // 55
    {{0x00D6}, "IO", "O su dviem ta\xF0kais"},  // 56
    {{0x00FC}, "iu", "u su dviem ta\xF0kais"},  // 57
    {{0x00DC}, "IU", "U su dviem ta\xF0kais"},  // 58
    {{0x00DF}, "s", "voki\xF0ka dviguba s"},  // 59
    {{0x0101}, "a", "a su br\xFBk\xF0niu"},  // 60
    {{0x0100}, nullptr, "A su br\xFBk\xF0niu"},  // 61
    {{0x0113}, "e", "e su br\xFBk\xF0niu"},  // 62
    {{0x0112}, "E", "E su br\xFBk\xF0niu"},  // 63
    {{0x0123}, "g", "g su kableliu"},  // 64
    {{0x0122}, "G", "G su kableliu"},  // 65
    {{0x012B}, "y", "i su br\xFBk\xF0niu"},  // 66
    {{0x012A}, "Y", "I su br\xFBk\xF0niu"},  // 67
    {{0x0137}, "k", "k su kableliu"},  // 68
    {{0x0136}, "K", "K su kableliu"},  // 69
    {{0x013C}, "l", "l su kableliu"},  // 70
    {{0x013B}, "L", "L su kableliu"},  // 71
    {{0x0146}, "n", "n su kableliu"},  // 72
    {{0x0145}, "N", "N su kableliu"},  // 73
    {{0x0157}, "r", "r su kableliu"},  // 74
    {{0x0156}, "R", "R su kableliu"},  // 75
    {{0x00F5}, "o", "o su tilde"},  // 76
    {{0x00D5}, "O", "O su tilde"},  // 77
    {{0x014D}, "o", "o su br\xFBk\xF0niu"},  // 78
    {{0x014C}, "O", "O su br\xFBk\xF0niu"},  // 79
    {{0x0430}, "a", nullptr},  // 80
    {{0x0431}, "b", nullptr},  // 81
    {{0x0432}, "v", nullptr},  // 82
    {{0x0433}, "g", nullptr},  // 83
    {{0x0434}, "d", nullptr},  // 84
    {{0x0435}, "ie", nullptr},  // 85
    {{0x0451}, "jo", nullptr},  // 86
    {{0x0436}, "\xFE", nullptr},  // 87
    {{0x0437}, "z", nullptr},  // 88
    {{0x0438}, "i", nullptr},  // 89
    {{0x0439}, "j", nullptr},  // 90
    {{0x043A}, "k", nullptr},  // 91
    {{0x043B}, "l", nullptr},  // 92
    {{0x043C}, "m", nullptr},  // 93
    {{0x043D}, "n", nullptr},  // 94
    {{0x043E}, "o", nullptr},  // 95
    {{0x043F}, "p", nullptr},  // 96
    {{0x0440}, "r", nullptr},  // 97
    {{0x0441}, "s", nullptr},  // 98
    {{0x0442}, "t", nullptr},  // 99
    {{0x0443}, "\xFB", nullptr},  // 100
    {{0x0444}, "f", nullptr},  // 101
    {{0x0445}, "ch", nullptr},  // 102
    {{0x0446}, "c", nullptr},  // 103
    {{0x0447}, "\xE8", nullptr},  // 104
    {{0x0448}, "\xF0", nullptr},  // 105
    {{0x0449}, "\xF0\xE8", nullptr},  // 106
    {{0x044A}, "j", nullptr},  // 107
    {{0x044B}, "y", nullptr},  // 108
    {{0x044C}, "j", nullptr},  // 109
    {{0x044D}, "e", nullptr},  // 110
    {{0x044E}, "j\xFB", nullptr},  // 111
    {{0x044F}, "ja", nullptr},  // 112
    {{0x0410}, "A", nullptr},  // 113
    {{0x0411}, "B", nullptr},  // 114
    {{0x0412}, "V", nullptr},  // 115
    {{0x0413}, "G", nullptr},  // 116
    {{0x0414}, "D", nullptr},  // 117
    {{0x0415}, "IE", nullptr},  // 118
    {{0x0401}, "JO", nullptr},  // 119
    {{0x0416}, "\xDE", nullptr},  // 120
    {{0x0417}, "Z", nullptr},  // 121
    {{0x0418}, "I", nullptr},  // 122
    {{0x0419}, "J", nullptr},  // 123
    {{0x041A}, "K", nullptr},  // 124
    {{0x041B}, "L", nullptr},  // 125
    {{0x041C}, "M", nullptr},  // 126
    {{0x041D}, "N", nullptr},  // 127
    {{0x041E}, "O", nullptr},  // 128
    {{0x041F}, "P", nullptr},  // 129
    {{0x0420}, "R", nullptr},  // 130
    {{0x0421}, "S", nullptr},  // 131
    {{0x0422}, "T", nullptr},  // 132
    {{0x0423}, "\xDB", nullptr},  // 133
    {{0x0424}, "F", nullptr},  // 134
    {{0x0425}, "CH", nullptr},  // 135
    {{0x0426}, "C", nullptr},  // 136
    {{0x0427}, "\xC8", nullptr},  // 137
    {{0x0428}, "\xD0", nullptr},  // 138
    {{0x0429}, "\xD0\xC8", nullptr},  // 139
    {{0x042A}, "J", nullptr},  // 140
    {{0x042B}, "Y", nullptr},  // 141
    {{0x042C}, "J", nullptr},  // 142
    {{0x042D}, "E", nullptr},  // 143
    {{0x042E}, "J\xDB", nullptr},  // 144
    {{0x042F}, "JA", nullptr},  // 145
    {{0x00C0}, "A", "A su kairiniu kir\xE8iu"},  // 146
    {{0x00C1}, "A", "A su de\xF0ininiu kir\xE8iu"},  // 147
    {{0x00C2}, "A", "A su stogeliu"},  // 148
    {{0x00C3}, "A", "A su tilde"},  // 149
    {{0x00C5}, "A", "A su \xFEiedu"},  // 150
    {{0x00C6}, "AE", "AE junginys"},  // 151
    {{0x00C7}, "C", "C su sedile"},  // 152
    {{0x00C8}, "E", "E su kairiniu kir\xE8iu"},  // 153
    {{0x00C9}, "E", "E su de\xF0ininiu kir\xE8iu"},  // 154
    {{0x00CA}, "E", "E su stogeliu"},  // 155
    {{0x00CB}, "E", "E su dviem ta\xF0kais"},  // 156
    {{0x00CC}, "I", "I su kairiniu kir\xE8iu"},  // 157
    {{0x00CD}, "I", "I su de\xF0ininiu kir\xE8iu"},  // 158
    {{0x00CE}, "I", "I su stogeliu"},  // 159
    {{0x00CF}, "I", "I su dviem ta\xF0kais"},  // 160
    {{0x00D1}, "N", "N su tilde"},  // 161
    {{0x00D2}, "O", "O su kairiniu kir\xE8iu"},  // 162
    {{0x00D4}, "O", "O su stogeliu"},  // 163
    {{0x00D8}, "IO", "O su \xE1stri\xFE\xE0ja perbrauka"},  // 164
    {{0x00D9}, "U", "U su kairiniu kir\xE8iu"},  // 165
    {{0x00DA}, "U", "U su de\xF0ininiu kir\xE8iu"},  // 166
    {{0x00DB}, "U", "U su stogeliu"},  // 167
    {{0x00DD}, "Y", "Y su de\xF0ininiu kir\xE8iu"},  // 168
    {{0x00DE}, "T", "Thorn"},  // 169
    {{0x00E0}, "a", "a su kairiniu kir\xE8iu"},  // 170
    {{0x00E1}, "a", "a su de\xF0ininiu kir\xE8iu"},  // 171
    {{0x00E2}, "a", "a su stogeliu"},  // 172
    {{0x00E3}, "a", "a su tilde"},  // 173
    {{0x00E5}, "a", "a su \xFEiedu"},  // 174
    {{0x00E6}, "ae", "ae junginys"},  // 175
    {{0x00E7}, "c", "c su sedile"},  // 176
    {{0x00E8}, "e", "e su kairiniu kir\xE8iu"},  // 177
    {{0x00E9}, "e", "e su de\xF0ininiu kir\xE8iu"},  // 178
    {{0x00EA}, "e", "e su stogeliu"},  // 179
    {{0x00EB}, "e", "e su dviem ta\xF0kais"},  // 180
    {{0x00EC}, "i", "i su kairiniu kir\xE8iu"},  // 181
    {{0x00ED}, "i", "i su de\xF0ininiu kir\xE8iu"},  // 182
    {{0x00EE}, "i", "i su stogeliu"},  // 183
    {{0x00EF}, "i", "i su dviem ta\xF0kais"},  // 184
    {{0x00F1}, "n", "n su tilde"},  // 185
    {{0x00F2}, "o", "o su kairiniu kir\xE8iu"},  // 186
    {{0x00F4}, "o", "o su stogeliu"},  // 187
    {{0x00F8}, "io", "o su \xE1stri\xFE\xE0ja perbrauka"},  // 188
    {{0x00F9}, "u", "u su kairiniu kir\xE8iu"},  // 189
    {{0x00FA}, "u", "u su de\xF0ininiu kir\xE8iu"},  // 190
    {{0x00FB}, "u", "u su stogeliu"},  // 191
    {{0x00FD}, "y", "y su de\xF0ininiu kir\xE8iu"},  // 192
    {{0x00FE}, "t", "thorn"},  // 193
    {{0x00FF}, "y", "y su dviem ta\xF0kais"},  // 194
    {{0x0102}, "A", "A su lankeliu"},  // 195
    {{0x0103}, "a", "a su lankeliu"},  // 196
    {{0x010E}, "D", "D su pauk\xF0\xE8iuku"},  // 197
    {{0x010F}, "d", "d su pauk\xF0\xE8iuku"},  // 198
    {{0x0110}, "D", "D perbrauktoji"},  // 199
    {{0x0111}, "d", "d perbrauktoji"},  // 200
    {{0x011A}, "E", "E su pauk\xF0\xE8iuku"},  // 201
    {{0x011B}, "e", "e su pauk\xF0\xE8iuku"},  // 202
    {{0x011E}, "G", "G su lankeliu"},  // 203
    {{0x011F}, "g", "g su lankeliu"},  // 204
    {{0x0130}, "I", "I su ta\xF0ku"},  // 205
    {{0x0131}, "i", "i be ta\xF0ko"},  // 206
    {{0x013D}, "L", "L su pauk\xF0\xE8iuku"},  // 207
    {{0x013E}, "l", "l su pauk\xF0\xE8iuku"},  // 208
    {{0x0139}, "L", "L su de\xF0ininiu kir\xE8iu"},  // 209
    {{0x013A}, "l", "l su de\xF0ininiu kir\xE8iu"},  // 210
    {{0x0147}, "N", "N su pauk\xF0\xE8iuku"},  // 211
    {{0x0148}, "n", "n su pauk\xF0\xE8iuku"},  // 212
    {{0x0150}, "O", "O su dvigubu de\xF0ininiu kir\xE8iu"},  // 213
    {{0x0151}, "o", "o su dvigubu de\xF0ininiu kir\xE8iu"},  // 214
    {{0x0152}, "OE", "OE junginys"},  // 215
    {{0x0153}, "oe", "oe junginys"},  // 216
    {{0x0154}, "R", "R su de\xF0ininiu kir\xE8iu"},  // 217
    {{0x0155}, "r", "r su de\xF0ininiu kir\xE8iu"},  // 218
    {{0x0158}, "R", "R su pauk\xF0\xE8iuku"},  // 219
    {{0x0159}, "r", "r su pauk\xF0\xE8iuku"},  // 220
    {{0x015E}, "S", "S su sedile"},  // 221
    {{0x015F}, "s", "s su sedile"},  // 222
    {{0x0218}, "S", "S su kableliu apa\xE8ioje"},  // 223
    {{0x0219}, "s", "s su kableliu apa\xE8ioje"},  // 224
    {{0x0162}, "T", "T su sedile"},  // 225
    {{0x0163}, "t", "t su sedile"},  // 226
    {{0x021A}, "T", "T su kableliu apa\xE8ioje"},  // 227
    {{0x021B}, "t", "t su kableliu apa\xE8ioje"},  // 228
    {{0x0164}, "T", "T su pauk\xF0\xE8iuku"},  // 229
    {{0x0165}, "t", "t su pauk\xF0\xE8iuku"},  // 230
    {{0x016E}, "U", "U su \xFEiedu"},  // 231
    {{0x016F}, "u", "u su \xFEiedu"},  // 232
    {{0x0170}, "U", "U su dvigubu de\xF0ininiu kir\xE8iu"},  // 233
    {{0x0171}, "u", "u su dvigubu de\xF0ininiu kir\xE8iu"},  // 234
    {{0x0178}, "Y", "Y su dviem ta\xF0kais"},  // 235
    {{0x018E}, "E", "E apsuktoji"},  // 236
    {{0x01DD}, "e", "e apsuktoji"},  // 237
    {{0x00A7}, "paragrafas", nullptr},  // 238
    {{0x0059}, "Y", "Y ilgoji"},  // 239
    {{0x0079}, "y", "y ilgoji"},  // 240
#include "kod_emoji.inc"  // generated from data/unicode/emoji_names.txt
};

int kodLength(const KodEntry& e) {
  int n = 0;
  while (n < 16 && e.codeUnits[n] != 0) ++n;
  return n;
}

const char16_t* const SpecPavidaloEilutes[kSpecPavidaloCount] = {
    u"",
    u" did\u017Eioji",
    u", Lauko prad\u017Eia",
    u", Lauko pabaiga",
    u" did\u017Eioji, Lauko prad\u017Eia",
    u" did\u017Eioji, Lauko pabaiga",
};

namespace {

// Entries by first code unit, each group in table order, so that a look-up
// only compares the entries that can match.
struct KodIndex {
  std::vector<std::pair<uint16_t, int>> byFirst;
  std::vector<bool> starts;  // code units that begin some entry
  KodIndex() : starts(65536, false) {
    byFirst.reserve(kKodFullCount);
    for (int i = 0; i < kKodFullCount; ++i) {
      byFirst.emplace_back(Kod[i].codeUnits[0], i);
      starts[Kod[i].codeUnits[0]] = true;
    }
    std::sort(byFirst.begin(), byFirst.end());
  }
};

const KodIndex& kodIndex() {
  static const KodIndex index;
  return index;
}

// First entry below `extent` whose whole sequence equals text[in ...], or -1.
int matchKod(const uint16_t* text, int len, int in, int extent) {
  const KodIndex& index = kodIndex();
  if (!index.starts[text[in]]) return -1;
  const auto& v = index.byFirst;
  auto it = std::lower_bound(v.begin(), v.end(), std::make_pair(text[in], -1));
  for (; it != v.end() && it->first == text[in] && it->second < extent; ++it) {
    const KodEntry& e = Kod[it->second];
    int k = 1;
    while (k < 16 && e.codeUnits[k] != 0 && in + k < len && e.codeUnits[k] == text[in + k]) ++k;
    if (k == 16 || e.codeUnits[k] == 0) return it->second;
  }
  return -1;
}

const char* const kByteNames[256] = {
    /* 0x00 */ "",
    /* 0x01 */ "",
    /* 0x02 */ "",
    /* 0x03 */ "",
    /* 0x04 */ "",
    /* 0x05 */ "",
    /* 0x06 */ "",
    /* 0x07 */ "",
    /* 0x08 */ "",
    /* 0x09 */ "",
    /* 0x0A */ "",
    /* 0x0B */ "",
    /* 0x0C */ "",
    /* 0x0D */ "",
    /* 0x0E */ "",
    /* 0x0F */ "",
    /* 0x10 */ "",
    /* 0x11 */ "",
    /* 0x12 */ "",
    /* 0x13 */ "",
    /* 0x14 */ "",
    /* 0x15 */ "",
    /* 0x16 */ "",
    /* 0x17 */ "",
    /* 0x18 */ "",
    /* 0x19 */ "",
    /* 0x1A */ "",
    /* 0x1B */ "",
    /* 0x1C */ "",
    /* 0x1D */ "",
    /* 0x1E */ "",
    /* 0x1F */ "",
    /* 0x20 */ "",
    /* 0x21 */ "\xD0" "AUKTU`KAS",
    /* 0x22 */ "KABU`T\xCBS",
    /* 0x23 */ "NU`MERIS",
    /* 0x24 */ "DO^LERIS",
    /* 0x25 */ "PRO`CENTAS",
    /* 0x26 */ "A^MPERSENDAS",
    /* 0x27 */ "APOSTRO`FAS",
    /* 0x28 */ "SKLIAU~STAI ATSIDA~RO",
    /* 0x29 */ "SKLIAU~STAI U\xDESIDA~RO",
    /* 0x2A */ "\xDEVAIG\xDE" "DU`T\xCB",
    /* 0x2B */ "PLIU`S",
    /* 0x2C */ "KABLE~LIS",
    /* 0x2D */ "MI`NUS",
    /* 0x2E */ "TA~\xD0KAS",
    /* 0x2F */ "\xC1\xDE" "AMBU`S",
    /* 0x30 */ "NU`LIS",
    /* 0x31 */ "VI^ENAS",
    /* 0x32 */ "DU`",
    /* 0x33 */ "TRY~S",
    /* 0x34 */ "KETURI`",
    /* 0x35 */ "PENKI`",
    /* 0x36 */ "\xD0" "E\xD0I`",
    /* 0x37 */ "SEPTYNI`",
    /* 0x38 */ "A\xD0TUONI`",
    /* 0x39 */ "DEVYNI`",
    /* 0x3A */ "DVI`TA\xD0KIS",
    /* 0x3B */ "KABLIA~TA\xD0KIS",
    /* 0x3C */ "MA\xDEIAU~",
    /* 0x3D */ "LY^GU",
    /* 0x3E */ "DAUGIAU~",
    /* 0x3F */ "KLAUSTU`KAS",
    /* 0x40 */ "ETA`",
    /* 0x41 */ "\xC0~",
    /* 0x42 */ "B\xCB~",
    /* 0x43 */ "C\xCB~",
    /* 0x44 */ "D\xCB~",
    /* 0x45 */ "\xC6~",
    /* 0x46 */ "E`F",
    /* 0x47 */ "G\xCB~",
    /* 0x48 */ "H\xC0~",
    /* 0x49 */ "I`",
    /* 0x4A */ "JO`T",
    /* 0x4B */ "K\xC0~",
    /* 0x4C */ "E`L",
    /* 0x4D */ "E`M",
    /* 0x4E */ "E`N",
    /* 0x4F */ "O~",
    /* 0x50 */ "P\xCB~",
    /* 0x51 */ "K\xDB~",
    /* 0x52 */ "E`R",
    /* 0x53 */ "E`S",
    /* 0x54 */ "T\xCB~",
    /* 0x55 */ "U`",
    /* 0x56 */ "V\xCB~",
    /* 0x57 */ "DVI`GUBA V\xCB~",
    /* 0x58 */ "I`KS",
    /* 0x59 */ "Y~ ILGO^JI",
    /* 0x5A */ "Z\xCB~",
    /* 0x5B */ "LAU\xDETI`NIAI ATSIDA~RO",
    /* 0x5C */ "A~TVIRK\xD0\xC8IAS \xC1\xDE" "AMBU`S",
    /* 0x5D */ "LAU\xDETI`NIAI U\xDESIDA~RO",
    /* 0x5E */ "STOGE~LIS",
    /* 0x5F */ "PABRAUKI`MAS",
    /* 0x60 */ "KIR~TIS",
    /* 0x61 */ "\xC0~",
    /* 0x62 */ "B\xCB~",
    /* 0x63 */ "C\xCB~",
    /* 0x64 */ "D\xCB~",
    /* 0x65 */ "\xC6~",
    /* 0x66 */ "E`F",
    /* 0x67 */ "G\xCB~",
    /* 0x68 */ "H\xC0~",
    /* 0x69 */ "I`",
    /* 0x6A */ "JO`T",
    /* 0x6B */ "K\xC0~",
    /* 0x6C */ "E`L",
    /* 0x6D */ "E`M",
    /* 0x6E */ "E`N",
    /* 0x6F */ "O~",
    /* 0x70 */ "P\xCB~",
    /* 0x71 */ "K\xDB~",
    /* 0x72 */ "E`R",
    /* 0x73 */ "E`S",
    /* 0x74 */ "T\xCB~",
    /* 0x75 */ "U`",
    /* 0x76 */ "V\xCB~",
    /* 0x77 */ "DVI`GUBA V\xCB~",
    /* 0x78 */ "I`KS",
    /* 0x79 */ "Y~ ILGO^JI",
    /* 0x7A */ "Z\xCB~",
    /* 0x7B */ "RIESTI`NIAI ATSIDA~RO",
    /* 0x7C */ "VERTIKA~L\xCB",
    /* 0x7D */ "RIESTI`NIAI U\xDESIDA~RO",
    /* 0x7E */ "TIL~D\xCB",
    /* 0x7F */ "",
    /* 0x80 */ "EU~RAS",
    /* 0x81 */ "",
    /* 0x82 */ "",
    /* 0x83 */ "",
    /* 0x84 */ "KABU`T\xCBS ATSIDA~RO",
    /* 0x85 */ "",
    /* 0x86 */ "",
    /* 0x87 */ "",
    /* 0x88 */ "",
    /* 0x89 */ "",
    /* 0x8A */ "",
    /* 0x8B */ "LAU\xDETI`N\xCBS ATSIDA~RO",
    /* 0x8C */ "",
    /* 0x8D */ "",
    /* 0x8E */ "",
    /* 0x8F */ "",
    /* 0x90 */ "",
    /* 0x91 */ "",
    /* 0x92 */ "",
    /* 0x93 */ "KABU`T\xCBS U\xDESIDA~RO",
    /* 0x94 */ "",
    /* 0x95 */ "",
    /* 0x96 */ "BR\xDBK\xD0NY~S",
    /* 0x97 */ "I`LGAS BR\xDBK\xD0NY~S",
    /* 0x98 */ "",
    /* 0x99 */ "",
    /* 0x9A */ "",
    /* 0x9B */ "LAU\xDETI`N\xCBS U\xDESIDA~RO",
    /* 0x9C */ "",
    /* 0x9D */ "",
    /* 0x9E */ "",
    /* 0x9F */ "",
    /* 0xA0 */ "",
    /* 0xA1 */ "",
    /* 0xA2 */ "CEN~TAS",
    /* 0xA3 */ "SVA~RAS",
    /* 0xA4 */ "VALIUTA`",
    /* 0xA5 */ "JENA`",
    /* 0xA6 */ "VERTIKA~L\xCB SU TARPELIU`",
    /* 0xA7 */ "PARAGRA~FAS",
    /* 0xA8 */ "",
    /* 0xA9 */ "A^UTORI\xD8 TE^IS\xCBS",
    /* 0xAA */ "",
    /* 0xAB */ "DVI`GUBOS LAU\xDETI`N\xCBS ATSIDA~RO",
    /* 0xAC */ "",
    /* 0xAD */ "",
    /* 0xAE */ "REGISTRU^OTA",
    /* 0xAF */ "",
    /* 0xB0 */ "LA^IPSNIS",
    /* 0xB1 */ "PLIU`S MI`NUS",
    /* 0xB2 */ "",
    /* 0xB3 */ "",
    /* 0xB4 */ "",
    /* 0xB5 */ "",
    /* 0xB6 */ "PASTRA^IPA",
    /* 0xB7 */ "",
    /* 0xB8 */ "",
    /* 0xB9 */ "",
    /* 0xBA */ "",
    /* 0xBB */ "DVI`GUBOS LAU\xDETI`N\xCBS U\xDESIDA~RO",
    /* 0xBC */ "VIENA` KETVIRTO^JI",
    /* 0xBD */ "VIENA` ANTRO^JI",
    /* 0xBE */ "TRY~S KETVIR~TOSIOS",
    /* 0xBF */ "",
    /* 0xC0 */ "\xC0~ NO^SIN\xCB",
    /* 0xC1 */ "Y~ NO^SIN\xCB",
    /* 0xC2 */ "",
    /* 0xC3 */ "",
    /* 0xC4 */ "",
    /* 0xC5 */ "",
    /* 0xC6 */ "\xC6~ NO^SIN\xCB",
    /* 0xC7 */ "",
    /* 0xC8 */ "\xC8\xCB~",
    /* 0xC9 */ "",
    /* 0xCA */ "",
    /* 0xCB */ "\xCB~",
    /* 0xCC */ "",
    /* 0xCD */ "",
    /* 0xCE */ "",
    /* 0xCF */ "",
    /* 0xD0 */ "E`\xD0",
    /* 0xD1 */ "",
    /* 0xD2 */ "",
    /* 0xD3 */ "",
    /* 0xD4 */ "",
    /* 0xD5 */ "",
    /* 0xD6 */ "",
    /* 0xD7 */ "DA^UGINTI",
    /* 0xD8 */ "\xDB~ NO^SIN\xCB",
    /* 0xD9 */ "",
    /* 0xDA */ "",
    /* 0xDB */ "\xDB~ ILGO^JI",
    /* 0xDC */ "",
    /* 0xDD */ "",
    /* 0xDE */ "\xDE\xCB~",
    /* 0xDF */ "",
    /* 0xE0 */ "\xC0~ NO^SIN\xCB",
    /* 0xE1 */ "Y~ NO^SIN\xCB",
    /* 0xE2 */ "",
    /* 0xE3 */ "",
    /* 0xE4 */ "",
    /* 0xE5 */ "",
    /* 0xE6 */ "\xC6~ NO^SIN\xCB",
    /* 0xE7 */ "",
    /* 0xE8 */ "\xC8\xCB~",
    /* 0xE9 */ "",
    /* 0xEA */ "",
    /* 0xEB */ "\xCB~",
    /* 0xEC */ "",
    /* 0xED */ "",
    /* 0xEE */ "",
    /* 0xEF */ "",
    /* 0xF0 */ "E`\xD0",
    /* 0xF1 */ "",
    /* 0xF2 */ "",
    /* 0xF3 */ "",
    /* 0xF4 */ "",
    /* 0xF5 */ "",
    /* 0xF6 */ "",
    /* 0xF7 */ "DALI`NTI",
    /* 0xF8 */ "\xDB~ NO^SIN\xCB",
    /* 0xF9 */ "",
    /* 0xFA */ "",
    /* 0xFB */ "\xDB~ ILGO^JI",
    /* 0xFC */ "",
    /* 0xFD */ "",
    /* 0xFE */ "\xDE\xCB~",
    /* 0xFF */ "",
};

}  // namespace

int arEiluteSpecPavidalo(const uint16_t* text, int len) {
  if (!text || len < 1) return 0;
  for (int s = 0; s < kSpecPavidaloCount; ++s) {
    const char16_t* suffix = SpecPavidaloEilutes[s];
    int m = 0;
    while (suffix[m]) ++m;
    if (len != m + 1) continue;
    bool same = true;
    for (int i = 1; i < len && same; ++i) same = text[i] == static_cast<uint16_t>(suffix[i - 1]);
    if (same) return 1;
  }
  return 0;
}

const char* SimbPavad(unsigned char c) { return kByteNames[c]; }

int UtoChar(const uint16_t* text, stringWithLetterPosition& s, int len, int readEmoji) {
  if (!text || len < 0) len = 0;
  const int extent = readEmoji ? kKodFullCount : kKodBasicCount;
  const int single = arEiluteSpecPavidalo(text, len);
  const int32_t* lp = s.positions();
  const int64_t cap = s.getCapacity();
  auto sourcePos = [&](int64_t i) -> int32_t { return (lp && i >= 0 && i < cap) ? lp[i] : 0; };

  // The placeholders are rewritten from left to right; the result is built in
  // one pass. Each replacement of k placeholders by m bytes is an edit of the
  // letter-position string: an edit that would reach the capacity marks the
  // string overflowed, as the edit itself would.
  const int placeholders = s.length();
  std::string out;
  std::vector<int32_t> pos;
  out.reserve(static_cast<size_t>(placeholders) + 16);
  pos.reserve(static_cast<size_t>(placeholders) + 17);
  bool overflow = s.overflowed();
  int64_t current = placeholders;  // length of the string during the edits
  const int units = std::min(len, placeholders);
  int in = 0;
  while (in < units) {
    const int e = matchKod(text, units, in, extent);
    const char* repl = nullptr;
    int k = 1;
    if (e >= 0) {
      const KodEntry& entry = Kod[e];
      if (single && in == 0 && entry.spelledName)
        repl = entry.spelledName;
      else
        repl = entry.plainName;
      if (repl) k = kodLength(entry);
    }
    const int32_t p = sourcePos(in);
    if (repl) {
      const int64_t m = static_cast<int64_t>(std::char_traits<char>::length(repl));
      if (m > k && current + (m - k) >= cap) overflow = true;
      current += m - k;
      out.append(repl);
      pos.insert(pos.end(), static_cast<size_t>(m), p);
    } else {
      const uint16_t u = text[in];
      out.push_back(u > 255 ? ' ' : static_cast<char>(u));
      pos.push_back(p);
    }
    in += k;
  }
  // Placeholders beyond the converted units keep their bytes and positions.
  for (int i = units; i < placeholders; ++i) {
    out.push_back(s.at(i));
    pos.push_back(sourcePos(i));
  }
  pos.push_back(sourcePos(placeholders));  // the end entry
  s.assignWithPositions(out, pos.data(), overflow);
  return s.length();
}
