#include "tests/input/libei/portal_stand_in.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace VTR {

namespace {

using BusOptions = std::map<std::string, std::string>;

// An a{sv} of strings and unsigned numbers, numbers in decimal.
BusOptions readOptions(sd_bus_message* message) {
    BusOptions options;
    sd_bus_message_enter_container(message, 'a', "{sv}");
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(message, "s", &key);
        const char* contents = nullptr;
        char type = 0;
        sd_bus_message_peek_type(message, &type, &contents);
        if (contents != nullptr && contents[0] == 's') {
            const char* text = nullptr;
            sd_bus_message_read(message, "v", "s", &text);
            options[key] = text;
        } else if (contents != nullptr && contents[0] == 'u') {
            std::uint32_t number = 0;
            sd_bus_message_read(message, "v", "u", &number);
            options[key] = std::to_string(number);
        } else {
            sd_bus_message_skip(message, "v");
            options[key] = "?";
        }
        sd_bus_message_exit_container(message);
    }
    sd_bus_message_exit_container(message);
    return options;
}

std::string noted(const char* method, const BusOptions& options) {
    std::string text = method;
    for (const auto& [key, value] : options) {
        if (key != "handle_token" && key != "session_handle_token") {
            text += " " + key + "=" + value;
        }
    }
    return text;
}

std::string senderPart(sd_bus_message* call) {
    std::string sender = sd_bus_message_get_sender(call) + 1;  // without the colon
    std::replace(sender.begin(), sender.end(), '.', '_');
    return sender;
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
    int address[2];
    if (pipe(address) != 0) {
        return;
    }
    daemon = fork();
    if (daemon == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, even when it crashes
        dup2(address[1], 3);
        // Not the test's output: a daemon left behind must not hold its pipe open.
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("dbus-daemon", "dbus-daemon", "--config-file=" VTR_PRIVATE_BUS_CONFIG, "--nofork",
               "--nopidfile", "--print-address=3", nullptr);
        _exit(127);
    }
    close(address[1]);
    char text[512] = {};
    std::size_t length = 0;
    // The daemon prints its address once it listens.
    while (length < sizeof text - 1) {
        const ssize_t n = read(address[0], text + length, sizeof text - 1 - length);
        if (n <= 0 || std::find(text, text + length + n, '\n') != text + length + n) {
            length += n > 0 ? static_cast<std::size_t>(n) : 0;
            break;
        }
        length += static_cast<std::size_t>(n);
    }
    close(address[0]);
    std::string line(text, length);
    line.erase(line.find_last_not_of('\n') + 1);
    if (line.empty()) {
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
        daemon = -1;
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", line.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (daemon > 0) {
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
    }
}

PortalStandIn::PortalStandIn(const Options& chosen, int eis) : options(chosen), connection(eis) {
    static const sd_bus_vtable remoteDesktop[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_PROPERTY("version", "u", version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
        SD_BUS_METHOD("CreateSession", "a{sv}", "o", createSession, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("SelectDevices", "oa{sv}", "o", selectDevices, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("Start", "osa{sv}", "o", start, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("ConnectToEIS", "oa{sv}", "h", connectToEis, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    static const sd_bus_vtable withoutEis[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_PROPERTY("version", "u", version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
        SD_BUS_METHOD("CreateSession", "a{sv}", "o", createSession, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("SelectDevices", "oa{sv}", "o", selectDevices, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("Start", "osa{sv}", "o", start, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    if (sd_bus_open_user(&bus) < 0) {
        std::abort();
    }
    if (options.remoteDesktop) {
        sd_bus_add_object_vtable(bus, &object, "/org/freedesktop/portal/desktop",
                                 "org.freedesktop.portal.RemoteDesktop",
                                 options.connectToEis ? remoteDesktop : withoutEis, this);
    }
    if (sd_bus_request_name(bus, "org.freedesktop.portal.Desktop", 0) < 0) {
        std::abort();
    }
}

PortalStandIn::~PortalStandIn() {
    removeWakeSource(*this);
    sd_bus_slot_unref(object);
    sd_bus_flush_close_unref(bus);
    if (connection != -1) {
        close(connection);
    }
}

int PortalStandIn::version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                           void* self, sd_bus_error*) {
    return sd_bus_message_append(reply, "u", static_cast<PortalStandIn*>(self)->options.version);
}

std::string PortalStandIn::requestPath(sd_bus_message* call, const std::string& token) const {
    return "/org/freedesktop/portal/desktop/request/" + senderPart(call) + "/" + token;
}

void PortalStandIn::respond(const std::string& path, std::uint32_t response, const char* key,
                            const std::string& value, const char* type) {
    for (int sent = 0; sent < (options.respondsTwice ? 2 : 1); ++sent) {
        if (key == nullptr) {
            sd_bus_emit_signal(bus, path.c_str(), "org.freedesktop.portal.Request", "Response",
                               "ua{sv}", response, 0);
        } else {
            sd_bus_emit_signal(bus, path.c_str(), "org.freedesktop.portal.Request", "Response",
                               "ua{sv}", response, 1, key, type, value.c_str());
        }
    }
}

int PortalStandIn::createSession(sd_bus_message* call, void* self, sd_bus_error*) {
    auto& portal = *static_cast<PortalStandIn*>(self);
    const BusOptions options = readOptions(call);
    portal.calls.push_back(noted("CreateSession", options));
    const std::string path = portal.requestPath(call, options.at("handle_token"));
    portal.sessionPath = "/org/freedesktop/portal/desktop/session/" + senderPart(call) + "/" +
                         options.at("session_handle_token");
    const char* type = portal.options.sessionHandleAsPath ? "o" : "s";
    const char* key = portal.options.makesSession ? "session_handle" : nullptr;
    if (portal.options.respondBeforeAnswering) {
        portal.respond(path, 0, key, portal.sessionPath, type);
        sd_bus_reply_method_return(call, "o", path.c_str());
    } else {
        sd_bus_reply_method_return(call, "o", path.c_str());
        portal.respond(path, 0, key, portal.sessionPath, type);
    }
    return 1;
}

int PortalStandIn::selectDevices(sd_bus_message* call, void* self, sd_bus_error*) {
    auto& portal = *static_cast<PortalStandIn*>(self);
    const char* session = nullptr;
    sd_bus_message_read(call, "o", &session);
    const BusOptions options = readOptions(call);
    portal.calls.push_back(noted("SelectDevices", options));
    const std::string path = portal.requestPath(call, options.at("handle_token"));
    if (portal.options.respondBeforeAnswering) {
        portal.respond(path, 0, nullptr, "");
        sd_bus_reply_method_return(call, "o", path.c_str());
    } else {
        sd_bus_reply_method_return(call, "o", path.c_str());
        portal.respond(path, 0, nullptr, "");
    }
    return 1;
}

int PortalStandIn::start(sd_bus_message* call, void* self, sd_bus_error*) {
    auto& portal = *static_cast<PortalStandIn*>(self);
    const char* session = nullptr;
    const char* parent = nullptr;
    sd_bus_message_read(call, "os", &session, &parent);
    const BusOptions options = readOptions(call);
    portal.calls.push_back(noted("Start", options));
    const std::string path = portal.requestPath(call, options.at("handle_token"));
    portal.heldStart = path;
    if (portal.options.respondBeforeAnswering && !portal.options.holdStart) {
        portal.answerStart();
    }
    sd_bus_reply_method_return(call, "o", path.c_str());
    if (!portal.options.respondBeforeAnswering && !portal.options.holdStart) {
        portal.answerStart();
    }
    return 1;
}

void PortalStandIn::answerStart() {
    const std::string path = std::exchange(heldStart, {});
    if (options.startResponse == 0) {
        respond(path, 0, "restore_token", options.restoreToken);
    } else {
        respond(path, options.startResponse, nullptr, "");
    }
}

void PortalStandIn::closeSession() {
    sd_bus_emit_signal(bus, sessionPath.c_str(), "org.freedesktop.portal.Session", "Closed",
                       "a{sv}", 0);
}

int PortalStandIn::connectToEis(sd_bus_message* call, void* self, sd_bus_error*) {
    auto& portal = *static_cast<PortalStandIn*>(self);
    portal.calls.push_back("ConnectToEIS");
    sd_bus_reply_method_return(call, "h", portal.connection);
    return 1;
}

WakeWatch PortalStandIn::watch() {
    return {sd_bus_get_fd(bus), (sd_bus_get_events(bus) & POLLOUT) != 0, -1};
}

void PortalStandIn::ready() {
    while (sd_bus_process(bus, nullptr) > 0) {
    }
}

}  // namespace VTR
