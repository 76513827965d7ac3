// The receive kept posted on the endpoint's socket, over real loopback sockets under Wine;
// the calls go through a logging seam that can refuse a post.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/overlapped_receive_win32.h"
#include "net/socket_address.h"
#include "net/socket_api.h"
#include "net/winsock_calls_win32.h"

namespace VTR {
namespace {

// The platform's calls, each logged; a post can be refused with a code instead.
class LoggingWinsockCalls final : public WinsockCalls {
public:
    // A refused post never reaches the platform, so no receive is left outstanding after it. The
    // exchange hands back the code and clears it in one step, which limits a refusal to a single
    // post.
    int postReceive(SOCKET socket, WSABUF& buffer, sockaddr* from, INT* fromLength,
                    WSAOVERLAPPED& overlapped) override {
        if (refuseNextPost != 0) {
            log.push_back("post refused");
            return std::exchange(refuseNextPost, 0);
        }
        log.push_back("post");
        return platform.postReceive(socket, buffer, from, fromLength, overlapped);
    }
    // The two log texts tell a poll, which returns at once, from the blocking wait that ends a
    // cancelled receive.
    int result(SOCKET socket, WSAOVERLAPPED& overlapped, bool wait, DWORD& bytes) override {
        log.push_back(wait ? "wait for result" : "result");
        return platform.result(socket, overlapped, wait, bytes);
    }
    void cancel(SOCKET socket, WSAOVERLAPPED& overlapped) override {
        log.push_back("cancel");
        platform.cancel(socket, overlapped);
    }
    void closeSocket(SOCKET socket) override {
        log.push_back("close");
        platform.closeSocket(socket);
    }

    // Zero lets posts through; any other value is what the next post returns.
    int refuseNextPost = 0;
    // Tests compare the whole sequence, so both the order and the number of calls count.
    std::vector<std::string> log;

private:
    WinsockCalls& platform = platformWinsockCalls();
};

// A non-blocking UDP socket on a loopback port the system picked, as the endpoint opens one.
SOCKET openLoopbackSocket() {
    const SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    // Without this a recvfrom on an empty socket would hang the test instead of failing it.
    u_long nonBlocking = 1;
    ::ioctlsocket(socket, FIONBIO, &nonBlocking);
    return socket;
}

// Reads back the port the system assigned, so the socket must already be bound. The port stays in
// network order, ready for sendto.
sockaddr_in addressOfSocket(SOCKET socket) {
    sockaddr_in address{};
    int length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return address;
}

// Winsock ignores select's first argument, hence the 0. The set holds one socket, so 1 means it is
// readable, while a timeout after two seconds gives 0 and a failure gives SOCKET_ERROR.
bool readableSoon(SOCKET socket) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout{2, 0};
    return ::select(0, &readable, nullptr, nullptr, &timeout) == 1;
}

// Installs the logging calls for each test and provides two bound sockets and an event. Receives
// are locals of the test bodies, so they are destroyed before TearDown closes the event and
// sockets they were given.
class OverlappedReceiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        setWinsockCalls(&calls);
        socket = openLoopbackSocket();
        peer = openLoopbackSocket();
        // Auto-reset and unsignalled at first: a successful wait uses up the signal, so every
        // arrivesSoon needs a completion of its own.
        event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    }
    void TearDown() override {
        setWinsockCalls(nullptr);
        CloseHandle(event);
        ::closesocket(peer);
        ::closesocket(socket);
        WSACleanup();
    }

    // The ASSERT returns from this helper only; a failed send is recorded but the calling test
    // runs on.
    void sendFromPeer(const std::vector<char>& bytes, SOCKET to) {
        const sockaddr_in target = addressOfSocket(to);
        ASSERT_EQ(::sendto(peer, bytes.data(), static_cast<int>(bytes.size()), 0,
                           reinterpret_cast<const sockaddr*>(&target), sizeof target),
                  static_cast<int>(bytes.size()));
    }
    bool arrivesSoon() { return WaitForSingleObject(event, 2000) == WAIT_OBJECT_0; }

    LoggingWinsockCalls calls;
    SOCKET socket = INVALID_SOCKET;
    SOCKET peer = INVALID_SOCKET;
    HANDLE event = nullptr;
};

TEST_F(OverlappedReceiveTest, TakeBeforeTheReceiveCompletesWouldBlock) {
    OverlappedReceive receive(socket, event);
    std::uint8_t buffer[11] = {};
    SocketAddress sender{};
    EXPECT_EQ(receive.watch(), 0);
    const Reception early = receive.take(buffer, sizeof buffer, sender);
    EXPECT_EQ(early.bytes, -1);
    // 10035 is WSAEWOULDBLOCK, the code a non-blocking recvfrom gives when nothing is waiting.
    EXPECT_EQ(early.error, 10035);

    sendFromPeer({0x30, 7}, socket);
    ASSERT_TRUE(arrivesSoon());
    const Reception arrived = receive.take(buffer, sizeof buffer, sender);
    EXPECT_EQ(arrived.bytes, 2);
    EXPECT_EQ(arrived.error, 0);
    EXPECT_EQ(buffer[0], 0x30);
    EXPECT_EQ(buffer[1], 7);
    EXPECT_EQ(senderOf(sender), (Sender{0x7F000001, ntohs(addressOfSocket(peer).sin_port)}));
    EXPECT_EQ(receive.take(buffer, sizeof buffer, sender).error, 10035) << "posted afresh";
    // In order: watch posts, the early take polls, the second take polls and gets the datagram,
    // and the last take has nothing posted, so it posts and then polls. Taking a datagram
    // therefore does not post the next receive by itself.
    const std::vector<std::string> expected = {"post", "result", "result", "post", "result"};
    EXPECT_EQ(calls.log, expected);
}

TEST_F(OverlappedReceiveTest, DatagramLongerThanTheBufferGivesWhatANonBlockingRecvfromGives) {
    OverlappedReceive receive(socket, event);
    ASSERT_EQ(receive.watch(), 0);
    // A second socket read with plain recvfrom serves as the yardstick: both get the same twelve
    // bytes, one more than the buffer holds.
    const SOCKET plain = openLoopbackSocket();
    const std::vector<char> twelveBytes(12, 0x30);
    sendFromPeer(twelveBytes, socket);
    sendFromPeer(twelveBytes, plain);
    ASSERT_TRUE(arrivesSoon());
    ASSERT_TRUE(readableSoon(plain));

    std::uint8_t buffer[11] = {};
    SocketAddress sender{};
    const Reception taken = receive.take(buffer, sizeof buffer, sender);
    sockaddr_in from{};
    int fromLength = sizeof from;
    const int received = ::recvfrom(plain, reinterpret_cast<char*>(buffer), sizeof buffer, 0,
                                    reinterpret_cast<sockaddr*>(&from), &fromLength);
    // Saved at once, because closesocket may overwrite the thread's last error.
    const int plainError = WSAGetLastError();
    ::closesocket(plain);
    EXPECT_EQ(taken.bytes, received);
    EXPECT_EQ(taken.error, plainError);
    // 10040 is WSAEMSGSIZE; pinning the number keeps the two sides from agreeing on some other
    // error.
    EXPECT_EQ(taken.error, 10040);

    // Dropped, as recvfrom drops it: the next datagram is the next one taken.
    ASSERT_EQ(receive.watch(), 0);
    sendFromPeer({static_cast<char>(0xFF)}, socket);
    ASSERT_TRUE(arrivesSoon());
    const Reception next = receive.take(buffer, sizeof buffer, sender);
    EXPECT_EQ(next.bytes, 1);
    EXPECT_EQ(buffer[0], 0xFF);
}

// A refusal is told by watch until a take reports it; that take is the only one to report it,
// and the next posts afresh.
TEST_F(OverlappedReceiveTest, RefusedPostIsReportedOnce) {
    // WSAENOBUFS is the 10055 expected below.
    calls.refuseNextPost = WSAENOBUFS;
    OverlappedReceive receive(socket, event);
    EXPECT_EQ(receive.watch(), 10055);
    EXPECT_EQ(receive.watch(), 10055);
    std::uint8_t buffer[11] = {};
    SocketAddress sender{};
    const Reception refused = receive.take(buffer, sizeof buffer, sender);
    EXPECT_EQ(refused.bytes, -1);
    EXPECT_EQ(refused.error, 10055);
    EXPECT_EQ(receive.take(buffer, sizeof buffer, sender).error, 10035);
    // Both watches and the first take share one refused post, so a remembered refusal is not
    // retried until it has been reported. The second take adds the post and the result.
    const std::vector<std::string> expected = {"post refused", "post", "result"};
    EXPECT_EQ(calls.log, expected);

    // The receive posted by the take above is still outstanding and gets this datagram without
    // another watch.
    sendFromPeer({0x30, 1}, socket);
    ASSERT_TRUE(arrivesSoon());
    EXPECT_EQ(receive.take(buffer, sizeof buffer, sender).bytes, 2);
}

// The system writes into the receive's buffer until the cancelled receive has ended, so the
// socket must not close, nor the memory go, before that.
TEST_F(OverlappedReceiveTest, DestructionCancelsThePostedReceiveBeforeTheSocketCloses) {
    // This socket goes through the platform's SocketApi, whose overlapped calls still land in the
    // log that SetUp installed.
    SocketApi& api = platformSocketApi();
    const SocketCreation created = api.createUdpSocket();
    ASSERT_NE(created.handle, noSocket);
    ASSERT_EQ(api.bind(created.handle, addressOf(Sender{0x7F000001, 0})), 0);
    ASSERT_EQ(api.setNonBlocking(created.handle), 0);
    const EventHandle readEvent = api.createReadEvent();
    ASSERT_EQ(api.selectReadEvent(created.handle, readEvent), 0);
    // Setting up may have logged calls of its own; only those made by close are compared.
    calls.log.clear();
    api.close(created.handle);
    api.closeReadEvent(readEvent);
    const std::vector<std::string> expected = {"cancel", "wait for result", "close"};
    EXPECT_EQ(calls.log, expected);

    // Cancelled, not merely forgotten: the next datagram waits on the socket for recvfrom.
    {
        // Leaving the scope destroys the receive while it is posted, yet the fixture's socket
        // stays open to be read afterwards.
        OverlappedReceive receive(socket, event);
        ASSERT_EQ(receive.watch(), 0);
    }
    sendFromPeer({static_cast<char>(0xFF), 9}, socket);
    ASSERT_TRUE(readableSoon(socket));
    char buffer[11] = {};
    // A receive still posted would have swallowed the datagram, leaving nothing here to read.
    EXPECT_EQ(::recv(socket, buffer, sizeof buffer, 0), 2);
    EXPECT_EQ(buffer[1], 9);
}

}  // namespace
}  // namespace VTR
