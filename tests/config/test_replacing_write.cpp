#include "config/replacing_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/file_api.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

// File calls that log each call and fail the first call of one name, so the order the
// replacing write keeps, and what it undoes after each failure, can be read off.
class LoggingFiles final : public FileApi {
public:
    static constexpr FileHandle file = 3;

    FileHandle createNew(const char* name, FileReaders) override {
        return succeeds("createNew " + std::string(name)) ? file : noFile;
    }
    bool writeText(FileHandle handle, const std::string& text) override {
        written = text;
        return succeeds("writeText " + std::to_string(handle));
    }
    bool flushToDisk(FileHandle handle) override {
        return succeeds("flushToDisk " + std::to_string(handle));
    }
    bool close(FileHandle handle) override { return succeeds("close " + std::to_string(handle)); }
    bool remove(const char* name) override { return succeeds("remove " + std::string(name)); }
    bool replace(const char* source, const char* target) override {
        return succeeds("replace " + std::string(source) + " " + target);
    }

    std::string failing;  // the name of the call that fails, once
    std::vector<std::string> calls;
    std::string written;

private:
    bool succeeds(const std::string& call) {
        calls.push_back(call);
        const bool fails = !failing.empty() && call.rfind(failing, 0) == 0;
        if (fails) {
            failing.clear();
        }
        return !fails;
    }
};

class InstalledFiles {
public:
    InstalledFiles() { setFileApi(&files); }
    ~InstalledFiles() { setFileApi(nullptr); }
    InstalledFiles(const InstalledFiles&) = delete;
    InstalledFiles& operator=(const InstalledFiles&) = delete;

    LoggingFiles files;
};

// The text is on the disk before its file is closed and takes the name: a crash in between
// leaves either the old file or the whole new one.
TEST(ReplacingWrite, FlushesBeforeClosingAndUndoesEachFailure) {
    const struct {
        const char* failing;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {"",
         0,
         {"remove a.ini.tmp", "createNew a.ini.tmp", "writeText 3", "flushToDisk 3", "close 3",
          "replace a.ini.tmp a.ini"}},
        {"remove", 1, {"remove a.ini.tmp"}},
        {"createNew", 1, {"remove a.ini.tmp", "createNew a.ini.tmp"}},
        {"writeText",
         1,
         {"remove a.ini.tmp", "createNew a.ini.tmp", "writeText 3", "close 3", "remove a.ini.tmp"}},
        {"flushToDisk",
         1,
         {"remove a.ini.tmp", "createNew a.ini.tmp", "writeText 3", "flushToDisk 3", "close 3",
          "remove a.ini.tmp"}},
        {"close",
         1,
         {"remove a.ini.tmp", "createNew a.ini.tmp", "writeText 3", "flushToDisk 3", "close 3",
          "remove a.ini.tmp"}},
        {"replace",
         1,
         {"remove a.ini.tmp", "createNew a.ini.tmp", "writeText 3", "flushToDisk 3", "close 3",
          "replace a.ini.tmp a.ini", "remove a.ini.tmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        InstalledFiles installed;
        installed.files.failing = c.failing;
        EXPECT_EQ(writeReplacing("a.ini", "[Settings]\nPort=9501\n"), c.result);
        EXPECT_EQ(installed.files.calls, c.calls);
        if (c.calls.size() > 2) {
            EXPECT_EQ(installed.files.written, "[Settings]\nPort=9501\n");
        }
    }
}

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
