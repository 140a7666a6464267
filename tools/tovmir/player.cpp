/*
 * Feeds raw samples to an external player process through a pipe. start() searches PATH, forks,
 * and runs the program with the pipe's read end as its standard input, keeping the write end as
 * the stdio stream that callers write to. close() belongs after the last sample: it ends the
 * child's input, waits for the child and turns its exit status into the result.
 */
#include "tools/tovmir/player.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/tovmir/dirs.h"

namespace tovmir_cli {

namespace {

// The first of `names` that is an executable file in a directory of PATH.
std::string findProgram(const std::vector<std::string>& names, std::string* which) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  // Names outrank directories: aplay in the last PATH entry wins over paplay in the first.
  for (const std::string& name : names) {
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(start, end - start);
      // An empty PATH entry means the current directory.
      if (dir.empty()) dir = ".";
      const std::string candidate = dir + "/" + name;
      if (isFile(candidate) && access(candidate.c_str(), X_OK) == 0) {
        *which = name;
        return candidate;
      }
      start = end + 1;
    }
  }
  return std::string();
}

}  // namespace

bool Player::start(std::string* err) {
  std::string name;
  const std::string program = findProgram({"aplay", "paplay"}, &name);
  if (program.empty()) {
    *err = "cannot play: neither aplay nor paplay was found (write a file with -o instead)";
    return false;
  }
  // Both read the bare samples, whatever the output format asked for.
  std::vector<std::string> args;
  if (name == "aplay") {
    args = {program, "-q", "-t", "raw", "-f", "S16_LE", "-r", "22050", "-c", "1", "-"};
  } else {
    args = {program, "--raw", "--format=s16le", "--rate=22050", "--channels=1"};
  }
  name_ = name;
  int fds[2];
  if (pipe(fds) != 0) {
    *err = std::string("cannot start ") + name + ": " + std::strerror(errno);
    return false;
  }
  pid_ = fork();
  if (pid_ < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    *err = std::string("cannot start ") + name + ": " + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    dup2(fds[0], STDIN_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv fails. start() has already succeeded in the parent, so the failure shows
    // up as a false result from close(). _exit keeps the child from flushing stdio buffers copied
    // from the parent.
    _exit(127);
  }
  ::close(fds[0]);
  f_ = fdopen(fds[1], "wb");
  if (f_ == nullptr) {
    ::close(fds[1]);
    *err = std::string("cannot start ") + name + ": " + std::strerror(errno);
    return false;
  }
  // A player that quits makes writes fail with an error, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  return true;
}

bool Player::close() {
  // The stream is closed before the wait: the player reads until end of input, so waiting first
  // would block both processes.
  if (f_ != nullptr) {
    std::fclose(f_);
    f_ = nullptr;
  }
  if (pid_ <= 0) return true;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tovmir_cli
