#pragma once

#include <libeis.h>

#include "core/wake_sources.h"

#include <functional>
#include <string>
#include <vector>

namespace VTR {

// A real EIS server in the test's process, on libeis, standing in for a desktop's: it takes
// one client, offers a seat with a keyboard, a relative pointer and an absolute pointer over
// one region, and notes every event its client sends as text ("key 44 down", "frame
// keyboard", "closed pointer", "disconnected"). Driven by pump(), serve() or as a wake source of
// the loop's wait, on one thread.
class EisStandIn final : public WakeSource {
public:
    struct Options {
        std::string keymap;  // an XKB keymap's text; empty sends none
        bool keyboard = true;
        bool pointer = true;   // relative motion and the buttons
        bool absolute = true;  // absolute motion and the buttons
        // The keyboard paused once every device is resumed, as a desktop does while it may
        // not take its input (libeis pauses no device its client emulates on already).
        bool keyboardPaused = false;
    };

    explicit EisStandIn(const Options& options);
    ~EisStandIn() override;
    EisStandIn(const EisStandIn&) = delete;
    EisStandIn& operator=(const EisStandIn&) = delete;

    // A new client's end of a socket pair, for the injector (which then owns it).
    int clientConnection();
    // Serves until nothing has moved for a few milliseconds; also calls serveClient between
    // rounds so that both sides' replies are taken.
    template <typename Client>
    void pump(Client& other) {
        for (int quiet = 0; quiet < 3;) {
            other.ready();
            quiet = serve() ? 0 : quiet + 1;
        }
    }
    // One round: what the client sent, after waiting up to waitMs for it, answered; true when
    // there was something.
    bool serve(int waitMs = 2);
    // Told every key event as it is taken, with its evdev code, before it is noted.
    void onKey(std::function<void(unsigned key, bool press)> sink) { keySink = std::move(sink); }

    WakeWatch watch() override { return {eis_get_fd(context), false, -1}; }
    void ready() override { serve(); }

    void removeKeyboard();
    void resumeKeyboard() { eis_device_resume(keyboard); }
    void disconnect();

    // The events noted since the last call.
    std::vector<std::string> takeEvents();
    bool emulatingEverywhere() const;

    static constexpr unsigned regionX = 100, regionY = 50, regionWidth = 1920, regionHeight = 1080;

private:
    void bind(eis_event* event);
    eis_device* addDevice(eis_seat* seat, const char* name,
                          const std::vector<eis_device_capability>& caps);
    void note(eis_event* event);
    std::string nameOf(eis_device* device) const;

    Options options;
    eis* context = nullptr;
    eis_client* client = nullptr;
    eis_seat* seat = nullptr;
    eis_device* keyboard = nullptr;
    eis_device* pointer = nullptr;
    eis_device* absolute = nullptr;
    int emulating = 0;
    std::vector<std::string> events;
    std::function<void(unsigned, bool)> keySink;
};

// The XKB keymap text that xkbcommon compiles for layout ("us", "de"), as a desktop sends it.
std::string keymapText(const char* layout);

}  // namespace VTR
