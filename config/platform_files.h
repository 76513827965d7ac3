#pragma once

#include <string>

#include "config/file_api.h"

// The platform's own file calls, as FileApi describes them; the build picks the file of each.
namespace VTR::PlatformFiles {

FileHandle createNew(const char* name, FileReaders readers);
bool writeText(FileHandle file, const std::string& text);
bool flushToDisk(FileHandle file);
bool close(FileHandle file);
bool remove(const char* name);
bool replace(const char* source, const char* target);

}  // namespace VTR::PlatformFiles
