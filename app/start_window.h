#pragma once

#include <windows.h>

namespace VTR {

// Start-up of the windowed program, as WinMain and the window tests run it: the common
// controls, the menu bar, the loop's objects, ids from 1, the message pump, the endpoint hook
// and what the window's own loops run (the datagrams) and ask (the menu bar after an Alt of
// ours), then the whole window, left with "Double tap click" hidden. 0, or 1 when the window
// cannot be built; the error stream then says why and that the program cannot start.
int startWindowedProgram(HINSTANCE instance, int showCommand);

}  // namespace VTR
