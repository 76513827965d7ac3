#include "core/web_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "core/live_files.h"
#include "core/main_loop.h"
#include "net/web/web_server.h"
#include "tests/config/working_folder.h"
#include "tests/input/recording_doubles.h"
#include "tests/net/free_port.h"
#include "tests/net/web/web_client.h"
#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Records = std::vector<InputRecord>;

// The two values differ in one bit: up is down's 0x0008 with 0x0002 added.
constexpr std::uint32_t down = 0x0008;
constexpr std::uint32_t up = 0x000A;
// Twelve characters, the length the tests expect of a generated code too, so a start keeps it
// where it replaces "short".
constexpr char keptCode[] = "mmmmnnnnpppp";

std::int64_t fakeNow = 0;
// Time stands still until a test assigns fakeNow, so a time limit can be checked to the exact
// millisecond however slowly the test runs.
std::int64_t fakeClock() {
    return fakeNow;
}

// Builds an eleven-byte report with the button bits low byte first: buttons 0x0102 gives 0x02 in
// byte 2 and 0x01 in byte 3. The last seven bytes stay zero.
Bytes report(std::uint8_t profile, std::uint16_t buttons) {
    return {0x30,
            profile,
            static_cast<std::uint8_t>(buttons & 0xFF),
            static_cast<std::uint8_t>(buttons >> 8),
            0,
            0,
            0,
            0,
            0,
            0,
            0};
}

// The loop with WebPort set, in a temporary working folder, injecting into a recording.
class WebLink : public WorkingFolderTest {
protected:
    // The base class goes first, because the tests write their files by relative name into the
    // folder it sets up. fakeNow outlives a test, so it is put back to 0 here.
    void SetUp() override {
        WorkingFolderTest::SetUp();
        udpPort = freePort();
        webPort = freeTcpPort();
        fakeNow = 0;
    }

    // The reverse order of SetUp: the program lets go of its state before the working folder is
    // given up.
    void TearDown() override {
        resetProgramState();
        WorkingFolderTest::TearDown();
    }

    // Starts with these lines added to [Settings]; the start's lines on standard output.
    std::string start(const std::string& lines) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before startUp runs.
        std::ofstream("vantrel.ini") << "[Settings]\nPort=" << udpPort << "\nDebug=1\n" << lines;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        startUp(0, nullptr);
        // Set before the first step, so that step already runs on the fake time.
        setClock(fakeClock);
        // Run while output is still captured, so the returned text holds what startUp and this
        // first step printed.
        runOnce();
        stderrText = ::testing::internal::GetCapturedStderr();
        return ::testing::internal::GetCapturedStdout();
    }
    std::string startWithWebPort(const std::string& more = "") {
        return start("WebPort=" + std::to_string(webPort) + "\n" + more);
    }

    // Runs loop steps until done() or a generous bound; what the steps printed stays unseen.
    bool stepUntil(const std::function<bool()>& done) {
        // done() is asked before each step, so a condition that already holds costs no step. It is
        // asked once more after the last one, and a test that ignores the result fails at its next
        // check instead.
        for (int i = 0; i < 200 && !done(); ++i) {
            runOnce();
        }
        return done();
    }

    // As stepUntil, from what a loop of the window's own runs, which never waits.
    static bool serveUntil(const std::function<bool()>& done) {
        // The sleep gives the network time to deliver: 500 rounds of 2 ms make at least a second,
        // where rounds without a pause could all pass before a message arrives.
        for (int i = 0; i < 500 && !done(); ++i) {
            serveDuringModalLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Opens a connection (101 is the HTTP status for a switch to WebSocket) and sends the code as
    // its first message. It does not wait for the code to be accepted; messages on one connection
    // keep their order, so a report sent next is still read after the code. The server must
    // already be started.
    std::unique_ptr<WebClient> pairedPhone() {
        auto phone = std::make_unique<WebClient>(webPort);
        EXPECT_EQ(phone->open(), 101);
        phone->sendText(webLink.pairingCode());
        return phone;
    }

    // Sends a report from phone and steps the loop until it pressed or released something.
    Records pressFrom(WebClient& phone, std::uint8_t profile, std::uint16_t buttons) {
        phone.sendBinary(report(profile, buttons));
        // The record list must be empty on entry, or the wait ends at once with older records. If
        // nothing is injected within the bound, the result is empty and the caller's comparison
        // fails.
        stepUntil([this] { return !doubles.injector.records.empty(); });
        return taken();
    }

    Records taken() {
        // A moved-from vector is valid but its content is unspecified, so clear() is what makes
        // the list empty for the next wait.
        Records records = std::move(doubles.injector.records);
        doubles.injector.records.clear();
        return records;
    }

    std::uint16_t udpPort = 0;
    std::uint16_t webPort = 0;
    std::string stderrText;
    InstalledDoubles doubles;
};

TEST_F(WebLink, UnsetWebPortServesNothingAndMakesNoCode) {
    start("");
    EXPECT_EQ(webLink.server(), nullptr);
    EXPECT_FALSE(fs::exists(webCodeFileName));
    WebClient phone(webPort);
    // Here 0 means that no handshake answer came, where a served port gives 101.
    EXPECT_EQ(phone.open(), 0);
}

TEST_F(WebLink, StartMakesAnOwnerOnlyCodeFileAndSaysWhereToOpenThePage) {
    const std::string printed = startWithWebPort();
    ASSERT_NE(webLink.server(), nullptr);
    std::ifstream file(webCodeFileName);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line.size(), 12u);
    EXPECT_EQ(line, webLink.pairingCode());
    // Compared for equality, so a permission bit for the group or for others fails the test.
    EXPECT_EQ(fs::status(webCodeFileName).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // The code stands after the '#': a browser keeps that part of an address to itself and does
    // not send it in the page request.
    const std::string page =
        "Phone page: http://127.0.0.1:" + std::to_string(webPort) + "/#" + line + "\n";
    EXPECT_NE(printed.find(page), std::string::npos) << printed;
}

TEST_F(WebLink, AKeptCodeIsUsedAndAnEditedOneReplaced) {
    // Written before the start, which is when the code file is looked at.
    std::ofstream(webCodeFileName) << keptCode << "\n";
    startWithWebPort();
    EXPECT_EQ(webLink.pairingCode(), keptCode);
    // Without this the second start would run on the first one's state and could still show the
    // kept code.
    resetProgramState();
    std::ofstream(webCodeFileName) << "short\n";
    startWithWebPort();
    EXPECT_NE(webLink.pairingCode(), "short");
    EXPECT_EQ(webLink.pairingCode().size(), 12u);
}

TEST_F(WebLink, TheSettingTurnsTheServerOnAndOff) {
    start("");
    // A changed setting takes effect in a loop step, so each change is followed by runOnce before
    // the server is looked at.
    settings->setWebPort(webPort);
    ::testing::internal::CaptureStdout();
    runOnce();
    ::testing::internal::GetCapturedStdout();
    ASSERT_NE(webLink.server(), nullptr);
    EXPECT_EQ(WebClient(webPort).open(), 101);
    settings->setWebPort(0);
    runOnce();
    EXPECT_EQ(webLink.server(), nullptr);
    EXPECT_EQ(WebClient(webPort).open(), 0);
}

// WebPort turned off or moved ends every connection at once, with no closed event for each.
TEST_F(WebLink, TurningWebPortOffOrMovingItLetsGoOfThePhonesKeysOnly) {
    const std::uint16_t otherPort = freeTcpPort();
    // One round turns the port off, the other moves it. The 0 is spelled as std::uint16_t so that
    // both elements of the list have the same type.
    for (const std::uint16_t newPort : {std::uint16_t{0}, otherPort}) {
        SCOPED_TRACE(newPort);
        startWithWebPort();
        const std::unique_ptr<WebClient> phone = pairedPhone();
        EXPECT_EQ(pressFrom(*phone, 1, ButtonMask::a), (Records{keyRecord(0x41, down)}));
        UdpClient handheld;
        ASSERT_EQ(handheld.open("127.0.0.1", udpPort), 0);
        ASSERT_GT(handheld.send(report(3, ButtonMask::x)), 0);
        // The handheld now holds 0x58 while the phone holds 0x41, so the records below can tell
        // whose key was let go of.
        stepUntil([this] { return !doubles.injector.records.empty(); });
        EXPECT_EQ(taken(), (Records{keyRecord(0x58, down)}));

        settings->setWebPort(newPort);
        ::testing::internal::CaptureStdout();
        runOnce();
        ::testing::internal::GetCapturedStdout();
        // Exactly one release is expected: an additional up for 0x58 would make the comparison
        // fail, so this also proves that the handheld's key stays down.
        EXPECT_EQ(taken(), (Records{keyRecord(0x41, up)}));
        EXPECT_EQ(WebClient(webPort).open(), 0);
        if (newPort != 0) {
            EXPECT_EQ(WebClient(newPort).open(), 101);
        }
        // TearDown runs only after both rounds, so the first round has to clear the program's
        // state itself.
        resetProgramState();
    }
}

TEST_F(WebLink, APairedPhoneDrivesItsProfileAndGetsLayoutAndEchoOnItsConnection) {
    startWithWebPort();
    // Written after the start but before the first report for profile 7, whose bindings it
    // supplies: A now gives 0x51 instead of the 0x41 seen in the other tests.
    std::ofstream("vantrel.p7.ini") << "[Profile]\nA=KEY_Q\nTouch00=KEY_A\n";
    const std::unique_ptr<WebClient> phone = pairedPhone();
    EXPECT_EQ(pressFrom(*phone, 7, ButtonMask::a), (Records{keyRecord(0x51, down)}));
    const std::optional<Bytes> layout = phone->receive();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->size(), 61u);
    EXPECT_EQ((*layout)[0], 0x31);
    EXPECT_EQ((*layout)[1], 0x41);  // Touch00

    const std::size_t row =
        sendersHeard.find(Sender{0x7F000001, phone->localPort(), SenderLink::webSocket});
    // An index below size() means that the row was found; it has to be checked before the row is
    // used.
    ASSERT_LT(row, sendersHeard.size());
    EXPECT_EQ(sendersHeard[row].profileNumber, 7);
    phone->sendBinary({0xFF, 1, 2, 3});
    // The press was datagram 1 and this echo request is 2, so the text message with the pairing
    // code is not counted.
    stepUntil([row] { return sendersHeard[row].datagrams == 2; });
    // Four bytes were sent and eleven come back, the rest filled with zeros.
    EXPECT_EQ(phone->receive(), (Bytes{0xFF, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pressFrom(*phone, 7, 0), (Records{keyRecord(0x51, up)}));
}

TEST_F(WebLink, AClosedConnectionLetsGoOfWhatItHeld) {
    startWithWebPort();
    const std::unique_ptr<WebClient> phone = pairedPhone();
    EXPECT_EQ(pressFrom(*phone, 0, ButtonMask::a | ButtonMask::b),
              (Records{keyRecord(0x41, down), keyRecord(0x42, down)}));
    phone->close();
    EXPECT_TRUE(stepUntil([this] { return !doubles.injector.records.empty(); }));
    // One closed connection has to release both keys it held, in the order they were pressed.
    EXPECT_EQ(taken(), (Records{keyRecord(0x41, up), keyRecord(0x42, up)}));
}

// A phone that sends faster than the loop steps is taken a step's share at a time, as a
// handheld is, so the UDP share and the window's messages still come between.
TEST_F(WebLink, OneStepTakesAtMostAShareOfAPhonesMessages) {
    startWithWebPort();
    const std::unique_ptr<WebClient> phone = pairedPhone();
    EXPECT_EQ(pressFrom(*phone, 0, ButtonMask::a), (Records{keyRecord(0x41, down)}));
    const std::size_t row =
        sendersHeard.find(Sender{0x7F000001, phone->localPort(), SenderLink::webSocket});
    ASSERT_LT(row, sendersHeard.size());
    for (int i = 0; i < 100; ++i) {
        // A is held already, so the series starts with a release (i = 0) and then alternates; each
        // message changes the button state.
        phone->sendBinary(report(0, i % 2 == 0 ? 0 : ButtonMask::a));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // for all of them to be waiting
    // Called directly instead of through runOnce, so that exactly one share is measured.
    webLink.receiveShare(datagramsPerStep);
    // The first press counts 1 and the share may add up to 32, so at most 33 here. The steps that
    // follow bring the rest: 1 + 100 = 101.
    EXPECT_LE(sendersHeard[row].datagrams, 1u + 32u);
    EXPECT_TRUE(stepUntil([row] { return sendersHeard[row].datagrams == 101; }));
}

TEST_F(WebLink, ASilentConnectionLetsGoAfterReleaseAfter) {
    startWithWebPort("ReleaseAfter=100\n");
    const std::unique_ptr<WebClient> phone = pairedPhone();
    EXPECT_EQ(pressFrom(*phone, 0, ButtonMask::a), (Records{keyRecord(0x41, down)}));
    // The report was heard at time 0. A silence of exactly 100 ms is still within
    // ReleaseAfter=100; at 101 the key is let go of.
    fakeNow = 100;
    runOnce();
    EXPECT_EQ(taken(), Records{});
    fakeNow = 101;
    runOnce();
    EXPECT_EQ(taken(), (Records{keyRecord(0x41, up)}));
}

// A menu open or the window being moved: the phone's reports are served meanwhile, so that a
// key it keeps holding is not let go of as silent.
TEST_F(WebLink, APhoneIsServedDuringTheWindowsOwnLoops) {
    startWithWebPort("ReleaseAfter=100\n");
    const std::unique_ptr<WebClient> phone = pairedPhone();
    phone->sendBinary(report(0, ButtonMask::a));
    EXPECT_TRUE(serveUntil([this] { return !doubles.injector.records.empty(); }));
    EXPECT_EQ(taken(), (Records{keyRecord(0x41, down)}));
    EXPECT_EQ(phone->receive().value_or(Bytes{}).size(), 61u) << "the layout reply";

    const std::size_t row =
        sendersHeard.find(Sender{0x7F000001, phone->localPort(), SenderLink::webSocket});
    ASSERT_LT(row, sendersHeard.size());
    // The second report at 90 starts the silence anew. At 150 only 60 ms have passed since it,
    // though 150 since the press, so the key stays down; at 191 it is 101 ms and the key goes up.
    fakeNow = 90;
    phone->sendBinary(report(0, ButtonMask::a));  // still held
    EXPECT_TRUE(serveUntil([row] { return sendersHeard[row].datagrams == 2; }));
    fakeNow = 150;
    serveDuringModalLoop();
    EXPECT_EQ(taken(), Records{});
    fakeNow = 191;
    serveDuringModalLoop();
    EXPECT_EQ(taken(), (Records{keyRecord(0x41, up)}));
}

// At file level because the sink below captures nothing.
std::size_t heardInside = 0;

// A loop that a phone's datagram starts (a message the system delivers during the injection)
// leaves the phone's next message to its turn, as it does a handheld's.
TEST_F(WebLink, AWindowLoopDuringAPhonesDatagramLeavesTheNextForLater) {
    startWithWebPort();
    const std::unique_ptr<WebClient> phone = pairedPhone();
    heardInside = 0;
    // The sink runs while the phone's first datagram is being handled. It starts a nested loop and
    // then notes the count: 1 shows that the nested loop left the second message alone.
    setHandheldChangeSink([](std::size_t row) {
        serveDuringModalLoop();
        heardInside = sendersHeard[row].datagrams;
    });
    phone->sendBinary(report(0, ButtonMask::a));
    phone->sendBinary({0xFF, 9});
    // Without the wait the second message might not have arrived when the nested loop runs, and
    // the check would pass without testing anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // both handed to the loop
    EXPECT_TRUE(
        stepUntil([] { return sendersHeard.size() == 1 && sendersHeard[0].datagrams == 2; }));
    EXPECT_EQ(heardInside, 1u);
    EXPECT_EQ(phone->receive().value_or(Bytes{}).size(), 61u) << "the layout reply first";
    EXPECT_EQ(phone->receive(), (Bytes{0xFF, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(WebLink, TwoPhonesAndAHandheldAtOnceEachWithItsOwnLayoutAndReleases) {
    startWithWebPort();
    const std::unique_ptr<WebClient> first = pairedPhone();
    const std::unique_ptr<WebClient> second = pairedPhone();
    UdpClient handheld;
    ASSERT_EQ(handheld.open("127.0.0.1", udpPort), 0);
    EXPECT_EQ(pressFrom(*first, 1, ButtonMask::a), (Records{keyRecord(0x41, down)}));
    EXPECT_EQ(pressFrom(*second, 2, ButtonMask::b), (Records{keyRecord(0x42, down)}));
    ASSERT_GT(handheld.send(report(3, ButtonMask::x)), 0);
    stepUntil([this] { return !doubles.injector.records.empty(); });
    EXPECT_EQ(taken(), (Records{keyRecord(0x58, down)}));
    // value_or turns a missing reply into an empty one, so the size check fails instead of an
    // empty optional being read.
    EXPECT_EQ(first->receive().value_or(Bytes{}).size(), 61u);
    EXPECT_EQ(second->receive().value_or(Bytes{}).size(), 61u);
    EXPECT_EQ(handheld.receive(5000).value_or(ReceivedDatagram{}).bytes.size(), 61u);

    second->close();
    EXPECT_TRUE(stepUntil([this] { return !doubles.injector.records.empty(); }));
    EXPECT_EQ(taken(), (Records{keyRecord(0x42, up)}));  // only what the second phone held
    // The first phone's key is still down after the second phone has gone, and its own report
    // releases it.
    EXPECT_EQ(pressFrom(*first, 1, 0), (Records{keyRecord(0x41, up)}));
    int browsers = 0;
    for (std::size_t row = 0; row < sendersHeard.size(); ++row) {
        browsers += sendersHeard[row].sender.link == SenderLink::webSocket ? 1 : 0;
    }
    EXPECT_EQ(sendersHeard.size(), 3u);
    EXPECT_EQ(browsers, 2);
}

// Closed at accept, and said as a refused handheld is.
TEST_F(WebLink, AllowAppliesToAPhonesAddress) {
    startWithWebPort("Allow=10.0.0.0/8\n");
    WebClient phone(webPort);
    EXPECT_EQ(phone.open(), 0);
    ::testing::internal::CaptureStderr();
    // The refusal is noted and printed by a loop step, so the steps have to run while the error
    // stream is captured.
    stepUntil([] { return sendersHeard.size() == 1; });
    const std::string refused = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sendersHeard.size(), 1u);
    EXPECT_FALSE(sendersHeard[0].allowed);
    EXPECT_EQ(clientTable[5], nullptr);
    EXPECT_EQ(taken(), Records{});
    EXPECT_NE(refused.find("127.0.0.1"), std::string::npos) << refused;
}

TEST_F(WebLink, AChangedAllowReachesTheServer) {
    startWithWebPort("Allow=10.0.0.0/8\n");
    // Opening the stream empties the file, so both ports are written again with their old values;
    // otherwise the reload would change more than Allow.
    std::ofstream("vantrel.ini") << "[Settings]\nPort=" << udpPort << "\nWebPort=" << webPort
                                 << "\nAllow=127.0.0.1\n";
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(reloadFile("vantrel.ini"));
    runOnce();
    ::testing::internal::GetCapturedStdout();
    const std::unique_ptr<WebClient> phone = pairedPhone();
    EXPECT_EQ(pressFrom(*phone, 0, ButtonMask::a), (Records{keyRecord(0x41, down)}));
}

TEST_F(WebLink, ANewCodeClosesPairedPhonesLetsGoOfTheirKeysAndIsKept) {
    startWithWebPort();
    // A copy, taken before the code is replaced, to compare with the new one.
    const std::string old = webLink.pairingCode();
    const std::unique_ptr<WebClient> phone = pairedPhone();
    EXPECT_EQ(pressFrom(*phone, 0, ButtonMask::a), (Records{keyRecord(0x41, down)}));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(webLink.makeNewPairingCode(), 0);
    // Codes from 4000 to 4999 are left to applications by the WebSocket standard, so 4002 is the
    // program's own and not a general failure.
    EXPECT_EQ(phone->closeCode(), 4002);
    EXPECT_TRUE(stepUntil([this] { return !doubles.injector.records.empty(); }));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(taken(), (Records{keyRecord(0x41, up)}));
    EXPECT_NE(webLink.pairingCode(), old);
    // The file has to hold the new code as well, since a later start takes its code from there.
    std::ifstream file(webCodeFileName);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, webLink.pairingCode());
    EXPECT_NE(printed.find("New pairing code; every paired browser was closed"), std::string::npos);
    EXPECT_NE(printed.find("/#" + line), std::string::npos);
}

}  // namespace
}  // namespace VTR
