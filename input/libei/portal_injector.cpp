#include "input/libei/portal_injector.h"

#include <cstdio>

#include "input/start_lines.h"
#include "input/us_scan_codes.h"

namespace VTR {

PortalInjector::PortalInjector(const LibeiApi& libeiApi, std::unique_ptr<PortalSession> started,
                               std::function<InputInjector*()> nextWay)
    : api(libeiApi), session(std::move(started)), next(std::move(nextWay)) {
    addWakeSource(*this);
}

PortalInjector::~PortalInjector() {
    removeWakeSource(*this);
}

unsigned PortalInjector::inject(const InputRecord& record) {
    if (fellBack) {
        return nextInjector != nullptr ? nextInjector->inject(record) : 0;
    }
    return libei ? libei->inject(record) : 0;
}

std::uint16_t PortalInjector::scanCodeOf(std::uint16_t virtualKey) {
    if (fellBack && nextInjector != nullptr) {
        return nextInjector->scanCodeOf(virtualKey);
    }
    return usScanCodeOf(virtualKey);
}

// The input server's own frames are the libei injector's affair; the way taken after it may
// have frames of its own.
void PortalInjector::beginFrame() {
    if (fellBack && nextInjector != nullptr) {
        nextInjector->beginFrame();
    }
}

void PortalInjector::endFrame() {
    if (fellBack && nextInjector != nullptr) {
        nextInjector->endFrame();
    }
}

WakeWatch PortalInjector::watch() {
    return session ? session->watch() : WakeWatch{};
}

void PortalInjector::ready() {
    if (!session) {
        return;
    }
    session->ready();
    switch (session->state()) {
        case PortalSession::State::asking:
            break;
        case PortalSession::State::connected:
            if (!libei) {
                libei = std::make_unique<LibeiInjector>(api, session->takeEisConnection());
                libei->onLost([this] {
                    fallBack(
                        "the desktop's input server is gone; restart Vantrel to ask the "
                        "desktop again");
                });
                addWakeSource(*libei);
                sayInjector("libei, the desktop agreed");
            }
            break;
        case PortalSession::State::failed:
            fallBack(session->failure());
            break;
    }
}

void PortalInjector::fallBack(std::string why) {
    if (fellBack) {
        return;
    }
    fellBack = true;
    std::fprintf(stderr, "%s\n", why.c_str());
    removeWakeSource(*this);
    if (libei) {
        removeWakeSource(*libei);  // kept: this may run inside its own ready()
    }
    session.reset();  // closes the bus connection, and with it what is left of the session
    nextInjector = next();
}

std::unique_ptr<InputInjector> openPortalInjector(std::function<InputInjector*()> next) {
    // The bus first: a desktop without the portal then costs a failed connect or two quick
    // questions to the bus, and libei is loaded only where it would be used.
    auto session = std::make_unique<PortalSession>();
    if (const std::string why = session->start(); !why.empty()) {
        std::printf("%s: the desktop's portal is not used\n", why.c_str());
        return nullptr;
    }
    const LibeiApi* api = libeiApi();
    if (api == nullptr) {
        return nullptr;
    }
    return std::make_unique<PortalInjector>(*api, std::move(session), std::move(next));
}

}  // namespace VTR
