#include "input/vjoy/open_vjoy_joystick_io.h"

#include "input/vjoy/vjoy_joystick_io.h"
#include "input/vjoy/vjoy_library.h"

namespace VTR {

DeviceIo* openVjoyJoystickIo(std::string& why) {
    VjoyLoading loading = loadVjoyLibrary(vjoyLibraryCandidates(readVjoyInstallation()));
    if (!loading.api) {
        why = loading.problem;
        return nullptr;
    }
    // Both live until the process ends, never destroyed: the joysticks of the bank close
    // through them when the bank goes at exit, whenever that is.
    auto* library = new VjoyLoading(std::move(loading));
    return new VjoyJoystickIo(*library->api);
}

}  // namespace VTR
