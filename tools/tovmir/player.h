// Playing: the samples go to aplay or paplay through a pipe.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace tovmir_cli {

// A player process reading 22050 Hz 16-bit mono samples on its standard
// input. The program and its arguments are fixed: nothing of the input
// reaches the command.
class Player {
 public:
  ~Player() { close(); }
  // Starts aplay, else paplay, found on PATH; false with *err when neither
  // can be started.
  bool start(std::string* err);
  std::FILE* stream() const { return f_; }
  const std::string& name() const { return name_; }
  // Closes the pipe and waits for the player; true when it ended well.
  bool close();

 private:
  std::FILE* f_ = nullptr;
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace tovmir_cli
