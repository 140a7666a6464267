// Runs the built tovmir program on a small test voice and checks its files,
// its output and its errors.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/phonemes.h"
#include "base/status.h"
#include "tests/support/test_voice.h"
#include "tests/support/unaccented_words.h"
#include "tests/support/files.h"

extern char** environ;

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string readAll(const std::string& path) { return tsupport::readFile(path); }

std::string scratch() {
  static std::string dir = tvoice::makeTempDir();
  return dir;
}

// Runs the tool with `args`, feeding `input` on standard input.
Result run(const std::vector<std::string>& args, const std::string& input = std::string()) {
  static int counter = 0;
  const std::string base = scratch() + "run" + std::to_string(counter++);
  tvoice::writeFile(base + ".in", input);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, (base + ".in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, (base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{TOVMIR_TOOL};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  Result r;
  if (posix_spawn(&pid, TOVMIR_TOOL, &fa, nullptr, argv.data(), environ) == 0) {
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = readAll(base + ".out");
  r.err = readAll(base + ".err");
  return r;
}

// Runs the tool with standard error (and, when `bothOnTerminal`, standard
// output) on a pseudo-terminal; returns what the terminal showed.
Result runOnTerminal(const std::vector<std::string>& args, bool bothOnTerminal) {
  Result r;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return r;
  }
  const std::string slave = ptsname(master);
  const std::string out = scratch() + "tty.out";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (bothOnTerminal) {
    posix_spawn_file_actions_addopen(&fa, 1, slave.c_str(), O_RDWR | O_NOCTTY, 0);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&fa, 2, slave.c_str(), O_RDWR | O_NOCTTY, 0);
  posix_spawn_file_actions_addclose(&fa, master);
  std::vector<std::string> all{TOVMIR_TOOL};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, TOVMIR_TOOL, &fa, nullptr, argv.data(), environ) == 0) {
    // Drain the terminal while the program runs, so that it never blocks.
    char buf[4096];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      int ready = poll(&p, 1, 100);
      if (ready > 0) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
          r.err.append(buf, static_cast<size_t>(n));
          continue;
        }
      }
      int ws = 0;
      pid_t done = waitpid(pid, &ws, WNOHANG);
      if (done == pid) {
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        while (poll(&p, 1, 50) > 0) {
          ssize_t n = read(master, buf, sizeof buf);
          if (n <= 0) break;
          r.err.append(buf, static_cast<size_t>(n));
        }
        break;
      }
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  close(master);
  return r;
}

int count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
  return n;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream in(s);
  std::string l;
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      v.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  v.push_back(cur);
  return v;
}

// Code points of a UTF-8 string (the test inputs are valid UTF-8 or carry
// U+FFFD already).
std::vector<std::string> codePoints(const std::string& s) {
  std::vector<std::string> v;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    v.push_back(s.substr(i, n));
    i += n;
  }
  return v;
}

std::string span(const std::vector<std::string>& cps, long first, long last) {
  std::string s;
  for (long i = first; i <= last && i < static_cast<long>(cps.size()); i++) s += cps[i];
  return s;
}

// A flat JSON object of strings and numbers, as the words file holds.
struct JsonObject {
  std::vector<std::string> keys;
  std::map<std::string, std::string> values;  // strings unescaped, numbers as text
};

// Parses an array of flat objects; fails the test on a syntax error.
std::vector<JsonObject> parseJsonArray(const std::string& text) {
  std::vector<JsonObject> out;
  size_t i = 0;
  auto ws = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
  };
  auto str = [&]() -> std::string {
    std::string s;
    EXPECT_EQ(text[i], '"');
    i++;
    while (i < text.size() && text[i] != '"') {
      if (text[i] == '\\') {
        i++;
        char e = text[i];
        s += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
      } else {
        s += text[i];
      }
      i++;
    }
    i++;
    return s;
  };
  ws();
  if (text[i] != '[') {
    ADD_FAILURE() << "not a JSON array: " << text;
    return out;
  }
  i++;
  ws();
  while (i < text.size() && text[i] != ']') {
    JsonObject o;
    EXPECT_EQ(text[i], '{');
    i++;
    ws();
    while (i < text.size() && text[i] != '}') {
      std::string k = str();
      ws();
      EXPECT_EQ(text[i], ':');
      i++;
      ws();
      std::string v;
      if (text[i] == '"') {
        v = str();
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '}' && !std::isspace(static_cast<unsigned char>(text[i]))) v += text[i++];
      }
      o.keys.push_back(k);
      o.values[k] = v;
      ws();
      if (text[i] == ',') i++;
      ws();
    }
    i++;
    out.push_back(o);
    ws();
    if (text[i] == ',') i++;
    ws();
  }
  EXPECT_LT(i, text.size()) << "unterminated JSON array";
  return out;
}

struct Word {
  std::string text;
  long startSample;
  double startTime;
  long first, last;
};

std::vector<Word> wordsFromJson(const std::string& text) {
  std::vector<Word> v;
  for (const JsonObject& o : parseJsonArray(text)) {
    EXPECT_EQ(o.keys, (std::vector<std::string>{"text", "start_sample", "start_time", "first_char", "last_char"}));
    v.push_back({o.values.at("text"), std::stol(o.values.at("start_sample")), std::stod(o.values.at("start_time")),
                 std::stol(o.values.at("first_char")), std::stol(o.values.at("last_char"))});
  }
  return v;
}

std::vector<Word> wordsFromTsv(const std::string& text) {
  std::vector<Word> v;
  std::vector<std::string> ls = lines(text);
  EXPECT_FALSE(ls.empty());
  if (ls.empty()) return v;
  EXPECT_EQ(ls[0], "text\tstart_sample\tstart_time\tfirst_char\tlast_char");
  for (size_t k = 1; k < ls.size(); k++) {
    std::vector<std::string> f = split(ls[k], '\t');
    EXPECT_EQ(f.size(), 5u) << ls[k];
    if (f.size() != 5) continue;
    v.push_back({f[0], std::stol(f[1]), std::stod(f[2]), std::stol(f[3]), std::stol(f[4])});
  }
  return v;
}

// Every word's text is its span of the input, the words come in input
// order and in time order, and a word never reaches into the next one.
void checkWordsAgainstInput(const std::vector<Word>& words, const std::string& input) {
  const std::vector<std::string> cps = codePoints(input);
  for (size_t k = 0; k < words.size(); k++) {
    const Word& w = words[k];
    SCOPED_TRACE("word " + std::to_string(k) + " '" + w.text + "'");
    ASSERT_GE(w.first, 0);
    ASSERT_LE(w.first, w.last);
    ASSERT_LT(w.last, static_cast<long>(cps.size()));
    EXPECT_EQ(w.text, span(cps, w.first, w.last));
    EXPECT_NEAR(w.startTime, w.startSample / 22050.0, 1e-5);
    if (k + 1 < words.size()) {
      const Word& n = words[k + 1];
      EXPECT_LT(w.startSample, n.startSample);
      EXPECT_LE(w.first, n.first);
      if (n.first != w.first) {
        EXPECT_LT(w.last, n.first);
      }
    }
  }
}

uint32_t le32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
uint16_t le16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

// Checks the 44-byte PCM header against the file; returns the sample count.
long checkWav(const std::string& wav) {
  EXPECT_GE(wav.size(), 44u);
  if (wav.size() < 44) return -1;
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(le32(wav, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le32(wav, 16), 16u);
  EXPECT_EQ(le16(wav, 20), 1u);       // PCM
  EXPECT_EQ(le16(wav, 22), 1u);       // mono
  EXPECT_EQ(le32(wav, 24), 22050u);   // sample rate
  EXPECT_EQ(le32(wav, 28), 44100u);   // byte rate
  EXPECT_EQ(le16(wav, 32), 2u);       // block align
  EXPECT_EQ(le16(wav, 34), 16u);      // bits
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(le32(wav, 40), wav.size() - 44);
  return static_cast<long>((wav.size() - 44) / 2);
}

// The test rules: an abbreviation, numbers in words with their noun markers
// dropped, phrases, capitals.
const char kRules[] =
    "Replace: g.@ GATV\xCB@\n"
    "Numbers:\n"
    "Replace: #VnsV#@@\nReplace: #VnsK#@@\nReplace: #VnsG#@@\nReplace: #DgsV#@@\nReplace: #DgsK#@@\n"
    "Replace: #DgsG#@@\nReplace: #VnsN#@@\nReplace: #VnsI#@@\nReplace: #DgsN#@@\nReplace: #DgsI#@@\n"
    "Phrases:\n"
    "ToUPPERCASE:\n";

// Numbers, an abbreviation, two sentences, letters outside ASCII.
const char kSentence[] = "Gedimino g. 25 yra \xC5\xBE" "alias namas. Jame 3 kambariai.";

class Tool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    voice_ = new std::string(tvoice::writeVoice());
    textnorm_ = new std::string(tvoice::writeTextNorm(kRules));
  }
  static void TearDownTestSuite() {
    delete voice_;
    delete textnorm_;
  }
  void SetUp() override {
    ASSERT_FALSE(voice_->empty());
    ASSERT_FALSE(textnorm_->empty());
  }
  static std::vector<std::string> say(std::vector<std::string> extra) {
    std::vector<std::string> a{"say", "-q", "--voice", *voice_, "--textnorm", *textnorm_};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  static std::vector<std::string> text(const std::string& command, std::vector<std::string> extra) {
    std::vector<std::string> a{command, "-q", "--textnorm", *textnorm_};
    if (command == "phonemes") {
      a.push_back("--voice");
      a.push_back(*voice_);
    }
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  static std::string* voice_;
  static std::string* textnorm_;
};
std::string* Tool::voice_ = nullptr;
std::string* Tool::textnorm_ = nullptr;

TEST_F(Tool, SayWritesWavWordsAndEvents) {
  const std::string dir = scratch();
  Result r = run(say({"-o", dir + "a.wav", "--words", dir + "a.json", "--events", dir + "a.tsv", "--", kSentence}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const long samples = checkWav(readAll(dir + "a.wav"));
  EXPECT_GT(samples, 22050 / 10);

  const std::vector<Word> words = wordsFromJson(readAll(dir + "a.json"));
  checkWordsAgainstInput(words, kSentence);
  std::vector<std::string> texts;
  for (const Word& w : words) texts.push_back(w.text);
  // "25" is read as two words; the abbreviation's word shows its letter
  // (the rule replaced " g." as a whole); code-point indices count the
  // two-byte letter as one character.
  EXPECT_EQ(texts, (std::vector<std::string>{"Gedimino", "g", "25", "25", "yra", "\xC5\xBE" "alias", "namas", "Jame",
                                             "3", "kambariai"}));
  EXPECT_EQ(words[5].first, 19);
  EXPECT_EQ(words[5].last, 24);

  // The event list: every word of the words file has its word event, and
  // the last sentence boundary is where the samples end.
  std::vector<std::string> ev = lines(readAll(dir + "a.tsv"));
  ASSERT_GT(ev.size(), 2u);
  EXPECT_EQ(ev[0], "kind\tphoneme\tphoneme_id\tchar\tstart_sample\tstart_time");
  std::vector<long> wordStarts;
  long lastSample = -1;
  for (size_t k = 1; k < ev.size(); k++) {
    std::vector<std::string> f = split(ev[k], '\t');
    ASSERT_EQ(f.size(), 6u) << ev[k];
    EXPECT_EQ(fv2id(f[1].c_str()), std::stoi(f[2]));
    if (f[0] == "word" && f[1] != "_") wordStarts.push_back(std::stol(f[4]));
    lastSample = std::stol(f[4]);
    EXPECT_EQ(f[0] == "sentence" || f[0] == "word" || f[0] == "phoneme", true) << f[0];
  }
  EXPECT_EQ(split(ev.back(), '\t')[0], "sentence");
  // An opening boundary, then one closing boundary per sentence the text
  // stages print.
  EXPECT_EQ(count(readAll(dir + "a.tsv"), "sentence\t"), 3);
  EXPECT_EQ(lastSample, samples);
  ASSERT_EQ(wordStarts.size(), words.size());
  for (size_t k = 0; k < words.size(); k++) EXPECT_EQ(wordStarts[k], words[k].startSample);
}

TEST_F(Tool, WordsTsvMatchesJsonAndCodePointsOutsideTheBasicPlane) {
  // U+1F600 is two UTF-16 units but one character of the input.
  const std::string input = "Labas \xF0\x9F\x98\x80 rytas, Lietuva! Kaip sekasi?";
  const std::string dir = scratch();
  Result a = run(say({"-o", dir + "b.wav", "--words", dir + "b.json", "--read-emoji", "0", input}));
  Result b = run(say({"-o", dir + "c.wav", "--words", dir + "b.tsv", "--read-emoji", "0", input}));
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<Word> j = wordsFromJson(readAll(dir + "b.json"));
  const std::vector<Word> t = wordsFromTsv(readAll(dir + "b.tsv"));
  checkWordsAgainstInput(j, input);
  ASSERT_EQ(j.size(), t.size());
  for (size_t k = 0; k < j.size(); k++) {
    EXPECT_EQ(j[k].text, t[k].text);
    EXPECT_EQ(j[k].startSample, t[k].startSample);
    EXPECT_EQ(j[k].first, t[k].first);
    EXPECT_EQ(j[k].last, t[k].last);
  }
  ASSERT_GE(j.size(), 5u);
  EXPECT_EQ(j[1].text, "rytas");
  EXPECT_EQ(j[1].first, 8);  // L a b a s ' ' U+1F600 ' ' r
  // The last word of the first sentence ends at its own last letter, not at
  // the next sentence's first one.
  EXPECT_EQ(j[2].text, "Lietuva");
  EXPECT_EQ(j[2].last, 21);
  EXPECT_EQ(readAll(dir + "b.wav"), readAll(dir + "c.wav"));
}

TEST_F(Tool, SayToStandardOutputAndFromFileAndStandardInput) {
  const std::string dir = scratch();
  tvoice::writeFile(dir + "in.txt", kSentence);
  Result file = run(say({"-o", dir + "f.wav", "-f", dir + "in.txt"}));
  ASSERT_EQ(file.status, 0) << file.err;
  Result stdinRun = run(say({"-o", dir + "s.wav"}), kSentence);
  ASSERT_EQ(stdinRun.status, 0) << stdinRun.err;
  // Standard output is a file here; through a pipe the header is the same.
  Result out = run(say({"-o", "-", kSentence}));
  ASSERT_EQ(out.status, 0) << out.err;
  const std::string wav = readAll(dir + "f.wav");
  checkWav(wav);
  EXPECT_EQ(readAll(dir + "s.wav"), wav);
  EXPECT_EQ(out.out, wav);

  // No text at all: a valid WAV file without samples.
  Result empty = run(say({"-o", dir + "e.wav"}), "");
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_EQ(checkWav(readAll(dir + "e.wav")), 0);

  const std::string cmd = std::string("'") + TOVMIR_TOOL + "' say -q --voice '" + *voice_ + "' --textnorm '" +
                          *textnorm_ + "' -o - 'Labas rytas.' | cat > '" + dir + "p.wav'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Through a pipe the speech is written as it is made, so the header is
  // that of a stream of unknown length; the samples are those of the file.
  const std::string p = readAll(dir + "p.wav");
  ASSERT_GE(p.size(), 44u);
  EXPECT_EQ(le32(p, 4), 0xFFFFFFFFu);
  EXPECT_EQ(le32(p, 40), 0xFFFFFFFFu);
  Result again = run(say({"-o", dir + "again.wav", "Labas rytas."}));
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string againWav = readAll(dir + "again.wav");
  EXPECT_GT(checkWav(againWav), 0);
  EXPECT_EQ(p.substr(44), againWav.substr(44));
}

TEST_F(Tool, RateAndPitchReachTheEngine) {
  const std::string dir = scratch();
  ASSERT_EQ(run(say({"-o", dir + "r100.wav", "Labas rytas."})).status, 0);
  ASSERT_EQ(run(say({"-o", dir + "r200.wav", "--rate", "200", "Labas rytas."})).status, 0);
  ASSERT_EQ(run(say({"-o", dir + "r300.wav", "--rate", "300", "Labas rytas."})).status, 0);
  ASSERT_EQ(run(say({"-o", dir + "r999.wav", "--rate=999", "Labas rytas."})).status, 0);
  ASSERT_EQ(run(say({"-o", dir + "p120.wav", "--pitch", "120", "Labas rytas."})).status, 0);
  const long n100 = checkWav(readAll(dir + "r100.wav"));
  EXPECT_GT(checkWav(readAll(dir + "r200.wav")), n100);
  EXPECT_EQ(readAll(dir + "r999.wav"), readAll(dir + "r300.wav"));  // the engine clamps
  EXPECT_NE(readAll(dir + "p120.wav"), readAll(dir + "r100.wav"));
}

TEST_F(Tool, LongInputIsSpokenInPiecesWithGlobalPositions) {
  // Far more text than one piece: the words keep their places in the whole
  // input, and the samples of all pieces add up.
  std::string input;
  for (int k = 0; k < 400; k++) input += "Labas rytas, mielas " + std::to_string(k % 7 + 2) + " kartus. ";
  const std::string dir = scratch();
  tvoice::writeFile(dir + "long.txt", input);
  Result r = run(say({"-o", dir + "long.wav", "--words", dir + "long.json", "-f", dir + "long.txt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const long samples = checkWav(readAll(dir + "long.wav"));
  const std::vector<Word> words = wordsFromJson(readAll(dir + "long.json"));
  checkWordsAgainstInput(words, input);
  // Every number from 2 to 8 is one word, so each sentence has five.
  EXPECT_EQ(words.size(), 400u * 5);
  EXPECT_EQ(words.back().text, "kartus");
  EXPECT_EQ(words.back().last, static_cast<long>(input.size()) - 3);
  EXPECT_LT(words.back().startSample, samples);
}

TEST_F(Tool, TextStagesOnNumbersAndAbbreviations) {
  Result n = run(text("normalize", {kSentence}));
  ASSERT_EQ(n.status, 0) << n.err;
  const std::vector<std::string> nl = lines(n.out);
  ASSERT_EQ(nl.size(), 2u) << n.out;
  EXPECT_EQ(nl[0], "GEDIMINO GATV\xC4\x96 DVI`DE\xC5\xA0IMT PENKI` YRA \xC5\xBD" "ALIAS NAMAS.");
  EXPECT_EQ(nl[1], " JAME TRY~S KAMBARIAI.");

  // The accent marks: the letters are the normalized sentence's, each word
  // has at most one mark, right after a letter; typed marks (the number
  // words') stay, and an unstressed function word carries none.
  Result a = run(text("accent", {kSentence}));
  ASSERT_EQ(a.status, 0) << a.err;
  const std::vector<std::string> al = lines(a.out);
  ASSERT_EQ(al.size(), 2u) << a.out;
  auto unmarked = [](std::string t) {
    std::string r;
    for (char c : t) {
      if (c != '`' && c != '^' && c != '~' && c != '.' && c != ',') r += c;
    }
    while (!r.empty() && r[0] == ' ') r.erase(0, 1);
    return r;
  };
  for (size_t k = 0; k < al.size(); k++) {
    EXPECT_EQ(unmarked(al[k]), unmarked(nl[k]));
    for (const std::string& word : split(al[k], ' ')) {
      int marks = 0;
      for (size_t c = 0; c < word.size(); c++) {
        if (word[c] == '`' || word[c] == '^' || word[c] == '~') {
          marks++;
          EXPECT_GT(c, 0u) << word;
        }
      }
      EXPECT_LE(marks, 1) << word;
    }
  }
  EXPECT_NE(al[0].find("DVI`DE\xC5\xA0IMT PENKI`"), std::string::npos) << al[0];
  EXPECT_NE(al[1].find(" TRY~S "), std::string::npos) << al[1];
  Result fw = run(text("accent", {"Namas ir kiemas."}));
  ASSERT_EQ(fw.status, 0) << fw.err;
  EXPECT_NE(fw.out.find(" IR "), std::string::npos) << fw.out;

  // The transcription: "_+", the phonemes of the test voice's letter rules
  // with their separators, "+_".
  Result p = run(text("phonemes", {kSentence}));
  ASSERT_EQ(p.status, 0) << p.err;
  const std::vector<std::string> pl = lines(p.out);
  ASSERT_EQ(pl.size(), 2u) << p.out;
  for (const std::string& l : pl) {
    EXPECT_EQ(l.rfind("_+", 0), 0u) << l;
    EXPECT_EQ(l.substr(l.size() - 2), "+_") << l;
    std::string token;
    for (char c : l + "+") {
      if (c == '+' || c == '-' || c == ' ') {
        if (!token.empty() && token != "_") {
          EXPECT_NE(fv2id(token.c_str()), 0) << token;
        }
        token.clear();
      } else {
        token += c;
      }
    }
  }
  EXPECT_NE(pl[1].find("+t r ii s+"), std::string::npos) << pl[1];  // TRYS

  // The options reach the normalizer: digits one by one.
  Result d = run(text("normalize", {"--digit-group", "1", "Jame 25."}));
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(d.out.find("DVI`DE"), std::string::npos) << d.out;
}

// The phoneme names of a phonemes line.
std::vector<std::string> phonemeNames(const std::string& line) {
  std::vector<std::string> names;
  std::string token;
  for (char c : line + "+") {
    if (c == '+' || c == '-' || c == ' ') {
      if (!token.empty()) names.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  return names;
}

// What `phonemes` prints is what `say` speaks: sentence by sentence, the
// names of the printed transcription are the phonemes of the event list,
// also where the engine has to halve a sentence or a word too long for one
// pass, or cut a long line into pieces; `accent` prints the same sentences.
TEST_F(Tool, PhonemesAreTheSpokenPhonemes) {
  std::string xa60, xa90, longWords, longSentence;
  for (int k = 0; k < 60; k++) xa60 += "xa";
  for (int k = 0; k < 90; k++) xa90 += "xa";
  for (int k = 0; k < 30; k++) longWords += "xaxaxa ";
  while (longSentence.size() < 400) longSentence += "Labas rytas, mielas namas, jame 3 kambariai ir kiemas ";
  longSentence += "pabaiga.";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"one word of 120 letters", xa60},
      {"one word of 180 letters", xa90},
      {"long words", longWords},
      {"numbers and an abbreviation", kSentence},
      {"a 400-character sentence", longSentence},
      {"a line break inside a sentence", "Sakinys su\neilut\xC4\x97s l\xC5\xAB\xC5\xBEiu viduryje."},
  };
  const std::string dir = scratch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result p = run(text("phonemes", {"--", c.text}));
    ASSERT_EQ(p.status, 0) << p.err;
    std::vector<std::vector<std::string>> printed;
    for (const std::string& l : lines(p.out)) printed.push_back(phonemeNames(l));

    Result s = run(say({"-o", dir + "pe.wav", "--events", dir + "pe.tsv", "--", c.text}));
    ASSERT_EQ(s.status, 0) << s.err;
    std::vector<std::vector<std::string>> spoken(1);
    const std::vector<std::string> ev = lines(readAll(dir + "pe.tsv"));
    for (size_t k = 1; k < ev.size(); k++) {
      const std::vector<std::string> f = split(ev[k], '\t');
      ASSERT_EQ(f.size(), 6u) << ev[k];
      if (f[0] == "sentence" && !spoken.back().empty()) spoken.emplace_back();
      if (f[0] == "phoneme") spoken.back().push_back(id2fv(static_cast<uint16_t>(std::stoi(f[2]))));
    }
    if (spoken.back().empty()) spoken.pop_back();
    EXPECT_EQ(printed, spoken) << p.out;
    EXPECT_GT(printed.size(), 0u);
    // The accents come in the same sentences: a halved one is accented in
    // its halves.
    Result a = run(text("accent", {"--voice", *voice_, "--", c.text}));
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(lines(a.out).size(), printed.size()) << a.out;
  }
}

TEST_F(Tool, SpellAndInfo) {
  Result s = run({"spell", "Ab"});
  ASSERT_EQ(s.status, 0) << s.err;
  EXPECT_EQ(s.out, "\xC4\x84~ B\xC4\x96~\n");

  Result i = run({"info", "--voice", *voice_});
  ASSERT_EQ(i.status, 0) << i.err;
  EXPECT_NE(i.out.find("units: 20000\n"), std::string::npos) << i.out;
  EXPECT_NE(i.out.find(std::string("library version: ") + tovmirVersion() + "\n"), std::string::npos);
  // The default test voice: one unit per phoneme, pitch marks on the vowels.
  const tvoice::VoiceSpec v = tvoice::defaultVoice();
  long marks = 0, total = 0;
  for (const tvoice::RecUnit& u : v.units) {
    if (u.marksPeriod > 0) marks += (u.length - u.marksPeriod / 2 + u.marksPeriod - 1) / u.marksPeriod;
    total += u.length;
  }
  total += tvoice::kMinUnits - static_cast<long>(v.units.size());
  EXPECT_NE(i.out.find("pitch marks: " + std::to_string(marks) + "\n"), std::string::npos) << i.out;
  EXPECT_NE(i.out.find("(" + std::to_string(total) + " samples at 22050 Hz)"), std::string::npos) << i.out;
  EXPECT_NE(i.out.find("\n  a    1\n"), std::string::npos) << i.out;
}

TEST_F(Tool, MissingVoiceAndRulesNameTheFile) {
  const std::string dir = scratch();
  Result none = run(say({"-o", dir + "x.wav", "--voice", dir + "no-such-voice", "hi"}));
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("voice directory not found: " + dir + "no-such-voice/"), std::string::npos) << none.err;

  tvoice::VoiceSpec partialVoice = tvoice::defaultVoice();
  partialVoice.omit = {"faktoriai.txt"};
  const std::string partial = tvoice::makeTempDir();
  ASSERT_TRUE(tvoice::writeVoiceTo(partialVoice, partial));
  Result missing = run(say({"-o", dir + "x.wav", "--voice", partial, "hi"}));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(std::string(tovmirStatusMessage(-37)) + " (status -37)"), std::string::npos)
      << missing.err;
  EXPECT_NE(missing.err.find("missing file: " + partial + "faktoriai.txt"), std::string::npos) << missing.err;

  Result info = run({"info", "--voice", partial});
  EXPECT_EQ(info.status, 1);
  EXPECT_NE(info.err.find("missing file: " + partial + "faktoriai.txt"), std::string::npos) << info.err;

  Result rules = run({"normalize", "--textnorm", dir + "no-rules", "hi"});
  EXPECT_EQ(rules.status, 1);
  EXPECT_NE(rules.err.find("(status -20)"), std::string::npos) << rules.err;
  EXPECT_NE(rules.err.find(dir + "no-rules/"), std::string::npos) << rules.err;

  // A list file the rules name but that is not there.
  const std::string listRules = tvoice::writeTextNorm("ReplaceWithFile:abbr.txt@@\nToUPPERCASE:\n");
  Result list = run({"normalize", "--textnorm", listRules, "hi"});
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.err.find("missing file: " + listRules + "abbr.txt"), std::string::npos) << list.err;
}

TEST_F(Tool, UnreadableInputFile) {
  const std::string dir = scratch();
  for (const std::string& path : {dir + "absent.txt", dir}) {
    for (const char* command : {"say", "normalize", "spell"}) {
      std::vector<std::string> args = std::string(command) == "say" ? say({"-o", dir + "u.wav", "-f", path})
                                      : std::string(command) == "spell" ? std::vector<std::string>{"spell", "-f", path}
                                                                        : text(command, {"-f", path});
      Result r = run(args);
      EXPECT_EQ(r.status, 3) << command << " " << path;
      EXPECT_NE(r.err.find("cannot read " + path), std::string::npos) << r.err;
    }
  }
}

TEST_F(Tool, InvalidUtf8IsReplacedAndReportedOnce) {
  // A stray continuation byte, an invalid lead byte, an overlong form and a
  // sequence cut short at the end.
  const std::string input = "Labas \x80 rytas \xFF\xC0\xAF namas \xC5";
  // 0xC0 can never start a sequence, so it and the byte after it are
  // replaced one by one.
  const std::string shown = "Labas \xEF\xBF\xBD rytas \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD namas \xEF\xBF\xBD";
  const std::string dir = scratch();
  Result r = run(say({"-o", dir + "i.wav", "--words", dir + "i.json"}), input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.err, "not valid UTF-8"), 1) << r.err;
  EXPECT_NE(r.err.find("offset 6"), std::string::npos) << r.err;
  const std::vector<Word> words = wordsFromJson(readAll(dir + "i.json"));
  checkWordsAgainstInput(words, shown);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[2].text, "namas");
  EXPECT_EQ(words[2].first, 18);

  Result n = run(text("normalize", {}), input);
  ASSERT_EQ(n.status, 0) << n.err;
  EXPECT_EQ(count(n.err, "not valid UTF-8"), 1) << n.err;
  EXPECT_EQ(n.out.find("LABAS"), 0u) << n.out;
}

TEST_F(Tool, HelpAndUsageErrors) {
  for (const char* command : {"say", "normalize", "accent", "phonemes", "spell", "info"}) {
    Result h = run({command, "--help"});
    EXPECT_EQ(h.status, 0) << command;
    EXPECT_EQ(h.out.rfind(std::string("Usage: tovmir ") + command, 0), 0u) << h.out;
  }
  Result top = run({"--help"});
  EXPECT_EQ(top.status, 0);
  EXPECT_NE(top.out.find("say"), std::string::npos);
  const std::string sayHelp = run({"say", "--help"}).out;
  for (const char* shown : {"--digit-group N", "default 4", "--symbol-level N", "--optional-rules 0|1",
                            "--read-emoji 0|1", "default tovmir.wav"}) {
    EXPECT_NE(sayHelp.find(shown), std::string::npos) << shown;
  }

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  const Bad bad[] = {
      {{}, "Usage: tovmir COMMAND"},
      {{"speak", "x"}, "unknown command 'speak'"},
      {{"say", "--bogus", "x"}, "unknown option '--bogus'"},
      {{"say", "--rate", "fast", "x"}, "option --rate: invalid value 'fast'"},
      {{"say", "--optional-rules", "2", "x"}, "expected 0 or 1"},
      {{"say", "--words"}, "option --words needs a value"},
      {{"normalize", "--rate", "120", "x"}, "does not apply to 'normalize'"},
      {{"info", "text"}, "takes no text"},
      {{"say", "-f", "a.txt", "x"}, "either TEXT or -f FILE"},
  };
  for (const Bad& b : bad) {
    Result r = run(b.args);
    EXPECT_EQ(r.status, 2) << b.message;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
  }
}

TEST_F(Tool, ProgressBarOnlyOnATerminal) {
  std::string input;
  for (int k = 0; k < 200; k++) input += "Labas rytas, mielas namas. ";
  const std::string dir = scratch();
  tvoice::writeFile(dir + "progress.txt", input);
  std::vector<std::string> args{"say", "--voice", *voice_, "--textnorm", *textnorm_, "-o", dir + "pr.wav",
                                "-f", dir + "progress.txt"};
  Result shown = runOnTerminal(args, false);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.err.find("100%"), std::string::npos) << shown.err;
  EXPECT_GT(count(shown.err, "\r["), 1) << shown.err;

  args.insert(args.begin() + 1, "-q");
  Result quiet = runOnTerminal(args, false);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  // Not a terminal: no bar either.
  Result file = run({"say", "--voice", *voice_, "--textnorm", *textnorm_, "-o", dir + "pr.wav", "-f",
                     dir + "progress.txt"});
  ASSERT_EQ(file.status, 0);
  EXPECT_EQ(file.err, "");

  // A WAV file is never written onto a terminal.
  Result tty = runOnTerminal({"say", "-q", "--voice", *voice_, "--textnorm", *textnorm_, "-o", "-", "hi"}, true);
  EXPECT_EQ(tty.status, 2);
  EXPECT_NE(tty.err.find("not writing a WAV file to a terminal"), std::string::npos) << tty.err;
}

TEST_F(Tool, UnwritableOutput) {
  const std::string dir = scratch();
  Result r = run(say({"-o", dir + "no-such-dir/x.wav", "hi"}));
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("cannot create " + dir + "no-such-dir/x.wav"), std::string::npos) << r.err;
}

// --raw writes the samples of the WAV file and nothing else.
TEST_F(Tool, RawOutputIsTheBareSamples) {
  const std::string dir = scratch();
  ASSERT_EQ(run(say({"-o", dir + "w.wav", kSentence})).status, 0);
  Result raw = run(say({"--raw", "-o", dir + "w.raw", kSentence}));
  ASSERT_EQ(raw.status, 0) << raw.err;
  const std::string wav = readAll(dir + "w.wav");
  ASSERT_GT(checkWav(wav), 0);
  EXPECT_EQ(readAll(dir + "w.raw"), wav.substr(44));
  Result out = run(say({"--raw", "-o", "-", kSentence}));
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, wav.substr(44));
  EXPECT_EQ(run(text("normalize", {"--raw", "hi"})).status, 2);
}

// --play hands the bare samples to aplay (else paplay) found on PATH; the
// players here are scripts that keep what they are given.
TEST_F(Tool, PlayGoesThroughAPlayer) {
  const std::string dir = scratch();
  ASSERT_EQ(run(say({"-o", dir + "pl.wav", kSentence})).status, 0);
  const std::string samples = readAll(dir + "pl.wav").substr(44);
  const struct {
    const char* player;
    const char* args;
  } cases[] = {{"aplay", "-q -t raw -f S16_LE -r 22050 -c 1 -"},
               {"paplay", "--raw --format=s16le --rate=22050 --channels=1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    const std::string bin = tvoice::makeTempDir();
    const std::string script = bin + c.player;
    ASSERT_TRUE(tvoice::writeFile(script, "#!/bin/sh\necho \"$@\" > '" + bin + "args'\n/bin/cat > '" + bin + "played'\n"));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    const std::string cmd = "PATH='" + bin + "' '" + TOVMIR_TOOL + "' say -q --voice '" + *voice_ + "' --textnorm '" +
                            *textnorm_ + "' --play '" + kSentence + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(readAll(bin + "played"), samples);
    EXPECT_EQ(readAll(bin + "args"), std::string(c.args) + "\n");
  }
  // No player: a clear error and no file.
  const std::string none = tvoice::makeTempDir();
  const std::string cmd = "PATH='" + none + "' '" + TOVMIR_TOOL + "' say -q --voice '" + *voice_ + "' --textnorm '" +
                          *textnorm_ + "' --play hi 2> '" + none + "err'";
  const int ws = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 3) << ws;
  EXPECT_NE(readAll(none + "err").find("neither aplay nor paplay"), std::string::npos);
  Result both = run(say({"--play", "-o", dir + "x.wav", "hi"}));
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("either --play or -o"), std::string::npos) << both.err;
}

// The speech of the first sentences reaches the pipe while the rest of the
// text has not even been written: the tool streams.
TEST_F(Tool, SpeechFlowsBeforeTheInputEnds) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<std::string> all{TOVMIR_TOOL};
  for (const std::string& a : say({"-o", "-", "-f", "-"})) all.push_back(a);
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, TOVMIR_TOOL, &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  std::string first;
  for (int i = 0; i < 100; i++) first += "Labas rytas. ";
  ASSERT_EQ(write(in[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  // Wait (at most a minute, so that a tool that waits for the end of its
  // input fails the test instead of hanging it) for header and samples.
  std::string got;
  char buf[65536];
  while (got.size() < 44 + 2 * 1000) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) break;
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  EXPECT_GE(got.size(), 44u + 2 * 1000) << "no speech before the input ended";
  const std::string rest = "Viso gero.\n";
  EXPECT_EQ(write(in[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  close(in[1]);
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int ws = 0;
  waitpid(pid, &ws, 0);
  EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
  // The whole stream is the speech of the whole text.
  const std::string dir = scratch();
  tvoice::writeFile(dir + "flow.txt", first + rest);
  ASSERT_EQ(run(say({"-o", dir + "flow.wav", "-f", dir + "flow.txt"})).status, 0);
  const std::string wav = readAll(dir + "flow.wav");
  ASSERT_GE(got.size(), 44u);
  EXPECT_EQ(got.substr(44), wav.substr(44));
}

}  // namespace

namespace {

// UTF-8 capitals of the Lithuanian alphabet to Windows-1257; other letters
// are kept as they are.
std::string capitals1257(const std::string& utf8) {
  static const std::map<std::string, char> lt = {
      {"\xC4\x84", '\xC0'}, {"\xC4\x8C", '\xC8'}, {"\xC4\x98", '\xC6'}, {"\xC4\x96", '\xCB'}, {"\xC4\xAE", '\xC1'},
      {"\xC5\xA0", '\xD0'}, {"\xC5\xB2", '\xD8'}, {"\xC5\xAA", '\xDB'}, {"\xC5\xBD", '\xDE'}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto it = i + 1 < utf8.size() ? lt.find(utf8.substr(i, 2)) : lt.end();
    if (it != lt.end()) {
      out += it->second;
      i += 2;
    } else {
      out += utf8[i++];
    }
  }
  return out;
}

}  // namespace

// The share of the words of running text that the engine speaks with an
// accent, measured as it speaks them: after text normalization (numbers in
// words, abbreviations spelled out) and the phrase driver's choice. Counts
// every word but the unaccented function words. Needs the development
// corpus; prints the figure.
TEST(ToolCorpus, RunningTextIsSpokenWithAccents) {
  const std::string corpus = std::string(TOVMIR_SHARED_DIR) + "/corpus/alksnis-dev.txt";
  if (readAll(corpus).empty()) GTEST_SKIP() << "no development corpus at " << corpus;
  Result r = run({"accent", "-q", "--textnorm", std::string(TOVMIR_TEXTNORM_DATA_DIR), "-f", corpus});
  ASSERT_EQ(r.status, 0) << r.err;
  long total = 0, marked = 0;
  std::string word;
  bool mark = false;
  auto flush = [&] {
    if (!word.empty() && tsupport::unaccentedWords().count(capitals1257(word)) == 0) {
      ++total;
      marked += mark;
    }
    word.clear();
    mark = false;
  };
  for (char c : r.out) {
    if (c == '`' || c == '^' || c == '~') {
      mark = mark || !word.empty();
    } else if ((c >= 'A' && c <= 'Z') || (c & 0x80)) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  ASSERT_GT(total, 1000);
  const double share = 100.0 * marked / total;
  std::printf("corpus coverage as spoken: %ld/%ld words of running text carry an accent (%.1f%%)\n", marked,
              total, share);
  ::testing::Test::RecordProperty("corpus_spoken_share", std::to_string(share));
}
