#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/socket_api.h"
#include "net/udp_endpoint.h"
#include "tests/net/scripted_socket_api.h"

namespace VTR {
namespace {

std::vector<std::string> callsAfter(const ScriptedSocketApi& api, std::size_t start) {
    return {api.calls.begin() + static_cast<std::ptrdiff_t>(start), api.calls.end()};
}

TEST(UdpEndpointFailures, FailedOpenWritesItsLineAndLeavesTheEndpointClosed) {
    struct Case {
        const char* name;
        int ScriptedSocketApi::*error;
        int code;
        const char* line;
        bool socketMade;
    };
    const Case cases[] = {
        {"socket", &ScriptedSocketApi::socketError, 10024,
         "socket creation failed with error 10024\n", false},
        {"bind, other error", &ScriptedSocketApi::bindError, 10013,
         "bind failed with error 10013\n", true},
        {"bind, port in use", &ScriptedSocketApi::bindError, WinsockError::addressInUse,
         "bind failed, port already in use\n", true},
        {"non-blocking switch", &ScriptedSocketApi::nonBlockingError, 10022,
         "ioctlsocket failed with error 10022\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledSockets sockets;
        UdpEndpoint endpoint;
        ASSERT_EQ(endpoint.open(4000), 0);  // open before, so the failure must close it
        EXPECT_EQ(endpoint.openError(), 0);
        sockets.api.*c.error = c.code;
        const std::size_t before = sockets.api.calls.size();

        testing::internal::CaptureStderr();
        EXPECT_EQ(endpoint.open(4001), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_FALSE(endpoint.isConnected());
        EXPECT_EQ(endpoint.openError(), c.code);
        EXPECT_EQ(endpoint.getPort(), 4001);
        EXPECT_EQ(endpoint.readiness(), UdpEndpoint::noReadiness);
        // The old socket goes first; a new one that failed half-way is released at once.
        std::vector<std::string> expected = {"close 100"};
        if (c.socketMade) {
            expected.insert(expected.end(), {"socket 101", "close 101"});
        }
        EXPECT_EQ(callsAfter(sockets.api, before), expected);

        // Closed means closed: nothing left for close or the destructor to release.
        EXPECT_EQ(endpoint.close(), 0);
        EXPECT_EQ(callsAfter(sockets.api, before), expected);
        // A close is the user's choice, not a failure.
        EXPECT_EQ(endpoint.openError(), 0);
    }
}

TEST(UdpEndpointFailures, FailedReadEventSelectionStillOpens) {
    InstalledSockets sockets;
    sockets.api.selectError = 10022;
    UdpEndpoint endpoint;
    testing::internal::CaptureStderr();
    EXPECT_EQ(endpoint.open(4000), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WSARecvFrom failed with error 10022\n");
    EXPECT_TRUE(endpoint.isConnected());
}

// A short receive queue loses datagrams only under a heavy load: said once, and served on.
TEST(UdpEndpointFailures, ReceiveBufferShortOfTheRequestIsReportedAndTheEndpointOpens) {
    const struct {
        const char* name;
        int limit;
        int error;
        const char* line;
    } cases[] = {
        {"granted in full", 4 * 1024 * 1024, 0, ""},
        {"granted exactly", 2097152, 0, ""},
        {"capped by the system", 212992, 0,
         "receive buffer is 212992 bytes, less than the 2097152 asked for\n"},
        {"refused", 4 * 1024 * 1024, 10042, "setsockopt SO_RCVBUF failed with error 10042\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledSockets sockets;
        sockets.api.receiveBufferLimit = c.limit;
        sockets.api.receiveBufferError = c.error;
        UdpEndpoint endpoint;
        testing::internal::CaptureStderr();
        EXPECT_EQ(endpoint.open(4000), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_TRUE(endpoint.isConnected());
        EXPECT_EQ(sockets.api.asked, std::vector<int>{2097152});
    }
}

TEST(UdpEndpointFailures, FailedReceiveWritesItsLineUnlessNothingIsWaiting) {
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {WinsockError::wouldBlock, ""},
        {WinsockError::messageSize, "socket failed with error 10040\n"},
        {10054, "socket failed with error 10054\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        InstalledSockets sockets;
        UdpEndpoint endpoint;
        ASSERT_EQ(endpoint.open(4000), 0);
        std::uint8_t buffer[11];
        ASSERT_EQ(endpoint.receive(buffer, sizeof buffer), 3);  // from sender 0x11

        sockets.api.receiveError = c.code;
        std::fill(std::begin(buffer), std::end(buffer), 0xAA);
        testing::internal::CaptureStderr();
        EXPECT_EQ(endpoint.receive(buffer, sizeof buffer), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_TRUE(
            std::all_of(std::begin(buffer), std::end(buffer), [](auto b) { return b == 0; }));
        EXPECT_TRUE(endpoint.isConnected());

        // The reply still goes to the sender of the last datagram that arrived.
        EXPECT_EQ(endpoint.send(buffer, sizeof buffer), 11);
        SocketAddress lastSender;
        lastSender.fill(0x11);
        EXPECT_EQ(sockets.api.sentTo.back(), lastSender);
    }
}

// A record filled with one byte names the address of four such bytes: 0x11 is 17.17.17.17.
// send answers whoever sent last, with the record as it came; sendTo the sender it names,
// whoever sent last.
TEST(UdpEndpointFailures, SendAnswersTheLatestSenderAndSendToTheOneNamed) {
    InstalledSockets sockets;
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(4000), 0);
    std::uint8_t buffer[11];
    for (const std::uint8_t fill : {0x11, 0x22}) {
        SCOPED_TRACE(int{fill});
        sockets.api.nextSender = fill;
        ASSERT_EQ(endpoint.receive(buffer, sizeof buffer), 3);
        EXPECT_EQ(endpoint.lastSender(),
                  (Sender{0x01010101u * fill, static_cast<std::uint16_t>(0x0101 * fill)}));
        ASSERT_EQ(endpoint.send(buffer, sizeof buffer), 11);
        SocketAddress expected;
        expected.fill(fill);
        EXPECT_EQ(sockets.api.sentTo.back(), expected);
    }
    ASSERT_EQ(endpoint.sendTo(Sender{0x7F000001, 9502}, buffer, sizeof buffer), 11);
    const SocketAddress loopback = {2, 0, 0x25, 0x1E, 127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(sockets.api.sentTo.back(), loopback);
    EXPECT_EQ(endpoint.sendTo(Sender{0x7F000001, 9502}, nullptr, 11), -2);
    EXPECT_EQ(endpoint.sendTo(Sender{0x7F000001, 9502}, buffer, 0), -2);
    EXPECT_EQ(endpoint.lastSender().address, 0x22222222u);
}

TEST(UdpEndpointFailures, FailedSendGivesMinusOneSilentlyAndStaysOpen) {
    InstalledSockets sockets;
    sockets.api.sendFails = true;
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(4000), 0);
    const std::uint8_t data[11] = {0xFF};
    testing::internal::CaptureStderr();
    EXPECT_EQ(endpoint.send(data, sizeof data), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(endpoint.isConnected());
    EXPECT_EQ(endpoint.readiness(), ScriptedSocketApi::eventReadiness);
}

// The library outlives everything made of it, and what an endpoint made goes back to the
// sockets that made it even after the test put the platform's back.
TEST(UdpEndpointFailures, EndpointReleasesThroughItsOwnSocketsInOrder) {
    ScriptedSocketApi api;
    setSocketApi(&api);
    {
        UdpEndpoint endpoint;
        setSocketApi(nullptr);
        EXPECT_EQ(endpoint.open(4000), 0);
    }
    const std::vector<std::string> expected = {"startUp",   "createReadEvent",  "socket 100",
                                               "close 100", "closeReadEvent 7", "cleanUp"};
    EXPECT_EQ(api.calls, expected);
}

}  // namespace
}  // namespace VTR
