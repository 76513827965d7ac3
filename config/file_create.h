#pragma once

#include <string>

#include "config/file_api.h"

namespace VTR {

// Creates name as a new file, refusing whatever stands there (a file, a folder, a link even
// when it dangles, so nothing is followed or written through), writes text in text mode and
// flushes it to the disk before closing. True on success; on failure nothing it made is left.
bool writeNewFile(const char* name, const std::string& text,
                  FileReaders readers = FileReaders::usual);

// Removes the file or link at name, never what a link points to and never a folder; true when
// nothing stands at name any more.
bool removeFile(const char* name);

}  // namespace VTR
