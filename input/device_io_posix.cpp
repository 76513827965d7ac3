#include "input/device_io.h"

namespace VTR {

namespace {

// No joystick driver exists here: opening fails as it does on Windows without the driver,
// and a control request on the handle that never opened fails as on an invalid handle.
class AbsentDeviceIo final : public DeviceIo {
public:
    DeviceOpening open(const char*) override {
        return {invalidDeviceHandle, WindowsError::fileNotFound};
    }
    std::uint32_t control(DeviceHandle, std::uint32_t, const void*, std::size_t,
                          std::uint32_t&) override {
        return WindowsError::invalidHandle;
    }
    void close(DeviceHandle) override {}
};

}  // namespace

DeviceIo& platformDeviceIo() {
    static AbsentDeviceIo io;
    return io;
}

}  // namespace VTR
