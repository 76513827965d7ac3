#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/wake_sources.h"
#include "input/input_injector.h"
#include "input/libei/libei_api.h"
#include "input/libei/libei_injector.h"
#include "input/libei/portal_session.h"

namespace VTR {

// Injection through the desktop's portal. While the desktop asks its user, records are
// refused; once it agrees they go to its input server; when it refuses, or the portal or the
// server goes, that is said once with what to do and the records go to the injector next
// opens. It is the wake source of the portal's bus connection; the loop keeps running
// throughout.
class PortalInjector final : public InputInjector, public WakeSource {
public:
    // session has been started.
    PortalInjector(const LibeiApi& api, std::unique_ptr<PortalSession> session,
                   std::function<InputInjector*()> next);
    ~PortalInjector() override;
    PortalInjector(const PortalInjector&) = delete;
    PortalInjector& operator=(const PortalInjector&) = delete;

    unsigned inject(const InputRecord& record) override;
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override;
    void beginFrame() override;
    void endFrame() override;

    WakeWatch watch() override;
    void ready() override;

    bool waiting() const { return session && !libei && !fellBack; }
    bool usesInputServer() const { return libei && !fellBack; }

private:
    void fallBack(std::string why);  // a copy: it ends the session that may hold the text

    const LibeiApi& api;
    std::unique_ptr<PortalSession> session;  // open while the input server is used
    std::unique_ptr<LibeiInjector> libei;
    std::function<InputInjector*()> next;
    InputInjector* nextInjector = nullptr;  // owned by next
    bool fellBack = false;
};

// The injector of the desktop's portal, or null (after one line on standard output saying
// why) when libei.so.1 or the portal is missing; next opens the way to take after it.
std::unique_ptr<InputInjector> openPortalInjector(std::function<InputInjector*()> next);

}  // namespace VTR
