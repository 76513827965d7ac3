#include "input/libei/portal_injector.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdarg>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/loop_wait.h"
#include "core/main_loop.h"
#include "input/dispatch.h"
#include "input/libei/portal_bus_calls.h"
#include "net/udp_endpoint.h"
#include "tests/config/working_folder.h"
#include "tests/input/libei/portal_stand_in.h"
#include "tools/eis_stand_in/eis_stand_in.h"
#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Calls = std::vector<std::string>;
using Events = std::vector<std::string>;

// The way after the portal: counts how often it is opened and what it is given.
class NextWay final : public InputInjector {
public:
    unsigned inject(const InputRecord&) override {
        ++records;
        return 1;
    }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
    int records = 0;
};

std::string fileText(const char* name) {
    std::ifstream file(name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// sd-bus's own calls, but for the one a test names: the nth call of its kind fails with EIO.
struct FailingCall {
    std::string kind;
    int nth = 0;
    std::map<std::string, int> seen;
};
FailingCall failing;

bool failsNow(const char* kind) {
    return ++failing.seen[kind] == failing.nth && failing.kind == kind;
}

int failingAppend(sd_bus_message* message, const char* types, ...) {
    if (failsNow("append")) {
        return -EIO;
    }
    va_list values;
    va_start(values, types);
    const int result = sd_bus_message_appendv(message, types, values);
    va_end(values);
    return result;
}

PortalBusCalls failingBusCalls() {
    PortalBusCalls calls;
    calls.openUser = [](sd_bus** bus) {
        return failsNow("openUser") ? -EIO : sd_bus_open_user(bus);
    };
    calls.newMethodCall = [](sd_bus* bus, sd_bus_message** message, const char* destination,
                             const char* path, const char* interface, const char* member) {
        return failsNow("newMethodCall") ? -EIO
                                         : sd_bus_message_new_method_call(bus, message, destination,
                                                                          path, interface, member);
    };
    calls.append = failingAppend;
    calls.openContainer = [](sd_bus_message* message, char type, const char* contents) {
        return failsNow("openContainer") ? -EIO
                                         : sd_bus_message_open_container(message, type, contents);
    };
    calls.closeContainer = [](sd_bus_message* message) {
        return failsNow("closeContainer") ? -EIO : sd_bus_message_close_container(message);
    };
    calls.callAsync = [](sd_bus* bus, sd_bus_slot** slot, sd_bus_message* message,
                         sd_bus_message_handler_t answered, void* data, std::uint64_t usec) {
        return failsNow("callAsync") ? -EIO
                                     : sd_bus_call_async(bus, slot, message, answered, data, usec);
    };
    calls.matchSignalAsync = [](sd_bus* bus, sd_bus_slot** slot, const char* sender,
                                const char* path, const char* interface, const char* member,
                                sd_bus_message_handler_t heard, sd_bus_message_handler_t installed,
                                void* data) {
        return failsNow("matchSignalAsync")
                   ? -EIO
                   : sd_bus_match_signal_async(bus, slot, sender, path, interface, member, heard,
                                               installed, data);
    };
    return calls;
}

// Each test in a fresh working folder, on a session bus of its own with a portal stand-in and
// an EIS server behind it, all served by the loop's wait on this thread.
class PortalInjection : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_TRUE(bus->running());
    }
    void TearDown() override {
        shutDown();
        resetProgramState();
        setInputInjector(nullptr);
        injector.reset();
        portal.reset();
        server.reset();
        bus.reset();
        WorkingFolderTest::TearDown();
    }

    void servePortal(const PortalStandIn::Options& options) {
        portal.reset();  // the bus name is the old one's until then
        server.reset();
        server = std::make_unique<EisStandIn>(EisStandIn::Options{});
        portal = std::make_unique<PortalStandIn>(options, server->clientConnection());
        addWakeSource(*portal);
        addWakeSource(*server);
    }

    void open() {
        injector = openPortalInjector([this] {
            ++nextOpened;
            return &nextWay;
        });
        ASSERT_NE(injector, nullptr);
        setInputInjector(injector.get());
    }
    PortalInjector& portalInjector() { return static_cast<PortalInjector&>(*injector); }

    // Runs the loop's wait until done, for a minute at most: generous, for a loaded machine.
    void waitUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool finished = done();
        while (!finished && std::chrono::steady_clock::now() < end) {
            waitForWork(UdpEndpoint::noReadiness, false, 20);
            finished = done();
        }
        ASSERT_TRUE(finished);
    }
    void waitUntilUsed() {
        waitUntil(
            [this] { return portalInjector().usesInputServer() && server->emulatingEverywhere(); });
    }

    std::unique_ptr<PrivateSessionBus> bus;
    std::unique_ptr<EisStandIn> server;
    std::unique_ptr<PortalStandIn> portal;
    std::unique_ptr<InputInjector> injector;
    NextWay nextWay;
    int nextOpened = 0;
};

TEST_F(PortalInjection, TheRestoreTokenIsKeptForTheUserAloneAndPassedNextTime) {
    servePortal({});
    open();
    waitUntilUsed();
    EXPECT_EQ(portal->calls, (Calls{"CreateSession", "SelectDevices persist_mode=2 types=3",
                                    "Start", "ConnectToEIS"}));
    EXPECT_EQ(fileText("vantrel.portal-token"), "t1\n");
    EXPECT_EQ(fs::status("vantrel.portal-token").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(sendKey('A', false), 1u);
    waitUntil([this] { return !server->takeEvents().empty(); });

    injector.reset();
    PortalStandIn::Options next;
    next.restoreToken = "t2";
    servePortal(next);
    open();
    waitUntilUsed();
    EXPECT_EQ(portal->calls,
              (Calls{"CreateSession", "SelectDevices persist_mode=2 restore_token=t1 types=3",
                     "Start", "ConnectToEIS"}));
    EXPECT_EQ(fileText("vantrel.portal-token"), "t2\n");
    EXPECT_EQ(nextOpened, 0);
}

TEST_F(PortalInjection, RecordsReachTheInputServerAsOneSequenceEach) {
    servePortal({});
    open();
    waitUntilUsed();
    server->takeEvents();
    EXPECT_EQ(sendKey('A', false), 1u);
    EXPECT_EQ(moveMouseRelative(2, 3), 1u);
    Events seen;
    waitUntil([&] {
        for (std::string& event : server->takeEvents()) {
            seen.push_back(std::move(event));
        }
        return seen.size() >= 4;
    });
    EXPECT_EQ(seen, (Events{"key 30 down", "frame keyboard", "motion 2 3", "frame pointer"}));
}

// The portal may send a request's Response before it answers the call that made it.
TEST_F(PortalInjection, AResponseAheadOfItsRequestsAnswerIsTakenAllTheSame) {
    PortalStandIn::Options early;
    early.respondBeforeAnswering = true;
    servePortal(early);
    open();
    waitUntilUsed();
    EXPECT_EQ(portal->calls, (Calls{"CreateSession", "SelectDevices persist_mode=2 types=3",
                                    "Start", "ConnectToEIS"}));
    EXPECT_EQ(fileText("vantrel.portal-token"), "t1\n");
}

// A Response heard twice (a portal's bug, or a signal matched twice) moves the session on once:
// taken twice, CreateSession's would ask Start before SelectDevices was answered, and
// SelectDevices' answer would then be taken for Start's, which carries the token.
TEST_F(PortalInjection, AResponseHeardTwiceMovesTheSessionOnOnce) {
    PortalStandIn::Options twice;
    twice.respondsTwice = true;
    servePortal(twice);
    open();
    waitUntilUsed();
    for (int i = 0; i < 10; ++i) {
        waitForWork(UdpEndpoint::noReadiness, false, 5);
    }
    EXPECT_EQ(portal->calls, (Calls{"CreateSession", "SelectDevices persist_mode=2 types=3",
                                    "Start", "ConnectToEIS"}));
    EXPECT_EQ(fileText("vantrel.portal-token"), "t1\n");
    EXPECT_EQ(nextOpened, 0);
}

// The portal's documentation types the session's handle as an object path; portals have sent
// it typed either way.
TEST_F(PortalInjection, ASessionHandleTypedAsAPathIsTakenAsWell) {
    PortalStandIn::Options asPath;
    asPath.sessionHandleAsPath = true;
    servePortal(asPath);
    open();
    waitUntilUsed();
    EXPECT_EQ(portal->calls, (Calls{"CreateSession", "SelectDevices persist_mode=2 types=3",
                                    "Start", "ConnectToEIS"}));
    EXPECT_EQ(nextOpened, 0);
}

// A token file that links elsewhere is neither read nor offered; the desktop's next token
// takes the link's place, and what it led to is left as it was.
TEST_F(PortalInjection, ATokenFileThatIsALinkIsIgnoredAndReplaced) {
    std::ofstream(fs::path(folder) / "elsewhere") << "secret\n";
    fs::create_symlink(fs::path(folder) / "elsewhere", "vantrel.portal-token");
    servePortal({});
    ::testing::internal::CaptureStderr();
    open();
    waitUntilUsed();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vantrel.portal-token is a symbolic link: it is not read, and the desktop's next "
              "token replaces it\n");
    EXPECT_EQ(portal->calls, (Calls{"CreateSession", "SelectDevices persist_mode=2 types=3",
                                    "Start", "ConnectToEIS"}));
    EXPECT_FALSE(fs::is_symlink("vantrel.portal-token"));
    EXPECT_EQ(fileText("vantrel.portal-token"), "t1\n");
    EXPECT_EQ(fileText((fs::path(folder) / "elsewhere").c_str()), "secret\n");
}

// Each is said once on the error stream; then the way after the portal takes the records.
TEST_F(PortalInjection, WhatEndsThePortalIsSaidOnceAndTheNextWayTakesOver) {
    struct Case {
        const char* what;
        PortalStandIn::Options options;
        const char* said;
        bool tokenKept;  // Start went through
    };
    PortalStandIn::Options refused;
    refused.startResponse = 1;
    PortalStandIn::Options noInterface;
    noInterface.remoteDesktop = false;
    PortalStandIn::Options versionOne;
    versionOne.version = 1;
    PortalStandIn::Options noEis;
    noEis.connectToEis = false;
    PortalStandIn::Options noSession;
    noSession.makesSession = false;
    const Case cases[] = {
        {"dialog refused", refused,
         "input through the desktop was not allowed in its dialog; restart Vantrel to be asked "
         "again, or set Injector= in vantrel.ini to another way\n",
         false},
        {"no RemoteDesktop", noInterface,
         "the desktop's portal has no RemoteDesktop (org.freedesktop.DBus.Error.UnknownObject); "
         "input through the portal needs GNOME 45 or Plasma 6.1 or later\n",
         false},
        {"version 1", versionOne,
         "the desktop's RemoteDesktop portal is version 1, 2 is needed; input through the portal "
         "needs GNOME 45 or Plasma 6.1 or later\n",
         false},
        {"no session", noSession,
         "the desktop's portal made no session; restart Vantrel to ask again, or set Injector= in "
         "vantrel.ini to another way\n",
         false},
        {"no ConnectToEIS", noEis,
         "the desktop's portal gave no input connection "
         "(org.freedesktop.DBus.Error.UnknownMethod); input through the portal needs GNOME 45 "
         "or Plasma 6.1 or later\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nextOpened = 0;
        nextWay.records = 0;
        servePortal(c.options);
        ::testing::internal::CaptureStderr();
        open();
        EXPECT_EQ(sendKey('A', false), 0u);  // refused while the desktop asks
        waitUntil([this] { return nextOpened > 0; });
        for (int i = 0; i < 5; ++i) {
            waitForWork(UdpEndpoint::noReadiness, false, 5);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(nextOpened, 1);
        EXPECT_EQ(sendKey('A', true), 1u);
        EXPECT_EQ(nextWay.records, 1);
        EXPECT_EQ(fs::exists("vantrel.portal-token"), c.tokenKept);
        setInputInjector(nullptr);
        injector.reset();
    }
}

// Every call that asks the desktop can fail: before the first request the opener says so and
// the next way is opened instead; after it the failure is said once and the next way takes
// over.
TEST_F(PortalInjection, EachFailedBusCallIsSaidOnceAndTheNextWayTakesOver) {
    struct Case {
        const char* what;
        const char* kind;
        int nth;
        bool atStart;  // the opener returns nothing, its line on standard output
        std::string said;
        Calls reached;  // what the portal was asked: nothing after the step that failed
    };
    const auto cannotMake = [](const char* member) {
        return std::string("cannot make the portal's ") + member +
               " request (Input/output error)\n";
    };
    const Case cases[] = {
        {"the bus",
         "openUser",
         1,
         true,
         "no session bus (Input/output error): the desktop's portal is not used\n",
         {}},
        {"Get",
         "newMethodCall",
         1,
         true,
         "cannot make the portal's Get request (Input/output error): the desktop's portal is not "
         "used\n",
         {}},
        {"Get's names",
         "append",
         1,
         true,
         "cannot make the portal's Get request (Input/output error): the desktop's portal is not "
         "used\n",
         {}},
        {"Get sent",
         "callAsync",
         1,
         true,
         "the session bus refused a request (Input/output error): the desktop's portal is not "
         "used\n",
         {}},
        {"Response signals",
         "matchSignalAsync",
         1,
         false,
         "the session bus passes on no Response signal of the portal (Input/output error)\n",
         {}},
        {"CreateSession", "newMethodCall", 2, false, cannotMake("CreateSession"), {}},
        {"CreateSession's options", "openContainer", 1, false, cannotMake("CreateSession"), {}},
        {"CreateSession's first option", "append", 2, false, cannotMake("CreateSession"), {}},
        {"CreateSession's options closed",
         "closeContainer",
         1,
         false,
         cannotMake("CreateSession"),
         {}},
        {"CreateSession sent",
         "callAsync",
         2,
         false,
         "the session bus refused a request (Input/output error)\n",
         {}},
        {"Closed signals",
         "matchSignalAsync",
         2,
         false,
         "the session bus passes on no Closed signal of the portal (Input/output error)\n",
         {"CreateSession"}},
        {"SelectDevices",
         "newMethodCall",
         3,
         false,
         cannotMake("SelectDevices"),
         {"CreateSession"}},
        {"SelectDevices' session",
         "append",
         4,
         false,
         cannotMake("SelectDevices"),
         {"CreateSession"}},
        {"SelectDevices' options",
         "openContainer",
         2,
         false,
         cannotMake("SelectDevices"),
         {"CreateSession"}},
        {"SelectDevices' last option",
         "append",
         7,
         false,
         cannotMake("SelectDevices"),
         {"CreateSession"}},
        {"SelectDevices sent",
         "callAsync",
         3,
         false,
         "the session bus refused a request (Input/output error)\n",
         {"CreateSession"}},
        {"Start",
         "newMethodCall",
         4,
         false,
         cannotMake("Start"),
         {"CreateSession", "SelectDevices persist_mode=2 types=3"}},
        {"Start's session",
         "append",
         8,
         false,
         cannotMake("Start"),
         {"CreateSession", "SelectDevices persist_mode=2 types=3"}},
        {"Start's options",
         "openContainer",
         3,
         false,
         cannotMake("Start"),
         {"CreateSession", "SelectDevices persist_mode=2 types=3"}},
        {"Start sent",
         "callAsync",
         4,
         false,
         "the session bus refused a request (Input/output error)\n",
         {"CreateSession", "SelectDevices persist_mode=2 types=3"}},
        {"ConnectToEIS",
         "newMethodCall",
         5,
         false,
         cannotMake("ConnectToEIS"),
         {"CreateSession", "SelectDevices persist_mode=2 types=3", "Start"}},
        {"ConnectToEIS' session",
         "append",
         10,
         false,
         cannotMake("ConnectToEIS"),
         {"CreateSession", "SelectDevices persist_mode=2 types=3", "Start"}},
        {"ConnectToEIS' options",
         "closeContainer",
         4,
         false,
         cannotMake("ConnectToEIS"),
         {"CreateSession", "SelectDevices persist_mode=2 types=3", "Start"}},
        {"ConnectToEIS sent",
         "callAsync",
         5,
         false,
         "the session bus refused a request (Input/output error)\n",
         {"CreateSession", "SelectDevices persist_mode=2 types=3", "Start"}},
    };
    const PortalBusCalls calls = failingBusCalls();
    setPortalBusCalls(&calls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("vantrel.portal-token");
        failing = {c.kind, c.nth, {}};
        nextOpened = 0;
        nextWay.records = 0;
        servePortal({});
        if (c.atStart) {
            ::testing::internal::CaptureStdout();
            EXPECT_EQ(openPortalInjector([] { return nullptr; }), nullptr);
            EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
            EXPECT_EQ(portal->calls, c.reached);
            continue;
        }
        ::testing::internal::CaptureStderr();
        open();
        waitUntil([this] { return nextOpened > 0; });
        for (int i = 0; i < 5; ++i) {
            waitForWork(UdpEndpoint::noReadiness, false, 5);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(portal->calls, c.reached);
        EXPECT_EQ(nextOpened, 1);
        EXPECT_EQ(sendKey('A', true), 1u);
        EXPECT_EQ(nextWay.records, 1);
        setInputInjector(nullptr);
        injector.reset();
    }
    setPortalBusCalls(nullptr);
}

TEST_F(PortalInjection, ALostInputServerOrAClosedSessionHandsOverToTheNextWay) {
    struct Case {
        const char* what;
        bool serverGoes;  // else the desktop closes the session
        const char* said;
    };
    const Case cases[] = {
        {"server gone", true,
         "lost the connection to the desktop's input server (the desktop ended it)\n"
         "the desktop's input server is gone; restart Vantrel to ask the desktop again\n"},
        {"session closed", false, "the desktop closed the remote session\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nextOpened = 0;
        servePortal({});
        open();
        waitUntilUsed();
        ::testing::internal::CaptureStderr();
        if (c.serverGoes) {
            server->disconnect();
        } else {
            portal->closeSession();
        }
        waitUntil([this] { return nextOpened > 0; });
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(sendKey('B', false), 1u);
        EXPECT_EQ(nextWay.records, 1);
        nextWay.records = 0;
        setInputInjector(nullptr);
        injector.reset();
    }
}

TEST_F(PortalInjection, WithoutAPortalOrABusTheOpenerSaysSoInOneLine) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(openPortalInjector([] { return nullptr; }), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "no desktop portal on the session bus (org.freedesktop.portal.Desktop): the "
              "desktop's portal is not used\n");

    const std::string address = getenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string runtimeBefore = runtime != nullptr ? runtime : "";
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);  // holds no bus socket
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(openPortalInjector([] { return nullptr; }), nullptr);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("no session bus (No such file or directory): the desktop's portal is "
                          "not used\n"));
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    if (runtime != nullptr) {
        setenv("XDG_RUNTIME_DIR", runtimeBefore.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

// The desktop's dialog may wait for the user as long as it likes: the loop answers the
// handhelds all the while, its wait driving the portal's requests.
TEST_F(PortalInjection, TheLoopAnswersEchoesWhileTheDialogWaits) {
    PortalStandIn::Options held;
    held.holdStart = true;
    servePortal(held);
    std::uint16_t port = 0;
    {
        UdpClient probe;
        probe.open("127.0.0.1", 9);
        port = probe.localPort();
    }
    std::ofstream("vantrel.ini") << "[Settings]\nPort=" << port << "\n";
    startUp(0, nullptr);
    open();
    runOnce();
    UdpClient handheld;
    ASSERT_EQ(handheld.open("127.0.0.1", port), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!portal->startPending() && std::chrono::steady_clock::now() < end) {
        runOnce();
    }
    ASSERT_TRUE(portal->startPending());
    for (std::uint8_t i = 0; i < 5; ++i) {
        const std::vector<std::uint8_t> echo{0xFF, i, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_EQ(handheld.send(echo), 11);
        runOnce();
        const auto reply = handheld.receive(1000);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->bytes, echo);
        EXPECT_TRUE(portalInjector().waiting());
    }
    portal->answerStart();
    while (!(portalInjector().usesInputServer() && server->emulatingEverywhere()) &&
           std::chrono::steady_clock::now() < end) {
        runOnce();
    }
    EXPECT_TRUE(portalInjector().usesInputServer());
    EXPECT_TRUE(server->emulatingEverywhere());
}

}  // namespace
}  // namespace VTR
