// The console server's command line: what each argument prints, where, with which exit code,
// and which files it leaves in its working folder.

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"

namespace VTR::E2E {
namespace {

namespace fs = std::filesystem;
using Files = std::set<std::string>;

// The files under the server's folder, relative to it, without its captured streams.
Files filesIn(const ServerProcess& server) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(server.folder())) {
        const std::string name = fs::relative(entry.path(), server.folder()).string();
        if (name != "stdout.txt" && name != "stderr.txt") {
            files.insert(name);
        }
    }
    return files;
}

// Arguments that print and end at once, writing nothing.
TEST(ServerCommandLine, ArgumentsThatEndAtOnce) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;  // in that stream, "@" standing for the server's folder
        bool onErrorStream;
    };
    const std::string usage =
        "usage: vantrel-server [--folder DIR]\n"
        "       vantrel-server --help | --version\n";
    const Case cases[] = {
        {{"--help"}, 0, usage, false},
        {{"-h"}, 0, usage, false},
        {{"--help"}, 0, "Working folder: @\n", false},
        {{"--folder", "sub/../other", "--help"}, 0, "Working folder: @/other\n", false},
        {{"--help", "--folder=/var/x/"}, 0, "Working folder: /var/x\n", false},
        {{"--version"}, 0, "vantrel-server 1.0\n", false},
        {{"--bogus"}, 2, "vantrel-server: unknown argument: --bogus\n" + usage, true},
        {{"extra"}, 2, "vantrel-server: unknown argument: extra\n", true},
        {{"--help", "-x"}, 2, "unknown argument: -x\n", true},
        {{"--folder"}, 2, "vantrel-server: --folder needs a folder\n" + usage, true},
        {{"--folder="}, 2, "--folder needs a folder\n", true},
        {{"--bogus"}, 2, "Working folder: @\n", true},
    };
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(c.arguments);
        ServerProcess server;
        ASSERT_TRUE(server.start(c.arguments));
        EXPECT_EQ(server.waitForExit(), c.exitCode) << what;
        std::string expected = c.output;
        if (const auto at = expected.find('@'); at != std::string::npos) {
            expected.replace(at, 1, server.folder().string());
        }
        const std::string shown =
            c.onErrorStream ? server.standardError() : server.standardOutput();
        const std::string other =
            c.onErrorStream ? server.standardOutput() : server.standardError();
        EXPECT_NE(shown.find(expected), std::string::npos) << what << " printed:\n" << shown;
        EXPECT_EQ(other, "") << what;
        EXPECT_EQ(filesIn(server), Files{}) << what;
    }
}

// The server runs in the folder named, or the current one, and leaves its files only there.
TEST(ServerCommandLine, TheFolderItWorksIn) {
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;  // relative to the server's folder, where vantrel.ini lies
        Files files;
    };
    const Case cases[] = {
        {{}, ".", {"vantrel.ini", "vantrel.p0.ini"}},
        {{"--folder", "sub"}, "sub", {"sub", "sub/vantrel.ini", "sub/vantrel.p0.ini"}},
        {{"--folder=sub"}, "sub", {"sub", "sub/vantrel.ini", "sub/vantrel.p0.ini"}},
    };
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(c.arguments);
        ServerProcess server;
        const std::uint16_t port = freePort();
        fs::create_directories(server.folder() / c.folder);
        server.writeFile(c.folder + "/vantrel.ini",
                         "[Settings]\nPort=" + std::to_string(port) + "\nDebug=1\n");
        ASSERT_TRUE(server.start(c.arguments));
        ASSERT_TRUE(waitUntilServing(server, port)) << what;
        EXPECT_EQ(server.terminate(SIGTERM), 0) << what;
        EXPECT_EQ(filesIn(server), c.files) << what;
    }
}

// A folder that cannot be made is reported, and the server ends without writing anything.
TEST(ServerCommandLine, AFolderThatCannotBeMade) {
    ServerProcess server;
    server.writeFile("file", "");
    ASSERT_TRUE(server.start({"--folder", "file/sub"}));
    EXPECT_EQ(server.waitForExit(), 1);
    EXPECT_NE(server.standardError().find("vantrel-server: cannot work in file/sub: "),
              std::string::npos)
        << server.standardError();
    EXPECT_EQ(filesIn(server), Files{"file"});
}

}  // namespace
}  // namespace VTR::E2E
