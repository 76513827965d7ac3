// A native X client that records what its focused window receives, one line per event on
// standard output: "key-press KEYCODE KEYSYM", "key-release KEYCODE KEYSYM",
// "button-press BUTTON ROOTX ROOTY", "button-release BUTTON ROOTX ROOTY". A line "pointer"
// on standard input is answered with "pointer ROOTX ROOTY". It starts with
// "ready WIDTH HEIGHT" once its window covers the screen and holds the focus, turns pointer
// acceleration off so relative moves are exact, and ends when standard input closes.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "tools/x-recorder/focused_window.h"

namespace {

const char* keysymName(XKeyEvent& event) {
    const KeySym keysym = XLookupKeysym(&event, 0);
    const char* name = keysym == NoSymbol ? nullptr : XKeysymToString(keysym);
    return name != nullptr ? name : "NoSymbol";
}

void printEvent(XEvent& event) {
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
            std::printf("%s %u %s\n", event.type == KeyPress ? "key-press" : "key-release",
                        event.xkey.keycode, keysymName(event.xkey));
            break;
        case ButtonPress:
        case ButtonRelease:
            std::printf("%s %u %d %d\n",
                        event.type == ButtonPress ? "button-press" : "button-release",
                        event.xbutton.button, event.xbutton.x_root, event.xbutton.y_root);
            break;
        default:
            break;
    }
}

void printPointer(Display* display) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    std::printf("pointer %d %d\n", rootX, rootY);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Display* display = XOpenDisplay(nullptr);  // owned until the end
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    VTR::showFocusedWindow(display,
                           KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask);
    XChangePointerControl(display, True, True, 1, 1, 0);
    XSync(display, False);
    XEvent event;
    std::printf("ready %d %d\n", width, height);

    char input[64];
    pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            printEvent(event);
        }
        if (poll(watched, 2, -1) < 0) {
            continue;
        }
        if ((watched[1].revents & (POLLIN | POLLHUP)) != 0) {
            const ssize_t length = read(STDIN_FILENO, input, sizeof input);
            if (length <= 0) {
                break;
            }
            const std::string_view text(input, static_cast<std::size_t>(length));
            if (text.find("pointer") != std::string_view::npos) {
                printPointer(display);
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
