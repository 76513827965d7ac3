#include "core/main_loop.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "config/settings.h"
#include "core/layout_reply.h"
#include "core/log.h"
#include "core/loop_wait.h"
#include "core/stick_report.h"
#include "core/web_link.h"
#include "input/dispatch.h"
#include "input/joystick_bank.h"
#include "input/sticks.h"
#include "input/translate.h"
#include "net/local_addresses.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

// What runOnce keeps between its phases and from one step to the next.
struct StepState {
    std::uint16_t lastPort = 0;             // the port the endpoint was last opened on
    bool shareTaken = false;                // this step took its whole share of datagrams
    WakeCause lastWake = WakeCause::other;  // what ended the latest wait
    std::int64_t lastPumpAt = 0;            // when the message queue was last looked into
    bool receiving = false;                 // a share is being handled: no other starts inside
};

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The phones' messages reach the loop as datagrams do; a closed connection's sender is new
// next time, so what it held goes at once.
class LoopPhoneMessages final : public PhoneMessages {
public:
    void datagram(const DatagramBytes& bytes, const Sender& sender, ReplySender& replies) override {
        handleDatagram(bytes, sender, replies);
    }
    void closed(const Sender& sender) override { releaseSender(sender); }
    void allClosed() override { releaseWebSenders(); }
};

// Everything the program keeps from start-up to exit, in one object so that a test puts it
// all back by making it anew. A new piece of program state is a member here, never a global
// of its own; the names below are the ones the rest of the program uses.
struct ProgramState {
    // In this order, the long-lived objects are destroyed in the reverse one: the clients
    // before the joysticks they hold, the joysticks before the endpoint, the settings last.
    std::unique_ptr<Settings> settings;
    std::unique_ptr<UdpEndpoint> endpoint;
    std::unique_ptr<JoystickBank> joystickBank;
    bool running = false;
    std::array<std::unique_ptr<Client>, clientCount> clientTable;
    SendersHeard sendersHeard;
    RefusedSenders refusedSenders;
    QuietPort quietPort;
    std::array<std::optional<Sender>, clientCount> layoutSentTo;

    MessagePump messagePump = nullptr;
    EndpointHook endpointHook = nullptr;
    HandheldChangeSink handheldChangeSink = nullptr;
    bool consoleMode = false;  // --console: run the loop without pumping window messages
    StepState step;
    bool heardSinceLastStep = false;  // any datagram, allowed or not
    MillisecondClock loopClock = steadyMilliseconds;
    // Last, so that the web server's thread, which hands the members above their work, stops
    // first.
    LoopPhoneMessages phoneMessages;
    WebLink webLink{phoneMessages};
};

ProgramState state;

}  // namespace

std::unique_ptr<Settings>& settings = state.settings;
std::unique_ptr<UdpEndpoint>& endpoint = state.endpoint;
std::unique_ptr<JoystickBank>& joystickBank = state.joystickBank;
bool& running = state.running;
std::array<std::unique_ptr<Client>, clientCount>& clientTable = state.clientTable;
SendersHeard& sendersHeard = state.sendersHeard;
RefusedSenders& refusedSenders = state.refusedSenders;
QuietPort& quietPort = state.quietPort;
WebLink& webLink = state.webLink;
std::array<std::optional<Sender>, clientCount>& layoutSentTo = state.layoutSentTo;

namespace {

MessagePump& messagePump = state.messagePump;
EndpointHook& endpointHook = state.endpointHook;
HandheldChangeSink& handheldChangeSink = state.handheldChangeSink;
bool& consoleMode = state.consoleMode;
StepState& step = state.step;
bool& heardSinceLastStep = state.heardSinceLastStep;
MillisecondClock& loopClock = state.loopClock;

bool anyClientUsesJoystick(std::uint8_t number) {
    return std::any_of(clientTable.begin(), clientTable.end(), [number](const auto& client) {
        return client && client->held().usesJoystick(number);
    });
}

// Gives back the joysticks that client used and no other client uses now, so that other
// programs may feed a shared device meanwhile; the next press takes it again.
void letGoOfJoysticks(Client& client) {
    const std::bitset<256> used = client.held().takeJoysticksUsed();
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        const auto joystickNumber = static_cast<std::uint8_t>(number);
        if (!used.test(number) || anyClientUsesJoystick(joystickNumber)) {
            continue;
        }
        if (const std::unique_ptr<VirtualJoystick>& joystick = joystickBank->slot(number)) {
            joystick->letGo();
        }
    }
}

void releaseClient(Client& client) {
    centreSticks(client, *joystickBank);
    releaseAll(*joystickBank, client.held());
    client.forgetButtons();
    letGoOfJoysticks(client);
}

// The moment client counts as silent, when it holds or uses something and silence releases
// at all.
std::optional<std::int64_t> releaseDeadline(const Client& client) {
    const int releaseAfter = settings->getReleaseAfter();
    if (releaseAfter == 0 || (client.held().usesNothing() && client.sticks().centred())) {
        return std::nullopt;
    }
    return client.getHeardAt() + releaseAfter + 1;  // silent for longer than releaseAfter
}

void releaseSilentClients(std::int64_t now) {
    for (const auto& client : clientTable) {
        if (!client) {
            continue;
        }
        if (const auto deadline = releaseDeadline(*client); deadline && *deadline <= now) {
            releaseClient(*client);
        }
    }
}

struct CommandLine {
    bool console = false;
    std::uint16_t port = 0;  // 0: none given
};

CommandLine parseCommandLine(int argc, char** argv) {
    static constexpr char portPrefix[] = "--port=";
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // --block is accepted and has no effect: the endpoint is always non-blocking.
        if (std::strcmp(argument, "--console") == 0) {
            options.console = true;
        }
        if (std::strncmp(argument, portPrefix, sizeof portPrefix - 1) == 0) {
            auto port = static_cast<std::uint16_t>(std::atoi(argument + sizeof portPrefix - 1));
            options.port = port == 0 ? defaultPort : port;
            std::printf("\nPort: %d\n", options.port);
        }
    }
    return options;
}

// One line on standard output and in the log when the port listened on has heard nothing.
void noticeQuietPort(std::int64_t now) {
    const std::uint16_t port = endpoint->isConnected() ? endpoint->getPort() : 0;
    if (quietPort.observe(port, heardSinceLastStep, now)) {
        const std::string text = quietPortText(port, localAddresses());
        std::printf("%s\n", text.c_str());
        logMessage(1, text);
    }
    heardSinceLastStep = false;
}

// The loop's replies go out through the endpoint.
class EndpointReplies final : public ReplySender {
public:
    void send(const Sender& to, const std::uint8_t* data, int length) override {
        endpoint->sendTo(to, data, length);
    }
};

// The Client of a profile number, made and loaded on first use. The page may have made it
// long before, and a handheld that restarts or another one taking over the number needs the
// layout just as much as the first one did; it also tells a closed connection what to release.
Client& reportingClient(std::uint8_t number, const Sender& sender, ReplySender& replies) {
    std::unique_ptr<Client>& slot = clientTable[number];
    if (!slot) {
        slot = std::make_unique<Client>();
        settings->loadProfile(slot->getProfile(), number);
    }
    std::optional<Sender>& sentTo = layoutSentTo[number];
    if (sentTo != sender) {
        sentTo = sender;  // even when the send fails: replies are never retried
        const LayoutReply reply = buildLayoutReply(slot->getProfile());
        replies.send(sender, reply.data(), static_cast<int>(reply.size()));
    }
    slot->setHeardAt(loopMilliseconds());
    return *slot;
}

void handleInputReport(const DatagramBytes& bytes, const Sender& sender, ReplySender& replies) {
    const InputReport report = InputReport::decode(bytes);
    Client& client = reportingClient(report.profileNumber, sender, replies);
    client.setReport(report);
    client.update();
    translate(client, *joystickBank);
}

void handleStickReport(const DatagramBytes& bytes, const Sender& sender, ReplySender& replies) {
    const StickReport report = StickReport::decode(bytes);
    Client& client = reportingClient(report.profileNumber, sender, replies);
    translateSticks(client, *joystickBank, report, loopMilliseconds());
}

// The mouse of every client whose stick drives it, a step at a time.
void moveStickMice(std::int64_t now) {
    for (const auto& client : clientTable) {
        if (client && sticksMoveMouse(*client) &&
            now - client->sticks().mouseMovedAt >= stickMouseStepMs) {
            moveStickMouse(*client, now);
        }
    }
}

void reportRefused(const Sender& sender) {
    std::string text;
    switch (refusedSenders.refuse(sender.address)) {
        case RefusedSenders::Verdict::firstOfAddress:
            text = refusalMessage(sender, settings->getAllowText());
            break;
        case RefusedSenders::Verdict::firstPastCapacity:
            text = pastCapacityMessage();
            break;
        case RefusedSenders::Verdict::counted:
            return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    logMessage(1, text);
}

// Reopens the endpoint when the settings port differs from the one it was last opened on:
// the first step, and the step after the settings page changed it, even when disconnected.
void followPortChange() {
    const std::uint16_t port = settings->getPort();
    if (port == step.lastPort) {
        return;
    }
    step.lastPort = port;
    releaseEverything();
    endpoint->open(port);
    if (endpointHook != nullptr) {
        endpointHook();
    }
}

// Everything already queued, in arrival order, up to the step's share: under Wine each step's
// pump and wait cost round trips to the Wine server, so a datagram per step cannot keep up
// with many handhelds, and the cap keeps a flood from holding the window's messages back.
// A failed receive ends the step's share too; what is still queued wakes the next wait at once.
// A whole share taken means more may be waiting than any wake-up would tell.
void receiveShare() {
    step.shareTaken = false;
    if (!endpoint->isConnected()) {
        return;
    }
    step.receiving = true;
    EndpointReplies replies;
    int received = 0;
    for (; received < datagramsPerStep; ++received) {
        DatagramBytes buffer{};
        if (endpoint->receive(buffer.data(), static_cast<int>(buffer.size())) == -1) {
            break;
        }
        handleDatagram(buffer, endpoint->lastSender(), replies);
    }
    step.shareTaken = received == datagramsPerStep;
    step.receiving = false;
}

// The phones' share, under the same guard as the handhelds'.
void receiveWebShare() {
    step.receiving = true;
    webLink.receiveShare(datagramsPerStep);
    step.receiving = false;
}

bool pumpsMessages() {
    return messagePump != nullptr && !consoleMode;
}

// Under Wine every look into the message queue is a round trip to the wineserver. A step
// that a datagram alone woke finds a message there only if one came meanwhile, and the
// wait tells of that unless a datagram is ready too, hence the time limit.
void pumpMessages() {
    // A wake-up speaks for the one pump after it: a step that skips its wait looks next time.
    const WakeCause wake = std::exchange(step.lastWake, WakeCause::other);
    if (!pumpsMessages()) {
        return;
    }
    const std::int64_t now = loopMilliseconds();
    if (wake == WakeCause::datagram && now - step.lastPumpAt < pumpSkipLimitMs) {
        return;
    }
    step.lastPumpAt = now;
    messagePump();
}

// The wait ends the step rather than sitting before the pump, so that a datagram that wakes
// it is received first, not after an empty pump. What a handler changes for the next step
// (the port, the running flag) is acted on at once, without waiting, and so is a queue
// longer than the step's share.
void waitForNextWork(std::int64_t now) {
    if (settings->getPort() != step.lastPort || step.shareTaken) {
        return;
    }
    step.lastWake = waitForWork(endpoint->readiness(), pumpsMessages(), waitBoundMs(now));
}

}  // namespace

void setMessagePump(MessagePump pump) {
    messagePump = pump;
}

void setClock(MillisecondClock replacement) {
    loopClock = replacement != nullptr ? replacement : steadyMilliseconds;
}

void setEndpointHook(EndpointHook hook) {
    endpointHook = hook;
}

std::int64_t loopMilliseconds() {
    return loopClock();
}

void setHandheldChangeSink(HandheldChangeSink sink) {
    handheldChangeSink = sink;
}

int startUp(int argc, char** argv) {
    const CommandLine options = parseCommandLine(argc, argv);
    consoleMode = options.console;
    settings = std::make_unique<Settings>();
    endpoint = std::make_unique<UdpEndpoint>();
    joystickBank = std::make_unique<JoystickBank>();
    running = true;
    logThreshold = settings->getDebugLevel();
    endpoint->open(options.port != 0 ? options.port : settings->getPort());
    return 0;
}

void handleDatagram(const DatagramBytes& bytes, const Sender& sender, ReplySender& replies) {
    heardSinceLastStep = true;
    const bool allowed = settings->getAllow().allows(sender.address);
    if (sendersHeard.record(sender, bytes, allowed, loopMilliseconds()) &&
        handheldChangeSink != nullptr) {
        handheldChangeSink(sendersHeard.find(sender));
    }
    if (!allowed) {
        reportRefused(sender);
        return;
    }
    switch (bytes[0]) {
        case inputReportKind:
            handleInputReport(bytes, sender, replies);
            break;
        case echoRequestKind:
            replies.send(sender, bytes.data(), static_cast<int>(bytes.size()));
            break;
        case stickReportKind:
            // Only the phone's page has sticks; from a handheld it is an unknown kind.
            if (sender.link == SenderLink::webSocket) {
                handleStickReport(bytes, sender, replies);
            }
            break;
        default:
            break;
    }
}

void runOnce() {
    if (!running) {
        return;
    }
    followPortChange();
    webLink.followPort(settings->getWebPort(), settings->getAllow());
    receiveShare();
    receiveWebShare();
    pumpMessages();
    if (!running) {
        return;  // a handler shut the program down
    }
    const std::int64_t now = loopMilliseconds();
    releaseSilentClients(now);
    moveStickMice(now);
    noticeQuietPort(now);
    waitForNextWork(now);
}

void serveDuringModalLoop() {
    // Such a loop could start while a datagram is being handled (a message the system hands
    // the window during an injection): that datagram is finished first, the rest wait.
    if (!running || step.receiving) {
        return;
    }
    receiveShare();
    receiveWebShare();
    const std::int64_t now = loopMilliseconds();
    releaseSilentClients(now);
    moveStickMice(now);
}

int waitBoundMs(std::int64_t now) {
    std::int64_t bound = loopWaitLimitMs;
    for (const auto& client : clientTable) {
        if (!client) {
            continue;
        }
        if (const auto deadline = releaseDeadline(*client)) {
            bound = std::min(bound, std::max<std::int64_t>(*deadline - now, 0));
        }
        if (sticksMoveMouse(*client)) {
            const std::int64_t nextStep = client->sticks().mouseMovedAt + stickMouseStepMs;
            bound = std::min(bound, std::max<std::int64_t>(nextStep - now, 0));
        }
    }
    return static_cast<int>(bound);
}

void releaseEverything() {
    if (!joystickBank) {
        return;  // nothing was ever pressed before start-up
    }
    for (const auto& client : clientTable) {
        if (client) {
            releaseClient(*client);
        }
    }
}

void releaseSender(const Sender& sender) {
    for (std::size_t number = 0; number < clientCount; ++number) {
        if (layoutSentTo[number] != sender) {
            continue;
        }
        layoutSentTo[number].reset();
        if (clientTable[number] && joystickBank) {
            releaseClient(*clientTable[number]);
        }
    }
}

void releaseWebSenders() {
    for (const std::optional<Sender>& sentTo : layoutSentTo) {
        if (sentTo && sentTo->link == SenderLink::webSocket) {
            const Sender sender = *sentTo;  // releaseSender resets the entry
            releaseSender(sender);
        }
    }
}

void closeEndpoint() {
    releaseEverything();
    endpoint->close();
}

void shutDown() {
    webLink.stop();
    releaseEverything();
    if (endpoint) {
        endpoint->close();
    }
    running = false;
}

void resetProgramState() {
    // Destroyed in the order of exit, then made anew in the same place, which the names
    // above keep referring to.
    std::destroy_at(&state);
    std::construct_at(&state);
    logThreshold = 0;  // the log's own, below the loop
}

}  // namespace VTR
