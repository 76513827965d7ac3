/*
 * Checks that a new-file write succeeds only where nothing stands at the name and leaves nothing
 * behind on a full disk, and that removal takes files and links but neither folders nor what a
 * link points to. Each test sets up its files under relative names, makes the calls, then compares
 * contents and entries.
 */
#include "config/file_create.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/config/working_folder.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;

using FileCreateTest = WorkingFolderTest;

TEST_F(FileCreateTest, WritesTheTextAsANewFile) {
    EXPECT_TRUE(writeNewFile("new", "[Settings]\nPort=9501\n"));
    EXPECT_EQ(readFile("new"), "[Settings]\nPort=9501\n");
    EXPECT_TRUE(writeNewFile("empty", ""));
    EXPECT_EQ(readFile("empty"), "");
}

TEST_F(FileCreateTest, RefusesWhateverStandsAtTheName) {
    struct Case {
        const char* what;
        void (*plant)();
    };
    const Case cases[] = {
        {"file", [] { writeFile("new", "old\n"); }},
        {"link to a file", [] { fs::create_symlink("victim", "new"); }},
        {"dangling link", [] { fs::create_symlink("absent", "new"); }},
        {"folder", [] { fs::create_directory("new"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case planted, or create_symlink and create_directory would meet
        // an existing name. A link goes without its target.
        fs::remove_all("new");
        writeFile("victim", "precious\n");
        c.plant();
        // symlink_status looks at the link itself, so a link replaced by a regular file would show
        // as a changed type.
        const fs::file_status before = fs::symlink_status("new");
        EXPECT_FALSE(writeNewFile("new", "text\n"));
        EXPECT_EQ(fs::symlink_status("new").type(), before.type());
        EXPECT_EQ(readFile("victim"), "precious\n");
        // A write that followed the dangling link would have created this file.
        EXPECT_FALSE(exists("absent"));
    }
}

TEST_F(FileCreateTest, FullDiskLeavesNothing) {
    {
        // The inner block ends full's lifetime before the folder is listed.
        const FullDisk full(4);
        EXPECT_FALSE(writeNewFile("new", "longer than four bytes\n"));
    }
    EXPECT_EQ(entries(), std::set<std::string>{});
}

TEST_F(FileCreateTest, RemovesFilesAndLinksButNotFoldersNorLinkTargets) {
    writeFile("file", "x");
    writeFile("victim", "precious\n");
    fs::create_symlink("victim", "link");
    fs::create_directory("folder");
    EXPECT_TRUE(removeFile("file"));
    EXPECT_TRUE(removeFile("link"));
    // A name that is already gone counts as removed.
    EXPECT_TRUE(removeFile("missing"));
    EXPECT_FALSE(removeFile("folder"));
    EXPECT_EQ(entries(), (std::set<std::string>{"folder", "victim"}));
    EXPECT_EQ(readFile("victim"), "precious\n");
}

}  // namespace
}  // namespace VTR
