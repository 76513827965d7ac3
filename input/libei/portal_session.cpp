#include "input/libei/portal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "config/replacing_write.h"
#include "input/libei/portal_bus_calls.h"

namespace VTR {

namespace {

constexpr char portalName[] = "org.freedesktop.portal.Desktop";
constexpr char portalPath[] = "/org/freedesktop/portal/desktop";
constexpr char remoteDesktop[] = "org.freedesktop.portal.RemoteDesktop";
constexpr std::uint32_t keyboardAndPointer = 1 | 2;
constexpr std::uint32_t persistUntilRevoked = 2;
constexpr std::uint32_t neededVersion = 2;
// What a user of a desktop without the portal can do.
constexpr char needs[] = "input through the portal needs GNOME 45 or Plasma 6.1 or later";

// The restore token from the last session, or nothing. A link is not followed: the token
// stands for the user's consent, and a link may lead to any file of the user's.
std::string readToken() {
    const int file = ::open(portalTokenFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file == -1) {
        if (errno == ELOOP) {
            std::fprintf(stderr,
                         "%s is a symbolic link: it is not read, and the desktop's next token "
                         "replaces it\n",
                         portalTokenFileName);
        }
        return {};
    }
    std::string token;
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[512];
        ssize_t length = 0;
        while ((length = ::read(file, buffer, sizeof buffer)) > 0 && token.size() < 4096) {
            token.append(buffer, static_cast<std::size_t>(length));
        }
    }
    ::close(file);
    token.erase(std::min(token.find('\n'), token.size()));
    return token;
}

// The value of key in an a{sv} of results, when it is a string or an object path: the
// portal's documentation types a handle as a path, and portals have sent either.
std::string stringResult(sd_bus_message* message, const char* wanted) {
    std::string found;
    if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) {
        return found;
    }
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* key = nullptr;
        const char* type = nullptr;
        const char* value = nullptr;
        if (sd_bus_message_read(message, "s", &key) >= 0 && std::strcmp(key, wanted) == 0 &&
            sd_bus_message_peek_type(message, nullptr, &type) >= 0 && type != nullptr &&
            (std::strcmp(type, "s") == 0 || std::strcmp(type, "o") == 0) &&
            sd_bus_message_read(message, "v", type, &value) >= 0) {
            found = value;
        } else {
            sd_bus_message_skip(message, "v");
        }
        sd_bus_message_exit_container(message);
    }
    sd_bus_message_exit_container(message);
    return found;
}

// An a{sv} of string and integer options.
struct Option {
    const char* key;
    const char* text;  // null for a number
    std::uint32_t number;
};
int appendOptions(sd_bus_message* message, std::initializer_list<Option> options) {
    const PortalBusCalls& calls = portalBusCalls();
    int result = calls.openContainer(message, 'a', "{sv}");
    for (const Option& option : options) {
        if (result < 0) {
            break;
        }
        result = option.text != nullptr
                     ? calls.append(message, "{sv}", option.key, "s", option.text)
                     : calls.append(message, "{sv}", option.key, "u", option.number);
    }
    return result < 0 ? result : calls.closeContainer(message);
}

// What the user can do when the portal's session ends before it began.
constexpr char askAgain[] =
    "restart Vantrel to ask again, or set Injector= in vantrel.ini to another way";

}  // namespace

PortalSession::~PortalSession() {
    removeWakeSource(*this);
    sd_bus_slot_unref(pending);
    sd_bus_slot_unref(responses);
    sd_bus_slot_unref(closes);
    if (eisConnection != -1) {
        close(eisConnection);
    }
    // Closing the connection ends the session: the portal drops a peer's sessions with it.
    sd_bus_flush_close_unref(bus);
}

std::string PortalSession::start() {
    if (const int result = portalBusCalls().openUser(&bus); result < 0) {
        bus = nullptr;
        fail(std::string("no session bus (") + std::strerror(-result) + ")");
        return why;
    }
    if (!offered()) {
        fail(std::string("no desktop portal on the session bus (") + portalName + ")");
        return why;
    }
    restoreToken = readToken();
    const PortalBusCalls& calls = portalBusCalls();
    sd_bus_message* message = nullptr;
    int built = calls.newMethodCall(bus, &message, portalName, portalPath,
                                    "org.freedesktop.DBus.Properties", "Get");
    if (built >= 0) {
        built = calls.append(message, "ss", remoteDesktop, "version");
    }
    send("Get", message, built, versionAnswered);
    return current == State::failed ? why : std::string();
}

// One question to the bus daemon itself, which answers at once; bounded all the same, since
// start-up waits for it. The reply, or null.
sd_bus_message* PortalSession::askBus(const char* member, const char* argument) {
    constexpr std::uint64_t boundUs = 500000;
    sd_bus_message* question = nullptr;
    sd_bus_message* reply = nullptr;
    if (sd_bus_message_new_method_call(bus, &question, "org.freedesktop.DBus",
                                       "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                       member) < 0) {
        return nullptr;
    }
    if (argument == nullptr || sd_bus_message_append(question, "s", argument) >= 0) {
        sd_bus_call(bus, question, boundUs, nullptr, &reply);
    }
    sd_bus_message_unref(question);
    return reply;
}

// Whether the portal runs or the bus can start it.
bool PortalSession::offered() {
    int has = 0;
    if (sd_bus_message* reply = askBus("NameHasOwner", portalName)) {
        sd_bus_message_read(reply, "b", &has);
        sd_bus_message_unref(reply);
    }
    if (has != 0) {
        return true;
    }
    sd_bus_message* reply = askBus("ListActivatableNames", nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool activatable = false;
    char** names = nullptr;
    if (sd_bus_message_read_strv(reply, &names) >= 0) {
        for (char** name = names; *name != nullptr; ++name) {
            activatable = activatable || std::strcmp(*name, portalName) == 0;
            free(*name);
        }
        free(names);
    }
    sd_bus_message_unref(reply);
    return activatable;
}

sd_bus_message* PortalSession::newCall(const char* member, int& built) {
    sd_bus_message* message = nullptr;
    built = portalBusCalls().newMethodCall(bus, &message, portalName, portalPath, remoteDesktop,
                                           member);
    return message;
}

void PortalSession::send(const char* member, sd_bus_message* message, int built,
                         sd_bus_message_handler_t answered) {
    sd_bus_slot_unref(pending);
    pending = nullptr;
    if (built < 0) {
        sd_bus_message_unref(message);
        fail(std::string("cannot make the portal's ") + member + " request (" +
             std::strerror(-built) + ")");
        return;
    }
    // The Start request returns at once; its answer, the dialog's, comes as a signal.
    const int result = portalBusCalls().callAsync(bus, &pending, message, answered, this, 0);
    sd_bus_message_unref(message);
    if (result < 0) {
        fail(std::string("the session bus refused a request (") + std::strerror(-result) + ")");
    }
}

bool PortalSession::listen(sd_bus_slot** slot, const char* path, const char* interface,
                           const char* member, sd_bus_message_handler_t heard) {
    const int result = portalBusCalls().matchSignalAsync(bus, slot, portal.c_str(), path, interface,
                                                         member, heard, nullptr, this);
    if (result < 0) {
        fail(std::string("the session bus passes on no ") + member + " signal of the portal (" +
             std::strerror(-result) + ")");
    }
    return result >= 0;
}

std::string PortalSession::nextToken(const char* what) {
    return std::string("vantrel_") + what + std::to_string(++tokens);
}

// Where the portal puts the request of token: its Response may come before the call's answer.
void PortalSession::expectRequest(const std::string& token) {
    const char* unique = nullptr;
    sd_bus_get_unique_name(bus, &unique);  // known: the portal has answered already
    std::string sender = unique != nullptr && unique[0] == ':' ? unique + 1 : "";
    std::replace(sender.begin(), sender.end(), '.', '_');
    requestPath = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    request = Request::awaited;
}

int PortalSession::versionAnswered(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto& session = *static_cast<PortalSession*>(self);
    const sd_bus_error* error = sd_bus_message_get_error(reply);
    if (error != nullptr) {
        session.fail(std::string("the desktop's portal has no RemoteDesktop (") + error->name +
                     "); " + needs);
        return 0;
    }
    std::uint32_t version = 0;
    sd_bus_message_read(reply, "v", "u", &version);
    if (version < neededVersion) {
        session.fail("the desktop's RemoteDesktop portal is version " + std::to_string(version) +
                     ", 2 is needed; " + needs);
        return 0;
    }
    session.portal = sd_bus_message_get_sender(reply);
    if (session.listen(&session.responses, nullptr, "org.freedesktop.portal.Request", "Response",
                       responded)) {
        session.createSession();
    }
    return 0;
}

void PortalSession::createSession() {
    step = Step::createSession;
    const std::string handle = nextToken("request");
    const std::string session = nextToken("session");
    expectRequest(handle);
    int built = 0;
    sd_bus_message* message = newCall("CreateSession", built);
    if (built >= 0) {
        built = appendOptions(message, {{"handle_token", handle.c_str(), 0},
                                        {"session_handle_token", session.c_str(), 0}});
    }
    send("CreateSession", message, built, requestAnswered);
}

void PortalSession::selectDevices() {
    step = Step::selectDevices;
    const std::string handle = nextToken("request");
    expectRequest(handle);
    int built = 0;
    sd_bus_message* message = newCall("SelectDevices", built);
    if (built >= 0) {
        built = portalBusCalls().append(message, "o", sessionPath.c_str());
    }
    if (built >= 0) {
        built = restoreToken.empty()
                    ? appendOptions(message, {{"handle_token", handle.c_str(), 0},
                                              {"types", nullptr, keyboardAndPointer},
                                              {"persist_mode", nullptr, persistUntilRevoked}})
                    : appendOptions(message, {{"handle_token", handle.c_str(), 0},
                                              {"types", nullptr, keyboardAndPointer},
                                              {"persist_mode", nullptr, persistUntilRevoked},
                                              {"restore_token", restoreToken.c_str(), 0}});
    }
    send("SelectDevices", message, built, requestAnswered);
}

void PortalSession::startSession() {
    step = Step::start;
    const std::string handle = nextToken("request");
    expectRequest(handle);
    int built = 0;
    sd_bus_message* message = newCall("Start", built);
    if (built >= 0) {
        built = portalBusCalls().append(message, "os", sessionPath.c_str(), "");
    }
    if (built >= 0) {
        built = appendOptions(message, {{"handle_token", handle.c_str(), 0}});
    }
    send("Start", message, built, requestAnswered);
}

void PortalSession::connectToEis() {
    step = Step::connectToEis;
    int built = 0;
    sd_bus_message* message = newCall("ConnectToEIS", built);
    if (built >= 0) {
        built = portalBusCalls().append(message, "o", sessionPath.c_str());
    }
    if (built >= 0) {
        built = appendOptions(message, {});
    }
    send("ConnectToEIS", message, built, eisAnswered);
}

// A request's handle; its Response signal carries the outcome.
int PortalSession::requestAnswered(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto& session = *static_cast<PortalSession*>(self);
    if (const sd_bus_error* error = sd_bus_message_get_error(reply)) {
        session.fail(std::string("the desktop's portal refused the request (") + error->name + ")");
        return 0;
    }
    // An older portal may put the request elsewhere than expected; its answer says where.
    const char* path = nullptr;
    if (session.request == Request::awaited && sd_bus_message_read(reply, "o", &path) >= 0) {
        session.requestPath = path;
    }
    return 0;
}

int PortalSession::responded(sd_bus_message* signal, void* self, sd_bus_error*) {
    auto& session = *static_cast<PortalSession*>(self);
    if (session.current != State::asking || session.request != Request::awaited ||
        session.requestPath != sd_bus_message_get_path(signal)) {
        return 0;
    }
    session.request = Request::answered;
    std::uint32_t response = 2;
    sd_bus_message_read(signal, "u", &response);
    if (response == 1) {
        session.fail(
            "input through the desktop was not allowed in its dialog; restart Vantrel to be "
            "asked again, or set Injector= in vantrel.ini to another way");
        return 0;
    }
    if (response != 0) {
        session.fail("the desktop's portal ended the request (response " +
                     std::to_string(response) + ")");
        return 0;
    }
    switch (session.step) {
        case Step::createSession:
            session.sessionPath = stringResult(signal, "session_handle");
            if (session.sessionPath.empty()) {
                session.fail(std::string("the desktop's portal made no session; ") + askAgain);
                return 0;
            }
            if (session.listen(&session.closes, session.sessionPath.c_str(),
                               "org.freedesktop.portal.Session", "Closed", sessionClosed)) {
                session.selectDevices();
            }
            break;
        case Step::selectDevices:
            session.startSession();
            break;
        case Step::start:
            session.keepToken(stringResult(signal, "restore_token"));
            session.connectToEis();
            break;
        default:
            break;
    }
    return 0;
}

void PortalSession::keepToken(const std::string& token) {
    if (token.empty() || token == restoreToken) {
        return;
    }
    restoreToken = token;
    if (writeReplacing(portalTokenFileName, token + "\n", FileReaders::ownerOnly) != 0) {
        std::fprintf(stderr, "cannot write %s: the desktop will ask again next time\n",
                     portalTokenFileName);
    }
}

int PortalSession::eisAnswered(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto& session = *static_cast<PortalSession*>(self);
    if (const sd_bus_error* error = sd_bus_message_get_error(reply)) {
        session.fail(std::string("the desktop's portal gave no input connection (") + error->name +
                     "); " + needs);
        return 0;
    }
    int descriptor = -1;
    // The message owns the descriptor it carries.
    if (sd_bus_message_read(reply, "h", &descriptor) < 0 ||
        (session.eisConnection = fcntl(descriptor, F_DUPFD_CLOEXEC, 3)) < 0) {
        session.fail("the desktop's portal gave no input connection");
        return 0;
    }
    session.current = State::connected;
    return 0;
}

int PortalSession::sessionClosed(sd_bus_message*, void* self, sd_bus_error*) {
    static_cast<PortalSession*>(self)->fail("the desktop closed the remote session");
    return 0;
}

void PortalSession::fail(std::string text) {
    if (current == State::failed) {
        return;
    }
    current = State::failed;
    why = std::move(text);
}

int PortalSession::takeEisConnection() {
    return std::exchange(eisConnection, -1);
}

WakeWatch PortalSession::watch() {
    if (bus == nullptr) {
        return {};
    }
    WakeWatch watch{sd_bus_get_fd(bus), (sd_bus_get_events(bus) & POLLOUT) != 0, -1};
    std::uint64_t until = 0;
    if (sd_bus_get_timeout(bus, &until) >= 0 && until != UINT64_MAX) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1000000 +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000;
        watch.timeoutMs =
            until <= nowUs
                ? 0
                : static_cast<int>(std::min<std::uint64_t>((until - nowUs + 999) / 1000, 1 << 30));
    }
    return watch;
}

void PortalSession::ready() {
    if (bus == nullptr) {
        return;
    }
    int result = 0;
    while ((result = sd_bus_process(bus, nullptr)) > 0) {
    }
    if (result < 0) {
        fail(std::string("lost the session bus (") + std::strerror(-result) + ")");
    }
}

}  // namespace VTR
