/*
 * Drives a real UdpEndpoint over loopback: a Peer sends to its port, receiveSoon polls until the
 * datagram is in, and a reply can then go back, since the endpoint sends to whoever it last heard
 * from. Results are a byte count, -1 for nothing waiting or a failure, and -2 for unusable
 * arguments. As -1 covers two cases, tests capture stderr around the calls to tell a silent wait
 * from a reported error.
 */
#include "net/udp_endpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/free_port.h"
#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Tests send 11 bytes to fill the buffer exactly and 12 to overflow it.
constexpr int bufferSize = 11;

// A handheld on loopback that talks to the endpoint's port.
class Peer {
public:
    // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor does
    // not allow that.
    explicit Peer(std::uint16_t port) { EXPECT_EQ(client.open("127.0.0.1", port), 0); }
    void send(const Bytes& bytes) { ASSERT_EQ(client.send(bytes), static_cast<int>(bytes.size())); }
    // Empty when nothing comes in time. Tests that expect silence pass a short timeout, since they
    // always wait it out.
    std::optional<Bytes> reply(int timeoutMilliseconds = 1000) {
        auto datagram = client.receive(timeoutMilliseconds);
        return datagram ? std::optional<Bytes>(datagram->bytes) : std::nullopt;
    }
    std::uint16_t port() const { return client.localPort(); }

private:
    UdpClient client;
};

// The endpoint never blocks, so poll it until something other than "nothing waiting" comes;
// a failed receive in between still writes its line, which the caller may capture.
int receiveSoon(UdpEndpoint& endpoint, std::uint8_t* buffer, int length) {
    // Bounds the polling, so a lost datagram ends as -1 after five seconds rather than hanging the
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int result = endpoint.receive(buffer, length);
    // Only -1 is tried again; a byte count, 0 included, or -2 ends the wait.
    while (result == -1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = endpoint.receive(buffer, length);
    }
    return result;
}

TEST(UdpEndpoint, StartsClosedOnTheDefaultPort) {
    UdpEndpoint endpoint;
    EXPECT_FALSE(endpoint.isConnected());
    EXPECT_EQ(endpoint.getPort(), 9501);
    EXPECT_EQ(endpoint.close(), 0);  // closing a closed endpoint does nothing
    EXPECT_FALSE(endpoint.isConnected());
}

TEST(UdpEndpoint, PortZeroMeans9501) {
    UdpEndpoint endpoint;
    testing::internal::CaptureStderr();
    const int result = endpoint.open(0);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Checked before the branch: the port is recorded even when binding it fails.
    EXPECT_EQ(endpoint.getPort(), 9501);
    if (result != 0) {
        // A server running on this machine holds 9501; that is the only acceptable failure.
        EXPECT_EQ(errors, "bind failed, port already in use\n");
        EXPECT_FALSE(endpoint.isConnected());
        GTEST_SKIP() << "port 9501 is in use here; could not show that port 0 binds it";
    }
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(endpoint.isConnected());
    // Reaching the endpoint through 9501 shows that the socket is bound there, not merely that
    // getPort says so.
    Peer peer(9501);
    peer.send({0x30, 1});
    std::uint8_t buffer[bufferSize];
    EXPECT_EQ(receiveSoon(endpoint, buffer, bufferSize), 2);
}

TEST(UdpEndpoint, NothingWaitingIsSilentAndLeavesTheBufferZero) {
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(freePort()), 0);
    std::uint8_t buffer[bufferSize];
    // Filled with a non-zero value so that the zeros checked below must come from receive.
    std::fill(std::begin(buffer), std::end(buffer), 0xAA);
    testing::internal::CaptureStderr();
    EXPECT_EQ(endpoint.receive(buffer, bufferSize), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](auto b) { return b == 0; }));
}

TEST(UdpEndpoint, NullBufferOrNoLengthIsRefused) {
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(freePort()), 0);
    std::uint8_t buffer[bufferSize] = {};
    // The endpoint is open and each call has just one bad argument, so -2 can only come from that
    // argument.
    EXPECT_EQ(endpoint.receive(nullptr, bufferSize), -2);
    EXPECT_EQ(endpoint.receive(buffer, 0), -2);
    EXPECT_EQ(endpoint.send(nullptr, bufferSize), -2);
    EXPECT_EQ(endpoint.send(buffer, 0), -2);
    EXPECT_EQ(endpoint.receive(buffer, -1), -2);
    EXPECT_EQ(endpoint.send(buffer, -1), -2);
}

TEST(UdpEndpoint, DatagramsUpToTheBufferArriveZeroPadded) {
    for (const int size : {0, 1, 5, bufferSize}) {
        SCOPED_TRACE(size);
        UdpEndpoint endpoint;
        ASSERT_EQ(endpoint.open(freePort()), 0);
        Peer peer(endpoint.getPort());
        Bytes sent(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            // Values from 0xF0 up are never zero, so data and padding stay distinct: size 5
            // expects 0xF0 to 0xF4 and then six zeros.
            sent[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xF0 + i);
        }
        peer.send(sent);
        std::uint8_t buffer[bufferSize];
        std::fill(std::begin(buffer), std::end(buffer), 0xAA);
        testing::internal::CaptureStderr();
        const int result = receiveSoon(endpoint, buffer, bufferSize);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // An empty datagram gives 0, which the polling above cannot tell from a late one.
        EXPECT_EQ(result, size);
        Bytes expected = sent;
        expected.resize(bufferSize, 0);
        EXPECT_EQ(Bytes(std::begin(buffer), std::end(buffer)), expected);
    }
}

TEST(UdpEndpoint, DatagramLongerThanTheBufferIsDroppedWithError10040) {
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(freePort()), 0);
    Peer peer(endpoint.getPort());
    peer.send(Bytes(bufferSize + 1, 0x30));
    peer.send({0xFF});  // follows the long one, so the first byte count seen must be 1
    std::uint8_t buffer[bufferSize];
    testing::internal::CaptureStderr();
    // This gives -1 whether the long datagram is dropped here or has not arrived yet; in the
    // second case receiveSoon polls past the drop. The single captured line shows that it was
    // dropped exactly once.
    const int first = endpoint.receive(buffer, bufferSize);
    const int next = receiveSoon(endpoint, buffer, bufferSize);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "socket failed with error 10040\n");
    EXPECT_EQ(first, -1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(buffer[0], 0xFF);
}

TEST(UdpEndpoint, RepliesGoToTheLatestSender) {
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(freePort()), 0);
    Peer first(endpoint.getPort());
    Peer second(endpoint.getPort());
    std::uint8_t buffer[bufferSize];
    // Going back to the first peer shows that the target follows the latest datagram, not the
    // newest peer.
    for (Peer* sender : {&first, &second, &first}) {
        Peer* other = sender == &first ? &second : &first;
        sender->send({0xFF, static_cast<std::uint8_t>(sender->port() & 0xFF)});
        ASSERT_EQ(receiveSoon(endpoint, buffer, bufferSize), 2);
        // Sends the whole buffer, the two bytes received plus nine zeros of padding, hence the
        // reply of 11. The second byte carries the low byte of the sender's port and marks whose
        // datagram came back.
        ASSERT_EQ(endpoint.send(buffer, bufferSize), bufferSize);
        const auto reply = sender->reply();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->size(), 11u);
        EXPECT_EQ((*reply)[1], sender->port() & 0xFF);
        EXPECT_FALSE(other->reply(50).has_value());
    }
}

TEST(UdpEndpoint, PortHeldByAnotherSocketLeavesTheEndpointClosed) {
    UdpEndpoint holder;
    ASSERT_EQ(holder.open(freePort()), 0);
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(freePort()), 0);  // open before, so the failure must close it
    testing::internal::CaptureStderr();
    EXPECT_EQ(endpoint.open(holder.getPort()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bind failed, port already in use\n");
    EXPECT_FALSE(endpoint.isConnected());
    EXPECT_EQ(endpoint.getPort(), holder.getPort());
    // Freed by the failed open: once the holder lets go, the same port opens.
    holder.close();
    // reopen takes no port, so it relies on the endpoint having kept the one that was refused.
    EXPECT_EQ(endpoint.reopen(), 0);
    EXPECT_TRUE(endpoint.isConnected());
}

TEST(UdpEndpoint, OpenAgainReleasesTheOldSocket) {
    UdpEndpoint endpoint;
    const std::uint16_t oldPort = freePort();
    ASSERT_EQ(endpoint.open(oldPort), 0);
    // Picked while the endpoint still holds the old port, so the system hands out a different one.
    const std::uint16_t newPort = freePort();
    ASSERT_EQ(endpoint.open(newPort), 0);
    EXPECT_EQ(endpoint.getPort(), newPort);
    UdpEndpoint successor;
    EXPECT_EQ(successor.open(oldPort), 0) << "the old socket still holds its port";

    // The successor now holds the old port, so this datagram shows that the endpoint itself
    // receives on the new one.
    Peer peer(newPort);
    peer.send({0x30});
    std::uint8_t buffer[bufferSize];
    EXPECT_EQ(receiveSoon(endpoint, buffer, bufferSize), 1);
}

TEST(UdpEndpoint, CloseReleasesThePort) {
    UdpEndpoint endpoint;
    ASSERT_EQ(endpoint.open(freePort()), 0);
    EXPECT_EQ(endpoint.close(), 0);
    EXPECT_FALSE(endpoint.isConnected());
    UdpEndpoint successor;
    // getPort still gives the port after close, and a second endpoint binding it proves that the
    // socket was really released.
    EXPECT_EQ(successor.open(endpoint.getPort()), 0);
}

TEST(UdpEndpoint, ReceiveOnAClosedEndpointFailsWithNotASocket) {
    UdpEndpoint endpoint;
    std::uint8_t buffer[bufferSize] = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(endpoint.receive(buffer, bufferSize), -1);
    // 10038 is WSAENOTSOCK. Unlike an open endpoint with nothing waiting, a closed one reports its
    // -1.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "socket failed with error 10038\n");
    EXPECT_EQ(endpoint.send(buffer, bufferSize), -1);
}

}  // namespace
}  // namespace VTR
