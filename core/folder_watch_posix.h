#pragma once

namespace VTR {

// The native server's live files: a watch (inotify) on the working folder that the loop's wait
// wakes for and its step hook reads, so that vantrel.ini and the profile files in use are read
// again when they change on disk (reloadFile), the program's own replacing writes excepted.
// False after a line on the error stream when the folder cannot be watched; the files are then
// read at start only, as before. Installs the step hook and the replaced-file sink.
bool watchWorkingFolder();

// Removes the watch, the hook and the sink.
void stopWatchingWorkingFolder();

// Asks the next step to read every file again (reloadAllFiles). Async-signal-safe: SIGHUP's.
void requestReloadOfAllFiles();

}  // namespace VTR
