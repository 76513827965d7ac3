/*
 * Plays vJoy from plain fields: a test sets the fields, runs the code that feeds vJoy and compares
 * what take() hands back. Each overridden method first adds its call to calls and then answers
 * from the fields, so refused calls are on record too. acquire and relinquish change owned, and
 * status, reset and the two writes answer from it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "input/vjoy/vjoy_api.h"

namespace VTR {

// A vJoy stand-in in memory: devices 1..deviceCount exist and are free, each with buttons
// buttons and the axes in axes. Every call is kept in the form the stand-in library writes.
class RecordingVjoyApi final : public VjoyApi {
public:
    bool enabled() override {
        calls.push_back("vJoyEnabled()");
        return isEnabled;
    }
    VjoyStatus status(unsigned device) override {
        calls.push_back("GetVJDStatus(" + std::to_string(device) + ")");
        // Checked before owned and busyDevice, so a device outside 1..deviceCount is missing
        // whatever else is set.
        if (device == 0 || device > deviceCount) {
            return VjoyStatus::missing;
        }
        if (owned.count(device) != 0) {
            return VjoyStatus::own;
        }
        return device == busyDevice ? VjoyStatus::busy : VjoyStatus::free;
    }
    bool acquire(unsigned device) override {
        calls.push_back("AcquireVJD(" + std::to_string(device) + ")");
        if (refuseAcquire) {
            return false;
        }
        // Nothing but refuseAcquire stops this: a missing or busy device would be taken too, so a
        // caller that skips status() shows up in the calls alone.
        owned.insert(device);
        return true;
    }
    void relinquish(unsigned device) override {
        calls.push_back("RelinquishVJD(" + std::to_string(device) + ")");
        owned.erase(device);
    }
    int buttonCount(unsigned device) override {
        calls.push_back("GetVJDButtonNumber(" + std::to_string(device) + ")");
        return buttons;
    }
    bool reset(unsigned device) override {
        calls.push_back("ResetVJD(" + std::to_string(device) + ")");
        return owned.count(device) != 0;
    }
    bool setButton(bool pressed, unsigned device, unsigned button) override {
        calls.push_back("SetBtn(" + std::to_string(pressed ? 1 : 0) + ", " +
                        std::to_string(device) + ", " + std::to_string(button) + ")");
        return owned.count(device) != 0 && !failWrites;
    }
    bool axisExists(unsigned device, std::uint32_t usage) override {
        calls.push_back("GetVJDAxisExist(" + std::to_string(device) + ", " + hex(usage) + ")");
        return axes.count(usage) != 0;
    }
    bool setAxis(std::int32_t value, unsigned device, std::uint32_t usage) override {
        calls.push_back("SetAxis(" + std::to_string(value) + ", " + std::to_string(device) + ", " +
                        hex(usage) + ")");
        return owned.count(device) != 0 && !failWrites;
    }

    // The calls since the last look.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // The swap leaves calls empty, so the next take() starts from here.
        taken.swap(calls);
        return taken;
    }

    static std::string hex(std::uint32_t value) {
        static const char digits[] = "0123456789abcdef";
        // Two digits are written, from the low 8 bits: 0x36 gives 3 and 6, so "0x36".
        return std::string("0x") + digits[(value >> 4) & 0xF] + digits[value & 0xF];
    }

    bool isEnabled = true;
    unsigned deviceCount = 2;
    // status() turns device 0 away before it compares busyDevice, so 0 matches no device.
    unsigned busyDevice = 0;  // none
    bool refuseAcquire = false;
    bool failWrites = false;
    int buttons = 17;
    std::set<std::uint32_t> axes = {0x30, 0x31};
    std::set<unsigned> owned;
    std::vector<std::string> calls;
};

}  // namespace VTR
