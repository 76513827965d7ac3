#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "input/evdev_key_codes.h"
#include "input/us_scan_codes.h"
#include "input/x11/keysyms.h"
#include "input/x11/x11_input_injector.h"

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

bool keycodesAreEvdev(Display* display) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        return false;
    }
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard == nullptr) {
        return false;
    }
    keyboard->device_spec = XkbUseCoreKbd;
    bool evdev = false;
    if (XkbGetNames(display, XkbKeycodesNameMask, keyboard) == Success &&
        keyboard->names->keycodes != None) {
        char* name = XGetAtomName(display, keyboard->names->keycodes);
        evdev = name != nullptr && std::string_view(name).starts_with("evdev");
        XFree(name);
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return evdev;
}

// The primary monitor, else the first lit one, else the whole screen: where Windows puts
// absolute moves.
Rectangle primaryMonitor(Display* display) {
    Window root = DefaultRootWindow(display);
    Rectangle screen{0, 0, DisplayWidth(display, DefaultScreen(display)),
                     DisplayHeight(display, DefaultScreen(display))};
    int event = 0, error = 0;
    if (!XRRQueryExtension(display, &event, &error)) {
        return screen;
    }
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) {
        return screen;
    }
    const RROutput primary = XRRGetOutputPrimary(display, root);
    Rectangle found = screen;
    bool haveLit = false;
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (crtc == nullptr) {
            continue;
        }
        const bool lit = crtc->noutput > 0 && crtc->width > 0 && crtc->height > 0;
        const bool isPrimary = std::find(crtc->outputs, crtc->outputs + crtc->noutput, primary) !=
                               crtc->outputs + crtc->noutput;
        if (lit && (!haveLit || isPrimary)) {
            found = {crtc->x, crtc->y, static_cast<int>(crtc->width),
                     static_cast<int>(crtc->height)};
            haveLit = true;
        }
        XRRFreeCrtcInfo(crtc);
        if (lit && isPrimary) {
            break;
        }
    }
    XRRFreeScreenResources(resources);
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
          evdevKeycodes(keycodesAreEvdev(display.get())),
          monitor(primaryMonitor(display.get())) {
        XDisplayKeycodes(display.get(), &minKeycode, &maxKeycode);
        // Xlib's default would end the process; a lost server only stops the injection.
        watchConnection(display.get());
        XSetIOErrorExitHandler(display.get(), connectionLost, this);
        XRRSelectInput(display.get(), DefaultRootWindow(display.get()), RRScreenChangeNotifyMask);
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

    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override { return usScanCodeOf(virtualKey); }

private:
    static void connectionLost(Display*, void* self) {
        auto* injector = static_cast<X11InputInjector*>(self);
        if (!injector->lost) {
            std::fprintf(stderr,
                         "lost the connection to the X server; no more input is injected\n");
        }
        injector->lost = true;
    }

    // The key the scan code names; where it names none, the key of the virtual key's keysym.
    unsigned keycodeOf(const KeyboardInput& key) const {
        if (evdevKeycodes) {
            const bool extended = (key.flags & KeyFlag::extendedKey) != 0;
            const int evdev = evdevKeyCodeOf(key.scanCode, extended);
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
            refreshMonitor();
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

    // Monitors may be added, moved or switched while the server runs; XRandR says so.
    void refreshMonitor() {
        bool changed = false;
        while (!lost && XPending(display.get()) > 0) {
            XEvent event;
            XNextEvent(display.get(), &event);
            changed = true;
        }
        if (changed && !lost) {
            monitor = primaryMonitor(display.get());
        }
    }

    DisplayHandle display;  // owned; used from the loop's thread only
    bool evdevKeycodes;
    Rectangle monitor;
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
