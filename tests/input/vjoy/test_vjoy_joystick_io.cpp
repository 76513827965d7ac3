/*
 * Drives joystick key codes through the dispatch and a joystick bank into vJoy calls kept in
 * memory, and compares them as text, in order. The fixture registers its io as the device I/O, so
 * a joystick made by a key press reaches api through it. Taking the calls also empties the record,
 * so each check covers the steps since the one before. Messages to the user are caught from
 * standard output and, through the log sink, in logged.
 */
#include "input/vjoy/vjoy_joystick_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "input/dispatch.h"
#include "input/joystick_bank.h"
#include "tests/input/vjoy/recording_vjoy_api.h"

namespace VTR {
namespace {

using Calls = std::vector<std::string>;

// Outside the fixture because keepLogged, a plain function, fills it; the fixture's constructor
// empties it for each test.
std::vector<std::string> logged;

void keepLogged(const std::string& text) {
    logged.push_back(text);
}

// What taking device n calls, with the recording's two axes X and Y.
Calls acquiring(const std::string& n) {
    // All eight usages 0x30 to 0x37 are asked for, but only the two that exist are then centred,
    // at 16384.
    return {"vJoyEnabled()",
            "GetVJDStatus(" + n + ")",
            "AcquireVJD(" + n + ")",
            "GetVJDButtonNumber(" + n + ")",
            "ResetVJD(" + n + ")",
            "GetVJDAxisExist(" + n + ", 0x30)",
            "GetVJDAxisExist(" + n + ", 0x31)",
            "GetVJDAxisExist(" + n + ", 0x32)",
            "GetVJDAxisExist(" + n + ", 0x33)",
            "GetVJDAxisExist(" + n + ", 0x34)",
            "GetVJDAxisExist(" + n + ", 0x35)",
            "GetVJDAxisExist(" + n + ", 0x36)",
            "GetVJDAxisExist(" + n + ", 0x37)",
            "SetAxis(16384, " + n + ", 0x30)",
            "SetAxis(16384, " + n + ", 0x31)"};
}

Calls joined(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Joysticks made the way the dispatch makes them, over vJoy in memory.
class VjoyJoysticks : public ::testing::Test {
protected:
    VjoyJoysticks() {
        setDeviceIo(&io);
        logged.clear();
        setLogSink(keepLogged);
    }
    ~VjoyJoysticks() override {
        // Runs before the members go, so neither the device I/O nor the sink stays registered past
        // its test.
        setDeviceIo(nullptr);
        setLogSink(nullptr);
    }

    void press(KeyCode code, std::uint16_t joy = 0) { pressKey(bank, code, joy, held); }
    void release(KeyCode code, std::uint16_t joy = 0) { releaseKey(bank, code, joy, held); }

    // io keeps a reference to api and so comes after it; bank, declared later, is destroyed before
    // both.
    RecordingVjoyApi api;
    VjoyJoystickIo io{api};
    JoystickBank bank;
    HeldInputs held;
};

TEST_F(VjoyJoysticks, FirstPressTakesTheDeviceAndEachStateSendsTheButtonsThatChanged) {
    ::testing::internal::CaptureStdout();
    // A joystick code less 256 is the JOY_ number, and vJoy counts buttons from 1: 256 is button
    // 1, and 272 is button 17, the last one api has.
    press(256);  // JOY_00
    EXPECT_EQ(api.take(), joined(acquiring("1"), {"SetBtn(1, 1, 1)"}));
    press(272);  // JOY_16
    release(256);
    bank.slot(0)->update();  // nothing changed
    release(272);
    EXPECT_EQ(api.take(), (Calls{"SetBtn(1, 1, 17)", "SetBtn(0, 1, 1)", "SetBtn(0, 1, 17)"}));
    bank.slot(0).reset();  // as at exit
    EXPECT_EQ(api.take(), (Calls{"RelinquishVJD(1)"}));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(logged.empty());
}

TEST_F(VjoyJoysticks, ProfileJoystickNumberPicksTheDeviceAfterIt) {
    api.deviceCount = 16;
    // 0x0103 & 0xFF is 3, and devices count from 1, so this is device 4; 15 gives device 16, hence
    // the deviceCount above.
    press(259, 0x0103);  // JOY_03 of Joy=3, whose low 8 bits count
    press(256, 15);
    EXPECT_EQ(api.take(), joined(joined(acquiring("4"), {"SetBtn(1, 4, 4)"}),
                                 joined(acquiring("16"), {"SetBtn(1, 16, 1)"})));
}

TEST_F(VjoyJoysticks, AxesFollowTheStateWithinVjoysRange) {
    api.axes = {0x30, 0x31, 0x36};
    VirtualJoystick joystick(0);
    // Making the joystick has already taken the device, so those calls are dropped here.
    api.take();
    // Positions 0 and 100 land on 1 and 32767; 50 is 16384, which taking the device already sent,
    // so axis 1 causes no call. Axis n is usage 0x30 + n, so 6 is 0x36.
    joystick.setAxis(0, 0);    // 1
    joystick.setAxis(6, 100);  // 32767
    joystick.setAxis(1, 50);   // unchanged centre
    joystick.setAxis(2, 100);  // an axis the device lacks
    joystick.update();
    EXPECT_EQ(api.take(), (Calls{"SetAxis(1, 1, 0x30)", "SetAxis(32767, 1, 0x36)"}));
}

TEST_F(VjoyJoysticks, LettingGoGivesTheDeviceBackUntilTheNextState) {
    press(256);
    release(256);
    api.take();
    bank.slot(0)->letGo();
    bank.slot(0)->letGo();  // already given back
    EXPECT_EQ(api.take(), (Calls{"RelinquishVJD(1)"}));
    // Button 1 was released before the device went, so only button 2 follows the second taking.
    press(257);
    EXPECT_EQ(api.take(), joined(acquiring("1"), {"SetBtn(1, 1, 2)"}));
    bank.slot(0).reset();
    EXPECT_EQ(api.take(), (Calls{"RelinquishVJD(1)"}));
}

TEST_F(VjoyJoysticks, EachRefusalIsToldOnceAndTheNextStateTriesAgain) {
    struct Case {
        const char* name;
        void (*arrange)(RecordingVjoyApi&);
        std::string line;
    };
    const std::vector<Case> cases = {
        {"disabled", [](RecordingVjoyApi& a) { a.isEnabled = false; },
         "vJoy is disabled: tick Enable vJoy in Configure vJoy; joystick buttons reach nothing "
         "until then."},
        {"missing", [](RecordingVjoyApi& a) { a.deviceCount = 0; },
         "vJoy device 1 does not exist: add it in Configure vJoy; profiles with Joy=0 use it."},
        {"busy", [](RecordingVjoyApi& a) { a.busyDevice = 1; },
         "vJoy device 1 is in use by another program: close that program, or give the profile "
         "another Joy= number and add its device in Configure vJoy."},
        {"refused", [](RecordingVjoyApi& a) { a.refuseAcquire = true; },
         "vJoy device 1 cannot be taken: check it in Configure vJoy; profiles with Joy=0 use "
         "it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingVjoyApi refusing;
        c.arrange(refusing);
        VjoyJoystickIo refusingIo(refusing);
        // Takes the place of the fixture's io during this case; joysticks is declared after
        // refusingIo and so is destroyed first.
        setDeviceIo(&refusingIo);
        logged.clear();
        JoystickBank joysticks;
        HeldInputs holds;
        ::testing::internal::CaptureStdout();
        // Six states, each a chance to repeat the message, must give one line.
        for (int i = 0; i < 3; ++i) {
            pressKey(joysticks, 256, 0, holds);
            releaseKey(joysticks, 256, 0, holds);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line + "\n");
        EXPECT_EQ(logged, std::vector<std::string>{c.line});
        const Calls calls = refusing.take();
        const auto pressed = std::count_if(calls.begin(), calls.end(), [](const std::string& s) {
            return s.rfind("SetBtn(1", 0) == 0;
        });
        EXPECT_EQ(pressed, 0);
        // Put right in vJoy's configuration, the device is taken with the next state.
        refusing = RecordingVjoyApi();
        // The assignment changes refusing in place, so refusingIo sees the defaults through its
        // reference.
        pressKey(joysticks, 256, 0, holds);
        EXPECT_EQ(refusing.take(), joined(acquiring("1"), {"SetBtn(1, 1, 1)"}));
    }
    setDeviceIo(&io);
}

TEST_F(VjoyJoysticks, ButtonsBeyondTheDevicesAreToldOnceAndTheOthersGoOut) {
    // 268 - 256 + 1 is button 13, past the 8 here, so no SetBtn goes out for it; 263 is button 8,
    // the last that fits.
    api.buttons = 8;
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
        press(268);  // JOY_12
        release(268);
    }
    press(263);  // JOY_07, vJoy's button 8
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "vJoy device 1 has 8 buttons, fewer than JOY_12 needs: set its number of buttons to "
              "13 or more in Configure vJoy.\n");
    EXPECT_EQ(api.take(), joined(acquiring("1"), {"SetBtn(1, 1, 8)"}));
}

TEST_F(VjoyJoysticks, DeviceThatStopsTakingInputIsToldOnceAndTakenAgain) {
    press(256);
    api.take();
    api.failWrites = true;
    ::testing::internal::CaptureStdout();
    release(256);
    press(256);
    release(256);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "vJoy device 1 stopped taking input: check it in Configure vJoy.\n");
    api.failWrites = false;
    // With owned empty status() answers free, so the device is taken by the same calls as the
    // first time.
    api.owned.clear();  // vJoy gave the device up
    api.take();
    press(257);
    EXPECT_EQ(api.take(), joined(acquiring("1"), {"SetBtn(1, 1, 2)"}));
}

TEST_F(VjoyJoysticks, RequestsTheDriverWouldRefuseAreRefused) {
    const DeviceOpening opening = io.open("\\\\.\\PPJoyIOCTL1");
    ASSERT_EQ(opening.error, 0u);
    JoystickState state{};
    // Starts at 7 so that the 0 expected below must have been written by control().
    std::uint32_t returned = 7;
    EXPECT_EQ(io.control(opening.handle, 0x220004, &state, sizeof state, returned), 1u);
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(io.control(opening.handle, 0x220000, &state, sizeof state - 1, returned), 87u);
    EXPECT_EQ(io.control(opening.handle, 0x220000, nullptr, sizeof state, returned), 87u);
    EXPECT_EQ(io.control(opening.handle + 1, 0x220000, &state, sizeof state, returned), 6u);
    // Numbers 1 to 16 name a device; 0 and 17 lie just outside.
    for (const char* path : {"\\\\.\\PPJoyIOCTL0", "\\\\.\\PPJoyIOCTL17", "/dev/uinput", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(io.open(path).error, 2u);
    }
    io.close(opening.handle);
    EXPECT_EQ(io.control(opening.handle, 0x220000, &state, sizeof state, returned), 6u);
    // Neither the open that succeeded nor the refused requests reach vJoy.
    EXPECT_TRUE(api.take().empty());
}

}  // namespace
}  // namespace VTR
