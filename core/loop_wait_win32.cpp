#include <windows.h>

#include "core/loop_wait.h"

namespace VTR {

void waitForWork() {
    Sleep(1);
}

}  // namespace VTR
