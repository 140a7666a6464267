// The dictionary generator as the tests run it: the hand-written sources a
// fixture copies from data/lexicon/, and where lexgen is built (next to the
// test executables: <build>/tools/lexgen/lexgen).
#pragma once

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include "tests/support/files.h"

namespace tlexgen {

constexpr const char* kSources[] = {"KamMasV.txt",         "KamMasDB.txt", "ZodMasN.txt",  "GalMasV.txt",
                                    "PriesdGrup.txt",      "GalMasDB.txt", "GalViet.txt",  "KamTip_KirtRink.txt",
                                    "KirciuRinkiniai.txt", "KamTipai.txt", "SkiemIsim.txt"};

using tsupport::readFile;

using tsupport::writeFile;

inline std::string lexgenPath() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string exe(self, static_cast<size_t>(n));
  return exe.substr(0, exe.find_last_of('/')) + "/../tools/lexgen/lexgen";
}

}  // namespace tlexgen
