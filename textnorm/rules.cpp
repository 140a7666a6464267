// Loader of "rules.txt" and of the list files its list rules name.
#include <cstdio>
#include <cstring>
#include <new>

#include "base/oksa_log.h"
#include "textnorm/rules_tables.h"
#include "textnorm/textnorm.h"

std::string rulesArray[kMaxRules];
int ruleListNumber[kMaxRules];
int32_t totalRules = 0;
int32_t totalFileBuffers = 0;
std::vector<std::unique_ptr<char[][kAbbSize]>> abbLists;
std::vector<std::unique_ptr<char[][kSubstSize]>> abbListsSubstitutions;
std::vector<int32_t> abbSizes;

namespace {

bool isListRule(const std::string& line) {
  return line.find("AbbSeparateWord:") != std::string::npos || line.find("ReplaceWithFile:") != std::string::npos;
}

// Reads the next piece of at most kReadSize - 1 bytes, up to and including a
// line end. Returns false at the end of the file.
bool readPiece(FILE* f, std::string& piece) {
  char buf[kReadSize];
  if (!std::fgets(buf, sizeof buf, f)) return false;
  piece.assign(buf);
  return true;
}

void releaseLists() {
  abbLists.clear();
  abbLists.shrink_to_fit();
  abbListsSubstitutions.clear();
  abbListsSubstitutions.shrink_to_fit();
  abbSizes.clear();
  abbSizes.shrink_to_fit();
  totalFileBuffers = 0;
}

void copyField(char* dst, size_t size, const std::string& src) {
  size_t n = src.size() < size - 1 ? src.size() : size - 1;
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// Loads list k from path; -21 when the file cannot be opened.
int loadList(int k, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (debug1) spausdinti_loga(("initTextNorm: nepavyko atidaryti " + path).c_str());
    return kTextNormNoListFile;
  }
  std::string line, abb, repl;
  while (readPiece(f, line)) {
    if (abbSizes[k] >= kMaxListEntries) break;
    parseListLine(line, abb, repl);
    copyField(abbLists[k][abbSizes[k]], kAbbSize, abb);
    copyField(abbListsSubstitutions[k][abbSizes[k]], kSubstSize, repl);
    ++abbSizes[k];
  }
  std::fclose(f);
  return 0;
}

}  // namespace

void parseListLine(const std::string& line, std::string& abbreviation, std::string& replacement) {
  abbreviation.clear();
  replacement.clear();
  // Like the scanf pattern, the line is read up to its first NUL.
  const std::string s(line.c_str());
  size_t at = s.find('@');
  size_t abbEnd = at == std::string::npos ? s.size() : at;
  if (abbEnd == 0) return;  // no abbreviation: the entry is never searched for
  if (abbEnd > kAbbSize - 1) {
    abbreviation = s.substr(0, kAbbSize - 1);
    return;  // the '@' does not follow the 63 bytes read: no replacement
  }
  abbreviation = s.substr(0, abbEnd);
  if (at == std::string::npos) return;
  size_t from = at + 1;
  size_t end = s.find('@', from);
  if (end == std::string::npos) end = s.size();
  size_t n = end - from;
  if (n > kSubstSize - 1) n = kSubstSize - 1;
  replacement = s.substr(from, n);
}

int initTextNorm(const char* dir, const char* fileName) {
  try {
    unloadTextNormalization();
    const std::string base = dir ? dir : "";
    const std::string path = base + (fileName ? fileName : "");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      if (debug1) spausdinti_loga(("initTextNorm: nepavyko atidaryti " + path).c_str());
      return kTextNormNoRulesFile;
    }
    std::string line;
    while (readPiece(f, line)) {
      if (!line.empty() && line[0] == '/') continue;  // comment
      if (totalRules >= kMaxRules) continue;          // beyond the table: ignored
      rulesArray[totalRules] = line;
      ruleListNumber[totalRules] = -1;
      if (isListRule(line)) ruleListNumber[totalRules] = totalFileBuffers++;
      ++totalRules;
    }
    std::fclose(f);
    if (totalFileBuffers == 0) return 0;

    abbSizes.assign(static_cast<size_t>(totalFileBuffers), 0);
    for (int k = 0; k < totalFileBuffers; ++k) {
      abbLists.emplace_back(new char[kMaxListEntries][kAbbSize]());
      abbListsSubstitutions.emplace_back(new char[kMaxListEntries][kSubstSize]());
    }
    for (int r = 0; r < totalRules; ++r) {
      const int k = ruleListNumber[r];
      if (k < 0) continue;
      const std::string& rule = rulesArray[r];
      // The list file name lies between the first ':' and the first '@'
      // after it. A rule without that '@' names no file: its list stays
      // empty, but it keeps its number so later lists keep theirs.
      size_t colon = rule.find(':');
      size_t at = colon == std::string::npos ? std::string::npos : rule.find('@', colon + 1);
      if (at == std::string::npos) continue;
      int rc = loadList(k, base + rule.substr(colon + 1, at - colon - 1));
      if (rc != 0) return rc;
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return kTextNormNoMemory;
  }
}

void unloadTextNormalization() {
  releaseLists();
  for (int r = 0; r < totalRules && r < kMaxRules; ++r) std::string().swap(rulesArray[r]);
  totalRules = 0;
}
