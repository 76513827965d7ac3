#pragma once

namespace VTR::GUI {

// Dispatches at most one pending message of the thread; always 1.
int pumpMessage();

}  // namespace VTR::GUI
