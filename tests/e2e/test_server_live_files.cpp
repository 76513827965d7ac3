// The console server as installed follows its files: an edit on disk and SIGHUP are read again
// while it keeps answering.

#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"

namespace VTR::E2E {
namespace {

// Occurrences of text in what the server printed.
std::size_t countOf(const std::string& printed, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = printed.find(text); at != std::string::npos;
         at = printed.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

TEST(ServerLiveFiles, EditsAndSighupAreReadAgainWhileItAnswers) {
    ServerProcess server;
    const std::uint16_t port = freePort();
    server.writeSettings(port);
    server.writeFile("vantrel.p0.ini", "[Profile]\nA=KEY_A\n");
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(waitUntilServing(server, port));

    server.writeFile("vantrel.p0.ini", "[Profile]\nA=KEY_Q\n");
    EXPECT_TRUE(server.waitForOutput("Read vantrel.p0.ini again\n")) << server.standardOutput();

    server.writeFile("vantrel.p0.ini", "[Profile]\nnot a key line\n");
    EXPECT_TRUE(server.waitForError("kept unreadable vantrel.p0.ini as vantrel.p0.ini.bad\n"))
        << server.standardError();
    LoopbackHandheld handheld(port);
    EXPECT_TRUE(handheld.settle());
    EXPECT_EQ(server.readFile("vantrel.p0.ini.bad"), "[Profile]\nnot a key line\n");
    EXPECT_EQ(countOf(server.standardError(), "cannot parse file: vantrel.p0.ini\n"), 1u);

    ASSERT_TRUE(server.signal(SIGHUP));
    EXPECT_TRUE(server.waitForOutput("Read vantrel.ini again\n")) << server.standardOutput();
    EXPECT_TRUE(handheld.settle());
    EXPECT_EQ(countOf(server.standardOutput(), "Read vantrel.p0.ini again\n"), 2u);
    EXPECT_EQ(server.terminate(SIGTERM), 0);
}

}  // namespace
}  // namespace VTR::E2E
