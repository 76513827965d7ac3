#include "net/web/web_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/loop_wait.h"
#include "tests/net/web/raw_peer.h"
#include "tests/net/web/web_client.h"

namespace VTR {
namespace {

namespace http = boost::beast::http;
using Bytes = std::vector<std::uint8_t>;
using Kind = WebEvent::Kind;

constexpr char code[] = "abcdefghjkmn";

int openDescriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

class WebServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(server.start(0x7F000001, 0, code), 0); }

    // The next event the server hands over, waiting on its readiness as the loop does.
    std::optional<WebEvent> nextEvent(int waitMs = 5000) {
        WebEvent event;
        for (int waited = 0; waited <= waitMs; waited += 50) {
            if (server.takeEvent(event)) {
                return event;
            }
            waitForWork(server.readiness(), false, 50);
        }
        return std::nullopt;
    }

    // The kinds of the events handed over until the server has been quiet for a second.
    std::vector<Kind> eventKinds() {
        std::vector<Kind> kinds;
        while (std::optional<WebEvent> event = nextEvent(1000)) {
            kinds.push_back(event->kind);
        }
        return kinds;
    }

    // The count of open connections once it is expected, or as it is after a while.
    int settledConnections(int expected) {
        int open = server.openConnections();
        for (int waited = 0; waited < 3000 && open != expected; waited += 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            open = server.openConnections();
        }
        return open;
    }

    std::unique_ptr<WebClient> paired() {
        auto client = std::make_unique<WebClient>(server.port());
        EXPECT_EQ(client->open(), 101);
        client->sendText(code);
        const std::optional<WebEvent> event = nextEvent();
        EXPECT_TRUE(event && event->kind == Kind::paired);
        return client;
    }

    WebServer server;
};

TEST_F(WebServerTest, ServesThePageAtTheRootAndNothingElse) {
    const HttpAnswer page = httpRequest(server.port(), http::verb::get, "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.headers[http::field::content_type], "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<!DOCTYPE html>"), std::string::npos);
    struct Header {
        const char* name;
        const char* value;
    };
    const Header headers[] = {
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
         "img-src data:; connect-src 'self'"},
        {"X-Frame-Options", "DENY"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    };
    for (const Header& header : headers) {
        EXPECT_EQ(page.headers[header.name], header.value) << header.name;
    }
    EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/index.html").status, 404);
    EXPECT_EQ(httpRequest(server.port(), http::verb::post, "/").status, 405);
    EXPECT_EQ(httpRequest(server.port(), http::verb::get, "/ws").status, 400);  // no upgrade
}

TEST_F(WebServerTest, UpgradesOnlyFromThePagesOwnOrigin) {
    struct Case {
        const char* origin;
        int status;
    };
    const Case cases[] = {
        {"own", 101},
        {"", 403},  // none sent
        {"http://evil.example", 403},
        {"https://127.0.0.1:{port}", 403},
        {"http://127.0.0.1", 403},  // the port is part of the Host
        {"http://127.0.0.1:1", 403},
        {"http://127.0.0.1:{port}.evil.example", 403},  // the own origin as a prefix
        {"http://127.0.0.1:{port}0", 403},
        {"http://127.0.0.1:{port}/", 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        std::string origin = c.origin;
        if (const auto at = origin.find("{port}"); at != std::string::npos) {
            origin.replace(at, 6, std::to_string(server.port()));
        }
        WebClient client(server.port());
        EXPECT_EQ(client.open(origin), c.status);
    }
    EXPECT_EQ(eventKinds(), std::vector<Kind>{});
}

TEST_F(WebServerTest, TheRightCodePairsAndEachBinaryMessageBecomesOneDatagram) {
    const std::unique_ptr<WebClient> client = paired();
    client->sendBinary({0x30, 7, 1, 0, 0, 0, 0, 0, 0, 0, 9});
    client->sendBinary({0xFF, 1, 2});
    std::optional<WebEvent> full = nextEvent();
    std::optional<WebEvent> shortOne = nextEvent();
    ASSERT_TRUE(full && shortOne);
    EXPECT_EQ(full->kind, Kind::datagram);
    EXPECT_EQ(full->sender.address, 0x7F000001u);
    EXPECT_EQ(full->sender.port, client->localPort());
    EXPECT_EQ(full->sender.link, SenderLink::webSocket);
    EXPECT_EQ(full->bytes, (std::array<std::uint8_t, 11>{0x30, 7, 1, 0, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(shortOne->bytes, (std::array<std::uint8_t, 11>{0xFF, 1, 2}));  // zero-padded

    server.sendTo(full->sender, Bytes{1, 2, 3}.data(), 3);
    EXPECT_EQ(client->receive(), (Bytes{1, 2, 3}));
}

TEST_F(WebServerTest, ClosesOnAWrongOrMissingCodeAndTakesNothingBeforeTheCode) {
    struct Case {
        const char* what;
        bool binary;
        std::string first;
    };
    const Case cases[] = {
        {"a wrong code", false, "abcdefghjkmp"},
        {"the code and more", false, std::string(code) + "a"},
        {"the code as a binary message", true, code},
        {"a report before the code", true, std::string("\x30\x00", 2)},
    };
    // Four: a fifth would refuse the address, which has a test of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WebClient client(server.port());
        ASSERT_EQ(client.open(), 101);
        if (c.binary) {
            client.sendBinary(Bytes(c.first.begin(), c.first.end()));
        } else {
            client.sendText(c.first);
        }
        EXPECT_EQ(client.closeCode(), 4001);
        EXPECT_EQ(client.closeReason(), "wrong code");
        const std::optional<WebEvent> event = nextEvent();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, Kind::wrongCode);
    }
}

TEST_F(WebServerTest, FiveWrongCodesRefuseTheAddressEvenWithTheRightCode) {
    std::vector<Kind> kinds;
    for (int attempt = 0; attempt < 5; ++attempt) {
        WebClient client(server.port());
        ASSERT_EQ(client.open(), 101);
        if (attempt % 2 == 0) {
            client.sendText("wrongwrongxx");
        } else {
            client.sendBinary(Bytes(code, code + 12));  // counts as wrong as any other
        }
        EXPECT_EQ(client.closeCode(), 4001);
    }
    EXPECT_EQ(eventKinds(), (std::vector<Kind>{Kind::wrongCode, Kind::wrongCode, Kind::wrongCode,
                                               Kind::wrongCode, Kind::wrongCode, Kind::refused}));
    WebClient refused(server.port());
    ASSERT_EQ(refused.open(), 101);
    refused.sendText(code);
    EXPECT_EQ(refused.closeCode(), 4003);
    EXPECT_EQ(refused.closeReason(), "refused");
    EXPECT_EQ(eventKinds(), std::vector<Kind>{});  // said once, and no pairing
}

TEST_F(WebServerTest, MessagesLongerThanTheirLimitCloseTheConnection) {
    {
        WebClient client(server.port());
        ASSERT_EQ(client.open(), 101);
        client.sendText(std::string(65, 'a'));  // longer than any code may be
        EXPECT_EQ(client.closeCode(), 1009);
    }
    const std::unique_ptr<WebClient> client = paired();
    client->sendBinary(Bytes(11, 0xFF));
    client->sendBinary(Bytes(12, 0xFF));
    EXPECT_EQ(client->closeCode(), 1009);
    EXPECT_EQ(eventKinds(), (std::vector<Kind>{Kind::datagram, Kind::closed}));
}

TEST_F(WebServerTest, TextAfterTheCodeClosesTheConnection) {
    const std::unique_ptr<WebClient> client = paired();
    client->sendText("x");
    EXPECT_EQ(client->closeCode(), 1003);
    EXPECT_EQ(eventKinds(), std::vector<Kind>{Kind::closed});
}

TEST_F(WebServerTest, ANewCodeClosesEveryPairedConnectionAndOnlyItPairs) {
    const std::unique_ptr<WebClient> first = paired();
    const std::unique_ptr<WebClient> second = paired();
    server.changeCode("nnnnnnnnnnnn");
    EXPECT_EQ(first->closeCode(), 4002);
    EXPECT_EQ(second->closeReason(), "new code");
    EXPECT_EQ(eventKinds(), (std::vector<Kind>{Kind::closed, Kind::closed}));

    WebClient renewed(server.port());
    ASSERT_EQ(renewed.open(), 101);
    renewed.sendText("nnnnnnnnnnnn");
    EXPECT_EQ(eventKinds(), std::vector<Kind>{Kind::paired});
}

// A stale page still offers the code that was right before: it is told of the new code and
// never refused for it, however often it reconnects.
TEST_F(WebServerTest, TheFormerCodeIsToldOfTheNewCodeAndNeverCountsAsWrong) {
    server.changeCode("nnnnnnnnnnnn");
    for (int attempt = 0; attempt < 7; ++attempt) {
        SCOPED_TRACE(attempt);
        WebClient stale(server.port());
        ASSERT_EQ(stale.open(), 101);
        stale.sendText(code);
        EXPECT_EQ(stale.closeCode(), 4002);
        EXPECT_EQ(stale.closeReason(), "new code");
    }
    EXPECT_EQ(eventKinds(), std::vector<Kind>{});
    WebClient renewed(server.port());
    ASSERT_EQ(renewed.open(), 101);
    renewed.sendText("nnnnnnnnnnnn");
    EXPECT_EQ(eventKinds(), std::vector<Kind>{Kind::paired});
}

TEST_F(WebServerTest, AClosedConnectionIsHandedOverOnceAndOnlyWhenPaired) {
    {
        WebClient unpaired(server.port());
        ASSERT_EQ(unpaired.open(), 101);
        unpaired.close();
    }
    const std::unique_ptr<WebClient> client = paired();
    const std::uint16_t port = client->localPort();
    client->close();
    const std::optional<WebEvent> event = nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::closed);
    EXPECT_EQ(event->sender.port, port);
    EXPECT_EQ(eventKinds(), std::vector<Kind>{});
}

// Phones have places of their own: eight pair and the ninth is told why it is turned away.
// Unpaired connections get four places an address and sixteen in all, whatever the phones
// hold; past either limit a connection is closed at accept.
TEST_F(WebServerTest, PairedPhonesAndUnpairedHostsHavePlacesOfTheirOwn) {
    std::vector<std::unique_ptr<WebClient>> phones;
    for (int i = 0; i < 8; ++i) {
        phones.push_back(paired());
    }
    WebClient ninth(server.port());
    ASSERT_EQ(ninth.open(), 101);
    ninth.sendText(code);
    EXPECT_EQ(ninth.closeCode(), 4005);
    EXPECT_EQ(ninth.closeReason(), "too many phones");

    std::vector<std::unique_ptr<RawPeer>> held;
    auto hold = [&](std::uint32_t address) {
        held.push_back(std::make_unique<RawPeer>(address, server.port()));
        return held.back()->connect();
    };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(hold(0x7F000002));
    }
    RawPeer fifth(0x7F000002, server.port());
    ASSERT_TRUE(fifth.connect());
    EXPECT_TRUE(fifth.closedWithin(std::chrono::milliseconds(1000)));
    EXPECT_TRUE(hold(0x7F000003));
    EXPECT_EQ(held.back()->upgrade(), 101);
    for (std::uint32_t address = 0x7F000004; held.size() < 16; address += held.size() % 4 == 0) {
        ASSERT_TRUE(hold(address));
    }
    RawPeer pastTheTotal(0x7F000009, server.port());
    ASSERT_TRUE(pastTheTotal.connect());
    EXPECT_TRUE(pastTheTotal.closedWithin(std::chrono::milliseconds(1000)));
    EXPECT_EQ(server.openConnections(), 8 + 16);

    held.clear();
    phones.pop_back();
    EXPECT_EQ(eventKinds(), std::vector<Kind>{Kind::closed});
    EXPECT_EQ(settledConnections(7), 7);
    phones.push_back(paired());  // the place a phone gave back
}

// The ring holds fewer messages than one connection may send before the loop takes any:
// the connection waits for room, and every message arrives in order.
TEST_F(WebServerTest, AFullHandoffLosesNothing) {
    const std::unique_ptr<WebClient> client = paired();
    constexpr int count = 3000;
    for (int i = 0; i < count; ++i) {
        client->sendBinary(
            {0x30, static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8)});
    }
    for (int i = 0; i < count; ++i) {
        const std::optional<WebEvent> event = nextEvent();
        ASSERT_TRUE(event) << i;
        ASSERT_EQ(event->bytes[1] | event->bytes[2] << 8, i);
    }
}

// Hosts at 127.0.0.2-9 at once, each connection upgraded, most paired, then up to 20 frames of
// every kind and an end of every kind: afterwards no place is held and a phone pairs.
TEST_F(WebServerTest, ABurstOfHostileFramesGivesEveryPlaceBack) {
    constexpr int hosts = 8;
    constexpr int connectionsEach = 32;
    std::atomic<int> running = hosts;
    std::atomic<int> upgraded = 0;
    std::vector<std::thread> threads;
    for (int host = 0; host < hosts; ++host) {
        threads.emplace_back([&, host] {
            std::mt19937 random(static_cast<unsigned>(host));
            for (int i = 0; i < connectionsEach; ++i) {
                RawPeer peer(0x7F000002 + host, server.port());
                if (!peer.connect() || peer.upgrade() != 101) {
                    continue;
                }
                ++upgraded;
                if (random() % 8 != 0) {
                    peer.send(RawFrame::text(code).bytes());
                }
                for (int frames = 1 + random() % 20; frames > 0; --frames) {
                    peer.send(RawFrame::random(random).bytes());
                }
                switch (random() % 3) {
                    case 0:
                        peer.close();
                        break;
                    case 1:
                        peer.shutdownSend();
                        peer.close();
                        break;
                    default:
                        peer.closedWithin(std::chrono::milliseconds(50));
                        break;
                }
            }
            --running;
        });
    }
    WebEvent event;
    while (running > 0) {
        while (server.takeEvent(event)) {
        }
        waitForWork(server.readiness(), false, 10);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    eventKinds();
    EXPECT_GT(upgraded.load(), hosts * connectionsEach / 2);
    EXPECT_EQ(settledConnections(0), 0);
    paired();
}

TEST_F(WebServerTest, AnUpgradedConnectionThatSaysNothingIsClosed) {
    WebClient client(server.port(), std::chrono::seconds(8));
    ASSERT_EQ(client.open(), 101);
    EXPECT_EQ(client.closeCode(), 4004);
    EXPECT_EQ(client.closeReason(), "no code");
    EXPECT_EQ(settledConnections(0), 0);
}

// Hosts at 127.0.0.2-4 each hold four connections: one that sends nothing, one that sends
// its request a byte a second, one that sends half a request and is gone without a word (a
// half-open connection), and one more of these; a fifth from the same address is closed at
// accept. A phone pairs meanwhile, and the server closes each held connection once the
// request's time is up.
TEST_F(WebServerTest, IdleSlowAndHalfOpenHostsKeepNoPhoneOut) {
    const int descriptorsBefore = openDescriptors();
    enum class Way { idle, slow, halfOpen };
    const Way ways[] = {Way::idle, Way::slow, Way::halfOpen};
    const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<std::unique_ptr<RawPeer>> held;
    std::vector<RawPeer*> slow;
    for (int host = 0; host < 3; ++host) {
        for (const Way way : {Way::idle, Way::slow, Way::halfOpen, ways[host]}) {
            held.push_back(std::make_unique<RawPeer>(0x7F000002 + host, server.port()));
            ASSERT_TRUE(held.back()->connect());
            if (way == Way::slow) {
                slow.push_back(held.back().get());
            } else if (way == Way::halfOpen) {
                held.back()->send(request.substr(0, 10));
            }
        }
        RawPeer fifth(0x7F000002 + host, server.port());
        ASSERT_TRUE(fifth.connect());
        EXPECT_TRUE(fifth.closedWithin(std::chrono::milliseconds(1000))) << host;
    }
    EXPECT_EQ(server.openConnections(), 12);

    const auto before = std::chrono::steady_clock::now();
    std::unique_ptr<WebClient> phone = paired();
    std::printf("a phone paired in %.1f ms beside %zu held connections\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                    .count(),
                held.size());
    for (std::size_t sent = 0; sent < 3; ++sent) {
        for (RawPeer* peer : slow) {
            peer->send(request.substr(sent, 1));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    for (const auto& peer : held) {
        EXPECT_TRUE(peer->closedWithin(std::chrono::milliseconds(1000)));
    }
    EXPECT_EQ(server.openConnections(), 1);
    held.clear();
    phone->close();
    EXPECT_EQ(eventKinds(), std::vector<Kind>{Kind::closed});
    phone.reset();
    EXPECT_EQ(settledConnections(0), 0);
    EXPECT_LE(openDescriptors(), descriptorsBefore);
}

TEST(WebServerAllow, AnAddressOutsideAllowIsClosedAtAccept) {
    WebServer server;
    ASSERT_EQ(server.start(0x7F000001, 0, code,
                           [](std::uint32_t address) { return address != 0x7F000002; }),
              0);
    RawPeer outside(0x7F000002, server.port());
    ASSERT_TRUE(outside.connect());
    EXPECT_TRUE(outside.closedWithin(std::chrono::milliseconds(1000)));
    RawPeer inside(0x7F000003, server.port());
    ASSERT_TRUE(inside.connect());
    EXPECT_EQ(inside.upgrade(), 101);

    server.allowOnly([](std::uint32_t address) { return address != 0x7F000003; });
    RawPeer nowOutside(0x7F000003, server.port());
    ASSERT_TRUE(nowOutside.connect());
    EXPECT_TRUE(nowOutside.closedWithin(std::chrono::milliseconds(1000)));
    EXPECT_EQ(server.openConnections(), 1);  // the one already open stays
}

// Every way a connection can end, each from an address of its own, all at once and again
// and again, while the code changes now and then: afterwards no place is held, and every
// pairing was followed by its end.
TEST_F(WebServerTest, EveryEndGivesItsPlaceBackEvenAllAtOnce) {
    using Ending = void (*)(RawPeer&);
    struct Case {
        const char* what;
        Ending end;
    };
    static const auto pair = [](RawPeer& peer) {
        peer.upgrade();
        peer.send(RawFrame::text(code).bytes());
    };
    static const auto wait = [](RawPeer& peer) {
        peer.closedWithin(std::chrono::milliseconds(500));
    };
    const Case cases[] = {
        {"closes before its request", [](RawPeer&) {}},
        {"resets amid its request", [](RawPeer& peer) { peer.send("GET /ws HTTP/1.1\r\nHo"); }},
        {"asks for the page",
         [](RawPeer& peer) {
             peer.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
             wait(peer);
         }},
        {"upgrades and leaves", [](RawPeer& peer) { peer.upgrade(); }},
        {"offers a wrong code",
         [](RawPeer& peer) {
             peer.upgrade();
             peer.send(RawFrame::text("wrongwrongxx").bytes());
             wait(peer);
         }},
        {"pairs and leaves", [](RawPeer& peer) { pair(peer); }},
        {"pairs and closes",
         [](RawPeer& peer) {
             pair(peer);
             peer.send(RawFrame{8, true, 0, true, 2, {0x03, 0xE8}}.bytes());
             wait(peer);
         }},
        {"pairs and sends too much",
         [](RawPeer& peer) {
             pair(peer);
             peer.send(RawFrame{2, true, 0, true, 12, Bytes(12, 0x30)}.bytes());
             wait(peer);
         }},
        {"pairs and sends text",
         [](RawPeer& peer) {
             pair(peer);
             peer.send(RawFrame::text("x").bytes());
             wait(peer);
         }},
        {"pairs and pings while it shuts its side",
         [](RawPeer& peer) {
             pair(peer);
             for (int i = 0; i < 5; ++i) {
                 peer.send(RawFrame{9, true, 0, true, 1, {1}}.bytes());
             }
             peer.shutdownSend();
             wait(peer);
         }},
    };
    std::atomic<int> running = static_cast<int>(std::size(cases));
    std::vector<std::thread> threads;
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        threads.emplace_back([&, at] {
            for (int round = 0; round < 20; ++round) {
                RawPeer peer(0x7F000010 + static_cast<std::uint32_t>(at), server.port());
                if (peer.connect()) {
                    cases[at].end(peer);
                }
            }
            --running;
        });
    }
    int pairings = 0;
    int ends = 0;
    auto count = [&](const WebEvent& event) {
        pairings += event.kind == Kind::paired;
        ends += event.kind == Kind::closed;
    };
    for (int step = 0; running > 0; ++step) {
        if (const std::optional<WebEvent> event = nextEvent(10)) {
            count(*event);
        }
        if (step % 50 == 0) {
            server.changeCode(code);
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    while (const std::optional<WebEvent> event = nextEvent(1000)) {
        count(*event);
    }
    EXPECT_GT(pairings, 0);
    EXPECT_EQ(ends, pairings);
    EXPECT_EQ(server.openConnections(), 0);
}

// A stop at any stage of a connection's life: the thread ends, and nothing in the stream is
// started twice at once (a debug build asserts on that).
TEST(WebServerStop, IsSafeAtEveryStageOfAConnection) {
    using Stage = void (*)(RawPeer&);
    struct Case {
        const char* what;
        Stage reach;
    };
    const Case cases[] = {
        {"connected", [](RawPeer&) {}},
        {"amid the request", [](RawPeer& peer) { peer.send("GET /ws HTTP/1.1\r\n"); }},
        {"the upgrade asked for", [](RawPeer& peer) { peer.sendUpgrade(); }},
        {"upgraded", [](RawPeer& peer) { peer.upgrade(); }},
        {"the code sent",
         [](RawPeer& peer) {
             peer.sendUpgrade();
             peer.send(RawFrame::text(code).bytes());
         }},
        {"paired and sending",
         [](RawPeer& peer) {
             peer.upgrade();
             peer.send(RawFrame::text(code).bytes());
             for (int i = 0; i < 20; ++i) {
                 peer.send(RawFrame{2, true, 0, true, 3, {0x30, 1, 0}}.bytes());
             }
         }},
        {"a wrong code sent",
         [](RawPeer& peer) {
             peer.upgrade();
             peer.send(RawFrame::text("wrongwrongxx").bytes());
         }},
        {"closing from its side",
         [](RawPeer& peer) {
             peer.upgrade();
             peer.send(RawFrame::text(code).bytes());
             peer.send(RawFrame{8, true, 0, true, 2, {0x03, 0xE8}}.bytes());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 15; ++round) {
            WebServer server;
            ASSERT_EQ(server.start(0x7F000001, 0, code), 0);
            RawPeer peer(0x7F000001, server.port());
            ASSERT_TRUE(peer.connect());
            c.reach(peer);
            std::this_thread::sleep_for(std::chrono::microseconds(round * 100));
            server.stop();
            EXPECT_FALSE(server.isRunning());
        }
    }
}

TEST(WebServerStart, ATakenPortIsReportedAndNothingListens) {
    WebServer first;
    ASSERT_EQ(first.start(0x7F000001, 0, code), 0);
    WebServer second;
    EXPECT_NE(second.start(0x7F000001, first.port(), code), 0);
    EXPECT_FALSE(second.isRunning());
    EXPECT_EQ(second.port(), 0);
}

}  // namespace
}  // namespace VTR
