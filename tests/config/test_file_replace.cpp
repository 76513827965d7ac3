/*
 * Checks a move of one file onto another name: the target ends up with the new text and the source
 * name is gone, whether or not a target stood there, while a missing source or a folder as target
 * makes the call fail and leaves what was there unchanged.
 */
#include "config/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/config/working_folder.h"

namespace VTR {
namespace {

using FileReplaceTest = WorkingFolderTest;

TEST_F(FileReplaceTest, ReplacesAnExistingTarget) {
    writeFile("new", "new text\n");
    writeFile("target", "old text\n");
    EXPECT_TRUE(replaceFile("new", "target"));
    EXPECT_EQ(readFile("target"), "new text\n");
    // Comparing the whole listing also catches a helper file left beside the target.
    EXPECT_EQ(entries(), std::set<std::string>{"target"});
}

TEST_F(FileReplaceTest, CreatesAMissingTarget) {
    writeFile("new", "new text\n");
    EXPECT_TRUE(replaceFile("new", "target"));
    EXPECT_EQ(readFile("target"), "new text\n");
    EXPECT_FALSE(exists("new"));
}

TEST_F(FileReplaceTest, FailsWithoutHarm) {
    EXPECT_FALSE(replaceFile("missing", "target"));
    EXPECT_FALSE(exists("target"));

    writeFile("new", "new text\n");
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(replaceFile("new", "folder"));
    EXPECT_EQ(readFile("new"), "new text\n");
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
}

}  // namespace
}  // namespace VTR
