#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/key_names.h"
#include "config/settings.h"
#include "core/log.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

constexpr std::uint16_t untouched = 0xBEEF;  // in slot 0, which no file operation may touch

class ProfileFileTest : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        writeFile("vantrel.ini", "[Settings]\n");
        settings.emplace();
        profile.fill(0);
        profile[0] = untouched;
    }

    // Loads a profile written as text and returns loadProfile's result.
    int loadText(const std::string& text, int number = 7) {
        writeFile("vantrel.p" + std::to_string(number) + ".ini", text);
        return settings->loadProfile(profile, number);
    }

    std::optional<Settings> settings;  // made in the working folder, since it reads vantrel.ini
    Profile profile{};
};

const std::string defaultProfileFile =
    "[Profile]\nMouse=Relative\nJoy=0\nUp=KEY_UP\nDown=KEY_DOWN\nLeft=KEY_LEFT\n"
    "Right=KEY_RIGHT\nA=KEY_A\nB=KEY_B\nX=KEY_X\nY=KEY_Y\nL=KEY_L\nR=KEY_R\n"
    "Start=KEY_RETURN\nSelect=KEY_RSHIFT\nLid=KEY_NONE\nBlue=KEY_1\nYellow=KEY_2\n"
    "Red=KEY_3\nGreen=KEY_4\n"
    "Touch00=KEY_NUMPAD7\nTouch01=KEY_NUMPAD7\nTouch02=KEY_NUMPAD7\nTouch03=KEY_NUMPAD7\n"
    "Touch04=KEY_NUMPAD7\nTouch05=KEY_NUMPAD7\nTouch06=KEY_NUMPAD7\nTouch07=KEY_NUMPAD7\n"
    "Touch08=KEY_NUMPAD7\nTouch09=KEY_NUMPAD7\nTouch10=KEY_NUMPAD7\nTouch11=KEY_NUMPAD7\n"
    "Touch00X=0\nTouch01X=0\nTouch02X=0\nTouch03X=0\nTouch04X=0\nTouch05X=0\n"
    "Touch06X=0\nTouch07X=0\nTouch08X=0\nTouch09X=0\nTouch10X=0\nTouch11X=0\n"
    "Touch00Y=0\nTouch01Y=0\nTouch02Y=0\nTouch03Y=0\nTouch04Y=0\nTouch05Y=0\n"
    "Touch06Y=0\nTouch07Y=0\nTouch08Y=0\nTouch09Y=0\nTouch10Y=0\nTouch11Y=0\n"
    "Touch00W=0\nTouch01W=0\nTouch02W=0\nTouch03W=0\nTouch04W=0\nTouch05W=0\n"
    "Touch06W=0\nTouch07W=0\nTouch08W=0\nTouch09W=0\nTouch10W=0\nTouch11W=0\n"
    "Touch00H=0\nTouch01H=0\nTouch02H=0\nTouch03H=0\nTouch04H=0\nTouch05H=0\n"
    "Touch06H=0\nTouch07H=0\nTouch08H=0\nTouch09H=0\nTouch10H=0\nTouch11H=0\n";

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(ProfileFileTest, MissingFileGetsTheDefaultProfile) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings->loadProfile(profile, 7), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot parse file: vantrel.p7.ini\n"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("kept"), std::string::npos) << errors;
    EXPECT_EQ(readFile("vantrel.p7.ini"), defaultProfileFile);
    EXPECT_EQ(countOf(defaultProfileFile, "\n"), 80u);
    EXPECT_EQ(profile[0], untouched);
    EXPECT_EQ(profile[Slot::up], 0x26);
    EXPECT_EQ(profile[Slot::select], 0xA1);
    EXPECT_EQ(profile[Slot::touchKey + 11], 0x67);
    EXPECT_EQ(entries(), (std::set<std::string>{"vantrel.ini", "vantrel.p7.ini"}));
}

TEST_F(ProfileFileTest, DefaultProfileKeepsTheLidOfTheRecord) {
    profile[Slot::lid] = 0x41;
    profile[Slot::touchX] = 99;
    EXPECT_EQ(settings->loadProfile(profile, 7), 1);
    EXPECT_EQ(profile[Slot::lid], 0x41);
    EXPECT_EQ(profile[Slot::touchX], 0);
    EXPECT_NE(readFile("vantrel.p7.ini").find("\nLid=KEY_A\n"), std::string::npos);
}

TEST_F(ProfileFileTest, HeaderOnlyMeansEverySlotZero) {
    profile.fill(0x1234);
    profile[0] = untouched;
    EXPECT_EQ(loadText("[Profile]\n"), 0);
    for (std::size_t slot = 1; slot < profileSlotCount; ++slot) {
        EXPECT_EQ(profile[slot], 0) << slot;
    }
    EXPECT_EQ(profile[0], untouched);
    EXPECT_EQ(readFile("vantrel.p7.ini"), "[Profile]\n");
}

TEST_F(ProfileFileTest, LoadedDictionaryIsDumpedTwice) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadText("[Profile]\nJoy=3\n"), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(errors, "profile:joy"), 2u) << errors;
    EXPECT_EQ(errors.find("cannot parse"), std::string::npos) << errors;
}

TEST_F(ProfileFileTest, ValuesAndHowTheyAreWrittenBack) {
    struct Case {
        const char* line;
        std::size_t slot;
        std::uint16_t value;
        const char* writtenBack;
    };
    const Case cases[] = {
        {"Mouse=Absolute", Slot::mouse, 1, "Mouse=Absolute"},
        {"Mouse=absolute", Slot::mouse, 0, "Mouse=Relative"},
        {"Mouse=Buttons ; touch buttons", Slot::mouse, 2, "Mouse=Buttons"},
        {"Mouse=Tablet", Slot::mouse, 0, "Mouse=Relative"},
        {"Joy=0x3", Slot::joy, 0, "Joy=0"},
        {"Joy=3x", Slot::joy, 3, "Joy=3"},
        {"Joy=-1", Slot::joy, 65535, "Joy=65535"},
        {"Joy=70000", Slot::joy, 4464, "Joy=4464"},
        {"Joy= +12", Slot::joy, 12, "Joy=12"},
        {"A=key_a", Slot::a, 0, "A=KEY_NONE"},
        {"A=KEY_HANGUL", Slot::a, 0x15, "A=KEY_KANA"},
        {"Green=JOY_16", Slot::green, 0x110, "Green=JOY_16"},
        {"Touch11=KEY_F1", Slot::touchKey + 11, 0x70, "Touch11=KEY_F1"},
        {"Touch00H=010", Slot::touchH, 10, "Touch00H=10"},
        {"UP=KEY_W", Slot::up, 0x57, "Up=KEY_W"},
        {"touch00x=17", Slot::touchX, 17, "Touch00X=17"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(loadText(std::string("[Profile]\n") + c.line + "\n"), 0) << c.line;
        EXPECT_EQ(profile[c.slot], c.value) << c.line;
        ASSERT_EQ(settings->saveProfile(profile, 7), 0);
        EXPECT_NE(readFile("vantrel.p7.ini").find(std::string("\n") + c.writtenBack + "\n"),
                  std::string::npos)
            << c.line;
    }
}

TEST_F(ProfileFileTest, SticksAreReadAndWrittenOnlyWhenSet) {
    struct Case {
        const char* lines;
        std::array<std::uint16_t, 10> slots;  // LeftStick, RightStick, then their four keys
        const char* writtenBack;              // after the 80 lines of every file
    };
    const Case cases[] = {
        {"", {}, ""},
        {"LeftStick=None\nLeftStickKeys=KEY_NONE,KEY_NONE,KEY_NONE,KEY_NONE\n", {}, ""},
        {"LeftStick=Joystick\nRightStick=Joystick\n",
         {1, 1},
         "LeftStick=Joystick\nRightStick=Joystick\n"},
        {"RightStick=Mouse\n", {0, 2}, "RightStick=Mouse\n"},
        {"LeftStick=Keys\nLeftStickKeys=KEY_W,KEY_S,KEY_A,KEY_D\n",
         {3, 0, 0x57, 0x53, 0x41, 0x44},
         "LeftStick=Keys\nLeftStickKeys=KEY_W,KEY_S,KEY_A,KEY_D\n"},
        {"rightstick=Keys\nRIGHTSTICKKEYS= KEY_UP , KEY_DOWN,JOY_03\n",
         {0, 3, 0, 0, 0, 0, 0x26, 0x28, 0x103, 0},
         "RightStick=Keys\nRightStickKeys=KEY_UP,KEY_DOWN,JOY_03,KEY_NONE\n"},
        {"LeftStick=keys\nLeftStickKeys=KEY_W,,nonsense,KEY_D,KEY_E\n",
         {0, 0, 0x57, 0, 0, 0x44},
         "LeftStickKeys=KEY_W,KEY_NONE,KEY_NONE,KEY_D\n"},
        {"LeftStick=Wheel\nRightStick=4\n", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ASSERT_EQ(loadText(std::string("[Profile]\n") + c.lines), 0);
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(profile[Slot::leftStick + i], c.slots[i]) << i;
        }
        profile[Slot::mouse] = MouseMode::relative;
        ASSERT_EQ(settings->saveProfile(profile, 7), 0);
        const std::string written = readFile("vantrel.p7.ini");
        EXPECT_EQ(countOf(written, "\n"), 80u + countOf(c.writtenBack, "\n"));
        EXPECT_EQ(written.substr(written.find("Touch11H=0\n") + 11), c.writtenBack);
    }
}

// Files from before the sticks come back byte for byte, the default profile's among them.
TEST_F(ProfileFileTest, FileWithoutSticksIsWrittenBackAsItWas) {
    ASSERT_EQ(loadText(defaultProfileFile), 0);
    ASSERT_EQ(settings->saveProfile(profile, 7), 0);
    EXPECT_EQ(readFile("vantrel.p7.ini"), defaultProfileFile);
}

TEST_F(ProfileFileTest, CodeWithoutNameIsWrittenAsNone) {
    profile[Slot::b] = 273;  // joystick button 17
    ASSERT_EQ(settings->saveProfile(profile, 7), 0);
    EXPECT_NE(readFile("vantrel.p7.ini").find("\nB=KEY_NONE\n"), std::string::npos);
    profile[Slot::b] = 1;
    EXPECT_EQ(settings->loadProfile(profile, 7), 0);
    EXPECT_EQ(profile[Slot::b], 0);
}

TEST_F(ProfileFileTest, NumberIsCutToEightBits) {
    profile[Slot::joy] = 5;
    ASSERT_EQ(settings->saveProfile(profile, 300), 0);
    EXPECT_TRUE(exists("vantrel.p44.ini"));
    profile[Slot::joy] = 0;
    EXPECT_EQ(settings->loadProfile(profile, 300), 0);
    EXPECT_EQ(profile[Slot::joy], 5);
    EXPECT_EQ(entries(), (std::set<std::string>{"vantrel.ini", "vantrel.p44.ini"}));
}

TEST_F(ProfileFileTest, EverySlotRoundTrips) {
    Profile saved{};
    saved[0] = untouched;
    saved[Slot::mouse] = MouseMode::buttons;
    saved[Slot::joy] = 65535;
    // Walk the named codes so every key slot holds a different one.
    for (std::size_t slot = Slot::firstButton; slot < Slot::touchX; ++slot) {
        saved[slot] = static_cast<std::uint16_t>(keyNameTable[(slot * 7) % 190].code);
    }
    for (std::size_t slot = Slot::touchX; slot < Slot::touchEnd; ++slot) {
        saved[slot] = static_cast<std::uint16_t>(slot * 811);
    }
    saved[Slot::leftStick] = StickMode::keys;
    saved[Slot::rightStick] = StickMode::mouse;
    for (std::size_t slot = Slot::leftStickKeys; slot < profileSlotCount; ++slot) {
        saved[slot] = static_cast<std::uint16_t>(keyNameTable[(slot * 5) % 190].code);
    }
    ASSERT_EQ(settings->saveProfile(saved, 12), 0);
    EXPECT_EQ(settings->loadProfile(profile, 12), 0);
    EXPECT_EQ(profile, saved);

    saved[Slot::mouse] = 7;
    saved[Slot::up] = 0x07;
    ASSERT_EQ(settings->saveProfile(saved, 12), 0);
    EXPECT_EQ(settings->loadProfile(profile, 12), 0);
    EXPECT_EQ(profile[Slot::mouse], 0);
    EXPECT_EQ(profile[Slot::up], 0);
}

std::vector<std::string> logged;

void keepLogged(const std::string& text) {
    logged.push_back(text);
}

// Each key value that names no key is said once per load, on the error stream and in the log,
// with its file and line; values that read as none on purpose, and slots that hold no key,
// are not.
TEST_F(ProfileFileTest, KeyValueNamingNoKeyIsSaidWithItsLine) {
    struct Case {
        const char* text;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"[Profile]\nUp=KEY_UP\nX=KEY_ENTR\n",
         {"vantrel.p7.ini line 3: X=KEY_ENTR is no key name; X does nothing"}},
        {"[Profile]\r\nTouch03 = JOY_17 ; joystick button 17\r\n",
         {"vantrel.p7.ini line 2: Touch03=JOY_17 is no key name; Touch03 does nothing"}},
        {"[profile]\nx=key_a\n", {"vantrel.p7.ini line 2: X=key_a is no key name; X does nothing"}},
        {"[Profile]\nY=\"KEY_ ENTR\"\n",
         {"vantrel.p7.ini line 2: Y=KEY_ ENTR is no key name; Y does nothing"}},
        {"[Profile]\nA=KEY_A\nA=KEY_AA\n",
         {"vantrel.p7.ini line 3: A=KEY_AA is no key name; A does nothing"}},
        {"[Other]\nX=KEY_ENTR\n[Profile]\n; X=KEY_ENTR\nX=KEY_ENTR\n",
         {"vantrel.p7.ini line 5: X=KEY_ENTR is no key name; X does nothing"}},
        {"[Profile]\nB=KEY_BB\nA=KEY_AA\n",
         {"vantrel.p7.ini line 3: A=KEY_AA is no key name; A does nothing",
          "vantrel.p7.ini line 2: B=KEY_BB is no key name; B does nothing"}},
        {"[Profile]\nLeftStick=Keys\nLeftStickKeys=KEY_W, KEY_SS,KEY_A,JOY_17\n",
         {"vantrel.p7.ini line 3: KEY_SS in LeftStickKeys=KEY_W, KEY_SS,KEY_A,JOY_17 is no key "
          "name; that direction does nothing",
          "vantrel.p7.ini line 3: JOY_17 in LeftStickKeys=KEY_W, KEY_SS,KEY_A,JOY_17 is no key "
          "name; that direction does nothing"}},
        {"[Profile]\nRightStickKeys=KEY_UP,,KEY_NONE,KEY_RIGHT\n", {}},
        {"[Profile]\nA=KEY_AA\nA=KEY_A\n", {}},
        {"[Profile]\nUp=KEY_NONE\nDown=KEY_VOID\nLeft=\nTouch00=KEY_HANGUL\nR=JOY_16\n", {}},
        {"[Profile]\nMouse=Bogus\nJoy=KEY_A\nTouch00X=KEY_A\n", {}},
        {"[Profile]\n", {}},
        {"[Other]\nX=KEY_ENTR\n", {}},
    };
    setLogSink(keepLogged);
    for (const Case& test : cases) {
        logged.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadText(test.text), 0) << test.text;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(logged, test.said) << test.text;
        for (const std::string& line : test.said) {
            EXPECT_EQ(countOf(errors, line + "\n"), 1u) << test.text << errors;
        }
        EXPECT_EQ(countOf(errors, "is no key name"), test.said.size()) << test.text << errors;
    }
    setLogSink(nullptr);
}

// Such a one-line file once crashed the reader: iniparser keeps the header as a key
// without a value.
TEST_F(ProfileFileTest, HeaderNamingAKeyReadsAsAbsent) {
    for (const char* text : {"[profile:mouse]\n", "[profile:joy]\n", "[profile:up]\n",
                             "[profile:touch00]\n", "[profile:touch00x]\n"}) {
        profile.fill(0x1234);
        EXPECT_EQ(loadText(text), 0) << text;
        for (std::size_t slot = 1; slot < profileSlotCount; ++slot) {
            EXPECT_EQ(profile[slot], 0) << text << slot;
        }
        EXPECT_EQ(readFile("vantrel.p7.ini"), text);
    }
}

TEST_F(ProfileFileTest, UnreadableFileIsKeptBesideTheDefaults) {
    const std::string broken = "[Profile]\nUp KEY_W\nDown=KEY_S\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadText(broken), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot parse file: vantrel.p7.ini\n"
                          "kept unreadable vantrel.p7.ini as vantrel.p7.ini.bad\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(profile[Slot::up], 0x26);
    EXPECT_EQ(readFile("vantrel.p7.ini"), defaultProfileFile);
    EXPECT_EQ(readFile("vantrel.p7.ini.bad"), broken);
}

TEST_F(ProfileFileTest, LinkPlantedAsTheTemporaryIsNotWrittenThrough) {
    writeFile("victim", "precious\n");
    std::filesystem::create_symlink("victim", "vantrel.p7.ini.tmp");
    EXPECT_EQ(settings->saveProfile(profile, 7), 0);
    EXPECT_EQ(readFile("victim"), "precious\n");
    EXPECT_EQ(readFile("vantrel.p7.ini").substr(0, 25), "[Profile]\nMouse=Relative\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"vantrel.ini", "vantrel.p7.ini", "victim"}));
}

TEST_F(ProfileFileTest, FailedSaveKeepsTheOldFile) {
    ASSERT_EQ(settings->saveProfile(profile, 7), 0);
    const std::string old = readFile("vantrel.p7.ini");
    profile[Slot::joy] = 9;

    {
        const FullDisk full(100);
        EXPECT_EQ(settings->saveProfile(profile, 7), 1);
    }
    EXPECT_EQ(readFile("vantrel.p7.ini"), old);
    EXPECT_EQ(entries(), (std::set<std::string>{"vantrel.ini", "vantrel.p7.ini"}));

    std::filesystem::create_directory("vantrel.p9.ini");
    EXPECT_EQ(settings->saveProfile(profile, 9), 1);
    EXPECT_TRUE(std::filesystem::is_empty("vantrel.p9.ini"));
    EXPECT_EQ(entries(),
              (std::set<std::string>{"vantrel.ini", "vantrel.p7.ini", "vantrel.p9.ini"}));
}

}  // namespace
}  // namespace VTR
