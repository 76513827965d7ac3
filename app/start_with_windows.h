#pragma once

#include <string>

namespace VTR {

// "Start with Windows": a value of the user's own Run key, nothing system-wide. Windows starts
// a Run entry in its system folder, so the entry names this working folder for the start to
// go back to.

// The command the entry holds for this executable and working folder.
std::string startCommand();

// True when the user's Run key starts this executable in this working folder.
bool startsWithWindows();

// Writes or removes the entry; 0 on success, 1 on failure.
int setStartWithWindows(bool start);

// The working folder a start command line names (as WinMain is given it, without the
// program's own name); empty when it names none.
std::string folderOfStartCommand(const std::string& commandLine);

}  // namespace VTR
