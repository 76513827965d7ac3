#pragma once

namespace VTR {

// Far above any file the program writes or a user types, far below what takes iniparser
// long: its dictionary grows with the square of the number of keys (10 MB took minutes).
constexpr long largestIniFile = 64 * 1024;

// False, after a line on the error stream, when what stands at fileName is no regular file
// (a folder reads as an empty file; a named pipe waits for a writer) or is larger than
// largestIniFile. A file that cannot be opened passes: the reader says so when it opens it.
bool mayReadIniFile(const char* fileName);

}  // namespace VTR
