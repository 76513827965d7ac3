#pragma once

#include <string>

namespace VTR {

// The folder that holds vantrel.ini and the profile files, and why it was taken.
struct FilesFolder {
    std::string path;
    // When the folder the program started in could not be written: that folder, and path is
    // the user's own application data; else empty.
    std::string unwritable;
};

// Decided once at start, before anything is read: the working folder when a file can be made
// there, else %APPDATA%\Vantrel (made when missing), which then becomes the working folder so
// that every file name stays relative.
FilesFolder settleFilesFolder();

// What settleFilesFolder decided; before it runs, the working folder as it is.
const FilesFolder& filesFolder();

// The folder's line for the About page.
std::string filesFolderText();

// The line said at start when the files moved to the user's own folder; else empty.
std::string movedFilesText();

}  // namespace VTR
