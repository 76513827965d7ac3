#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "input/device_io.h"
#include "input/input_injector.h"

namespace VTR {

// Keeps every injected record; scan codes are a fixed function of the key so tests can
// tell them from the virtual-key code.
class RecordingInjector final : public InputInjector {
public:
    static std::uint16_t scanFor(std::uint16_t virtualKey) {
        return static_cast<std::uint16_t>(virtualKey + 0x1000);
    }

    unsigned inject(const InputRecord& record) override {
        records.push_back(record);
        return 1;
    }
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override { return scanFor(virtualKey); }

    std::vector<InputRecord> records;
};

// A driver stand-in: every open succeeds with a fresh handle unless openError is set, and
// every control request is kept with a copy of its buffer.
class RecordingDeviceIo final : public DeviceIo {
public:
    struct Control {
        DeviceHandle handle;
        std::uint32_t code;
        std::vector<std::uint8_t> input;
    };

    DeviceOpening open(const char* path) override {
        opened.emplace_back(path);
        if (openError != 0) {
            return {invalidDeviceHandle, openError};
        }
        return {firstHandle + opened.size() - 1, 0};
    }

    std::uint32_t control(DeviceHandle handle, std::uint32_t code, const void* input,
                          std::size_t inputSize, std::uint32_t& bytesReturned) override {
        const auto* bytes = static_cast<const std::uint8_t*>(input);
        controls.push_back({handle, code, {bytes, bytes + inputSize}});
        bytesReturned = 0;
        if (handle == invalidDeviceHandle) {
            return WindowsError::invalidHandle;
        }
        return controlError;
    }

    void close(DeviceHandle handle) override { closed.push_back(handle); }

    static constexpr DeviceHandle firstHandle = 100;
    std::uint32_t openError = 0;
    std::uint32_t controlError = 0;
    std::vector<std::string> opened;
    std::vector<Control> controls;
    std::vector<DeviceHandle> closed;
};

// Installs both doubles for the life of a test.
class InstalledDoubles {
public:
    InstalledDoubles() {
        setInputInjector(&injector);
        setDeviceIo(&device);
    }
    ~InstalledDoubles() {
        setInputInjector(nullptr);
        setDeviceIo(nullptr);
    }
    InstalledDoubles(const InstalledDoubles&) = delete;
    InstalledDoubles& operator=(const InstalledDoubles&) = delete;

    RecordingInjector injector;
    RecordingDeviceIo device;
};

// Readable failure messages: the half of the record that its type uses.
inline void PrintTo(const InputRecord& record, std::ostream* out) {
    if (record.type == InputType::keyboard) {
        const KeyboardInput& k = record.keyboard;
        *out << std::hex << "{keyboard vk 0x" << k.virtualKey << " scan 0x" << k.scanCode
             << " flags 0x" << k.flags << " time " << k.time << " extra " << k.extraInfo << std::dec
             << (record.mouse == MouseInput{} ? "" : " mouse half set") << "}";
    } else {
        const MouseInput& m = record.mouse;
        *out << "{mouse dx " << m.dx << " dy " << m.dy << " data " << m.mouseData << std::hex
             << " flags 0x" << m.flags << std::dec << " time " << m.time << " extra " << m.extraInfo
             << (record.keyboard == KeyboardInput{} ? "" : " keyboard half set") << "}";
    }
}

inline InputRecord keyRecord(std::uint16_t virtualKey, std::uint32_t flags) {
    InputRecord record;
    record.type = InputType::keyboard;
    record.keyboard.virtualKey = virtualKey;
    record.keyboard.scanCode = RecordingInjector::scanFor(virtualKey);
    record.keyboard.flags = flags;
    return record;
}

inline InputRecord mouseRecord(std::uint32_t flags, std::int32_t dx = 0, std::int32_t dy = 0) {
    InputRecord record;
    record.type = InputType::mouse;
    record.mouse.dx = dx;
    record.mouse.dy = dy;
    record.mouse.flags = flags;
    return record;
}

}  // namespace VTR
