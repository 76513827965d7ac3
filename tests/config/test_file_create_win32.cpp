// The Windows calls behind the new-file write, run under Wine: the Winelib program itself
// writes through glibc, so only this test runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/file_create.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;

using FileCreateWin32Test = WorkingFolderTest;

TEST_F(FileCreateWin32Test, WritesWindowsLineEnds) {
    EXPECT_TRUE(writeNewFile("new", "[Settings]\nPort=9501\n"));
    EXPECT_EQ(readFile("new"), "[Settings]\r\nPort=9501\r\n");
}

// Not removeFile: Wine's DeleteFileA removes what a Unix link points to, where Windows removes
// the link itself; the POSIX removal that Winelib uses is tested natively.
TEST_F(FileCreateWin32Test, RefusesFilesAndLinks) {
    writeFile("victim", "precious\n");
    writeFile("old", "old\n");
    fs::create_symlink("victim", "link");
    fs::create_symlink("absent", "dangling");
    for (const char* name : {"old", "link", "dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(writeNewFile(name, "text\n"));
    }
    EXPECT_EQ(readFile("old"), "old\n");
    EXPECT_EQ(readFile("victim"), "precious\n");
    EXPECT_FALSE(exists("absent"));
}

}  // namespace
}  // namespace VTR
