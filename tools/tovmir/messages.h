// Messages on standard error and the exit statuses of the tool.
#pragma once

#include <string>

namespace tovmir_cli {

// Exit statuses.
constexpr int kExitEngine = 1;  // the engine reported a failure
constexpr int kExitUsage = 2;   // bad command line
constexpr int kExitFile = 3;    // an input or output file cannot be used

// "tovmir: <kind><text>" on standard error.
void message(const char* kind, const std::string& text);
void error(const std::string& text);
void warning(const std::string& text);

// The engine's message of a status, with the status.
std::string statusText(int code);

}  // namespace tovmir_cli
