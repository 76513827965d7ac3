#pragma once

#include "qr/qr_code.h"

namespace VTR::Qr {

// The penalty by which a mask is chosen: runs of five or more of a colour in a row or column,
// 2x2 blocks of a colour, finder-like 1:1:3:1:1 runs beside four light modules, and the dark
// share's distance from half.
int maskPenalty(const Symbol& symbol);

}  // namespace VTR::Qr
