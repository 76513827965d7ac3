// The real vantrel.exe under Wine, seen from the handheld's side on loopback.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/e2e/command_line.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

constexpr std::size_t layoutReplyLength = 61;

// A server on a free port, serving before the test body runs.
class ServingServer : public testing::Test {
protected:
    void SetUp() override {
        server.writeSettings(port);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
    }

    std::uint16_t port = freePort();
    ServerProcess server;
};

// An input report with no button held, so the translation after the reply injects nothing.
Bytes idleReport(std::uint8_t profile) {
    InputReport report;
    report.kind = inputReportKind;
    report.profileNumber = profile;
    return makeInputReport(report);
}

std::size_t countOf(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(ServingServer, EchoOfFourBytesComesBackAsEleven) {
    LoopbackHandheld handheld(port);
    handheld.send({0xFF, 1, 2, 3});
    const std::vector<Bytes> replies = handheld.receiveAll(1s);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], (Bytes{0xFF, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ServingServer, FirstReportOfAProfileGetsItsLayoutTheSecondNothing) {
    // Each row: a profile key, its text in the file and the byte the reply must carry for it.
    struct Row {
        const char* key;
        const char* value;
        std::size_t offset;
        std::uint8_t byte;
    };
    const Row rows[] = {
        {"Touch00", "KEY_A", 1, 0x41},           {"Touch11", "JOY_02", 12, 2},
        {"Touch03X", "300", 13 + 3, 44},         {"Touch00Y", "186", 25, 186},
        {"Touch07W", "65535", 37 + 7, 0xFF},     {"Touch11H", "48", 60, 48},
        {"Touch05", "KEY_NUMPAD7", 1 + 5, 0x67},
    };
    std::string file = "[Profile]\n";
    Bytes expected(layoutReplyLength, 0);
    expected[0] = 0x31;
    for (const Row& row : rows) {
        file += std::string(row.key) + "=" + row.value + "\n";
        expected[row.offset] = row.byte;
    }
    server.writeFile("vantrel.p7.ini", file);

    LoopbackHandheld handheld(port);
    handheld.send(idleReport(7));
    const std::vector<Bytes> first = handheld.receiveAll(1s);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], expected);

    handheld.send(idleReport(7));
    EXPECT_TRUE(handheld.receiveAll(1s).empty());
    EXPECT_EQ(server.readFile("vantrel.p7.ini"), file) << "a readable profile is never rewritten";
}

// The window made profile 0's Client, with the default profile, while it was built: the
// layout still goes out, to every handheld that takes up the number, once per sender.
TEST_F(ServingServer, ProfileZeroGetsItsLayoutOncePerSender) {
    Bytes expected(layoutReplyLength, 0);
    expected[0] = 0x31;
    std::fill(expected.begin() + 1, expected.begin() + 13, 0x67);  // KEY_NUMPAD7
    LoopbackHandheld first(port);
    LoopbackHandheld second(port);
    struct Step {
        const char* what;
        LoopbackHandheld& handheld;
        bool layout;
    };
    const Step steps[] = {
        {"first report", first, true},
        {"a second sender's first report", second, true},
        {"the second sender's next report", second, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.handheld.send(idleReport(0));
        const std::vector<Bytes> replies = step.handheld.receiveAll(1s);
        ASSERT_EQ(replies.size(), step.layout ? 1u : 0u);
        if (step.layout) {
            EXPECT_EQ(replies[0], expected);
        }
    }
}

// A named pipe would block the open of a file for good; the server reads only regular files.
TEST_F(ServingServer, FifoInPlaceOfAProfileFileDoesNotHangTheServer) {
    const std::string fifo = (server.folder() / "vantrel.p5.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LoopbackHandheld handheld(port);
    handheld.send(idleReport(5));
    const std::vector<Bytes> replies = handheld.receiveAll(2s);
    ASSERT_EQ(replies.size(), 1u) << server.standardError();
    EXPECT_EQ(replies[0].size(), layoutReplyLength);
    EXPECT_EQ(replies[0][1], 0x67) << "not the default profile";  // KEY_NUMPAD7
    // Wine's Windows calls take the FIFO for a file of unknown size; Windows has no FIFOs.
    const std::string refusal = serverIsWindowsExecutable()
                                    ? "cannot read vantrel.p5.ini: larger than 65536 bytes\n"
                                    : "cannot read vantrel.p5.ini: not a file\n";
    EXPECT_NE(server.standardError().find(refusal), std::string::npos) << server.standardError();

    handheld.send({0xFF, 5});
    EXPECT_TRUE(handheld.receive().has_value()) << "the server stopped serving";
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "replaced by the defaults";
}

TEST_F(ServingServer, DatagramLongerThanElevenBytesIsDropped) {
    LoopbackHandheld handheld(port);
    // An echo request: were it read at all, part of it would come back.
    handheld.send(Bytes(12, 0xFF));
    EXPECT_TRUE(server.waitForError("socket failed with error 10040\n")) << server.standardError();
    EXPECT_TRUE(handheld.receiveAll(500ms).empty());

    handheld.send({0xFF, 9});
    EXPECT_TRUE(handheld.receive().has_value()) << "the server stopped serving";
}

TEST_F(ServingServer, SecondServerOnTheSamePortReportsItAndRunsOn) {
    ServerProcess second;
    second.writeSettings(port);
    ASSERT_TRUE(second.start());
    // Start-up and the loop's first step each try the port once.
    EXPECT_TRUE(second.waitForError("bind failed, port already in use\n"));
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(second.isRunning()) << second.standardError();
    EXPECT_EQ(countOf(second.standardError(), "bind failed, port already in use\n"), 2u);

    LoopbackHandheld handheld(port);
    handheld.send({0xFF, 1});
    EXPECT_TRUE(handheld.receive().has_value()) << "the first server stopped serving";
}

TEST_F(ServingServer, MissingProfileFileIsWrittenWithTheDefaultProfile) {
    const char* buttons[][2] = {
        {"Up", "KEY_UP"},       {"Down", "KEY_DOWN"},    {"Left", "KEY_LEFT"},
        {"Right", "KEY_RIGHT"}, {"A", "KEY_A"},          {"B", "KEY_B"},
        {"X", "KEY_X"},         {"Y", "KEY_Y"},          {"L", "KEY_L"},
        {"R", "KEY_R"},         {"Start", "KEY_RETURN"}, {"Select", "KEY_RSHIFT"},
        {"Lid", "KEY_NONE"},    {"Blue", "KEY_1"},       {"Yellow", "KEY_2"},
        {"Red", "KEY_3"},       {"Green", "KEY_4"},
    };
    std::string expectedFile = "[Profile]\nMouse=Relative\nJoy=0\n";
    for (const auto& button : buttons) {
        expectedFile += std::string(button[0]) + "=" + button[1] + "\n";
    }
    for (std::size_t index = 0; index < 60; ++index) {
        expectedFile += layoutSlotName(index) + (index < 12 ? "=KEY_NUMPAD7\n" : "=0\n");
    }
    Bytes expectedReply(layoutReplyLength, 0);
    expectedReply[0] = 0x31;
    std::fill(expectedReply.begin() + 1, expectedReply.begin() + 13, 0x67);

    LoopbackHandheld handheld(port);
    handheld.send(idleReport(200));
    const std::optional<Bytes> reply = handheld.receive();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, expectedReply);
    EXPECT_TRUE(server.waitForFile("vantrel.p200.ini", expectedFile))
        << server.readFile("vantrel.p200.ini");
    EXPECT_EQ(countOf(server.readFile("vantrel.p200.ini"), "\n"), 80u);
    EXPECT_NE(server.standardError().find("cannot parse file: vantrel.p200.ini\n"),
              std::string::npos)
        << server.standardError();
}

// Loopback is left out of Allow, so the handheld on 127.0.0.1 is a stranger to this server.
TEST(Server, RefusedSenderGetsNoEchoNoLayoutNoFileAndIsReportedOnce) {
    const std::uint16_t port = freePort();
    ServerProcess server;
    server.writeFile("vantrel.ini",
                     "[Settings]\nPort=" + std::to_string(port) + "\nDebug=1\nAllow=10.0.0.0/8\n");
    ASSERT_TRUE(server.start());
    LoopbackHandheld handheld(port);
    std::vector<Bytes> replies;
    // Datagrams sent before the server listens are lost; send until it has refused one.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (server.standardError().find("Refused 127.0.0.1") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && server.isRunning()) {
        handheld.send({0xFF, 1, 2, 3});
        handheld.send(idleReport(7));
        for (Bytes& reply : handheld.receiveAll(200ms)) {
            replies.push_back(std::move(reply));
        }
    }
    for (int i = 0; i < 5; ++i) {
        handheld.send({0xFF, 4});
        handheld.send(idleReport(8));
    }
    for (Bytes& reply : handheld.receiveAll(1s)) {
        replies.push_back(std::move(reply));
    }
    const std::string errors = server.standardError();
    EXPECT_EQ(countOf(errors, "Refused 127.0.0.1 port "), 1u) << errors;
    EXPECT_NE(errors.find("Allow=10.0.0.0/8, 127.0.0.1\n"), std::string::npos) << errors;
    EXPECT_TRUE(replies.empty()) << replies.size() << " replies";
    EXPECT_FALSE(server.hasFile("vantrel.p7.ini"));
    EXPECT_FALSE(server.hasFile("vantrel.p8.ini"));
    EXPECT_TRUE(server.isRunning());
}

TEST(Server, MissingSettingsFileIsWrittenWithTheDefaults) {
    // Without vantrel.ini the server takes port 9501, which a running server may hold; no
    // datagram is sent to it, so the test holds either way.
    ServerProcess server;
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(server.waitForFile("vantrel.ini", "[Settings]\nPort=9501\nDebug=1\n"))
        << server.readFile("vantrel.ini");
    EXPECT_TRUE(server.waitForError("cannot parse file: vantrel.ini\n")) << server.standardError();
    EXPECT_TRUE(server.isRunning());
}

// The command-line tool against the real server: what a user checking a network sees.
TEST_F(ServingServer, HandheldToolPrintsTheLayoutSlotBySlot) {
    const std::string tool = commandLineValue("handheld");
    if (tool.empty()) {
        GTEST_SKIP() << "no --handheld=PATH given";
    }
    server.writeFile("vantrel.p9.ini", "[Profile]\nTouch02X=300\nTouch00=KEY_A\n");
    const std::string command =
        tool + " --timeout=1000 127.0.0.1 " + std::to_string(port) + " report 9 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
        output += chunk;
    }
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_NE(output.find("LayoutReply (61 bytes)\n"), std::string::npos) << output;
    EXPECT_NE(output.find("  Touch00=65\n"), std::string::npos) << output;
    EXPECT_NE(output.find("  Touch02X=44\n"), std::string::npos) << output;
    EXPECT_NE(output.find("  Touch11H=0\n"), std::string::npos) << output;
    EXPECT_EQ(countOf(output, "  Touch"), 60u) << output;
}

}  // namespace
}  // namespace VTR::E2E
