// The native server's live files, with the loop running in-process in a temporary working
// folder: edits on disk act on the next report, through the recording injector.

#include "core/folder_watch_posix.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/log.h"
#include "core/main_loop.h"
#include "tests/config/working_folder.h"
#include "tests/input/recording_doubles.h"
#include "tests/net/free_port.h"
#include "tools/handheld/handheld_protocol.h"
#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Records = std::vector<InputRecord>;

constexpr std::uint32_t down = 0x0008;
constexpr std::uint32_t up = 0x000A;

std::int64_t fakeClock() {
    return 0;  // never silent: nothing is released but by the reload
}

std::string settingsText(std::uint16_t port, int debug = 1) {
    return "[Settings]\nPort=" + std::to_string(port) + "\nDebug=" + std::to_string(debug) + "\n";
}

std::string readText(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The two ways editors save: truncating and writing the file, or moving a new one over it.
void editInPlace(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}
void editByMove(const std::string& name, const std::string& text) {
    std::ofstream(name + ".new", std::ios::binary) << text;
    fs::rename(name + ".new", name);
}

class RecordingReplies final : public ReplySender {
public:
    void send(const Sender&, const std::uint8_t* data, int length) override {
        sent.emplace_back(data, data + length);
    }
    std::vector<Bytes> sent;
};

class FolderWatch : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        port = freePort();
        editInPlace("vantrel.ini", settingsText(port));
        editInPlace("vantrel.p1.ini", "[Profile]\nA=KEY_A\nB=KEY_B\nTouch00=KEY_Z\n");
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(watchWorkingFolder());
        startUp(0, nullptr);
        setClock(fakeClock);
        runOnce();
    }

    void TearDown() override {
        stopWatchingWorkingFolder();
        resetProgramState();
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        WorkingFolderTest::TearDown();
    }

    // A report of profile 1 with these buttons; the replies it got.
    std::vector<Bytes> hear(std::uint16_t buttons, std::uint8_t profile = 1) {
        RecordingReplies replies;
        InputReport report;
        report.kind = inputReportKind;
        report.profileNumber = profile;
        report.buttons = buttons;
        handleDatagram(report.encode(), Sender{0x7F000001, 50000}, replies);
        return replies.sent;
    }

    Records sent() {
        Records records = std::move(doubles.injector.records);
        doubles.injector.records.clear();
        return records;
    }

    // What went to the two streams since the fixture began; capturing goes on.
    std::string output() {
        captured.first += ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        return captured.first;
    }
    std::string errors() {
        captured.second += ::testing::internal::GetCapturedStderr();
        ::testing::internal::CaptureStderr();
        return captured.second;
    }

    // An echo through the real socket, answered while the loop runs.
    bool answersEcho(std::uint16_t on) {
        UdpClient handheld;
        if (handheld.open("127.0.0.1", on) != 0 || handheld.send(makeEchoRequest({7})) < 0) {
            return false;
        }
        runOnce();
        const auto reply = handheld.receive(200);
        return reply && reply->bytes == makeEchoRequest({7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }

    InstalledDoubles doubles;
    std::uint16_t port = 0;
    std::pair<std::string, std::string> captured;
};

TEST_F(FolderWatch, AnEditedProfileActsOnTheNextReport) {
    struct Case {
        const char* what;
        void (*edit)(const std::string&, const std::string&);
        const char* text;
        Records atReload;
        Records atNextReport;
    };
    const Case cases[] = {
        {"held A remapped, in place",
         editInPlace,
         "[Profile]\nA=KEY_Q\nB=KEY_B\n",
         {keyRecord(0x41, up)},
         {keyRecord(0x51, down)}},
        {"held A remapped, moved over",
         editByMove,
         "[Profile]\nA=KEY_Q\nB=KEY_B\n",
         {keyRecord(0x41, up)},
         {keyRecord(0x51, down)}},
        {"held A kept, B remapped", editInPlace, "[Profile]\nA=KEY_A\nB=KEY_W\n", {}, {}},
        {"held A unmapped", editInPlace, "[Profile]\nB=KEY_B\n", {keyRecord(0x41, up)}, {}},
    };
    for (const Case& c : cases) {
        editInPlace("vantrel.p1.ini", "[Profile]\nA=KEY_A\nB=KEY_B\n");
        runOnce();
        hear(ButtonMask::a);
        hear(ButtonMask::a);  // the layout reply went out; A is down
        sent();
        c.edit("vantrel.p1.ini", c.text);
        runOnce();
        EXPECT_EQ(sent(), c.atReload) << c.what;
        hear(ButtonMask::a);
        EXPECT_EQ(sent(), c.atNextReport) << c.what;
        hear(0);
        sent();
    }
    EXPECT_NE(output().find("Read vantrel.p1.ini again\n"), std::string::npos);
}

TEST_F(FolderWatch, TheNextReportGetsTheNewLayout) {
    hear(0);
    ASSERT_TRUE(hear(0).empty());
    editByMove("vantrel.p1.ini", "[Profile]\nTouch00=KEY_Y\n");
    runOnce();
    const std::vector<Bytes> replies = hear(0);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0][0], 0x31);
    EXPECT_EQ(replies[0][1], 0x59);  // Touch00
    EXPECT_TRUE(hear(0).empty());
}

// The text is kept as .bad, the defaults are in use and written, which is said once; the
// server goes on answering.
TEST_F(FolderWatch, AnUnreadableEditIsKeptAndTheDefaultsUsed) {
    hear(ButtonMask::b);
    sent();
    editInPlace("vantrel.p1.ini", "[Profile]\nB=KEY_Q\nnot a key line\n");
    runOnce();
    runOnce();
    EXPECT_EQ(sent(), Records{});  // the default profile maps B to KEY_B too
    EXPECT_EQ(readText("vantrel.p1.ini.bad"), "[Profile]\nB=KEY_Q\nnot a key line\n");
    EXPECT_NE(readText("vantrel.p1.ini").find("\nB=KEY_B\n"), std::string::npos);
    const std::string said = errors();
    const std::string line = "cannot parse file: vantrel.p1.ini\n";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
    EXPECT_EQ(output().find("Read vantrel.p1.ini"), std::string::npos);
    EXPECT_TRUE(answersEcho(port));
    hear(0);
    EXPECT_EQ(sent(), (Records{keyRecord(0x42, up)}));
}

// What the server writes itself (a missing profile's defaults) and the files of profiles not
// in use are not read again.
TEST_F(FolderWatch, OwnWritesAndFilesNotInUseAreLeftAlone) {
    hear(0, 9);
    editInPlace("vantrel.p5.ini", "[Profile]\nA=KEY_Q\n");
    editInPlace("vantrel.p1.ini.orig", "[Profile]\n");
    runOnce();
    runOnce();
    EXPECT_TRUE(fs::exists("vantrel.p9.ini"));
    EXPECT_EQ(output(), "");
    EXPECT_EQ(clientTable[5], nullptr);
}

TEST_F(FolderWatch, AnEditedSettingsFileActsAtOnce) {
    const std::uint16_t newPort = freePort();
    editByMove("vantrel.ini", settingsText(newPort, 3));
    runOnce();  // read at the end of the step
    runOnce();  // opened at the start of the next
    EXPECT_EQ(settings->getPort(), newPort);
    EXPECT_EQ(logThreshold, 3);
    EXPECT_TRUE(answersEcho(newPort));
    EXPECT_FALSE(answersEcho(port));
    EXPECT_EQ(output(), "Read vantrel.ini again\n");
}

TEST_F(FolderWatch, SighupReadsEveryFileInUse) {
    hear(0);
    std::raise(SIGHUP);  // blocked: it waits for the loop
    runOnce();
    EXPECT_EQ(output(), "Read vantrel.ini again\nRead vantrel.p1.ini again\n");
}

}  // namespace
}  // namespace VTR
