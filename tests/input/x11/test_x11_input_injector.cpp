// Every row of the key-name table sent through the dispatch and the X server injector, as
// a focused native window receives it on Xvfb's default keymap and on others set while the
// injector runs; absolute moves onto the primary monitor; a server that goes away.

// GoogleTest first: Xlib defines None, which GoogleTest names a type.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/key_names.h"
#include "input/dispatch.h"
#include "input/input_injector.h"
#include "input/x11/x11_input_injector.h"
#include "tests/e2e/xvfb_display.h"
#include "tools/x-recorder/focused_window.h"

namespace VTR {
namespace {

// The keysym (at the key's first level) of the key each name presses; null for the names
// that reach no key on this keymap, "NoSymbol" for keys the keymap leaves without one.
const std::map<std::string, const char*> expectedKeysyms = {
    {"KEY_CANCEL", "Cancel"},
    {"KEY_XBUTTON1", nullptr},
    {"KEY_XBUTTON2", nullptr},
    {"KEY_BACK", "BackSpace"},
    {"KEY_TAB", "Tab"},
    {"KEY_CLEAR", "KP_Begin"},
    {"KEY_RETURN", "Return"},
    {"KEY_SHIFT", "Shift_L"},
    {"KEY_CONTROL", "Control_L"},
    {"KEY_MENU", "Alt_L"},
    {"KEY_PAUSE", "Pause"},
    {"KEY_CAPITAL", "Caps_Lock"},
    {"KEY_KANA", "Hangul"},
    {"KEY_HANGEUL", "Hangul"},
    {"KEY_HANGUL", "Hangul"},
    {"KEY_JUNJA", nullptr},
    {"KEY_FINAL", nullptr},
    {"KEY_HANJA", "Hangul_Hanja"},
    {"KEY_KANJI", "Hangul_Hanja"},
    {"KEY_ESCAPE", "Escape"},
    {"KEY_CONVERT", "Henkan_Mode"},
    {"KEY_NONCONVERT", "Muhenkan"},
    {"KEY_ACCEPT", nullptr},
    {"KEY_MODECHANGE", "Mode_switch"},
    {"KEY_SPACE", "space"},
    {"KEY_PRIOR", "Prior"},
    {"KEY_NEXT", "Next"},
    {"KEY_END", "End"},
    {"KEY_HOME", "Home"},
    {"KEY_LEFT", "Left"},
    {"KEY_UP", "Up"},
    {"KEY_RIGHT", "Right"},
    {"KEY_DOWN", "Down"},
    {"KEY_SELECT", nullptr},
    {"KEY_PRINT", "Print"},
    {"KEY_EXEC", nullptr},
    {"KEY_SNAPSHOT", "Print"},
    {"KEY_INSERT", "Insert"},
    {"KEY_DELETE", "Delete"},
    {"KEY_HELP", "Help"},
    {"KEY_0", "0"},
    {"KEY_1", "1"},
    {"KEY_2", "2"},
    {"KEY_3", "3"},
    {"KEY_4", "4"},
    {"KEY_5", "5"},
    {"KEY_6", "6"},
    {"KEY_7", "7"},
    {"KEY_8", "8"},
    {"KEY_9", "9"},
    {"KEY_A", "a"},
    {"KEY_B", "b"},
    {"KEY_C", "c"},
    {"KEY_D", "d"},
    {"KEY_E", "e"},
    {"KEY_F", "f"},
    {"KEY_G", "g"},
    {"KEY_H", "h"},
    {"KEY_I", "i"},
    {"KEY_J", "j"},
    {"KEY_K", "k"},
    {"KEY_L", "l"},
    {"KEY_M", "m"},
    {"KEY_N", "n"},
    {"KEY_O", "o"},
    {"KEY_P", "p"},
    {"KEY_Q", "q"},
    {"KEY_R", "r"},
    {"KEY_S", "s"},
    {"KEY_T", "t"},
    {"KEY_U", "u"},
    {"KEY_V", "v"},
    {"KEY_W", "w"},
    {"KEY_X", "x"},
    {"KEY_Y", "y"},
    {"KEY_Z", "z"},
    {"KEY_LWIN", "Super_L"},
    {"KEY_RWIN", "Super_R"},
    {"KEY_APPS", "Menu"},
    {"KEY_SLEEP", "XF86Sleep"},
    {"KEY_NUMPAD0", "KP_Insert"},
    {"KEY_NUMPAD1", "KP_End"},
    {"KEY_NUMPAD2", "KP_Down"},
    {"KEY_NUMPAD3", "KP_Next"},
    {"KEY_NUMPAD4", "KP_Left"},
    {"KEY_NUMPAD5", "KP_Begin"},
    {"KEY_NUMPAD6", "KP_Right"},
    {"KEY_NUMPAD7", "KP_Home"},
    {"KEY_NUMPAD8", "KP_Up"},
    {"KEY_NUMPAD9", "KP_Prior"},
    {"KEY_MULTIPLY", "KP_Multiply"},
    {"KEY_ADD", "KP_Add"},
    {"KEY_SEPARATOR", nullptr},
    {"KEY_SUBTRACT", "KP_Subtract"},
    {"KEY_DECIMAL", "KP_Delete"},
    {"KEY_DIVIDE", "KP_Divide"},
    {"KEY_F1", "F1"},
    {"KEY_F2", "F2"},
    {"KEY_F3", "F3"},
    {"KEY_F4", "F4"},
    {"KEY_F5", "F5"},
    {"KEY_F6", "F6"},
    {"KEY_F7", "F7"},
    {"KEY_F8", "F8"},
    {"KEY_F9", "F9"},
    {"KEY_F10", "F10"},
    {"KEY_F11", "F11"},
    {"KEY_F12", "F12"},
    {"KEY_F13", "XF86Tools"},
    {"KEY_F14", "XF86Launch5"},
    {"KEY_F15", "XF86Launch6"},
    {"KEY_F16", "XF86Launch7"},
    {"KEY_F17", "XF86Launch8"},
    {"KEY_F18", "XF86Launch9"},
    {"KEY_F19", "NoSymbol"},
    {"KEY_F20", "XF86AudioMicMute"},
    {"KEY_F21", "XF86TouchpadToggle"},
    {"KEY_F22", "XF86TouchpadOn"},
    {"KEY_F23", "XF86TouchpadOff"},
    {"KEY_F24", "NoSymbol"},
    {"KEY_NUMLOCK", "Num_Lock"},
    {"KEY_SCROLL", "Scroll_Lock"},
    {"KEY_LSHIFT", "Shift_L"},
    {"KEY_RSHIFT", "Shift_R"},
    {"KEY_LCONTROL", "Control_L"},
    {"KEY_RCONTROL", "Control_R"},
    {"KEY_LMENU", "Alt_L"},
    {"KEY_RMENU", "Alt_R"},
    {"KEY_BROWSER_BACK", "XF86Back"},
    {"KEY_BROWSER_FORWARD", "XF86Forward"},
    {"KEY_BROWSER_REFRESH", "XF86Reload"},
    {"KEY_BROWSER_STOP", "Cancel"},
    {"KEY_BROWSER_SEARCH", "XF86Search"},
    {"KEY_BROWSER_FAVORITES", "XF86Favorites"},
    {"KEY_BROWSER_HOME", "XF86HomePage"},
    {"KEY_VOLUME_MUTE", "XF86AudioMute"},
    {"KEY_VOLUME_DOWN", "XF86AudioLowerVolume"},
    {"KEY_VOLUME_UP", "XF86AudioRaiseVolume"},
    {"KEY_MEDIA_NEXT_TRACK", "XF86AudioNext"},
    {"KEY_MEDIA_PREV_TRACK", "XF86AudioPrev"},
    {"KEY_MEDIA_STOP", "XF86AudioStop"},
    {"KEY_MEDIA_PLAY_PAUSE", "XF86AudioPlay"},
    {"KEY_LAUNCH_MAIL", "XF86Mail"},
    {"KEY_LAUNCH_MEDIA_SELECT", "XF86AudioMedia"},
    {"KEY_LAUNCH_APP1", "XF86MyComputer"},
    {"KEY_LAUNCH_APP2", "XF86Calculator"},
    {"KEY_OEM_1", "semicolon"},
    {"KEY_OEM_PLUS", "equal"},
    {"KEY_OEM_COMMA", "comma"},
    {"KEY_OEM_MINUS", "minus"},
    {"KEY_OEM_PERIOD", "period"},
    {"KEY_OEM_2", "slash"},
    {"KEY_OEM_3", "grave"},
    {"KEY_OEM_4", "bracketleft"},
    {"KEY_OEM_5", "backslash"},
    {"KEY_OEM_6", "bracketright"},
    {"KEY_OEM_7", "apostrophe"},
    {"KEY_OEM_8", nullptr},
    {"KEY_OEM_102", "less"},
    {"KEY_PROCESSKEY", nullptr},
    {"KEY_PACKET", nullptr},
    {"KEY_ATTN", nullptr},
    {"KEY_CRSEL", nullptr},
    {"KEY_EXSEL", nullptr},
    {"KEY_EREOF", nullptr},
    {"KEY_PLAY", nullptr},
    {"KEY_ZOOM", nullptr},
    {"KEY_NONAME", nullptr},
    {"KEY_PA1", "Muhenkan"},
    {"KEY_OEM_CLEAR", nullptr},
};

// Where a core event's state holds its XKB group.
constexpr unsigned int groupStateBits = 0x6000;

struct Received {
    int type;
    unsigned detail;  // keycode or button
    std::string keysym;
    int x;
    int y;
};

// An X display of its own with a window that covers the screen and holds the focus.
class X11Injection : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xvfb.isStarted());
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        showFocusedWindow(display,
                          KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask);
        injector = openX11InputInjector();
        ASSERT_NE(injector, nullptr);
        setInputInjector(injector.get());
    }

    void TearDown() override {
        setInputInjector(nullptr);
        injector.reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    // The next key or button event, or nothing within two seconds.
    std::optional<Received> next() {
        for (int waited = 0; waited < 2000;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == KeyPress || event.type == KeyRelease) {
                    // The key's first level as the server resolves it in the event's group
                    // (a key with fewer groups wraps), whatever modifiers or locks are on.
                    KeySym keysym = NoSymbol;
                    unsigned int consumed = 0;
                    XkbLookupKeySym(display, static_cast<KeyCode>(event.xkey.keycode),
                                    event.xkey.state & groupStateBits, &consumed, &keysym);
                    const char* name = keysym == NoSymbol ? nullptr : XKeysymToString(keysym);
                    return Received{event.type, event.xkey.keycode, name ? name : "NoSymbol",
                                    event.xkey.x_root, event.xkey.y_root};
                }
                if (event.type == ButtonPress || event.type == ButtonRelease) {
                    return Received{event.type, event.xbutton.button, "", event.xbutton.x_root,
                                    event.xbutton.y_root};
                }
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 50);
            waited += 50;
        }
        return std::nullopt;
    }

    // The keysyms a press and release of code reach the window as; "" for none.
    std::string typed(KeyCode code) {
        if (sendKey(code, false) != 1 || sendKey(code, true) != 1) {
            return "";
        }
        const auto press = next();
        const auto release = next();
        if (!press || !release || press->type != KeyPress || release->type != KeyRelease ||
            press->detail != release->detail) {
            return "";
        }
        return press->keysym;
    }

    // What setxkbmap does on a desktop; the injector is left to notice.
    static void setKeymap(const std::string& arguments) {
        ASSERT_EQ(std::system(("setxkbmap " + arguments).c_str()), 0) << arguments;
    }

    E2E::XvfbDisplay xvfb;
    Display* display = nullptr;  // owned
    std::unique_ptr<InputInjector> injector;
};

// What Windows types for these names on each layout: the key with that label, and the
// special keys as themselves.
TEST_F(X11Injection, KeysFollowTheKeymapSetWhileRunning) {
    struct Case {
        const char* name;
        const char* german;  // the keysym on "de", null where not asked
        const char* french;  // the keysym on "fr", null where not asked
    };
    const std::vector<Case> cases = {
        {"KEY_Z", "z", "z"},
        {"KEY_Y", "y", "y"},
        {"KEY_A", "a", "a"},
        {"KEY_Q", "q", "q"},
        {"KEY_M", "m", "m"},
        {"KEY_W", nullptr, "w"},
        {"KEY_1", "1", "ampersand"},  // French: the key whose second level is 1, as on Windows
        {"KEY_OEM_PLUS", "plus", nullptr},
        {"KEY_OEM_MINUS", "minus", nullptr},
        {"KEY_OEM_COMMA", "comma", "comma"},
        {"KEY_OEM_PERIOD", nullptr, "semicolon"},  // . is that key's second level
        {"KEY_SNAPSHOT", "Print", "Print"},
        {"KEY_PAUSE", "Pause", "Pause"},
        {"KEY_RMENU", "ISO_Level3_Shift", "ISO_Level3_Shift"},
        {"KEY_LWIN", "Super_L", "Super_L"},
        {"KEY_APPS", "Menu", "Menu"},
        {"KEY_VOLUME_MUTE", "XF86AudioMute", "XF86AudioMute"},
        {"KEY_MEDIA_PLAY_PAUSE", "XF86AudioPlay", "XF86AudioPlay"},
        {"KEY_NUMPAD1", "KP_End", "KP_End"},
    };
    for (const bool german : {true, false}) {
        const char* layout = german ? "de" : "fr";
        setKeymap(layout);
        for (const Case& c : cases) {
            const char* keysym = german ? c.german : c.french;
            if (keysym == nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(layout) + " " + c.name);
            EXPECT_EQ(typed(static_cast<KeyCode>(keyFromName(c.name))), keysym);
        }
    }
    setKeymap("us");
    EXPECT_EQ(typed('Z'), "z");
    EXPECT_EQ(typed('1'), "1");
    EXPECT_FALSE(next()) << "an event no key asked for";
}

// A layout switch (the group) while running is followed; a letter the layout in use has not
// goes to its key at the US place, as on Windows.
TEST_F(X11Injection, KeysFollowTheLayoutInUse) {
    setKeymap("us,de");
    EXPECT_EQ(typed('Z'), "z");
    XkbLockGroup(display, XkbUseCoreKbd, 1);
    XSync(display, False);
    EXPECT_EQ(typed('Z'), "z");
    EXPECT_EQ(typed('Y'), "y");
    setKeymap("us,ru");
    XkbLockGroup(display, XkbUseCoreKbd, 1);
    XSync(display, False);
    EXPECT_EQ(typed('A'), "Cyrillic_ef");
    EXPECT_EQ(typed('1'), "1");
    XkbLockGroup(display, XkbUseCoreKbd, 0);
    XSync(display, False);
    EXPECT_EQ(typed('A'), "a");
    setKeymap("us");
}

// Where the keymap's keycodes are not evdev's the keys are found by their keysyms.
TEST_F(X11Injection, KeycodesOtherThanEvdevsGoByKeysym) {
    setKeymap("-keycodes xfree86 -layout us");
    const std::pair<KeyCode, const char*> cases[] = {
        {'A', "a"},         {'1', "1"},          {0x26, "Up"},
        {0x2C, "Print"},    {0x60, "KP_Insert"}, {0x61, "KP_End"},
        {0x65, "KP_Begin"}, {0x69, "KP_Prior"},  {0x6A, "KP_Multiply"},
        {0xA5, "Alt_R"},    {0x13, "Pause"},
    };
    for (const auto& [code, keysym] : cases) {
        EXPECT_EQ(typed(code), keysym) << keyToName(code);
    }
    setKeymap("us");
}

TEST_F(X11Injection, EveryKeyNameReachesItsKeyOrNone) {
    std::size_t rows = 0;
    for (const KeyNameRow& row : keyNameTable) {
        ++rows;
        SCOPED_TRACE(row.name);
        const auto code = static_cast<KeyCode>(row.code);
        if (row.code == 0 || row.code >= firstJoystickCode || row.code == 1 || row.code == 2 ||
            row.code == 4) {
            continue;  // no key, a joystick button, or a mouse button (below)
        }
        const auto expected = expectedKeysyms.find(row.name);
        ASSERT_NE(expected, expectedKeysyms.end());
        const unsigned pressed = sendKey(code, false);
        const unsigned released = sendKey(code, true);
        if (expected->second == nullptr) {
            EXPECT_EQ(pressed, 0u);
            EXPECT_EQ(released, 0u);
            continue;
        }
        EXPECT_EQ(pressed, 1u);
        EXPECT_EQ(released, 1u);
        const auto press = next();
        const auto release = next();
        ASSERT_TRUE(press && release);
        EXPECT_EQ(press->type, KeyPress);
        EXPECT_EQ(press->keysym, expected->second);
        EXPECT_EQ(release->type, KeyRelease);
        EXPECT_EQ(release->detail, press->detail);
    }
    EXPECT_EQ(rows, 192u);
    EXPECT_FALSE(next()) << "an event no row asked for";
}

TEST_F(X11Injection, MouseButtonsAreXButtonsOneTwoAndThree) {
    struct Case {
        KeyCode code;
        unsigned button;
    };
    for (const Case c : {Case{1, 1}, Case{4, 2}, Case{2, 3}}) {
        EXPECT_EQ(sendKey(c.code, false), 1u);
        EXPECT_EQ(sendKey(c.code, true), 1u);
        const auto press = next();
        const auto release = next();
        ASSERT_TRUE(press && release);
        EXPECT_EQ(press->type, ButtonPress);
        EXPECT_EQ(press->detail, c.button);
        EXPECT_EQ(release->type, ButtonRelease);
        EXPECT_EQ(release->detail, c.button);
    }
}

// Two monitors on one screen, the primary one neither first nor at 0,0.
TEST_F(X11Injection, AbsoluteMovesSpanThePrimaryMonitorWhereverItIs) {
    const auto addMonitor = [this](const char* name, bool primary, int x, int y, int width,
                                   int height) {
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, 0);
        monitor->name = XInternAtom(display, name, False);
        monitor->primary = primary ? True : False;
        monitor->automatic = False;
        monitor->x = x;
        monitor->y = y;
        monitor->width = width;
        monitor->height = height;
        monitor->mwidth = width / 4;
        monitor->mheight = height / 4;
        XRRSetMonitor(display, DefaultRootWindow(display), monitor);
        XRRFreeMonitors(monitor);
    };
    addMonitor("LEFT", false, 0, 0, 400, 300);
    // Short of the screen's far edges, where X would hold a pointer that overshoots.
    addMonitor("RIGHT", true, 424, 300, 500, 400);
    XSync(display, False);
    // The server tells no one of monitors defined so; an injector opened now sees them.
    injector = openX11InputInjector();
    ASSERT_NE(injector, nullptr);
    setInputInjector(injector.get());
    struct Case {
        std::int32_t x;
        std::int32_t y;
        int pixelX;
        int pixelY;
    };
    const Case cases[] = {
        {0, 0, 424, 300},         {65535, 0, 923, 300},     {0, 65535, 424, 699},
        {65535, 65535, 923, 699}, {32768, 32768, 674, 500}, {-5, 70000, 424, 699},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveMouseAbsolute(c.x, c.y), 1u);
        EXPECT_EQ(sendKey(1, false), 1u);
        EXPECT_EQ(sendKey(1, true), 1u);
        const auto press = next();
        ASSERT_TRUE(press && next());
        EXPECT_EQ(press->x, c.pixelX) << c.x << "," << c.y;
        EXPECT_EQ(press->y, c.pixelY) << c.x << "," << c.y;
    }
}

// The server going away under the injector: said once, and every record refused from then on.
TEST_F(X11Injection, ALostConnectionIsSaidOnceAndRefusesEverything) {
    EXPECT_EQ(sendKey('A', false), 1u);
    EXPECT_EQ(sendKey('A', true), 1u);
    XCloseDisplay(display);  // before the server goes, so that only the injector finds it gone
    display = nullptr;
    xvfb.stop();
    testing::internal::CaptureStderr();
    EXPECT_EQ(sendKey('A', false), 0u);
    EXPECT_EQ(sendKey('A', true), 0u);
    EXPECT_EQ(moveMouseAbsolute(100, 100), 0u);
    EXPECT_EQ(moveMouseRelative(1, 1), 0u);
    EXPECT_EQ(sendKey(1, false), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lost the connection to the X server; no more input is injected\n");
}

TEST_F(X11Injection, AbsoluteMovesSpanThePrimaryMonitor) {
    struct Case {
        std::int32_t x;
        std::int32_t y;
        int pixelX;
        int pixelY;
    };
    const Case cases[] = {
        {0, 0, 0, 0},        {32841, 32942, 513, 386}, {65535, 65535, 1023, 767},
        {-5, 70000, 0, 767}, {32768, 0, 512, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveMouseAbsolute(c.x, c.y), 1u);
        EXPECT_EQ(sendKey(1, false), 1u);
        EXPECT_EQ(sendKey(1, true), 1u);
        const auto press = next();
        ASSERT_TRUE(press && next());
        EXPECT_EQ(press->x, c.pixelX) << c.x << "," << c.y;
        EXPECT_EQ(press->y, c.pixelY) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace VTR
