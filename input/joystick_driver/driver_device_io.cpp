#include <windows.h>

#include "input/joystick_driver/driver_device_io.h"

namespace VTR {

namespace {

HANDLE toNative(DeviceHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

class Win32DeviceIo final : public DeviceIo {
public:
    DeviceOpening open(const char* path) override {
        const HANDLE handle =
            CreateFileA(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return {invalidDeviceHandle, GetLastError()};
        }
        return {reinterpret_cast<DeviceHandle>(handle), 0};
    }

    std::uint32_t control(DeviceHandle handle, std::uint32_t code, const void* input,
                          std::size_t inputSize, std::uint32_t& bytesReturned) override {
        DWORD returned = 0;
        // The driver only reads the buffer; the platform call is not const-correct.
        const BOOL sent =
            DeviceIoControl(toNative(handle), code, const_cast<void*>(input),
                            static_cast<DWORD>(inputSize), nullptr, 0, &returned, nullptr);
        bytesReturned = returned;
        return sent ? 0 : GetLastError();
    }

    void close(DeviceHandle handle) override { CloseHandle(toNative(handle)); }
};

}  // namespace

DeviceIo& driverDeviceIo() {
    static Win32DeviceIo io;
    return io;
}

}  // namespace VTR
