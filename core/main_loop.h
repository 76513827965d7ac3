#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/client.h"
#include "core/input_report.h"
#include "core/quiet_port.h"
#include "core/refused_senders.h"
#include "core/reply_sender.h"
#include "core/senders_heard.h"
#include "net/sender.h"

namespace VTR {

class Settings;
class UdpEndpoint;
class JoystickBank;
class WebLink;

inline constexpr std::size_t clientCount = 256;

// Program-wide state, all of it parts of one object that resetProgramState makes anew; start-up
// creates the three objects, which live until the process ends.
extern std::unique_ptr<Settings>& settings;
extern std::unique_ptr<UdpEndpoint>& endpoint;
extern std::unique_ptr<JoystickBank>& joystickBank;
extern bool& running;
extern std::array<std::unique_ptr<Client>, clientCount>& clientTable;
// Every sender heard lately, allowed or not, and the addresses refused so far.
extern SendersHeard& sendersHeard;
extern RefusedSenders& refusedSenders;
// Whether the port listened on has heard nothing at all for a while; the loop says so once.
extern QuietPort& quietPort;
// The web server for phones' browsers, its pairing code and the page's addresses; it follows
// WebPort each step.
extern WebLink& webLink;

// Told the row of an allowed sender whose buttons or touch point just changed, so that a
// picture of it is redrawn on a change rather than on every report.
using HandheldChangeSink = void (*)(std::size_t row);
// The loop's clock, steady milliseconds: when senders and reports are heard and when held
// buttons are let go.
std::int64_t loopMilliseconds();
// Installs a clock in place of the steady clock; nullptr puts it back. For tests.
using MillisecondClock = std::int64_t (*)();
void setClock(MillisecondClock clock);
void setHandheldChangeSink(HandheldChangeSink sink);
// Per profile number, the sender whose reports got the latest LayoutReply; empty until the
// network first reports that number, whoever made its Client.
extern std::array<std::optional<Sender>, clientCount>& layoutSentTo;

// Reaches what lives above the loop (the window's message pump) without depending on it.
using MessagePump = int (*)();
void setMessagePump(MessagePump pump);
// Called after the loop opens the endpoint on a port change, so that the window shows the
// endpoint's real state.
using EndpointHook = void (*)();
void setEndpointHook(EndpointHook hook);

// Creates settings, endpoint and joystick bank, opens the endpoint; always 0.
// Arguments from index 1 on may be --block, --console or --port=N.
int startUp(int argc, char** argv);

// The most datagrams one step handles before it pumps a window message.
inline constexpr int datagramsPerStep = 32;
// How long the pump may be left out while only datagrams wake the loop.
inline constexpr int pumpSkipLimitMs = 2;

// One step: reopen on a port change, handle the datagrams already waiting (at most
// datagramsPerStep), pump one message (unless a datagram alone woke this step and the last
// pump is less than pumpSkipLimitMs ago), let go of what silent handhelds hold, then, unless
// the share was full, wait until a datagram or a message is there or the next handheld falls
// silent.
void runOnce();

// What a loop of the window's own (a menu, a move) runs from its timer, since the steps
// cannot run until it ends: the datagrams already waiting and the phones' messages, up to
// datagramsPerStep of each, and letting go of what silent handhelds hold. It neither pumps nor
// waits, and does nothing while a share is being handled.
void serveDuringModalLoop();

// How long the step's wait may last at time now: until the earliest moment a handheld that
// holds something has been silent longer than ReleaseAfter, and loopWaitLimitMs at most.
int waitBoundMs(std::int64_t now);

// Releases what every client holds, in profile-number order; each client's next report
// presses again what it still holds.
void releaseEverything();

// Lets go of what the clients whose latest reports came from sender hold, and forgets that
// sender had their layout: a closed connection's (its next one is a new sender anyway).
void releaseSender(const Sender& sender);
// releaseSender for every browser connection that sent reports.
void releaseWebSenders();

// Closes the endpoint, letting go of everything its reports hold down (Disconnect).
void closeEndpoint();

// The one way the program ends its state: releases everything held, closes the endpoint and
// ends the loop. File > Exit, the end of the session and the console server's signals call
// it; a second call does nothing more.
void shutDown();

// Handles one datagram from sender (already zero-padded to 11 bytes) as runOnce does. Allow
// is asked once, here: a sender it refuses gets no reply and makes no input, Client or file;
// every reply goes to sender. An input report first gets its profile's LayoutReply when the
// last report of that number came from another sender, or none came yet.
void handleDatagram(const DatagramBytes& bytes, const Sender& sender, ReplySender& replies);

// Puts every piece of program-wide state back as it is before start-up, the loop's by making
// its one object anew; for tests.
void resetProgramState();

}  // namespace VTR
