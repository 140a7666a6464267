// tovmir: speaks Lithuanian text into a WAV file and shows what each stage
// of the engine makes of it. It is a client of the shared library and uses
// only the functions the library exports (see engine_api.h).
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tools/tovmir/commands.h"
#include "tools/tovmir/engine_api.h"
#include "tools/tovmir/messages.h"
#include "tools/tovmir/options.h"

using namespace tovmir_cli;

int main(int argc, char** argv) {
  Options o;
  std::string message;
  if (!parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), o, &message)) {
    if (message.empty()) {
      usage("", stderr);
    } else {
      error(message);
    }
    return kExitUsage;
  }
  if (o.version) {
    std::printf("tovmir %s\n", tovmirVersion());
    return 0;
  }
  if (o.help) {
    usage(o.command, stdout);
    return 0;
  }
  try {
    if (o.command == "say") return commandSay(o);
    if (o.command == "spell") return commandSpell(o);
    if (o.command == "info") return commandInfo(o);
    return commandText(o);
  } catch (const std::bad_alloc&) {
    error("out of memory");
    return kExitEngine;
  }
}
