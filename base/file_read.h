// Reading a whole data file into memory, for the loaders of every module.
#pragma once

#include <string>

enum class FileRead {
  kOk,          // the whole file is in the string
  kCannotOpen,  // nothing was read
  kReadError,   // what could be read is in the string
};

// Appends the bytes of the file at `path` to `out`. May throw
// std::bad_alloc, which the loaders turn into their own status.
FileRead readWholeFile(const char* path, std::string* out);
