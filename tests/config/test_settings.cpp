#include "config/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/config/working_folder.h"

namespace VTR {
namespace {

using SettingsTest = WorkingFolderTest;

const std::string defaultFile = "[Settings]\nPort=9501\nDebug=1\n";

TEST_F(SettingsTest, MissingFileGivesDefaultsAndIsCreated) {
    testing::internal::CaptureStderr();
    const Settings settings;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.getPort(), 9501);
    EXPECT_EQ(settings.getDebugLevel(), 1);
    EXPECT_NE(errors.find("cannot parse file: vantrel.ini\n"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("kept"), std::string::npos) << errors;
    EXPECT_EQ(readFile("vantrel.ini"), defaultFile);
    EXPECT_EQ(entries(), std::set<std::string>{"vantrel.ini"});
}

TEST_F(SettingsTest, ReadsAFileWithoutRewritingIt) {
    const std::string text = "[Settings]\nPort=7000\n";
    writeFile("vantrel.ini", text);
    testing::internal::CaptureStderr();
    Settings settings;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.getPort(), 7000);
    EXPECT_EQ(settings.getDebugLevel(), 1);
    EXPECT_NE(errors.find("settings:port"), std::string::npos) << "no dump: " << errors;
    EXPECT_EQ(errors.find("cannot parse"), std::string::npos) << errors;
    EXPECT_EQ(settings.load(), 0);
    EXPECT_EQ(readFile("vantrel.ini"), text);
}

TEST_F(SettingsTest, ValuesAreCIntegerConstantsCutToTheirWidth) {
    struct Case {
        const char* lines;
        int port;
        int debug;
    };
    const Case cases[] = {
        {"Port=0x1F40\n", 8000, 1},
        {"Port=010\n", 8, 1},
        {"Port=70000\n", 4464, 1},
        {"Port=65536\n", 9501, 1},
        {"Port=abc\n", 9501, 1},
        {"Port=0\n", 9501, 1},
        {"Debug=257\n", 9501, 1},
        {"Debug=5\n", 9501, 5},
        {"Debug=0\n", 9501, 0},
        {"port=7001\n", 7001, 1},
        {"PORT=7002\nDEBUG=3\n", 7002, 3},
    };
    for (const Case& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\n") + c.lines);
        Settings settings;
        EXPECT_EQ(settings.load(), 0) << c.lines;
        EXPECT_EQ(settings.getPort(), c.port) << c.lines;
        EXPECT_EQ(settings.getDebugLevel(), c.debug) << c.lines;
    }
    writeFile("vantrel.ini", "[SETTINGS]\nPort=7003\n");
    EXPECT_EQ(Settings().getPort(), 7003);
}

// Such a one-line file once crashed the reader: iniparser keeps the header as a key
// without a value.
TEST_F(SettingsTest, HeaderNamingAKeyReadsAsAbsent) {
    for (const char* text : {"[settings:port]\n", "[settings:debug]\n"}) {
        writeFile("vantrel.ini", text);
        Settings settings;
        EXPECT_EQ(settings.load(), 0) << text;
        EXPECT_EQ(settings.getPort(), 9501) << text;
        EXPECT_EQ(settings.getDebugLevel(), 1) << text;
        EXPECT_EQ(readFile("vantrel.ini"), text);
    }
}

TEST_F(SettingsTest, UnreadableFileIsKeptBesideTheDefaults) {
    writeFile("vantrel.ini", "[Settings]\nPort=7000\n");
    Settings settings;
    const std::string broken = "[Settings]\nPort 7000\n";
    writeFile("vantrel.ini", broken);
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.load(), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.getPort(), 9501);
    EXPECT_EQ(settings.getDebugLevel(), 1);
    EXPECT_NE(errors.find("cannot parse file: vantrel.ini\n"
                          "kept unreadable vantrel.ini as vantrel.ini.bad\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(readFile("vantrel.ini"), defaultFile);
    EXPECT_EQ(readFile("vantrel.ini.bad"), broken);

    // A later mistake replaces the older kept text: the newest is the one worth keeping.
    const std::string newer = "[Settings]\nDebug 2\n";
    writeFile("vantrel.ini", newer);
    EXPECT_EQ(settings.load(), 1);
    EXPECT_EQ(readFile("vantrel.ini.bad"), newer);
    EXPECT_EQ(entries(), (std::set<std::string>{"vantrel.ini", "vantrel.ini.bad"}));
}

TEST_F(SettingsTest, UnreadableFileThatCannotBeKeptIsLeftAlone) {
    const std::string broken = "[Settings]\nPort 7000\n";
    writeFile("vantrel.ini", broken);
    std::filesystem::create_directory("vantrel.ini.bad");
    testing::internal::CaptureStderr();
    Settings settings;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.getPort(), 9501);
    EXPECT_NE(errors.find("cannot keep unreadable vantrel.ini as vantrel.ini.bad"),
              std::string::npos)
        << errors;
    EXPECT_EQ(readFile("vantrel.ini"), broken);
}

TEST_F(SettingsTest, PortGoesThroughTheFile) {
    Settings settings;
    settings.setPort(0);
    EXPECT_EQ(settings.getPort(), 9501);
    settings.setPort(12345);
    EXPECT_EQ(settings.save(), 0);
    EXPECT_EQ(readFile("vantrel.ini"), "[Settings]\nPort=12345\nDebug=1\n");
    EXPECT_EQ(settings.load(), 0);
    EXPECT_EQ(settings.getPort(), 12345);
}

TEST_F(SettingsTest, DebugLevelIsWrittenBackAsRead) {
    writeFile("vantrel.ini", "[Settings]\nPort=7000\nDebug=5\n");
    Settings settings;
    EXPECT_EQ(settings.getDebugLevel(), 5);
    settings.setPort(7001);
    EXPECT_EQ(settings.save(), 0);
    EXPECT_EQ(readFile("vantrel.ini"), "[Settings]\nPort=7001\nDebug=5\n");
}

// What each Allow line lets in (a private and a public address stand for the policy), what
// the error stream says, and what a save writes back after a port change.
TEST_F(SettingsTest, AllowIsReadReportedAndWrittenBackUnlessDefault) {
    constexpr std::uint32_t lan = 0xC0A80114;     // 192.168.1.20
    constexpr std::uint32_t remote = 0xCB007105;  // 203.0.113.5
    const struct {
        const char* line;
        bool lanAllowed;
        bool remoteAllowed;
        const char* error;
        const char* savedLine;
    } cases[] = {
        {"", true, false, "", ""},
        {"Allow=private\n", true, false, "", ""},
        {"allow = PRIVATE\n", true, false, "", ""},
        {"Allow=any\n", true, true, "", "Allow=any\n"},
        {"Allow=203.0.113.0/24\n", false, true, "", "Allow=203.0.113.0/24\n"},
        {"Allow=\"private, 203.0.113.5\"\n", true, true, "", "Allow=private, 203.0.113.5\n"},
        {"Allow=192.168.1.0/24, 10.0.0.7\n", true, false, "", "Allow=192.168.1.0/24, 10.0.0.7\n"},
        {"Allow=everyone\n", true, false,
         "vantrel.ini: Allow=everyone cannot be read; only private addresses may send\n",
         "Allow=everyone\n"},
        {"Allow=203.0.113.5/33\n", true, false,
         "vantrel.ini: Allow=203.0.113.5/33 cannot be read; only private addresses may send\n",
         "Allow=203.0.113.5/33\n"},
        {"Allow=\n", true, false,
         "vantrel.ini: Allow= cannot be read; only private addresses may send\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\nDebug=1\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.getAllow().allows(lan), c.lanAllowed);
        EXPECT_EQ(settings.getAllow().allows(remote), c.remoteAllowed);
        if (*c.error == '\0') {
            EXPECT_EQ(errors.find("Allow="), std::string::npos) << errors;
        } else {
            EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        }
        settings.setPort(7001);
        EXPECT_EQ(settings.save(), 0);
        EXPECT_EQ(readFile("vantrel.ini"),
                  std::string("[Settings]\nPort=7001\nDebug=1\n") + c.savedLine);
    }
}

TEST_F(SettingsTest, UnreadableFileMeansPrivateAgain) {
    writeFile("vantrel.ini", "[Settings]\nPort=7000\nAllow=any\n");
    Settings settings;
    ASSERT_TRUE(settings.getAllow().allows(0x08080808));
    writeFile("vantrel.ini", "[Settings\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(settings.load(), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(settings.getAllow().allows(0x08080808));
    EXPECT_EQ(readFile("vantrel.ini"), defaultFile);
}

// Nothing read from the file before outlives it: each setting falls back to its default.
TEST_F(SettingsTest, UnreadableFileMeansEveryDefaultAgain) {
    writeFile("vantrel.ini", "[Settings]\nPort=7000\nDebug=3\nReleaseAfter=250\nInjector=x11\n");
    testing::internal::CaptureStderr();
    Settings settings;
    ASSERT_EQ(settings.getReleaseAfter(), 250);
    ASSERT_EQ(settings.getInjector(), InjectorChoice::x11);
    writeFile("vantrel.ini", "[Settings\n");
    EXPECT_EQ(settings.load(), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.getPort(), 9501);
    EXPECT_EQ(settings.getDebugLevel(), 1);
    EXPECT_EQ(settings.getReleaseAfter(), 1000);
    EXPECT_EQ(settings.getInjector(), InjectorChoice::automatic);
    EXPECT_EQ(readFile("vantrel.ini"), defaultFile);
}

TEST_F(SettingsTest, InjectorIsWrittenBackOnlyWhenNotAuto) {
    struct Case {
        const char* line;
        InjectorChoice choice;
        const char* savedLine;
        const char* error;
    };
    const Case cases[] = {
        {"", InjectorChoice::automatic, "", nullptr},
        {"Injector=auto\n", InjectorChoice::automatic, "", nullptr},
        {"Injector=x11\n", InjectorChoice::x11, "Injector=x11\n", nullptr},
        {"Injector=sendinput\n", InjectorChoice::sendInput, "Injector=sendinput\n", nullptr},
        {"injector = SendInput\n", InjectorChoice::sendInput, "Injector=sendinput\n", nullptr},
        {"Injector=X11\n", InjectorChoice::x11, "Injector=x11\n", nullptr},
        {"Injector=uinput\n", InjectorChoice::uinput, "Injector=uinput\n", nullptr},
        {"Injector=UInput\n", InjectorChoice::uinput, "Injector=uinput\n", nullptr},
        {"Injector=libei\n", InjectorChoice::libei, "Injector=libei\n", nullptr},
        {"Injector=LibEI\n", InjectorChoice::libei, "Injector=libei\n", nullptr},
        {"Injector=uinput2\n", InjectorChoice::automatic, "",
         "unknown Injector \"uinput2\" in vantrel.ini, using auto\n"},
        {"Injector=\n", InjectorChoice::automatic, "",
         "unknown Injector \"\" in vantrel.ini, using auto\n"},
        {"Injector=x11\nAllow=any\n", InjectorChoice::x11, "Allow=any\nInjector=x11\n", nullptr},
    };
    for (const Case& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\nDebug=1\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.getInjector(), c.choice) << c.line;
        if (c.error != nullptr) {
            EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors.find("unknown"), std::string::npos) << errors;
        }
        EXPECT_EQ(settings.save(), 0);
        EXPECT_EQ(readFile("vantrel.ini"),
                  std::string("[Settings]\nPort=7000\nDebug=1\n") + c.savedLine)
            << c.line;
    }
}

TEST_F(SettingsTest, KeyboardLayoutIsWrittenBackOnlyWhenSet) {
    struct Case {
        const char* line;
        const char* layout;
        const char* savedLine;
    };
    const Case cases[] = {
        {"", "", ""},
        {"KeyboardLayout=de\n", "de", "KeyboardLayout=de\n"},
        {"keyboardlayout = us(dvorak)\n", "us(dvorak)", "KeyboardLayout=us(dvorak)\n"},
        {"KeyboardLayout=\n", "", ""},
        // Kept as typed: whether xkbcommon knows it is found out where it is used.
        {"KeyboardLayout=xx yy\n", "xx yy", "KeyboardLayout=xx yy\n"},
        {"KeyboardLayout=fr\nInjector=uinput\n", "fr", "Injector=uinput\nKeyboardLayout=fr\n"},
    };
    for (const Case& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\nDebug=1\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.getKeyboardLayout(), c.layout) << c.line;
        EXPECT_EQ(settings.save(), 0);
        EXPECT_EQ(readFile("vantrel.ini"),
                  std::string("[Settings]\nPort=7000\nDebug=1\n") + c.savedLine)
            << c.line;
    }
}

TEST_F(SettingsTest, JoystickIsWrittenBackOnlyWhenNotAuto) {
    struct Case {
        const char* line;
        JoystickChoice choice;
        const char* savedLine;
        const char* error;
    };
    const Case cases[] = {
        {"", JoystickChoice::automatic, "", nullptr},
        {"Joystick=auto\n", JoystickChoice::automatic, "", nullptr},
        {"Joystick=vjoy\n", JoystickChoice::vjoy, "Joystick=vjoy\n", nullptr},
        {"joystick = vJoy\n", JoystickChoice::vjoy, "Joystick=vjoy\n", nullptr},
        {"Joystick=uinput\n", JoystickChoice::uinput, "Joystick=uinput\n", nullptr},
        {"Joystick=Driver\n", JoystickChoice::driver, "Joystick=driver\n", nullptr},
        {"Joystick=ppjoy\n", JoystickChoice::automatic, "",
         "unknown Joystick \"ppjoy\" in vantrel.ini, using auto\n"},
        {"Joystick=driver\nInjector=x11\n", JoystickChoice::driver,
         "Injector=x11\nJoystick=driver\n", nullptr},
    };
    for (const Case& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\nDebug=1\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.getJoystick(), c.choice) << c.line;
        if (c.error != nullptr) {
            EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors.find("unknown"), std::string::npos) << errors;
        }
        EXPECT_EQ(settings.save(), 0);
        EXPECT_EQ(readFile("vantrel.ini"),
                  std::string("[Settings]\nPort=7000\nDebug=1\n") + c.savedLine)
            << c.line;
    }
}

// A write that fails at any step leaves the old file whole and no temporary behind.
TEST_F(SettingsTest, FailedSaveKeepsTheOldFile) {
    const std::string text = "[Settings]\nPort=7000\nDebug=1\n";
    writeFile("vantrel.ini", text);
    Settings settings;
    settings.setPort(7001);

    {
        const FullDisk full(10);
        EXPECT_EQ(settings.save(), 1);
    }
    EXPECT_EQ(readFile("vantrel.ini"), text);
    EXPECT_EQ(entries(), std::set<std::string>{"vantrel.ini"});

    // The temporary cannot be created; what stands in its way is not ours to remove.
    std::filesystem::create_directory("vantrel.ini.tmp");
    EXPECT_EQ(settings.save(), 1);
    EXPECT_EQ(readFile("vantrel.ini"), text);
    EXPECT_TRUE(std::filesystem::is_directory("vantrel.ini.tmp"));
    std::filesystem::remove("vantrel.ini.tmp");

    // The target cannot be replaced.
    std::filesystem::remove("vantrel.ini");
    std::filesystem::create_directory("vantrel.ini");
    EXPECT_EQ(settings.save(), 1);
    EXPECT_TRUE(std::filesystem::is_directory("vantrel.ini"));
    EXPECT_EQ(entries(), std::set<std::string>{"vantrel.ini"});
}

// A value that cannot be read keeps the default, never "never release".
TEST_F(SettingsTest, ReleaseAfterIsMillisecondsWithZeroForNever) {
    struct Case {
        const char* line;
        int releaseAfter;
        bool reported;
    };
    const Case cases[] = {
        {"", 1000, false},
        {"ReleaseAfter=250\n", 250, false},
        {"ReleaseAfter=0\n", 0, false},
        {"releaseafter=0x10\n", 16, false},
        {"ReleaseAfter=3600000\n", 3600000, false},
        {"ReleaseAfter=\n", 1000, false},
        {"ReleaseAfter=3600001\n", 1000, true},
        {"ReleaseAfter=-1\n", 1000, true},
        {"ReleaseAfter=abc\n", 1000, true},
        {"ReleaseAfter=1s\n", 1000, true},
        {"ReleaseAfter=99999999999999999999\n", 1000, true},
    };
    for (const Case& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.getReleaseAfter(), c.releaseAfter) << c.line;
        EXPECT_EQ(errors.find("vantrel.ini: ReleaseAfter=") != std::string::npos, c.reported)
            << c.line << errors;
        EXPECT_EQ(settings.getPort(), 7000) << c.line;
    }
    writeFile("vantrel.ini", "[Settings]\nReleaseAfter=abc\n");
    testing::internal::CaptureStderr();
    Settings settings;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "vantrel.ini: ReleaseAfter=abc is not a number of milliseconds from 0 to "
                  "3600000; using 1000\n"),
              std::string::npos);
}

// Off unless a port is named; a value that cannot be read is reported and leaves it off.
TEST_F(SettingsTest, WebPortIsOffUnlessSetAndWrittenBackOnlyWhenOn) {
    struct Case {
        const char* line;
        std::uint16_t webPort;
        bool reported;
    };
    const Case cases[] = {
        {"", 0, false},
        {"WebPort=9502\n", 9502, false},
        {"WebPort=0\n", 0, false},
        {"WebPort=65535\n", 65535, false},
        {"WebPort=65536\n", 0, true},
        {"WebPort=-1\n", 0, true},
        {"WebPort=0x2526\n", 0, true},
        {"WebPort=on\n", 0, true},
    };
    for (const Case& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.getWebPort(), c.webPort) << c.line;
        EXPECT_EQ(errors.find("vantrel.ini: WebPort=") != std::string::npos, c.reported)
            << c.line << errors;
        ASSERT_EQ(settings.save(), 0);
        EXPECT_EQ(readFile("vantrel.ini").find("WebPort=") != std::string::npos, c.webPort != 0)
            << c.line;
    }
    writeFile("vantrel.ini", "[Settings]\nWebPort=on\n");
    testing::internal::CaptureStderr();
    Settings settings;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "vantrel.ini: WebPort=on is not a port from 1 to 65535; the web page is off\n"),
              std::string::npos);
}

TEST_F(SettingsTest, ReleaseAfterIsWrittenBackOnlyWhenNotTheDefault) {
    const struct {
        const char* line;
        const char* saved;
    } cases[] = {
        {"ReleaseAfter=1000\n", "[Settings]\nPort=7001\nDebug=1\n"},
        {"ReleaseAfter=abc\n", "[Settings]\nPort=7001\nDebug=1\n"},
        {"ReleaseAfter=0\n", "[Settings]\nPort=7001\nDebug=1\nReleaseAfter=0\n"},
        {"ReleaseAfter=0x20\n", "[Settings]\nPort=7001\nDebug=1\nReleaseAfter=32\n"},
    };
    for (const auto& c : cases) {
        writeFile("vantrel.ini", std::string("[Settings]\nPort=7000\n") + c.line);
        testing::internal::CaptureStderr();
        Settings settings;
        testing::internal::GetCapturedStderr();
        settings.setPort(7001);
        EXPECT_EQ(settings.save(), 0) << c.line;
        EXPECT_EQ(readFile("vantrel.ini"), c.saved) << c.line;
    }
}

// A crash may leave a temporary behind, and anyone who can write the folder may plant a link
// there: the save goes on through a new file of its own and touches nothing else.
TEST_F(SettingsTest, WhateverStandsAtTheTemporaryIsNeitherFollowedNorWrittenThrough) {
    struct Case {
        const char* what;
        void (*plant)();
    };
    const Case cases[] = {
        {"stale temporary", [] { writeFile("vantrel.ini.tmp", "[Settings]\nPort=1\n"); }},
        {"link to a file", [] { std::filesystem::create_symlink("victim", "vantrel.ini.tmp"); }},
        {"dangling link", [] { std::filesystem::create_symlink("absent", "vantrel.ini.tmp"); }},
    };
    writeFile("vantrel.ini", "[Settings]\nPort=7000\nDebug=1\n");
    Settings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("victim", "precious\n");
        c.plant();
        settings.setPort(7002);
        EXPECT_EQ(settings.save(), 0);
        EXPECT_EQ(readFile("vantrel.ini"), "[Settings]\nPort=7002\nDebug=1\n");
        EXPECT_EQ(readFile("victim"), "precious\n");
        EXPECT_FALSE(std::filesystem::is_symlink("vantrel.ini"));
        EXPECT_EQ(entries(), (std::set<std::string>{"vantrel.ini", "victim"}));
    }
}

}  // namespace
}  // namespace VTR
