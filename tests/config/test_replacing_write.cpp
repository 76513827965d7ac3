#include "config/replacing_write.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/config/working_folder.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;

using ReplacingWriteTest = WorkingFolderTest;

// A secret is the user's alone whether the file is new or replaces one others could read.
TEST_F(ReplacingWriteTest, AnOwnerOnlyFileIsTheUsersAloneNewOrReplaced) {
    constexpr auto ownerReadWrite = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(writeReplacing("secret", "one\n", FileReaders::ownerOnly), 0);
    EXPECT_EQ(fs::status("secret").permissions(), ownerReadWrite);
    writeFile("shared", "old\n");
    fs::permissions("shared", fs::perms::others_read, fs::perm_options::add);
    EXPECT_EQ(writeReplacing("shared", "two\n", FileReaders::ownerOnly), 0);
    EXPECT_EQ(fs::status("shared").permissions(), ownerReadWrite);
    EXPECT_EQ(readFile("shared"), "two\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"secret", "shared"}));
}

}  // namespace
}  // namespace VTR
