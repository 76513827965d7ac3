// The layout an X server's keymap names for the group in use, on an Xvfb of its own.

// GoogleTest first: Xlib defines None, which GoogleTest names a type.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "input/x11/x11_keymap.h"
#include "tests/e2e/xvfb_display.h"

namespace VTR {
namespace {

// setxkbmap leaves the layouts and variants of every group on the root window, one list each.
TEST(X11KeymapNames, TheLayoutIsTheGroupsEntryOfTheServersLists) {
    E2E::XvfbDisplay xvfb;
    ASSERT_TRUE(xvfb.isStarted());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(std::system("setxkbmap -layout de,us -variant nodeadkeys,"), 0);
    struct Case {
        unsigned group;
        const char* name;
    };
    for (const Case c : {Case{0, "de(nodeadkeys)"}, Case{1, "us"}}) {
        SCOPED_TRACE(c.group);
        XkbLockGroup(display, XkbUseCoreKbd, c.group);
        XSync(display, False);
        const X11Keymap keymap(display);
        EXPECT_EQ(keymap.layoutName(), c.name);
    }
    XCloseDisplay(display);
}

}  // namespace
}  // namespace VTR
