#include "config/ini_dictionary.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/config/ini_cases.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

using IniDictionaryTest = WorkingFolderTest;

TEST_F(IniDictionaryTest, MissingFileHoldsNothingAndGivesFallbacks) {
    testing::internal::CaptureStderr();
    const IniDictionary ini("missing.ini");
    ini.dump();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ini.isLoaded());
    EXPECT_EQ(ini.getString("settings:port", "fallback"), "fallback");
    EXPECT_EQ(ini.getInt("settings:port", 42), 42);
    // Only the parser's own message: the dump of nothing writes nothing.
    EXPECT_EQ(errors.find("settings"), std::string::npos);
}

// iniparser 4.1 keeps such a header as a key without a value, and its own getint crashes on it.
TEST_F(IniDictionaryTest, KeyWithoutValueCountsAsAbsent) {
    writeFile("one.ini", "[settings:port]\n");
    const IniDictionary ini("one.ini");
    ASSERT_TRUE(ini.isLoaded());
    for (const char* key : {"settings:port", "settings"}) {
        EXPECT_EQ(ini.getString(key, "fallback"), "fallback") << key;
        EXPECT_EQ(ini.getInt(key, 42), 42) << key;
    }
}

TEST_F(IniDictionaryTest, ValuesAsTheConfigurationReliesOn) {
    writeFile("values.ini",
              "; comment\n"
              "[Some]\n"
              "Text =  Mixed Case  \n"
              "Quoted = \" padded \"\n"
              "Commented = Buttons ; note\n"
              "Hex = 0x10\n"
              "Octal = 010\n"
              "Word = abc\n");
    const IniDictionary ini("values.ini");
    ASSERT_TRUE(ini.isLoaded());
    EXPECT_EQ(ini.getString("SOME:text", ""), "Mixed Case");
    EXPECT_EQ(ini.getString("some:quoted", ""), " padded ");
    EXPECT_EQ(ini.getString("some:commented", ""), "Buttons");
    EXPECT_EQ(ini.getString("some:absent", "fallback"), "fallback");
    EXPECT_EQ(ini.getInt("some:hex", -1), 16);
    EXPECT_EQ(ini.getInt("some:octal", -1), 8);
    EXPECT_EQ(ini.getInt("some:word", -1), 0);
    EXPECT_EQ(ini.getInt("some:absent", -1), -1);

    testing::internal::CaptureStderr();
    ini.dump();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("some:hex"), std::string::npos);
}

// One file name for every text: a reader that kept an earlier load of it would fail here.
TEST_F(IniDictionaryTest, EachTextGivesWhatIniparserGives) {
    for (const IniCase& c : iniCases()) {
        SCOPED_TRACE(c.what);
        writeFile("case.ini", c.text);
        testing::internal::CaptureStderr();
        const IniDictionary ini("case.ini");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ini.isLoaded(), c.loads) << errors;
        EXPECT_EQ(errors.empty(), c.loads) << errors;
        testing::internal::CaptureStderr();
        ini.dump();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.dump);
        for (const IniProbe& probe : c.probes) {
            EXPECT_EQ(ini.getString(probe.key, "-"), probe.text) << probe.key;
            EXPECT_EQ(ini.getInt(probe.key, -1), probe.number) << probe.key;
        }
    }
}

// A reader that keeps a copy of a file it read, and takes the file's time for its version, must
// still see the new text of a file rewritten at the same size with its old time. The time is
// an hour back: Wine's profile API reads a file changed in the last two seconds again anyway.
TEST_F(IniDictionaryTest, FileRewrittenAtTheSameSizeAndTimeIsReadAnew) {
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    writeFile("same.ini", "[Settings]\nPort=7000\n");
    std::filesystem::last_write_time("same.ini", anHourAgo);
    EXPECT_EQ(IniDictionary("same.ini").getString("settings:port", "-"), "7000");
    writeFile("same.ini", "[Settings]\nPort=8000\n");
    std::filesystem::last_write_time("same.ini", anHourAgo);
    EXPECT_EQ(IniDictionary("same.ini").getString("settings:port", "-"), "8000");
}

// A folder would read as an empty file, a named pipe would wait for a writer for good.
TEST_F(IniDictionaryTest, FolderOrNamedPipeInThePlaceIsNotRead) {
    std::filesystem::create_directory("folder.ini");
    ASSERT_EQ(mkfifo("pipe.ini", 0600), 0);
    for (const char* name : {"folder.ini", "pipe.ini"}) {
        testing::internal::CaptureStderr();
        const IniDictionary ini(name);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ini.isLoaded()) << name;
        EXPECT_EQ(errors, std::string("cannot read ") + name + ": not a file\n");
    }
}

}  // namespace
}  // namespace VTR
