#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "input/evdev_key_codes.h"
#include "input/pc_keys.h"
#include "input/us_scan_codes.h"
#include "input/x11/keysyms.h"
#include "input/x11/x11_input_injector.h"
#include "input/x11/x11_keymap.h"

namespace VTR {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// X keycodes are the evdev codes plus 8 when the keymap's keycodes come from evdev.
constexpr int evdevKeycodeOffset = 8;

// The primary monitor, else the first one, else the whole screen: where Windows puts absolute
// moves. Monitors, not CRTCs: a desktop may split one output into several (xrandr
// --setmonitor) or join several into one.
Rectangle primaryMonitor(Display* display) {
    Window root = DefaultRootWindow(display);
    Rectangle screen{0, 0, DisplayWidth(display, DefaultScreen(display)),
                     DisplayHeight(display, DefaultScreen(display))};
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &event, &error) || !XRRQueryVersion(display, &major, &minor) ||
        major * 100 + minor < 105) {
        return screen;
    }
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    if (monitors == nullptr) {
        return screen;
    }
    Rectangle found = screen;
    bool haveOne = false;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        if (m.width > 0 && m.height > 0 && (!haveOne || m.primary)) {
            found = {m.x, m.y, m.width, m.height};
            haveOne = true;
            if (m.primary) {
                break;
            }
        }
    }
    XRRFreeMonitors(monitors);
    return found;
}

// Xlib's I/O error handler is one for the whole process (Wine's connections too) and its
// default ends the process; ours lets a lost connection of the injector's pass to its exit
// handler and hands every other to the handler before it.
Display* injectorDisplay = nullptr;  // not owned
XIOErrorHandler previousIoErrorHandler = nullptr;

int ioErrorHandler(Display* display) {
    if (display == injectorDisplay || previousIoErrorHandler == nullptr) {
        return 0;
    }
    return previousIoErrorHandler(display);
}

void watchConnection(Display* display) {
    injectorDisplay = display;
    if (previousIoErrorHandler == nullptr) {
        previousIoErrorHandler = XSetIOErrorHandler(ioErrorHandler);
    }
}

class X11InputInjector final : public InputInjector {
public:
    explicit X11InputInjector(DisplayHandle opened)
        : display(std::move(opened)),
          keymap(display.get()),
          monitor(primaryMonitor(display.get())) {
        XDisplayKeycodes(display.get(), &minKeycode, &maxKeycode);
        // Xlib's default would end the process; a lost server only stops the injection.
        watchConnection(display.get());
        XSetIOErrorExitHandler(display.get(), connectionLost, this);
        int error = 0;
        if (XRRQueryExtension(display.get(), &randrEventBase, &error)) {
            XRRSelectInput(
                display.get(), DefaultRootWindow(display.get()),
                RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
        } else {
            randrEventBase = -1;
        }
    }

    ~X11InputInjector() override {
        if (injectorDisplay == display.get()) {
            injectorDisplay = nullptr;
        }
    }

    X11InputInjector(const X11InputInjector&) = delete;
    X11InputInjector& operator=(const X11InputInjector&) = delete;

    unsigned inject(const InputRecord& record) override {
        if (lost) {
            return 0;
        }
        const bool sent = record.type == InputType::keyboard ? sendKeyboard(record.keyboard)
                                                             : sendMouse(record.mouse);
        if (sent) {
            XFlush(display.get());
        }
        return sent && !lost ? 1 : 0;
    }

    // As MapVirtualKeyA on the active layout: the scan code of the key that types the virtual
    // key's character in the keymap and group in use, else of its place on a PC keyboard.
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override {
        takeEvents();
        if (keymap.keycodesAreEvdev()) {
            const std::uint16_t scan =
                plainScanCodeOfEvdevKey(keymap.keys().evdevKeyOf(virtualKey));
            if (scan != 0) {
                return scan;
            }
        }
        return usScanCodeOf(virtualKey);
    }

private:
    static void connectionLost(Display*, void* self) {
        auto* injector = static_cast<X11InputInjector*>(self);
        if (!injector->lost) {
            std::fprintf(stderr,
                         "lost the connection to the X server; no more input is injected\n");
        }
        injector->lost = true;
    }

    // The key the scan code names, or without the scan-code flag the key the virtual key names
    // on the layout in use; where that is none, the key of the virtual key's keysym.
    unsigned keycodeOf(const KeyboardInput& key) {
        if (keymap.keycodesAreEvdev()) {
            const bool extended = (key.flags & KeyFlag::extendedKey) != 0;
            int evdev = 0;
            if ((key.flags & KeyFlag::scanCode) != 0) {
                evdev = evdevKeyCodeOf(key.scanCode, extended);
            } else {
                takeEvents();
                evdev = keymap.keys().evdevKeyOf(key.virtualKey);
            }
            if (evdev != 0 && evdev + evdevKeycodeOffset <= maxKeycode) {
                return static_cast<unsigned>(evdev + evdevKeycodeOffset);
            }
        }
        const std::uint32_t keysym = keysymOfVirtualKey(key.virtualKey);
        return keysym != 0 ? XKeysymToKeycode(display.get(), keysym) : 0;
    }

    bool sendKeyboard(const KeyboardInput& key) {
        const unsigned keycode = keycodeOf(key);
        if (keycode == 0 || static_cast<int>(keycode) < minKeycode) {
            return false;
        }
        const Bool press = (key.flags & KeyFlag::keyUp) == 0 ? True : False;
        return XTestFakeKeyEvent(display.get(), keycode, press, CurrentTime) != 0;
    }

    bool sendMouse(const MouseInput& mouse) {
        Display* x = display.get();
        if ((mouse.flags & MouseFlag::absolute) != 0) {
            takeEvents();
            if (monitorStale) {
                monitor = primaryMonitor(x);
                monitorStale = false;
            }
            const auto scale = [](std::int32_t normalised, int origin, int size) {
                const long long clamped = std::clamp(normalised, 0, normalisedMaximum);
                return origin + static_cast<int>(clamped * size / (normalisedMaximum + 1));
            };
            XTestFakeMotionEvent(x, DefaultScreen(x), scale(mouse.dx, monitor.x, monitor.width),
                                 scale(mouse.dy, monitor.y, monitor.height), CurrentTime);
        } else if ((mouse.flags & MouseFlag::move) != 0 && (mouse.dx != 0 || mouse.dy != 0)) {
            XTestFakeRelativeMotionEvent(x, mouse.dx, mouse.dy, CurrentTime);
        }
        struct ButtonFlags {
            std::uint16_t down;
            std::uint16_t up;
            unsigned button;
        };
        static constexpr ButtonFlags buttons[] = {
            {MouseFlag::leftDown, MouseFlag::leftUp, 1},
            {MouseFlag::middleDown, MouseFlag::middleUp, 2},
            {MouseFlag::rightDown, MouseFlag::rightUp, 3},
        };
        for (const ButtonFlags& b : buttons) {
            if ((mouse.flags & b.down) != 0) {
                XTestFakeButtonEvent(x, b.button, True, CurrentTime);
            }
            if ((mouse.flags & b.up) != 0) {
                XTestFakeButtonEvent(x, b.button, False, CurrentTime);
            }
        }
        return true;
    }

    // Whether an event may wait for takeEvents, without XPending's two reads of the socket on
    // every key. Each flush reads what the server sent into Xlib's queue, so what is not there
    // is still in the socket, unless xkbcommon's own requests read it into xcb's queue while
    // the keymap was read again.
    bool eventsMayWait() {
        if (keymapRead || XQLength(display.get()) > 0) {
            return true;
        }
        pollfd connection{ConnectionNumber(display.get()), POLLIN, 0};
        return ::poll(&connection, 1, 0) != 0;
    }

    // Monitors may be added, moved or switched, and the keymap or its group changed, while the
    // server runs; XRandR and XKB say so.
    void takeEvents() {
        if (lost || !eventsMayWait()) {
            return;
        }
        keymapRead = false;
        while (!lost && XPending(display.get()) > 0) {
            XEvent event;
            XNextEvent(display.get(), &event);
            // Outputs and CRTCs tell of a new primary or a moved monitor, the screen of its size.
            if (!keymap.take(event) && (event.type == randrEventBase + RRScreenChangeNotify ||
                                        event.type == randrEventBase + RRNotify)) {
                monitorStale = true;
            }
        }
        if (!lost) {
            keymapRead = keymap.refresh();
        }
    }

    DisplayHandle display;  // owned; used from the loop's thread only
    X11Keymap keymap;
    Rectangle monitor;
    bool monitorStale = false;
    bool keymapRead = false;  // the last takeEvents read the keymap or group again
    int randrEventBase = -1;
    int minKeycode = 8;
    int maxKeycode = 255;
    bool lost = false;
};

}  // namespace

std::unique_ptr<InputInjector> openX11InputInjector() {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        return nullptr;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display.get(), &event, &error, &major, &minor)) {
        return nullptr;
    }
    return std::make_unique<X11InputInjector>(std::move(display));
}

}  // namespace VTR
