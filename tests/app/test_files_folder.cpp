/*
 * Checks which folder holds the settings and profiles, and how a start with Windows finds it
 * again. settleFilesFolder keeps a working folder it can write to and otherwise moves the process
 * to one under the user's application data; the texts for the user follow from that outcome.
 * startCommand puts the folder in quotes on the command line and folderOfStartCommand reads it
 * back. The tests change the real working folder, Run key and application data, so they clean up
 * behind them.
 */
#include <shlobj.h>
#include <unistd.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/files_folder.h"
#include "app/start_with_windows.h"
#include "tests/config/enter_folder.h"

namespace {

using namespace VTR;

constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string windowsFolder() {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

std::string runEntry() {
    char value[2048] = {};
    DWORD size = sizeof value;
    // A missing value, or one that is not a string, comes back as "(none)", which no start command
    // equals.
    if (RegGetValueA(HKEY_CURRENT_USER, runKey, "Vantrel", RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return "(none)";
    }
    return value;
}

// Each test starts in a fresh folder of its own, entered on the C library's side and on
// Windows'.
class FilesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // Stored before anything that can fail, since gtest runs TearDown after a failed SetUp
        // too.
        home = std::filesystem::current_path().string();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vtr-files-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X's, so pattern must be writable and
        // is read only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ASSERT_TRUE(enterFolder(folder));
    }
    void TearDown() override {
        // The immutable flag has to go first, or remove_all could not delete the folder.
        if (locked) {
            std::system(("chattr -i '" + folder + "'").c_str());
        }
        enterFolder(home);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Makes the folder refuse every new file, root's too; false where the file system cannot.
    bool lockFolder() {
        locked = std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) == 0;
        return locked;
    }

    std::string home;
    std::string folder;
    bool locked = false;
};

TEST_F(FilesFolderTest, AWritableWorkingFolderIsKeptAndLeftAsItWas) {
    const std::string started = windowsFolder();
    const FilesFolder settled = settleFilesFolder();
    EXPECT_EQ(settled.path, started);
    EXPECT_EQ(settled.unwritable, "");
    EXPECT_EQ(windowsFolder(), started);
    EXPECT_EQ(filesFolderText(), "Settings and profiles: " + started);
    EXPECT_EQ(movedFilesText(), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the probe stayed behind";
}

TEST_F(FilesFolderTest, AFolderThatCannotBeWrittenHandsTheFilesToTheUsersApplicationData) {
    const std::string started = windowsFolder();
    if (!lockFolder()) {
        GTEST_SKIP() << "chattr +i is refused here, so no folder can be made unwritable for root";
    }
    char roaming[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, roaming), S_OK);
    const std::string userFolder = std::string(roaming) + "\\Vantrel";
    // Clears what an earlier run may have left, so that settling has to create the folder; one
    // that holds files stays, as RemoveDirectoryA takes only empty ones.
    RemoveDirectoryA(userFolder.c_str());

    const FilesFolder settled = settleFilesFolder();
    EXPECT_EQ(settled.path, userFolder);
    EXPECT_EQ(settled.unwritable, started);
    EXPECT_EQ(movedFilesText(),
              started + " cannot be written: settings and profiles are kept in " + userFolder);
    EXPECT_EQ(filesFolderText(), "Settings and profiles: " + userFolder);
    // Both sides now name the new folder: a file the C library makes is where Windows looks.
    EXPECT_EQ(windowsFolder(), userFolder);
    FILE* file = std::fopen("vantrel.ini", "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_NE(GetFileAttributesA((userFolder + "\\vantrel.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA((userFolder + "\\vantrel.ini").c_str());
    RemoveDirectoryA(userFolder.c_str());
}

// An empty result means no folder was named. The option must come first, the path must be quoted
// and not empty, and its closing quote must end the text, so a quote inside the path is refused as
// well.
TEST(StartCommand, NamesItsFolderInQuotesAndNothingElseIsTaken) {
    const struct {
        const char* commandLine;
        const char* folder;
    } cases[] = {
        {"--folder \"C:\\Games\\Vantrel\"", "C:\\Games\\Vantrel"},
        {"--folder \"D:\\with space\\x\"", "D:\\with space\\x"},
        {"", ""},
        {"--folder C:\\Games", ""},
        {"--folder \"\"", ""},
        {"--folder \"C:\\a\" more", ""},
        {"--folder \"C:\\a\"b\"", ""},
        {"/folder \"C:\\a\"", ""},
        {"x --folder \"C:\\a\"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderOfStartCommand(c.commandLine), c.folder) << c.commandLine;
    }
}

TEST_F(FilesFolderTest, StartWithWindowsIsOneValueOfTheUsersRunKeyNamingThisFolder) {
    settleFilesFolder();
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    const std::string command =
        "\"" + std::string(module) + "\" --folder \"" + windowsFolder() + "\"";
    EXPECT_EQ(startCommand(), command);
    // The quoted program path is cut off first, because folderOfStartCommand expects the text to
    // begin with the option.
    EXPECT_EQ(folderOfStartCommand(command.substr(command.find("--folder"))), windowsFolder());

    ASSERT_EQ(setStartWithWindows(true), 0);
    EXPECT_EQ(runEntry(), command);
    EXPECT_TRUE(startsWithWindows());

    // Another folder's entry is not this one's.
    const char other[] = "\"C:\\elsewhere\\vantrel.exe\" --folder \"C:\\elsewhere\"";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, runKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // The value's name is the same, so startsWithWindows has to compare the content. sizeof other
    // includes the final zero, which REG_SZ data must have.
    RegSetValueExA(key, "Vantrel", 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof other);
    RegCloseKey(key);
    EXPECT_FALSE(startsWithWindows());

    EXPECT_EQ(setStartWithWindows(false), 0);
    EXPECT_EQ(runEntry(), "(none)");
    EXPECT_FALSE(startsWithWindows());
    EXPECT_EQ(setStartWithWindows(false), 0) << "removing what is not there fails";
}

}  // namespace
