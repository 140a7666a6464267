#include "engine/Tovmir_interface.h"
#include "base/phonemes.h"

// A word closes at the phoneme event just before the next word boundary (the
// boundary before a sentence's final pause closes the sentence's last word).
// A closed word stays closed, so the next sentence's first boundary does not
// move it. A word that a truncated synthesis cut off closes at the last event
// written.
std::vector<int64_t> wordTriples(const event* events, int count) {
  std::vector<int64_t> words;
  bool open = false;
  for (int i = 0; i < count; i++) {
    if (events[i].Id != kWordEvent) continue;
    if (open && i > 0) words.back() = events[i - 1].charOffset;
    open = false;
    if (events[i].phonviz != kPauseId) {
      words.push_back(events[i].signOffset);
      words.push_back(events[i].charOffset);
      words.push_back(events[i].charOffset);
      open = true;
    }
  }
  if (open) words.back() = events[count - 1].charOffset;
  return words;
}
