#pragma once

namespace VTR::GUI {

// Registers the common controls' classes the toolkit creates (list view, status bar) with
// comctl32; Windows has them only after this call. False when comctl32 refuses.
bool loadCommonControls();

}  // namespace VTR::GUI
