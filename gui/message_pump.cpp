#include "gui/message_pump.h"

#include <windows.h>

namespace VTR::GUI {

namespace {
MSG message;
}

int pumpMessage() {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 1;
}

}  // namespace VTR::GUI
