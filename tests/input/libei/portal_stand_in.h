#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/wake_sources.h"

namespace VTR {

// A private session bus: dbus-daemon started for the test from a configuration that activates
// no installed service, its address in DBUS_SESSION_BUS_ADDRESS while it lives.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool running() const { return daemon > 0; }

private:
    int daemon = -1;  // its process id
};

// The desktop portal's RemoteDesktop interface on the session bus, as the test asks it to
// behave, on the caller's thread as a wake source of the loop's wait: it notes every call
// ("SelectDevices persist_mode=2 restore_token=t1 types=3") and hands over connection, a
// socket to an EIS server, in ConnectToEIS.
class PortalStandIn final : public WakeSource {
public:
    struct Options {
        bool remoteDesktop = true;  // false: the name is owned, the interface missing
        std::uint32_t version = 2;
        bool connectToEis = true;             // false: version 2 without the method
        std::uint32_t startResponse = 0;      // 1: the user refused the dialog
        bool holdStart = false;               // Start answers only on answerStart()
        std::string restoreToken = "t1";      // what Start gives back
        bool respondBeforeAnswering = false;  // each Response before its call's answer
        bool sessionHandleAsPath = false;     // session_handle typed o rather than s
        bool makesSession = true;             // false: CreateSession's Response has no handle
        bool respondsTwice = false;           // each Response sent again at once
    };

    // Takes ownership of connection.
    PortalStandIn(const Options& options, int connection);
    ~PortalStandIn() override;
    PortalStandIn(const PortalStandIn&) = delete;
    PortalStandIn& operator=(const PortalStandIn&) = delete;

    bool startPending() const { return !heldStart.empty(); }
    void answerStart();
    // Closes the session, as a desktop does when the user revokes it.
    void closeSession();

    std::vector<std::string> calls;

    WakeWatch watch() override;
    void ready() override;

private:
    static int version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                       void* self, sd_bus_error*);
    static int createSession(sd_bus_message* call, void* self, sd_bus_error*);
    static int selectDevices(sd_bus_message* call, void* self, sd_bus_error*);
    static int start(sd_bus_message* call, void* self, sd_bus_error*);
    static int connectToEis(sd_bus_message* call, void* self, sd_bus_error*);

    std::string requestPath(sd_bus_message* call, const std::string& token) const;
    void respond(const std::string& path, std::uint32_t response, const char* key,
                 const std::string& value, const char* type = "s");

    Options options;
    int connection;  // ours
    sd_bus* bus = nullptr;
    sd_bus_slot* object = nullptr;
    std::string sessionPath;
    std::string heldStart;  // the request path of a Start not yet answered
};

}  // namespace VTR
