// Joystick=gamepad on a machine without /dev/uinput: the real server (vantrel.exe under Wine,
// or the native server) says once per joystick number that its pad cannot be made, and runs on;
// the Windows executable makes no pads at all and says so once.

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

// Counts hits anywhere in text, not just at line starts. The search resumes one character after
// each hit, so overlapping ones count too: "aa" is found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

// The server's message word for word with its line end, so a change of wording there must be made
// here too. Numbers start at 0.
std::string unmadeLine(unsigned number) {
    return "Vantrel Gamepad " + std::to_string(number) +
           " cannot be made: /dev/uinput is missing; load the kernel's uinput module (modprobe "
           "uinput).\n";
}

class GamepadWithoutUinput : public testing::Test {
protected:
    void SetUp() override {
        // access() gives 0 only when the device can be both read and written. The skip leaves
        // SetUp before the server starts, and the test's body then doesn't run.
        if (::access("/dev/uinput", R_OK | W_OK) == 0) {
            GTEST_SKIP() << "/dev/uinput is writable here: the pads are made";
        }
        server.writeFile("vantrel.ini", "[Settings]\nPort=" + std::to_string(port) +
                                            "\nDebug=1\nJoystick=gamepad\n");
        server.writeFile("vantrel.p1.ini", "[Profile]\nA=JOY_00\nB=JOY_01\nUp=JOY_13\n");
        // Joy=1 puts this profile on a second joystick number; vantrel.p1.ini names none and gets
        // number 0.
        server.writeFile("vantrel.p2.ini", "[Profile]\nJoy=1\nA=JOY_00\n");
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
    }

    // The report with no buttons lets go, so that the next call is a new press and not a button
    // still held.
    void pressAndRelease(std::uint8_t profile, std::uint16_t buttons) {
        handheld.sendReport(profile, buttons);
        handheld.sendReport(profile, 0);
    }

    // Order matters: handheld is built from port, so port must be declared before it.
    std::uint16_t port = freePort();
    ServerProcess server;
    LoopbackHandheld handheld{port};
};

TEST_F(GamepadWithoutUinput, EachPadSaysOnceThatItCannotBeMadeAndTheServerRunsOn) {
    if (serverIsWindowsExecutable()) {
        GTEST_SKIP() << "the Windows executable makes no pads";
    }
    // Three rounds make six presses for pad 0 and three for pad 1, so a message repeated per press
    // or per round would push the counts below past 1.
    for (int i = 0; i < 3; ++i) {
        pressAndRelease(1, ButtonMask::a);
        pressAndRelease(1, ButtonMask::b | ButtonMask::up);
        pressAndRelease(2, ButtonMask::a);
    }
    ASSERT_TRUE(server.waitForOutput(unmadeLine(1)));
    EXPECT_TRUE(handheld.settle());  // every report handled, and the echo still answered
    // Read only after settle, so that a repeat from the later rounds would be in this copy.
    const std::string output = server.standardOutput();
    EXPECT_EQ(countOf(output, "Joystick: gamepad\n"), 1u) << output;
    EXPECT_EQ(countOf(output, unmadeLine(0)), 1u) << output;
    EXPECT_EQ(countOf(output, unmadeLine(1)), 1u) << output;
    EXPECT_EQ(output.find("DeviceIoControl"), std::string::npos) << output;
    EXPECT_EQ(output.find("CreateFile"), std::string::npos) << output;
    EXPECT_TRUE(server.isRunning());
}

TEST_F(GamepadWithoutUinput, TheWindowsProgramSaysOnceItMakesNoPadsAndTakesTheJoysticksAutoWould) {
    if (!serverIsWindowsExecutable()) {
        GTEST_SKIP() << "the Winelib and native servers make pads";
    }
    pressAndRelease(1, ButtonMask::a);
    EXPECT_TRUE(handheld.settle());
    const std::string output = server.standardOutput();
    EXPECT_EQ(countOf(output,
                      "Joystick=gamepad: this build makes no gamepads; falling back as "
                      "Joystick=auto would.\n"),
              1u)
        << output;
    // unmadeLine starts with these words whatever the number, so this rules out the message for
    // every pad.
    EXPECT_EQ(output.find("Vantrel Gamepad"), std::string::npos) << output;
    EXPECT_TRUE(server.isRunning());
}

}  // namespace
}  // namespace VTR::E2E
