// Faults in the source data of a build-time generator: each is reported as
// "file:line: error: message" and ends the run.
#pragma once

#include <string>

namespace generator {

struct Failure {
  std::string message;
};

// Location of a record, for messages (line 0: the file as a whole).
struct Where {
  std::string file;
  int line = 0;
};

[[noreturn]] inline void fail(const Where& w, const std::string& msg) {
  throw Failure{w.file + ":" + std::to_string(w.line) + ": error: " + msg};
}

}  // namespace generator
