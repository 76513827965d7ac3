/*
 * Keeps two pointers, an installed device I/O that wins while set and the platform's chosen one,
 * which a later choice replaces.
 */
#include "input/device_io.h"

#include "input/backend_choice.h"

namespace VTR {

namespace {
DeviceIo* installedDeviceIo = nullptr;  // not owned
DeviceIo* chosenDeviceIo = nullptr;     // not owned
}  // namespace

DeviceIo& deviceIo() {
    return installedDeviceIo != nullptr ? *installedDeviceIo : platformDeviceIo();
}

void setDeviceIo(DeviceIo* io) {
    installedDeviceIo = io;
}

DeviceIo& platformDeviceIo() {
    // Without an earlier choice, the first use chooses as auto would and keeps the result.
    if (chosenDeviceIo == nullptr) {
        chosenDeviceIo = chooseBuildsJoystickDevice(automaticWay).device;
    }
    return *chosenDeviceIo;
}

const char* choosePlatformDeviceIo(std::string_view choice) {
    const JoystickDeviceInUse inUse = chooseBuildsJoystickDevice(choice);
    chosenDeviceIo = inUse.device;
    return inUse.name;
}

}  // namespace VTR
