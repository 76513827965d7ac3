#pragma once

#include <windows.h>

#include "input/input_record.h"

namespace VTR {

// The native record for SendInput, filled from the portable one.
INPUT toNativeInput(const InputRecord& record);

}  // namespace VTR
