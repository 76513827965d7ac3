#pragma once

#include <cstdint>
#include <string>

namespace VTR {

// Who may read a file the program makes: whoever the user's umask lets, or the user alone
// (for a secret; POSIX mode 0600, while on Windows the user's own folders already are).
enum class FileReaders { usual, ownerOnly };

// A file as the platform hands it out, seen as a signed integer.
using FileHandle = std::intptr_t;
inline constexpr FileHandle noFile = -1;

// The platform's file calls behind the replacing write, through one seam so that a test can
// count them and make them fail. Results are true on success.
class FileApi {
public:
    virtual ~FileApi() = default;

    // Creates name as a new file for writing that readers may read, refusing whatever stands
    // there (a file, a folder, a link even when it dangles); noFile when refused.
    virtual FileHandle createNew(const char* name, FileReaders readers) = 0;
    // Writes all of text in the platform's text mode (Windows: "\r\n" line ends).
    virtual bool writeText(FileHandle file, const std::string& text) = 0;
    // Waits until what was written is on the disk.
    virtual bool flushToDisk(FileHandle file) = 0;
    virtual bool close(FileHandle file) = 0;
    // Removes the file or link at name, never what a link points to and never a folder;
    // true when nothing stands at name any more.
    virtual bool remove(const char* name) = 0;
    // Moves source to target in one step, replacing target; on failure both are as they were.
    virtual bool replace(const char* source, const char* target) = 0;
};

// The file calls the configuration goes through: the platform's unless a test installed
// others.
FileApi& fileApi();

// Installs file calls the caller keeps alive; nullptr puts the platform's back.
void setFileApi(FileApi* api);

// The platform's own file calls (one per process).
FileApi& platformFileApi();

}  // namespace VTR
