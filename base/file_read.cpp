/*
 * Reads in binary mode, in chunks of 64 KiB, until fread returns nothing.
 */
#include "base/file_read.h"

#include <cstdio>

FileRead readWholeFile(const char* path, std::string* out) {
  std::FILE* f = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (f == nullptr) return FileRead::kCannotOpen;
  char chunk[65536];
  size_t got;
  try {
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->append(chunk, got);
  } catch (...) {
    // append can throw; the handle is closed before the exception goes on.
    std::fclose(f);
    throw;
  }
  // The error flag has to be read before fclose ends the stream.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? FileRead::kReadError : FileRead::kOk;
}
