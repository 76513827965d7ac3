#include "input/device_io.h"

namespace VTR {

namespace {
DeviceIo* installedDeviceIo = nullptr;  // not owned
}  // namespace

DeviceIo& deviceIo() {
    return installedDeviceIo != nullptr ? *installedDeviceIo : platformDeviceIo();
}

void setDeviceIo(DeviceIo* io) {
    installedDeviceIo = io;
}

}  // namespace VTR
