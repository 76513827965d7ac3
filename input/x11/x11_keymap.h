#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "input/xkb_keys.h"

namespace VTR {

// The X server's keymap as xkbcommon reads it and the layout (group) in use, kept current
// through XKB's notifications. It only looks: the user's keymap is never changed.
class X11Keymap {
public:
    // display is not owned and must outlive the object; XKB's keymap and group notifications
    // are selected on it.
    explicit X11Keymap(Display* display);

    X11Keymap(const X11Keymap&) = delete;
    X11Keymap& operator=(const X11Keymap&) = delete;

    // Takes one event read from the display: true when it was XKB's, and the keys are then
    // brought up to date by the next refresh().
    bool take(const XEvent& event);
    // Reads the keymap or group again where an event said it changed; true when it asked the
    // server, whose events may then have been read into xcb's queue.
    bool refresh();

    // Whether the server's keycodes are evdev's plus 8, so that keys() speaks of its keys.
    bool keycodesAreEvdev() const { return evdev; }
    const XkbKeys& keys() const { return table; }
    // The layout in use as the server names it ("de", "us(dvorak)"), else xkbcommon's
    // description of it; empty when the keymap could not be read.
    const std::string& layoutName() const { return name; }

private:
    void readKeymap();
    void readGroup();
    void buildTable();

    Display* display;  // not owned
    XkbContextHandle context;
    XkbKeymapHandle keymap;
    int xkbEventBase = -1;
    std::int32_t device = -1;
    std::uint32_t group = 0;
    bool keymapStale = false;
    bool groupStale = false;
    bool evdev = false;
    XkbKeys table;
    std::string name;
};

}  // namespace VTR
