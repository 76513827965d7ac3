#pragma once

namespace VTR {

// The native server's live files: wake sources of the loop's wait, a watch (inotify) on the
// working folder and SIGHUP (signalfd), so that vantrel.ini and the profile files in use are
// read again when they change on disk (reloadFile), the program's own replacing writes
// excepted, and all of them on SIGHUP (reloadAllFiles). SIGHUP is blocked from here on.
// False after a line on the error stream when the folder cannot be watched; the files are then
// read at start only.
bool watchWorkingFolder();

// Removes both sources and the replaced-file sink.
void stopWatchingWorkingFolder();

}  // namespace VTR
