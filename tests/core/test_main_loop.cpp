#include "core/main_loop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/log.h"
#include "core/loop_wait.h"
#include "input/joystick_bank.h"
#include "input/vjoy/vjoy_joystick_io.h"
#include "net/udp_endpoint.h"
#include "tests/config/working_folder.h"
#include "tests/input/recording_doubles.h"
#include "tests/input/vjoy/recording_vjoy_api.h"
#include "tests/net/free_port.h"
#include "tests/net/scripted_socket_api.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;
using Records = std::vector<InputRecord>;

// The loop's clock in these tests: it stands still unless a test moves it, so that time spent
// in real waits never counts as a handheld's silence.
std::int64_t fakeNow = 0;
std::int64_t fakeClock() {
    return fakeNow;
}

// The handheld's side: one loopback socket that sends to the server and reads its replies.
class Handheld {
public:
    // Any 127/8 address is this machine, so localAddress lets a test speak from a second one.
    explicit Handheld(std::uint16_t serverPort, std::uint32_t localAddress = INADDR_LOOPBACK)
        : fd(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(localAddress);
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        server.sin_family = AF_INET;
        server.sin_port = htons(serverPort);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Handheld() { ::close(fd); }
    Handheld(const Handheld&) = delete;
    Handheld& operator=(const Handheld&) = delete;

    void send(const Bytes& bytes) {
        ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&server),
                 sizeof server);
    }

    std::uint16_t port() const {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        return ntohs(local.sin_port);
    }

    // The next datagram, if one arrives within a short wait.
    std::optional<Bytes> receive(int timeoutMs = 200) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) != 1) {
            return std::nullopt;
        }
        Bytes buffer(128);
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        buffer.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return buffer;
    }

private:
    int fd;
    sockaddr_in server{};
};

// Runs the program in a temporary working folder with vantrel.ini naming a free port.
class MainLoop : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        port = freePort();
        std::ofstream("vantrel.ini") << "[Settings]\nPort=" << port << "\nDebug=1\n";
        fakeNow = 0;
    }

    void TearDown() override {
        resetProgramState();
        WorkingFolderTest::TearDown();
    }

    void start() {
        ::testing::internal::CaptureStderr();
        startUp(0, nullptr);
        setClock(fakeClock);
        runOnce();  // the first step reopens on the settings port
        ::testing::internal::GetCapturedStderr();
    }

    // Lets the loop take the datagram just sent.
    void step() {
        for (int i = 0; i < 5; ++i) {
            runOnce();
        }
    }

    std::uint16_t port = 0;
};

Bytes inputReport(std::uint8_t profile, std::uint16_t buttons = 0) {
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

TEST_F(MainLoop, FirstReportOfAProfileGetsOneLayoutReply) {
    start();
    std::ofstream("vantrel.p7.ini") << "[Profile]\nTouch00=KEY_A\nTouch03X=300\n";
    Handheld handheld(port);
    handheld.send(inputReport(7, 0x0001));
    step();
    const std::optional<Bytes> reply = handheld.receive();
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->size(), 61u);
    EXPECT_EQ((*reply)[0], 0x31);
    EXPECT_EQ((*reply)[1], 0x41);     // Touch00
    EXPECT_EQ((*reply)[1 + 15], 44);  // Touch03X, 300 cut to 8 bits
    ASSERT_NE(clientTable[7], nullptr);
    EXPECT_EQ(clientTable[7]->isPressed(0x0001), 0x0001);

    handheld.send(inputReport(7, 0x0000));
    step();
    EXPECT_FALSE(handheld.receive().has_value());
    EXPECT_EQ(clientTable[7]->isReleased(0x0001), 0x0001);
}

TEST_F(MainLoop, ClientMadeBeforeTheFirstReportStillGetsItsLayout) {
    start();
    clientTable[0] = std::make_unique<Client>();  // as the profile page does at start
    clientTable[0]->setSlot(Slot::touchKey, 0x41);
    Handheld handheld(port);
    handheld.send(inputReport(0));
    step();
    const std::optional<Bytes> reply = handheld.receive();
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->size(), 61u);
    EXPECT_EQ((*reply)[1], 0x41);  // the page's Client, not a fresh load

    Handheld second(port);  // another port: another sender
    second.send(inputReport(0));
    step();
    EXPECT_EQ(second.receive().value_or(Bytes{}).size(), 61u);
    handheld.send(inputReport(0));
    step();
    EXPECT_EQ(handheld.receive().value_or(Bytes{}).size(), 61u);  // it took the number back
    handheld.send(inputReport(0));
    step();
    EXPECT_FALSE(handheld.receive(50).has_value());
}

// Replies are kept rather than sent, so that senders can differ in address too.
class RecordingReplies final : public ReplySender {
public:
    void send(const Sender& to, const std::uint8_t* data, int length) override {
        sentTo.push_back(to);
        sent.emplace_back(data, data + length);
    }
    std::vector<Sender> sentTo;
    std::vector<Bytes> sent;
};

DatagramBytes reportBytes(std::uint8_t profile) {
    DatagramBytes bytes{};
    bytes[0] = 0x30;
    bytes[1] = profile;
    return bytes;
}

TEST_F(MainLoop, LayoutGoesToEachNewSenderOfAProfileNumber) {
    start();
    clientTable[0] = std::make_unique<Client>();
    const Sender a{0x7F000001, 40000};
    const Sender samePortOtherAddress{0x7F000002, 40000};
    const Sender sameAddressOtherPort{0x7F000001, 40001};
    struct Step {
        DatagramBytes bytes;
        Sender sender;
        bool layout;
    };
    const Step steps[] = {
        {reportBytes(0), a, true},  // Client already made
        {reportBytes(0), a, false},
        {{0xFF, 0}, samePortOtherAddress, false},  // an echo is no report
        {reportBytes(0), samePortOtherAddress, true},
        {reportBytes(0), samePortOtherAddress, false},
        {reportBytes(0), sameAddressOtherPort, true},
        {reportBytes(0), a, true},
        {reportBytes(7), a, true},  // each number on its own
        {reportBytes(0), a, false},
        {reportBytes(7), a, false},
        {{0x31, 7}, sameAddressOtherPort, false},
        {reportBytes(7), a, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        RecordingReplies replies;
        handleDatagram(steps[i].bytes, steps[i].sender, replies);
        for (const Sender& to : replies.sentTo) {
            EXPECT_EQ(to, steps[i].sender);
        }
        if (steps[i].bytes[0] == 0xFF) {
            EXPECT_EQ(replies.sent.size(), 1u);
            continue;
        }
        ASSERT_EQ(replies.sent.size(), steps[i].layout ? 1u : 0u);
        if (steps[i].layout) {
            EXPECT_EQ(replies.sent[0].size(), 61u);
            EXPECT_EQ(replies.sent[0][0], 0x31);
        }
    }
}

TEST_F(MainLoop, EchoRequestComesBackPaddedToElevenBytes) {
    start();
    Handheld handheld(port);
    handheld.send({0xFF, 1, 2, 3});
    step();
    const std::optional<Bytes> reply = handheld.receive();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, (Bytes{0xFF, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MainLoop, OtherKindsChangeNothing) {
    start();
    Handheld handheld(port);
    for (std::uint8_t kind : {0x31, 0x00, 0x2F, 0xFE}) {
        handheld.send({kind, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    step();
    EXPECT_FALSE(handheld.receive().has_value());
    for (const auto& client : clientTable) {
        EXPECT_EQ(client, nullptr);
    }
}

// Loopback is left out, so the handheld on 127.0.0.1 is a stranger here.
TEST_F(MainLoop, RefusedSenderGetsNothingAndIsReportedOnce) {
    std::ofstream("vantrel.ini") << "[Settings]\nPort=" << port << "\nAllow=10.0.0.0/8\n";
    start();
    Handheld handheld(port);
    ::testing::internal::CaptureStderr();
    handheld.send(inputReport(7, 0x0001));
    handheld.send({0xFF, 1, 2, 3});
    handheld.send(inputReport(8, 0x0002));
    for (int i = 0; i < 3; ++i) {
        step();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(handheld.receive().has_value());
    for (const auto& client : clientTable) {
        EXPECT_EQ(client, nullptr);
    }
    EXPECT_FALSE(fs::exists("vantrel.p7.ini"));
    EXPECT_FALSE(fs::exists("vantrel.p8.ini"));
    const std::string line =
        "Refused 127.0.0.1 port " + std::to_string(handheld.port()) +
        ": not allowed to send. To allow it, put this line in [Settings] of vantrel.ini: "
        "Allow=10.0.0.0/8, 127.0.0.1\n";
    EXPECT_EQ(errors, line);
    EXPECT_EQ(refusedSenders.datagramsFrom(0x7F000001), 3u);
    ASSERT_EQ(sendersHeard.size(), 1u);
    EXPECT_FALSE(sendersHeard[0].allowed);
    EXPECT_EQ(sendersHeard[0].datagrams, 3u);
}

// A stranger's datagram between two of the handheld's leaves the replies with the handheld.
TEST_F(MainLoop, RepliesStayWithTheLatestAllowedSender) {
    std::ofstream("vantrel.ini") << "[Settings]\nPort=" << port << "\nAllow=127.0.0.1\n";
    start();
    Handheld handheld(port);
    Handheld stranger(port, 0x7F000002);
    handheld.send({0xFF, 1});
    step();
    ASSERT_EQ(handheld.receive().value_or(Bytes{0, 0})[1], 1);
    ::testing::internal::CaptureStderr();
    stranger.send({0xFF, 2});
    step();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Refused 127.0.0.2 port "), std::string::npos) << errors;
    EXPECT_EQ(endpoint->lastSender(), (Sender{0x7F000002, stranger.port()}));
    EXPECT_FALSE(stranger.receive(50).has_value());
    EXPECT_FALSE(handheld.receive(50).has_value());
    handheld.send({0xFF, 3});
    step();
    EXPECT_EQ(handheld.receive().value_or(Bytes{0, 0})[1], 3);
    EXPECT_FALSE(stranger.receive(50).has_value());
}

TEST_F(MainLoop, HandlesEveryQueuedDatagramInOneStepInArrivalOrder) {
    start();
    Handheld handheld(port);
    for (std::uint8_t id = 1; id <= 3; ++id) {
        handheld.send({0xFF, id});
    }
    ::usleep(20 * 1000);
    runOnce();
    for (std::uint8_t id = 1; id <= 3; ++id) {
        EXPECT_EQ(handheld.receive(50).value_or(Bytes{0, 0})[1], id);
    }
}

TEST_F(MainLoop, PortChangeReopensEvenAfterDisconnect) {
    start();
    endpoint->close();
    const std::uint16_t newPort = freePort();
    settings->setPort(newPort);
    runOnce();
    EXPECT_TRUE(endpoint->isConnected());
    EXPECT_EQ(endpoint->getPort(), newPort);
    Handheld handheld(newPort);
    handheld.send({0xFF, 7});
    step();
    EXPECT_TRUE(handheld.receive().has_value());
}

// What the endpoint hook saw each time it ran: whether the endpoint was open, and on which port.
std::vector<std::pair<bool, std::uint16_t>> hookSaw;

TEST_F(MainLoop, EndpointHookRunsAfterEachReopenWithTheStateItLeft) {
    setEndpointHook([] { hookSaw.emplace_back(endpoint->isConnected(), endpoint->getPort()); });
    hookSaw.clear();
    start();
    runOnce();  // no port change: no reopen, no call
    const std::uint16_t taken = freePort();
    UdpEndpoint other;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(other.open(taken), 0);
    settings->setPort(taken);
    runOnce();
    ::testing::internal::GetCapturedStderr();
    const std::uint16_t free = freePort();
    settings->setPort(free);
    runOnce();
    const std::vector<std::pair<bool, std::uint16_t>> expected = {
        {true, port}, {false, taken}, {true, free}};
    EXPECT_EQ(hookSaw, expected);
}

TEST_F(MainLoop, ClosedEndpointReadsNothingAndLoopRuns) {
    start();
    endpoint->close();
    Handheld handheld(port);
    handheld.send({0xFF, 7});
    step();
    EXPECT_TRUE(running);
    EXPECT_FALSE(handheld.receive(50).has_value());
}

TEST_F(MainLoop, CommandLinePortIsNotStoredAndSettingsPortWins) {
    char program[] = "vantrel";
    char portOption[] = "--port=1234";
    char unknown[] = "--verbose";
    char* argv[] = {program, portOption, unknown};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    startUp(3, argv);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nPort: 1234\n");
    EXPECT_EQ(settings->getPort(), port);
    runOnce();
    EXPECT_EQ(endpoint->getPort(), port);
}

TEST_F(MainLoop, ExitEndsTheLoop) {
    start();
    running = false;
    settings->setPort(freePort());
    runOnce();
    EXPECT_EQ(endpoint->getPort(), port);  // a stopped loop does nothing
}

// What a handler changes must not sit out the step's wait: Exit ends the loop at once, a new
// port is opened by the very next step.
std::uint16_t portChosenByHandler = 0;

TEST_F(MainLoop, HandlerChangesSkipTheWait) {
    start();
    struct Case {
        const char* name;
        MessagePump handler;
    };
    const Case cases[] = {
        {"exit",
         [] {
             running = false;
             return 1;
         }},
        {"port change",
         [] {
             settings->setPort(portChosenByHandler);
             return 1;
         }},
    };
    for (const Case& c : cases) {
        running = true;
        portChosenByHandler = freePort();
        setMessagePump(c.handler);
        const auto before = std::chrono::steady_clock::now();
        runOnce();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - before;
        EXPECT_LT(took.count(), loopWaitLimitMs / 2.0) << c.name;
    }
    setMessagePump(nullptr);
    runOnce();
    EXPECT_EQ(endpoint->getPort(), portChosenByHandler);
}

// A step that a datagram alone woke leaves the message queue alone until 2 ms after the last
// look; a step whose wait ended on its bound looks at once.
Handheld* pumpSender = nullptr;
bool sendOnPump = false;
int pumps = 0;

TEST_F(MainLoop, DatagramWakeSkipsThePumpForTwoMilliseconds) {
    start();
    Handheld handheld(port);
    pumpSender = &handheld;
    setMessagePump([] {
        ++pumps;
        if (sendOnPump) {
            pumpSender->send({0xFF, 1});  // ready before the step's wait, so it ends that wait
        }
        return 1;
    });
    const struct {
        const char* name;
        int laterMs;
        int pumpsOfTheNextStep;
    } cases[] = {{"at once", 0, 0}, {"1 ms later", 1, 0}, {"2 ms later", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pumps = 0;
        sendOnPump = true;
        runOnce();
        sendOnPump = false;
        EXPECT_EQ(pumps, 1) << "the wait before ended on its bound";
        fakeNow += c.laterMs;
        pumps = 0;
        runOnce();
        EXPECT_EQ(pumps, c.pumpsOfTheNextStep);
        EXPECT_EQ(handheld.receive().value_or(Bytes{0, 0})[1], 1) << "the datagram was handled";
    }
    setMessagePump(nullptr);
}

// Reports handed straight to the dispatch, with the injected events recorded: what each
// report, step and ending of the program presses and releases.
class HeldRelease : public MainLoop {
protected:
    void start(const std::string& releaseAfter) {
        std::ofstream("vantrel.ini", std::ios::app) << "ReleaseAfter=" << releaseAfter << "\n";
        MainLoop::start();
        ::testing::internal::CaptureStderr();  // the default profiles' missing files
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStderr();
        MainLoop::TearDown();
    }

    // The default profile maps A to KEY_A, B to KEY_B and X to KEY_X.
    void hear(std::uint8_t profile, std::uint16_t buttons) {
        struct : ReplySender {
            void send(const Sender&, const std::uint8_t*, int) override {}
        } noReplies;
        InputReport report;
        report.kind = inputReportKind;
        report.profileNumber = profile;
        report.buttons = buttons;
        handleDatagram(report.encode(), Sender{0x7F000001, 50000}, noReplies);  // loopback
    }

    // What was injected since the last call.
    Records sent() {
        Records records = std::move(doubles.injector.records);
        doubles.injector.records.clear();
        return records;
    }

    InstalledDoubles doubles;
};

constexpr std::uint32_t down = 0x0008;
constexpr std::uint32_t up = 0x000A;

TEST_F(HeldRelease, SilenceLongerThanReleaseAfterReleasesAndTheNextReportPressesAgain) {
    start("100");
    struct Step {
        const char* what;
        std::int64_t at;
        int buttons;  // -1: no report, only a loop step
        Records expected;
    };
    const Step steps[] = {
        {"A and B go down",
         0,
         ButtonMask::a | ButtonMask::b,
         {keyRecord(0x41, down), keyRecord(0x42, down)}},
        {"silent for exactly ReleaseAfter", 100, -1, {}},
        {"silent for longer", 101, -1, {keyRecord(0x41, up), keyRecord(0x42, up)}},
        {"released once", 500, -1, {}},
        {"speaks again holding B", 600, ButtonMask::b, {keyRecord(0x42, down)}},
        {"each report restarts the silence", 690, ButtonMask::b, {}},
        {"not yet silent since the last one", 790, -1, {}},
        {"B comes up", 795, 0, {keyRecord(0x42, up)}},
        {"nothing held, nothing to release", 5000, -1, {}},
    };
    for (const Step& s : steps) {
        fakeNow = s.at;
        if (s.buttons >= 0) {
            hear(7, static_cast<std::uint16_t>(s.buttons));
        } else {
            runOnce();
        }
        EXPECT_EQ(sent(), s.expected) << s.what;
    }
}

TEST_F(HeldRelease, ReleaseAfterZeroNeverReleases) {
    start("0");
    hear(7, ButtonMask::a);
    EXPECT_EQ(sent(), Records{keyRecord(0x41, down)});
    fakeNow = 3600 * 1000;
    runOnce();
    EXPECT_EQ(sent(), Records{});
    EXPECT_EQ(waitBoundMs(fakeNow), 250);
}

// What a loop of the window's own runs from its timer while the steps are held up.
TEST_F(HeldRelease, ModalLoopShareAnswersWhatWaitsAndLetsGoOfSilentHandhelds) {
    start("100");
    Handheld handheld(port);
    handheld.send({0xFF, 7});
    handheld.send({0xFF, 8});
    serveDuringModalLoop();
    EXPECT_EQ(handheld.receive(), (Bytes{0xFF, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(handheld.receive(), (Bytes{0xFF, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    hear(7, ButtonMask::a);
    EXPECT_EQ(sent(), Records{keyRecord(0x41, down)});
    fakeNow = 101;
    serveDuringModalLoop();
    EXPECT_EQ(sent(), Records{keyRecord(0x41, up)});

    running = false;  // File > Exit chosen from the menu
    handheld.send({0xFF, 9});
    serveDuringModalLoop();
    EXPECT_FALSE(handheld.receive(50).has_value());
}

Handheld* insideHandheld = nullptr;
bool answeredInside = false;

// A loop that a datagram's handling starts (a message the system delivers meanwhile) leaves the
// next datagram to its turn.
TEST_F(MainLoop, ModalLoopShareDuringADatagramLeavesTheNextForLater) {
    start();
    Handheld handheld(port);
    insideHandheld = &handheld;
    answeredInside = false;
    setHandheldChangeSink([](std::size_t) {
        serveDuringModalLoop();
        answeredInside = insideHandheld->receive(0).has_value();
    });
    handheld.send(inputReport(7, ButtonMask::a));
    handheld.send({0xFF, 9});
    ::testing::internal::CaptureStderr();  // profile 7's missing file
    runOnce();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(answeredInside);
    EXPECT_EQ(handheld.receive().value_or(Bytes{}).size(), 61u) << "the layout reply first";
    EXPECT_EQ(handheld.receive(), (Bytes{0xFF, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The wait ends when the nearest holder falls silent, so the release is on time without the
// loop waking for nothing in between.
TEST_F(HeldRelease, WaitLastsUntilTheNearestSilenceAtMostTheLimit) {
    start("100");
    EXPECT_EQ(waitBoundMs(0), 250) << "nobody holds anything";
    fakeNow = 1000;
    hear(7, ButtonMask::a);
    fakeNow = 1040;
    hear(8, ButtonMask::x);
    hear(9, 0);  // heard, but holds nothing
    sent();
    struct Case {
        std::int64_t now;
        int bound;
    };
    const Case cases[] = {{1000, 101}, {1050, 51}, {1100, 1}, {1101, 0}, {1200, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(waitBoundMs(c.now), c.bound) << c.now;
    }
    fakeNow = 1101;
    runOnce();
    EXPECT_EQ(sent(), Records{keyRecord(0x41, up)});
    EXPECT_EQ(waitBoundMs(1101), 40) << "profile 8 heard at 1040";

    std::ofstream("vantrel.ini") << "[Settings]\nPort=" << port << "\nReleaseAfter=3000\n";
    settings->load();
    EXPECT_EQ(waitBoundMs(1101), 250) << "a far deadline waits the usual bound";
}

TEST_F(HeldRelease, ShutDownReleasesEveryClientInOrderOnceAndEndsTheLoop) {
    start("1000");
    hear(8, ButtonMask::x);
    hear(7, ButtonMask::b);
    hear(7, ButtonMask::b | ButtonMask::a);
    EXPECT_EQ(sent().size(), 3u);
    shutDown();
    EXPECT_EQ(sent(), (Records{keyRecord(0x42, up), keyRecord(0x41, up), keyRecord(0x58, up)}));
    EXPECT_FALSE(running);
    EXPECT_FALSE(endpoint->isConnected());
    shutDown();
    EXPECT_EQ(sent(), Records{});
}

TEST_F(HeldRelease, ClosingTheEndpointReleasesAndTheNextReportPressesAgain) {
    start("1000");
    const struct {
        const char* name;
        void (*close)();
    } cases[] = {
        {"disconnect", closeEndpoint},
        {"port change",
         [] {
             settings->setPort(freePort());
             runOnce();
         }},
    };
    for (const auto& c : cases) {
        hear(7, ButtonMask::a);
        sent();
        c.close();
        EXPECT_EQ(sent(), Records{keyRecord(0x41, up)}) << c.name;
        EXPECT_TRUE(running) << c.name;
        hear(7, ButtonMask::a);
        EXPECT_EQ(sent(), Records{keyRecord(0x41, down)}) << c.name;
        hear(7, 0);
        sent();
    }
    EXPECT_NE(endpoint->getPort(), port) << "the port change reopened elsewhere";
}

// The joystick of profiles 7 and 8 (X on JOY_03, Joy=0) on vJoy in memory, which may be
// given back; the device I/O outlives the program state that uses it.
class JoystickRelease : public HeldRelease {
protected:
    void start(const std::string& releaseAfter) {
        std::ofstream("vantrel.p7.ini") << "[Profile]\nX=JOY_03\n";
        std::ofstream("vantrel.p8.ini") << "[Profile]\nX=JOY_03\n";
        HeldRelease::start(releaseAfter);
        setDeviceIo(&io);
    }

    RecordingVjoyApi api;
    VjoyJoystickIo io{api};
};

TEST_F(JoystickRelease, JoystickGoesBackWhenTheLastHandheldUsingItFallsSilent) {
    start("100");
    hear(7, ButtonMask::x);
    hear(7, 0);  // used it, holds nothing
    fakeNow = 50;
    hear(8, ButtonMask::x);
    api.take();
    fakeNow = 101;
    runOnce();
    EXPECT_EQ(api.take(), std::vector<std::string>{}) << "8 still uses it";
    EXPECT_EQ(waitBoundMs(101), 50);
    fakeNow = 151;
    runOnce();
    EXPECT_EQ(api.take(), (std::vector<std::string>{"SetBtn(0, 1, 4)", "RelinquishVJD(1)"}));
    EXPECT_EQ(waitBoundMs(151), 250) << "nobody uses anything";
    hear(8, ButtonMask::x);
    const std::vector<std::string> calls = api.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "vJoyEnabled()") << "taken again";
    EXPECT_EQ(calls.back(), "SetBtn(1, 1, 4)");
}

TEST_F(JoystickRelease, DisconnectAndShutDownGiveTheJoystickBack) {
    start("0");
    hear(7, ButtonMask::x);
    hear(7, 0);
    api.take();
    closeEndpoint();
    EXPECT_EQ(api.take(), std::vector<std::string>{"RelinquishVJD(1)"});
    hear(8, ButtonMask::x);
    api.take();
    shutDown();
    EXPECT_EQ(api.take(), (std::vector<std::string>{"SetBtn(0, 1, 4)", "RelinquishVJD(1)"}));
}

// Profile 7's left stick on its joystick (vJoy's X, Y, RX and RY), its right one on W, S,
// A and D, as a phone's page sends them over its connection.
class StickRelease : public JoystickRelease {
protected:
    void start(const std::string& releaseAfter) {
        JoystickRelease::start(releaseAfter);
        std::ofstream("vantrel.p7.ini", std::ios::app)
            << "LeftStick=Joystick\nRightStick=Keys\nRightStickKeys=KEY_W,KEY_S,KEY_A,KEY_D\n";
        api.axes = {0x30, 0x31, 0x33, 0x34};
    }

    void hearSticks(std::int8_t lx, std::int8_t ly, std::int8_t rx, std::int8_t ry,
                    SenderLink link = SenderLink::webSocket, std::uint8_t profile = 7) {
        struct : ReplySender {
            void send(const Sender&, const std::uint8_t*, int) override {}
        } noReplies;
        const DatagramBytes bytes = {0x32,
                                     profile,
                                     static_cast<std::uint8_t>(lx),
                                     static_cast<std::uint8_t>(ly),
                                     static_cast<std::uint8_t>(rx),
                                     static_cast<std::uint8_t>(ry)};
        handleDatagram(bytes, Sender{0x7F000001, 50001, link}, noReplies);
    }

    // The SetAxis calls since the last look, and whether anything else was said to vJoy.
    std::vector<std::string> axisCalls() {
        std::vector<std::string> axes;
        for (const std::string& call : api.take()) {
            if (call.rfind("SetAxis", 0) == 0) {
                axes.push_back(call);
            }
        }
        return axes;
    }
};

// The loop steps the mouse while a stick drives it, between the page's messages too.
TEST_F(StickRelease, TheLoopMovesTheMouseInStepsWhileAStickDrivesIt) {
    std::ofstream("vantrel.p9.ini") << "[Profile]\nRightStick=Mouse\n";
    start("1000");
    EXPECT_EQ(waitBoundMs(0), 250);
    hearSticks(0, 0, 127, 0, SenderLink::webSocket, 9);
    EXPECT_EQ(waitBoundMs(0), 8);
    EXPECT_EQ(waitBoundMs(5), 3);
    const std::int64_t steps[] = {8, 16, 24};
    for (const std::int64_t at : steps) {
        fakeNow = at;
        runOnce();
    }
    EXPECT_EQ(sent(), (Records{mouseRecord(0x0001, 9, 0), mouseRecord(0x0001, 10, 0),
                               mouseRecord(0x0001, 9, 0)}));
    hearSticks(0, 0, 0, 0, SenderLink::webSocket, 9);
    fakeNow = 32;
    runOnce();
    EXPECT_EQ(sent(), Records{});
    EXPECT_EQ(waitBoundMs(32), 250);
}

TEST_F(StickRelease, AStickMessageFromAHandheldIsIgnored) {
    start("1000");
    hearSticks(127, 127, 127, 127, SenderLink::udp);
    EXPECT_EQ(clientTable[7], nullptr);
    EXPECT_EQ(api.take(), std::vector<std::string>{});
    EXPECT_EQ(sent(), Records{});
}

TEST_F(StickRelease, SticksMoveVjoysAxesAndPressKeysUntilCloseSilenceOrExitCentresThem) {
    const std::vector<std::string> centred = {"SetAxis(16384, 1, 0x30)", "SetAxis(16384, 1, 0x31)"};
    const struct {
        const char* name;
        void (*end)();
    } endings[] = {
        {"the connection closed",
         [] {
             releaseSender(Sender{0x7F000001, 50001, SenderLink::webSocket});
         }},
        {"silence",
         [] {
             fakeNow += 1001;
             runOnce();
         }},
        {"disconnect", closeEndpoint},
        {"exit", shutDown},
    };
    start("1000");
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        hearSticks(-127, 127, 0, -100);
        // A device taken again is shown every axis; only the left stick's are off centre.
        std::vector<std::string> moved = axisCalls();
        std::erase_if(
            moved, [](const std::string& call) { return call.rfind("SetAxis(16384, ", 0) == 0; });
        EXPECT_EQ(moved,
                  (std::vector<std::string>{"SetAxis(1, 1, 0x30)", "SetAxis(32767, 1, 0x31)"}));
        EXPECT_EQ(sent(), Records{keyRecord(0x57, down)});
        ending.end();
        EXPECT_EQ(axisCalls(), centred);
        EXPECT_EQ(sent(), Records{keyRecord(0x57, up)});
        EXPECT_TRUE(clientTable[7]->sticks().centred());
    }
}

// The loop over scripted sockets, whose queue and flood a test sets exactly; the fixture
// keeps the sockets alive until the program state that uses them is gone.
class ScriptedLoop : public MainLoop {
protected:
    void start() {
        sockets.api.receiveError = WinsockError::wouldBlock;
        sockets.api.nextSender = 0x0A;  // 10.10.10.10: private, allowed by default
        MainLoop::start();
    }

    // The ids (byte 1) of the echo replies sent so far.
    std::vector<int> repliedIds() const {
        std::vector<int> ids;
        for (const Bytes& reply : sockets.api.sent) {
            ids.push_back(reply[1]);
        }
        return ids;
    }

    InstalledSockets sockets;
};

std::vector<int> idsFrom(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// Every step takes what is waiting, in order, but no more than 32 datagrams, so the pump
// and the wait come round however long the queue; a failed receive ends the step's share.
TEST_F(ScriptedLoop, StepHandlesTheQueueInOrderUpToItsShare) {
    const struct {
        const char* name;
        int queued;
        int receiveError;  // once the queue is empty
        std::vector<std::size_t> repliesAfterEachStep;
        const char* errorLines;
    } cases[] = {
        {"a few", 3, WinsockError::wouldBlock, {3, 3}, ""},
        {"exactly a share", 32, WinsockError::wouldBlock, {32, 32}, ""},
        {"more than two shares", 70, WinsockError::wouldBlock, {32, 64, 70, 70}, ""},
        {"then a datagram too long",
         2,
         WinsockError::messageSize,
         {2, 2},
         "socket failed with error 10040\nsocket failed with error 10040\n"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sockets.api.sent.clear();
        for (int id = 0; id < c.queued; ++id) {
            sockets.api.queued.push_back({0xFF, static_cast<std::uint8_t>(id)});
        }
        sockets.api.receiveError = c.receiveError;
        std::vector<std::size_t> repliesAfterEachStep;
        ::testing::internal::CaptureStderr();
        for (std::size_t step = 0; step < c.repliesAfterEachStep.size(); ++step) {
            runOnce();
            repliesAfterEachStep.push_back(sockets.api.sent.size());
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errorLines);
        EXPECT_EQ(repliesAfterEachStep, c.repliesAfterEachStep);
        EXPECT_EQ(repliedIds(), idsFrom(0, c.queued - 1));
    }
}

// Reports in one step meet the same dispatch as reports in steps of their own: the first of a
// profile gets the layout reply, and each is translated in turn.
TEST_F(ScriptedLoop, ReportsDrainedTogetherKeepTheirOwnEffects) {
    start();
    for (const Bytes& datagram :
         {inputReport(7, 0x0001), inputReport(7, 0x0000), Bytes{0xFF, 5}, inputReport(9, 0x0002)}) {
        sockets.api.queued.push_back(datagram);
    }
    runOnce();
    ASSERT_EQ(sockets.api.sent.size(), 3u);
    EXPECT_EQ(sockets.api.sent[0].size(), 61u);  // layout reply of profile 7
    EXPECT_EQ(sockets.api.sent[1], (Bytes{0xFF, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sockets.api.sent[2].size(), 61u);  // layout reply of profile 9
    ASSERT_NE(clientTable[7], nullptr);
    EXPECT_EQ(clientTable[7]->isReleased(0x0001), 0x0001);  // both of its reports, in order
    ASSERT_NE(clientTable[9], nullptr);
    EXPECT_EQ(clientTable[9]->isPressed(0x0002), 0x0002);
}

// A wake-up speaks for the one pump after it: a step that takes its whole share skips its
// wait, so the step after it looks into the message queue whatever woke the wait before.
int pumpsOfTheStep = 0;

TEST_F(ScriptedLoop, StepWithoutAWaitLeavesTheNextPumpDue) {
    start();
    int alwaysReadable[2];
    ASSERT_EQ(::pipe(alwaysReadable), 0);
    ASSERT_EQ(::write(alwaysReadable[1], "x", 1), 1);
    sockets.api.watched = alwaysReadable[0];  // every wait ends as a datagram's would
    setMessagePump([] {
        ++pumpsOfTheStep;
        return 1;
    });
    const struct {
        const char* name;
        int queued;
        int pumps;
    } steps[] = {
        {"its wait ends on a datagram", 0, 1},
        {"woken by it, takes a whole share", 32, 0},
        {"after the step without a wait", 0, 1},
    };
    for (const auto& s : steps) {
        for (int id = 0; id < s.queued; ++id) {
            sockets.api.queued.push_back({0xFF, static_cast<std::uint8_t>(id)});
        }
        pumpsOfTheStep = 0;
        runOnce();
        EXPECT_EQ(pumpsOfTheStep, s.pumps) << s.name;
    }
    setMessagePump(nullptr);
    ::close(alwaysReadable[0]);
    ::close(alwaysReadable[1]);
}

// With datagrams arriving faster than any step drains them, each step still ends in the pump,
// and none sits out the wait while a full share says more is queued.
std::vector<std::size_t> repliesSeenByThePump;
const ScriptedSocketApi* floodedSockets = nullptr;

TEST_F(ScriptedLoop, WindowMessagesGetThroughAFlood) {
    start();
    sockets.api.receiveError = 0;
    sockets.api.endless = {0xFF, 1};
    floodedSockets = &sockets.api;
    repliesSeenByThePump.clear();
    setMessagePump([] {
        repliesSeenByThePump.push_back(floodedSockets->sent.size());
        return 1;
    });
    sockets.api.watched = SocketApi::noReadiness;
    const auto before = std::chrono::steady_clock::now();
    for (int step = 0; step < 3; ++step) {
        runOnce();
    }
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - before;
    EXPECT_EQ(repliesSeenByThePump, (std::vector<std::size_t>{32, 64, 96}));
    EXPECT_LT(took.count(), loopWaitLimitMs / 2.0);
    setMessagePump(nullptr);
}

std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Nothing at all heard within 30 s of listening gets one line on standard output and in the
// log; a datagram before then, refused or not, keeps it away.
TEST_F(MainLoop, APortThatHearsNothingFor30SecondsIsToldOfOnce) {
    struct Case {
        const char* what;
        std::vector<Bytes> sent;  // right after the start
        bool said;
    };
    const Case cases[] = {
        {"nothing sent", {}, true},
        {"an echo", {{0xFF, 1}}, false},
        {"a datagram of no kind", {{0x31}}, false},
    };
    for (const Case& c : cases) {
        setLogSink([](const std::string& text) { loggedLines().push_back(text); });
        loggedLines().clear();
        fakeNow = 0;
        start();
        Handheld handheld(port);
        for (const Bytes& bytes : c.sent) {
            handheld.send(bytes);
        }
        runOnce();  // takes what is waiting
        ::testing::internal::CaptureStdout();
        fakeNow = 29999;
        runOnce();
        const std::string before = ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        fakeNow = 30000;
        runOnce();
        fakeNow = 90000;
        runOnce();
        const std::string after = ::testing::internal::GetCapturedStdout();
        const std::string line = "Nothing heard on UDP port " + std::to_string(port) + " for 30 s";
        EXPECT_EQ(before, "") << c.what;
        EXPECT_EQ(after.rfind(line, 0) == 0, c.said) << c.what << ": " << after;
        EXPECT_EQ(after.find(line, 1), std::string::npos) << c.what << ": said twice";
        EXPECT_EQ(loggedLines().size(), c.said ? 1u : 0u) << c.what;
        EXPECT_EQ(quietPort.isQuietAfterNotice(), c.said) << c.what;
        setLogSink(nullptr);
        resetProgramState();
    }
}

}  // namespace
}  // namespace VTR
