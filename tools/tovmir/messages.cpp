/*
 * Both error() and warning() go through message(), which writes to standard error, so they do not
 * mix with speech or text sent to standard output.
 */
#include "tools/tovmir/messages.h"

#include <cstdio>

#include "tools/tovmir/engine_api.h"

namespace tovmir_cli {

void message(const char* kind, const std::string& text) {
  std::fprintf(stderr, "tovmir: %s%s\n", kind, text.c_str());
}

void error(const std::string& text) { message("error: ", text); }

void warning(const std::string& text) { message("warning: ", text); }

std::string statusText(int code) {
  return std::string(tovmirStatusMessage(code)) + " (status " + std::to_string(code) + ")";
}

}  // namespace tovmir_cli
