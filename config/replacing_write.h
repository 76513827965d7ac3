#pragma once

#include <string>

#include "config/file_create.h"

namespace VTR {

// Writes text as the whole content of fileName through a new fileName.tmp beside it, flushed
// to the disk before it takes fileName's place, so fileName holds either its old bytes or all
// of text, never a part, even after a crash. A file or link left at fileName.tmp is removed,
// never followed. 0 on success, 1 on failure; the temporary never outlives the call.
// readers says who may read the new file.
int writeReplacing(const std::string& fileName, const std::string& text,
                   FileReaders readers = FileReaders::usual);

// Told the name of every file that writeReplacing has just put in place, so that a watch on the
// folder can tell the program's own writes from the user's; nullptr for none.
using ReplacedFileSink = void (*)(const std::string& fileName);
void setReplacedFileSink(ReplacedFileSink sink);

}  // namespace VTR
