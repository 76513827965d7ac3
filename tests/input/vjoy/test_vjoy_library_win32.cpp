// vJoy's loader and device I/O against the stand-in vJoyInterface.dll, both builds of it,
// under Wine: the calls that reach the library, in order, as it wrote them down.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "input/dispatch.h"
#include "input/joystick_bank.h"
#include "input/vjoy/vjoy_joystick_io.h"
#include "input/vjoy/vjoy_library.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A Unix path as Wine's drive Z: names it.
std::string dosPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

Lines acquiringDevice1() {
    return {"vJoyEnabled()",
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
            "SetAxis(16384, 1, 0x31)"};
}

// One stand-in library (a Unix path), its record in a folder of the test's own and its environment
// set.
class StandIn : public ::testing::TestWithParam<const char*> {
protected:
    StandIn() {
        // The library reads this name at each call and opens the file anew when it changes, so a
        // copy still loaded from an earlier test writes to this test's record.
        SetEnvironmentVariableA("VTR_VJOY_RECORD", dosPath(record).c_str());
        for (const char* name :
             {"VTR_VJOY_DISABLED", "VTR_VJOY_DEVICES", "VTR_VJOY_BUSY", "VTR_VJOY_BUTTONS"}) {
            SetEnvironmentVariableA(name, nullptr);
        }
    }
    ~StandIn() override {
        SetEnvironmentVariableA("VTR_VJOY_RECORD", nullptr);
        setDeviceIo(nullptr);
    }

    // The lines written since the last look.
    Lines recorded() {
        // The file is read from its start each time and the lines seen before are skipped; a file
        // not made yet gives no lines.
        std::ifstream in(record);
        Lines lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        // min keeps the start within lines even when the file holds fewer than were seen.
        Lines fresh(lines.begin() + static_cast<long>(std::min(seen, lines.size())), lines.end());
        seen = lines.size();
        return fresh;
    }

    // The order matters: folder refers into made, and record is built from folder.
    const TemporaryFolder made{"vtr-vjoy-"};
    const fs::path& folder = made.path();
    const fs::path record = folder / "calls.txt";
    const std::string library = dosPath(GetParam());
    std::size_t seen = 0;
};

TEST_P(StandIn, PressesReachTheLibraryAsTheButtonsThatChanged) {
    // Declared first because io refers to the library's api, and bank reaches it through io until
    // bank is destroyed.
    const VjoyLoading loading = loadVjoyLibrary({library});
    ASSERT_NE(loading.api, nullptr) << loading.problem;
    EXPECT_EQ(loading.path, library);
    VjoyJoystickIo io(*loading.api);
    setDeviceIo(&io);
    {
        JoystickBank bank;
        HeldInputs held;
        pressKey(bank, 256, 0, held);  // JOY_00
        // Called on the spot, the lambda gives the 15 lines of taking the device and then the
        // first button.
        EXPECT_EQ(recorded(), [] {
            Lines lines = acquiringDevice1();
            lines.push_back("SetBtn(1, 1, 1)");
            return lines;
        }());
        pressKey(bank, 272, 0, held);  // JOY_16
        // Both held buttons are let go one after the other, button 1 before button 17, each with
        // its own SetBtn.
        releaseAll(bank, held);
        EXPECT_EQ(recorded(), (Lines{"SetBtn(1, 1, 17)", "SetBtn(0, 1, 1)", "SetBtn(0, 1, 17)"}));
    }  // as at exit
    // bank ended with the block above while io and the library were still there, and its joystick
    // gave the device back.
    EXPECT_EQ(recorded(), Lines{"RelinquishVJD(1)"});
}

TEST_P(StandIn, EachRefusalIsOneLineAndNothingReachesTheButtons) {
    struct Case {
        const char* variable;
        const char* value;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"VTR_VJOY_DISABLED", "1",
         "vJoy is disabled: tick Enable vJoy in Configure vJoy; joystick buttons reach nothing "
         "until then.\n"},
        {"VTR_VJOY_DEVICES", "0",
         "vJoy device 1 does not exist: add it in Configure vJoy; profiles with Joy=0 use it.\n"},
        {"VTR_VJOY_BUSY", "1",
         "vJoy device 1 is in use by another program: close that program, or give the profile "
         "another Joy= number and add its device in Configure vJoy.\n"},
        {"VTR_VJOY_BUTTONS", "8",
         "vJoy device 1 has 8 buttons, fewer than JOY_12 needs: set its number of buttons to 13 "
         "or more in Configure vJoy.\n"},
    };
    const VjoyLoading loading = loadVjoyLibrary({library});
    ASSERT_NE(loading.api, nullptr) << loading.problem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        SetEnvironmentVariableA(c.variable, c.value);
        VjoyJoystickIo io(*loading.api);
        // Each case has a new io and bank, so a message told in one case cannot silence the next.
        setDeviceIo(&io);
        JoystickBank bank;
        HeldInputs held;
        ::testing::internal::CaptureStdout();
        for (int i = 0; i < 3; ++i) {
            pressKey(bank, 268, 0, held);  // JOY_12
            releaseKey(bank, 268, 0, held);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
        // Neither press nor release may get through. In the last case the device is taken, but 268
        // - 256 + 1 is button 13 of 8, so only the button is held back.
        for (const std::string& call : recorded()) {
            EXPECT_NE(call.rfind("SetBtn(", 0), 0u) << call;
        }
        SetEnvironmentVariableA(c.variable, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, StandIn,
                         ::testing::Values(VTR_VJOY_STAND_IN_PE, VTR_VJOY_STAND_IN_WINELIB));

TEST(VjoyLoader, SaysWhyNoCandidateLoadedAndTakesTheFirstThatDoes) {
    const TemporaryFolder made("vtr-vjoy-loader-");
    const fs::path& folder = made.path();
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // loader tries it.
    std::ofstream(folder / "vJoyInterface.dll") << "not a library\n";
    const std::string junk = dosPath(folder / "vJoyInterface.dll");
    const std::string absent = dosPath(folder / "absent" / "vJoyInterface.dll");
    struct Case {
        std::vector<std::string> candidates;
        std::string problem;
    };
    // In the second case the junk file decides the message though an absent path follows it. In
    // the third the library loads but lacks a function the loader needs, and the message names it
    // by its full path rather than by the bare name given.
    const std::vector<Case> cases = {
        {{absent, "vJoyInterface.dll"},
         "vJoy is not installed: no vJoyInterface.dll in vJoy's install folder or on the DLL "
         "path"},
        // What Windows answers for a library of the other width: it cannot be loaded here.
        {{junk, absent}, junk + " is not a 64-bit library and cannot be loaded by this program"},
        {{"kernel32.dll"},
         "C:\\windows\\system32\\kernel32.dll has no vJoyEnabled: it is not vJoy's feeder "
         "library, or an old one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const VjoyLoading loading = loadVjoyLibrary(c.candidates);
        EXPECT_EQ(loading.api, nullptr);
        EXPECT_EQ(loading.problem, c.problem);
    }
    // A candidate that fails is passed over, and once the third loads no problem is left from the
    // first two.
    const VjoyLoading loading = loadVjoyLibrary({absent, junk, dosPath(VTR_VJOY_STAND_IN_PE)});
    EXPECT_NE(loading.api, nullptr);
    EXPECT_EQ(loading.path, dosPath(VTR_VJOY_STAND_IN_PE));
    EXPECT_EQ(loading.problem, "");
    // This prefix has no vJoy: only the search path is left to try.
    EXPECT_EQ(vjoyLibraryCandidates(readVjoyInstallation()),
              std::vector<std::string>{"vJoyInterface.dll"});
}

}  // namespace
}  // namespace VTR
