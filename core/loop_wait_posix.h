#pragma once

namespace VTR {

// A second descriptor whose readiness ends the loop's wait, as a window message does under
// Win32 (the native server's folder watch); -1 for none. The wait only wakes for it: the step
// hook reads it.
void wakeAlsoOn(int descriptor);

}  // namespace VTR
