#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "bench/references/fake_keys.h"

namespace VTR::Bench {

struct FakeKeys::Connection {
    Display* display;  // owned
};

FakeKeys::FakeKeys() {
    if (Display* display = XOpenDisplay(nullptr)) {
        connection = std::make_unique<Connection>(Connection{display});
    }
}

FakeKeys::~FakeKeys() {
    if (connection) {
        XCloseDisplay(connection->display);
    }
}

bool FakeKeys::isOpen() const {
    return connection != nullptr;
}

void FakeKeys::send(unsigned keycode, bool press) {
    XTestFakeKeyEvent(connection->display, keycode, press ? True : False, CurrentTime);
    XFlush(connection->display);
}

}  // namespace VTR::Bench
