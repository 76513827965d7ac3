#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/wake_sources.h"
#include "input/input_injector.h"
#include "input/libei/keymap_keys.h"
#include "input/libei/libei_api.h"

namespace VTR {

// Input synthesis as a libei sender on a connection to an EIS server (the desktop's, handed
// over by its portal): keys by the keymap the server sends, relative and absolute motion,
// the three buttons, each record one frame per device it touches. It is the wake source of
// its connection, which its owner adds to the loop.
class LibeiInjector final : public InputInjector, public WakeSource {
public:
    // Takes ownership of connection, a socket to the server; lost() tells when it failed.
    LibeiInjector(const LibeiApi& api, int connection);
    ~LibeiInjector() override;
    LibeiInjector(const LibeiInjector&) = delete;
    LibeiInjector& operator=(const LibeiInjector&) = delete;

    // 1 when the record went to a device; 0 when no device of the server offers what it
    // needs, the keymap has no such key, or the connection is lost (each said once).
    unsigned inject(const InputRecord& record) override;
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override;

    WakeWatch watch() override;
    // Takes what the server said: its seat, devices, keymaps, and the end of the connection.
    void ready() override;

    bool lost() const { return disconnected; }
    // Run once when the server ends the connection, after it is said; may destroy this.
    void onLost(std::function<void()> handler) { lostHandler = std::move(handler); }
    bool hasKeymap() const { return keys.fromKeymap(); }

private:
    struct Device {
        ei_device* device;  // one reference, ours
        bool emulating;
    };

    void take(ei_event* event);
    void added(ei_device* device);
    void removed(ei_device* device);
    Device* deviceWith(ei_device_capability capability);
    unsigned refused(unsigned& told, unsigned what, const char* text);
    unsigned sendKey(const KeyboardInput& keyboard);
    unsigned sendMouse(const MouseInput& mouse);
    void loseConnection(const char* why);

    const LibeiApi& api;
    ei* context = nullptr;  // ours
    bool handshaken = false;
    bool disconnected = false;
    std::vector<Device> devices;
    std::uint32_t sequence = 0;
    KeymapKeys keys;
    unsigned toldMissing = 0;             // capability bits already said to be missing
    std::vector<std::uint16_t> toldKeys;  // keys already said to be on no key
    std::function<void()> lostHandler;
};

}  // namespace VTR
