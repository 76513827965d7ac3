#pragma once

#include <cstdint>
#include <string>

#include <systemd/sd-bus.h>

#include "core/wake_sources.h"

namespace VTR {

// The file in the working folder that keeps the desktop's restore token, so that the user
// agrees once rather than at every start.
inline constexpr char portalTokenFileName[] = "vantrel.portal-token";

// A keyboard and pointer session of the desktop's RemoteDesktop portal (version 2) on the
// session bus, and its connection to the desktop's input server: CreateSession,
// SelectDevices (persisting), Start (the desktop's dialog), ConnectToEIS, each step taken
// when the answer to the last one arrives, so nothing waits for the user. It is the wake
// source of its bus connection, which must stay open while the input server is used.
class PortalSession final : public WakeSource {
public:
    enum class State { asking, connected, failed };

    PortalSession() = default;
    ~PortalSession() override;
    PortalSession(const PortalSession&) = delete;
    PortalSession& operator=(const PortalSession&) = delete;

    // Connects to the session bus and checks that a portal runs there or can be started;
    // then sends the first request. Empty on success, else the line saying why the portal is
    // not used (then state() is failed).
    std::string start();

    State state() const { return current; }
    // What failed and what the user can do, once state() is failed.
    const std::string& failure() const { return why; }
    // The input server's descriptor, handed over once connected; -1 before and after.
    int takeEisConnection();

    WakeWatch watch() override;
    void ready() override;

private:
    static int versionAnswered(sd_bus_message* reply, void* self, sd_bus_error* error);
    static int requestAnswered(sd_bus_message* reply, void* self, sd_bus_error* error);
    static int responded(sd_bus_message* signal, void* self, sd_bus_error* error);
    static int sessionClosed(sd_bus_message* signal, void* self, sd_bus_error* error);
    static int eisAnswered(sd_bus_message* reply, void* self, sd_bus_error* error);

    sd_bus_message* askBus(const char* member, const char* argument);
    bool offered();
    void expectRequest(const std::string& token);
    void createSession();
    void selectDevices();
    void startSession();
    void connectToEis();
    // A RemoteDesktop call of member; built is below 0 when it cannot be made.
    sd_bus_message* newCall(const char* member, int& built);
    // Sends message, whose making returned built, to be answered; unrefs it either way.
    void send(const char* member, sd_bus_message* message, int built,
              sd_bus_message_handler_t answered);
    // Hears the portal's member signals, on path when it is not null; false once it fails.
    bool listen(sd_bus_slot** slot, const char* path, const char* interface, const char* member,
                sd_bus_message_handler_t heard);
    std::string nextToken(const char* step);
    void fail(std::string text);
    void keepToken(const std::string& token);

    enum class Step { version, createSession, selectDevices, start, connectToEis };
    // Whether the Response of the request at requestPath has come.
    enum class Request { awaited, answered };

    sd_bus* bus = nullptr;             // ours
    sd_bus_slot* pending = nullptr;    // the call awaiting its answer, ours
    sd_bus_slot* responses = nullptr;  // ours
    sd_bus_slot* closes = nullptr;     // ours
    State current = State::asking;
    Step step = Step::version;
    std::string why;
    std::string portal;       // the portal's unique name: only it may answer
    std::string requestPath;  // the request whose Response is awaited
    Request request = Request::awaited;
    std::string sessionPath;
    std::string restoreToken;
    unsigned tokens = 0;
    int eisConnection = -1;  // ours until taken
};

}  // namespace VTR
