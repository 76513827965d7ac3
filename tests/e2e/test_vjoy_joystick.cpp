// The real vantrel.exe under Wine with the stand-in vJoyInterface.dll on its DLL search path
// (--vjoy-stand-in=FOLDER): what the handheld's joystick buttons make of vJoy, read from the
// stand-in's record of every call.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/command_line.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/e2e/window_commands.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

// A Unix path as Wine's drive Z: names it.
std::string dosPath(std::string path) {
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return "Z:" + path;
}

const Lines takingDevice1 = {
    "vJoyEnabled()",
    "GetVJDStatus(1)",
    "AcquireVJD(1)",
    "GetVJDButtonNumber(1)",
    "ResetVJD(1)",
    "GetVJDAxisExist(1, 0x30)",
    "GetVJDAxisExist(1, 0x31)",
    "GetVJDAxisExist(1, 0x32)",
    "GetVJDAxisExist(1, 0x33)",
    "GetVJDAxisExist(1, 0x34)",
    "GetVJDAxisExist(1, 0x35)",
    "GetVJDAxisExist(1, 0x36)",
    "GetVJDAxisExist(1, 0x37)",
    "SetAxis(16384, 1, 0x30)",
    "SetAxis(16384, 1, 0x31)",
};

Lines then(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A server whose joysticks may reach the stand-in, profile 1 with X on JOY_03 of Joy=0.
class VjoyServer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(commandLineValue("vjoy-stand-in").empty())
            << "pass --vjoy-stand-in=FOLDER holding the stand-in vJoyInterface.dll";
        // WINEPATH adds to the search path of Windows programs; the record goes beside the
        // server's files.
        ::setenv("WINEPATH", dosPath(commandLineValue("vjoy-stand-in")).c_str(), 1);
        ::setenv("VTR_VJOY_RECORD", dosPath((server.folder() / "vjoy.txt").string()).c_str(), 1);
    }
    void TearDown() override {
        for (const char* name : {"WINEPATH", "VTR_VJOY_RECORD", "VTR_VJOY_BUSY"}) {
            ::unsetenv(name);
        }
    }

    void start(const std::string& settings) {
        server.writeFile("vantrel.ini", "[Settings]\nPort=" + std::to_string(port) +
                                            "\nDebug=1\nInjector=sendinput\n" + settings);
        server.writeFile("vantrel.p1.ini", "[Profile]\nX=JOY_03\nY=KEY_Y\n");
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
    }

    void report(std::uint16_t buttons) { handheld.sendReport(1, buttons); }

    // The stand-in's calls since the last look, once at least expected new ones are there;
    // first every report sent is handled, unless the server has stopped answering.
    Lines newCalls(std::size_t expected, bool settle = true, std::chrono::milliseconds limit = 5s) {
        if (settle) {
            handheld.settle();
        }
        const auto deadline = Clock::now() + limit;
        Lines all = calls();
        while (all.size() < seen + expected && Clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            all = calls();
        }
        Lines fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }

    Lines calls() const {
        Lines lines;
        const std::string text = server.readFile("vjoy.txt");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                break;  // a line still being written
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }

    std::uint16_t port = freePort();
    ServerProcess server;
    LoopbackHandheld handheld{port};
    std::size_t seen = 0;
};

TEST_F(VjoyServer, OneReportOfJoy03BecomesSetBtnOfVjoysButton4) {
    start("Joystick=vjoy\nReleaseAfter=0\n");
    EXPECT_NE(server.standardOutput().find("Joystick: vjoy\n"), std::string::npos)
        << server.standardOutput();
    report(ButtonMask::x);
    EXPECT_EQ(newCalls(16), then(takingDevice1, {"SetBtn(1, 1, 4)"}));
    report(ButtonMask::x);  // still held: nothing to send
    report(0);
    EXPECT_EQ(newCalls(1), Lines{"SetBtn(0, 1, 4)"});
    report(ButtonMask::x);
    EXPECT_EQ(newCalls(1), Lines{"SetBtn(1, 1, 4)"});
    tellWindow("command " + std::to_string(exitCommand));
    EXPECT_EQ(newCalls(2, false), (Lines{"SetBtn(0, 1, 4)", "RelinquishVJD(1)"}));
    const auto deadline = Clock::now() + 15s;
    while (server.isRunning() && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_FALSE(server.isRunning());
    EXPECT_EQ(server.standardOutput().find("vJoy "), std::string::npos) << server.standardOutput();
}

TEST_F(VjoyServer, DisconnectAndSilenceGiveTheDeviceBack) {
    start("Joystick=vjoy\nReleaseAfter=300\n");
    report(ButtonMask::x);
    EXPECT_EQ(newCalls(16), then(takingDevice1, {"SetBtn(1, 1, 4)"}));
    tellWindow("command " + std::to_string(disconnectCommand));
    EXPECT_EQ(newCalls(2, false), (Lines{"SetBtn(0, 1, 4)", "RelinquishVJD(1)"}));
    tellWindow("command " + std::to_string(connectCommand));
    ASSERT_TRUE(waitUntilServing(server, port));
    report(ButtonMask::x);
    report(0);
    EXPECT_EQ(newCalls(17), then(takingDevice1, {"SetBtn(1, 1, 4)", "SetBtn(0, 1, 4)"}));
    // Silent for longer than ReleaseAfter, though it holds nothing: the device goes back.
    EXPECT_EQ(newCalls(1, true, 3s), Lines{"RelinquishVJD(1)"});
}

TEST_F(VjoyServer, DeviceOfAnotherProgramIsToldOnceAndTheServerRunsOn) {
    ::setenv("VTR_VJOY_BUSY", "1", 1);
    start("Joystick=vjoy\n");
    for (int i = 0; i < 3; ++i) {
        report(ButtonMask::x);
        report(0);
    }
    handheld.settle();
    const std::string line =
        "vJoy device 1 is in use by another program: close that program, or give the profile "
        "another Joy= number and add its device in Configure vJoy.\n";
    const std::string output = server.standardOutput();
    const std::size_t first = output.find(line);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(line, first + 1), std::string::npos) << output;
    for (const std::string& call : calls()) {
        EXPECT_NE(call.rfind("SetBtn(", 0), 0u) << call;
    }
    EXPECT_TRUE(server.isRunning());
}

// Linux keeps its own joysticks: auto under Wine never looks for vJoy, even on the path.
TEST_F(VjoyServer, AutoUnderWineLeavesVjoyAlone) {
    if (serverIsWindowsExecutable()) {
        GTEST_SKIP() << "the Windows executable has no Linux joysticks";
    }
    start("");
    report(ButtonMask::x);
    report(0);
    handheld.settle();
    EXPECT_NE(server.standardOutput().find("Joystick: "), std::string::npos);
    EXPECT_EQ(server.standardOutput().find("Joystick: vjoy"), std::string::npos);
    EXPECT_FALSE(server.hasFile("vjoy.txt"));
}

// On Windows, auto takes vJoy wherever its library loads.
TEST_F(VjoyServer, AutoOnWindowsTakesVjoy) {
    if (!serverIsWindowsExecutable()) {
        GTEST_SKIP() << "Winelib programs keep the Linux joysticks";
    }
    start("ReleaseAfter=0\n");
    EXPECT_NE(server.standardOutput().find("Joystick: vjoy\n"), std::string::npos)
        << server.standardOutput();
    report(ButtonMask::x);
    EXPECT_EQ(newCalls(16), then(takingDevice1, {"SetBtn(1, 1, 4)"}));
}

}  // namespace
}  // namespace VTR::E2E
