// The native server's uinput devices as a real kernel, udev and SDL see them. Runs only inside
// the guest that tests/kernel/run boots: it makes real devices and types real keys, which on a
// desktop would reach whatever window has the focus.

#include <SDL.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/kernel/evdev_node.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::Kernel {
namespace {

using E2E::LoopbackHandheld;
using E2E::ServerProcess;
using Frames = std::vector<std::string>;
namespace Button = ButtonMask;

// The pad profile used throughout: the face buttons, the shoulders, a trigger and the d-pad.
constexpr const char* padProfile =
    "[Profile]\nA=JOY_00\nB=JOY_01\nX=JOY_11\nY=JOY_03\nL=JOY_04\nR=JOY_05\nSelect=JOY_06\n"
    "Start=JOY_07\nUp=JOY_13\nDown=JOY_14\nLeft=JOY_15\nRight=JOY_16\n";

struct Step {
    std::uint16_t buttons;
    Frames frames;  // what the device got for the report
};

// Each frame's events in alphabetical order.
Frames sortedWithin(Frames frames) {
    for (std::string& frame : frames) {
        std::vector<std::string> events;
        std::stringstream stream(frame);
        for (std::string event; std::getline(stream, event, ',');) {
            events.push_back(event.substr(event.find_first_not_of(' ')));
        }
        std::sort(events.begin(), events.end());
        frame.clear();
        for (const std::string& event : events) {
            frame += (frame.empty() ? "" : ", ") + event;
        }
    }
    return frames;
}

// A server of the test's own on a free port with these settings lines and profile files, and
// a handheld that talks to it.
class ServerRig {
public:
    void start(const std::string& settings, const std::map<std::string, std::string>& profiles) {
        server.writeFile("vantrel.ini",
                         "[Settings]\nPort=" + std::to_string(port) + "\nDebug=1\n" + settings);
        for (const auto& [name, text] : profiles) {
            server.writeFile(name, text);
        }
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(E2E::waitUntilServing(server, port));
    }

    // Sends one report and waits until the server has handled it.
    void report(std::uint8_t profile, std::uint16_t buttons, int touchX = 0, int touchY = 0) {
        handheld.sendReport(profile, buttons, touchX, touchY);
        handheld.settle();
    }

    // A joystick device appears at its number's first press: pressed and released to make it.
    void openAfterPress(std::uint8_t profile, std::uint16_t button, EvdevNode& node,
                        const std::string& name) {
        report(profile, button);
        report(profile, 0);
        ASSERT_TRUE(node.open(name)) << server.standardOutput() << server.standardError();
        node.frames();
    }

    // Each step's report, then the frames the device got for it; in any order within a frame
    // unless the order is part of what the device promises.
    enum class Order { strict, any };
    void expectSteps(EvdevNode& node, std::uint8_t profile, const std::vector<Step>& steps,
                     Order order = Order::strict) {
        for (const Step& step : steps) {
            report(profile, step.buttons);
            const Frames frames = node.frames();
            if (order == Order::strict) {
                EXPECT_EQ(frames, step.frames) << "buttons 0x" << std::hex << step.buttons;
            } else {
                EXPECT_EQ(sortedWithin(frames), sortedWithin(step.frames))
                    << "buttons 0x" << std::hex << step.buttons;
            }
        }
    }

    std::uint16_t port = freePort();
    ServerProcess server;
    LoopbackHandheld handheld{port};
};

struct DeviceCase {
    const char* settings;
    const char* profile;
    const char* device;
    const char* description;
    std::map<std::string, std::string> udev;  // "" where udev gives the device no such tag
};

TEST(KernelDevices, EachIsDescribedToTheKernelAndTaggedByUdevAsListed) {
    const std::map<std::string, std::string> joystickTags = {
        {"ID_INPUT", "1"},         {"ID_INPUT_JOYSTICK", "1"}, {"ID_INPUT_KEY", ""},
        {"ID_INPUT_KEYBOARD", ""}, {"ID_INPUT_MOUSE", ""},     {"ID_INPUT_TABLET", ""}};
    const std::vector<DeviceCase> cases = {
        {"Joystick=gamepad\n", padProfile, "Vantrel Gamepad 0",
         "Vantrel Gamepad 0\n"
         "bus 0x0003 vendor 0x045e product 0x028e version 0x0110\n"
         "EV_KEY BTN_SOUTH BTN_EAST BTN_NORTH BTN_WEST BTN_TL BTN_TR BTN_SELECT BTN_START "
         "BTN_MODE BTN_THUMBL BTN_THUMBR\n"
         "ABS_X -32768..32767 fuzz 16 flat 128 at 0\n"
         "ABS_Y -32768..32767 fuzz 16 flat 128 at 0\n"
         "ABS_Z 0..255 fuzz 0 flat 0 at 0\n"
         "ABS_RX -32768..32767 fuzz 16 flat 128 at 0\n"
         "ABS_RY -32768..32767 fuzz 16 flat 128 at 0\n"
         "ABS_RZ 0..255 fuzz 0 flat 0 at 0\n"
         "ABS_HAT0X -1..1 fuzz 0 flat 0 at 0\n"
         "ABS_HAT0Y -1..1 fuzz 0 flat 0 at 0\n",
         joystickTags},
        {"Joystick=uinput\n", padProfile, "Vantrel Joystick 0",
         "Vantrel Joystick 0\n"
         "bus 0x0006 vendor 0x5654 product 0x0001 version 0x0100\n"
         "EV_KEY BTN_TRIGGER BTN_THUMB BTN_THUMB2 BTN_TOP BTN_TOP2 BTN_PINKIE BTN_BASE BTN_BASE2 "
         "BTN_BASE3 BTN_BASE4 BTN_BASE5 BTN_BASE6 BTN_TRIGGER_HAPPY1 BTN_TRIGGER_HAPPY2 "
         "BTN_TRIGGER_HAPPY3 BTN_TRIGGER_HAPPY4 BTN_TRIGGER_HAPPY5 BTN_TRIGGER_HAPPY6 "
         "BTN_TRIGGER_HAPPY7 BTN_TRIGGER_HAPPY8\n"
         "ABS_X 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_Y 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_Z 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_RX 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_RY 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_RZ 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_THROTTLE 1..32767 fuzz 0 flat 0 at 16384\n"
         "ABS_RUDDER 1..32767 fuzz 0 flat 0 at 16384\n",
         joystickTags},
        // Every key a key name reaches on a US layout, then the mouse's buttons and motion.
        {"Injector=uinput\nKeyboardLayout=us\n",
         "[Profile]\nA=KEY_A\n",
         "Vantrel Keyboard and Mouse",
         "Vantrel Keyboard and Mouse\n"
         "bus 0x0006 vendor 0x5654 product 0x0002 version 0x0100\n"
         "EV_KEY KEY_ESC KEY_1 KEY_2 KEY_3 KEY_4 KEY_5 KEY_6 KEY_7 KEY_8 KEY_9 KEY_0 KEY_MINUS "
         "KEY_EQUAL KEY_BACKSPACE KEY_TAB KEY_Q KEY_W KEY_E KEY_R KEY_T KEY_Y KEY_U KEY_I KEY_O "
         "KEY_P KEY_LEFTBRACE KEY_RIGHTBRACE KEY_ENTER KEY_LEFTCTRL KEY_A KEY_S KEY_D KEY_F KEY_G "
         "KEY_H KEY_J KEY_K KEY_L KEY_SEMICOLON KEY_APOSTROPHE KEY_GRAVE KEY_LEFTSHIFT "
         "KEY_BACKSLASH KEY_Z KEY_X KEY_C KEY_V KEY_B KEY_N KEY_M KEY_COMMA KEY_DOT KEY_SLASH "
         "KEY_RIGHTSHIFT KEY_KPASTERISK KEY_LEFTALT KEY_SPACE KEY_CAPSLOCK KEY_F1 KEY_F2 KEY_F3 "
         "KEY_F4 KEY_F5 KEY_F6 KEY_F7 KEY_F8 KEY_F9 KEY_F10 KEY_NUMLOCK KEY_SCROLLLOCK KEY_KP7 "
         "KEY_KP8 KEY_KP9 KEY_KPMINUS KEY_KP4 KEY_KP5 KEY_KP6 KEY_KPPLUS KEY_KP1 KEY_KP2 KEY_KP3 "
         "KEY_KP0 KEY_KPDOT KEY_102ND KEY_F11 KEY_F12 KEY_RO KEY_MUHENKAN KEY_RIGHTCTRL "
         "KEY_KPSLASH KEY_SYSRQ KEY_RIGHTALT KEY_HOME KEY_UP KEY_PAGEUP KEY_LEFT KEY_RIGHT "
         "KEY_END KEY_DOWN KEY_PAGEDOWN KEY_INSERT KEY_DELETE KEY_MUTE KEY_VOLUMEDOWN "
         "KEY_VOLUMEUP KEY_PAUSE KEY_KPCOMMA KEY_LEFTMETA KEY_RIGHTMETA KEY_COMPOSE KEY_STOP "
         "KEY_HELP KEY_CALC KEY_SLEEP KEY_MAIL KEY_BOOKMARKS KEY_COMPUTER KEY_BACK KEY_FORWARD "
         "KEY_NEXTSONG KEY_PLAYPAUSE KEY_PREVIOUSSONG KEY_STOPCD KEY_HOMEPAGE KEY_REFRESH "
         "KEY_F13 KEY_F14 KEY_F15 KEY_F16 KEY_F17 KEY_F18 KEY_F19 KEY_F20 KEY_F21 KEY_F22 "
         "KEY_F23 KEY_F24 KEY_SEARCH KEY_CANCEL KEY_MEDIA BTN_LEFT BTN_RIGHT BTN_MIDDLE\n"
         "EV_REL REL_X REL_Y\n",
         {{"ID_INPUT", "1"},
          {"ID_INPUT_JOYSTICK", ""},
          {"ID_INPUT_KEY", "1"},
          {"ID_INPUT_KEYBOARD", "1"},
          {"ID_INPUT_MOUSE", "1"},
          {"ID_INPUT_TABLET", ""}}},
        {"Injector=uinput\nKeyboardLayout=us\n",
         "[Profile]\nA=KEY_A\n",
         "Vantrel Pointer",
         "Vantrel Pointer\n"
         "bus 0x0006 vendor 0x5654 product 0x0003 version 0x0100\n"
         "INPUT_PROP_POINTER\n"
         "EV_KEY BTN_LEFT BTN_RIGHT BTN_MIDDLE\n"
         "ABS_X 0..65535 fuzz 0 flat 0 at 0\n"
         "ABS_Y 0..65535 fuzz 0 flat 0 at 0\n",
         {{"ID_INPUT", "1"},
          {"ID_INPUT_JOYSTICK", ""},
          {"ID_INPUT_KEY", ""},
          {"ID_INPUT_KEYBOARD", ""},
          {"ID_INPUT_MOUSE", "1"},
          {"ID_INPUT_TABLET", ""}}},
    };
    for (const DeviceCase& row : cases) {
        SCOPED_TRACE(row.device);
        ServerRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.start(row.settings, {{"vantrel.p1.ini", row.profile}}));
        EvdevNode node;
        ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, node, row.device));
        EXPECT_EQ(node.description(), row.description);
        for (const auto& [tag, value] : row.udev) {
            EXPECT_EQ(udevProperty(node.number(), tag), value) << tag;
        }
    }
}

class KernelServer : public testing::Test {
protected:
    ServerRig rig;
};

// Each report is one frame on the pad however many controls it changes, and the hat comes
// from the report's whole d-pad: of opposite directions pressed together down and right win.
TEST_F(KernelServer, GamepadTakesEachReportAsOneFrame) {
    ASSERT_NO_FATAL_FAILURE(rig.start("Joystick=gamepad\n", {{"vantrel.p1.ini", padProfile}}));
    EvdevNode pad;
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, pad, "Vantrel Gamepad 0"));
    rig.expectSteps(pad, 1,
                    {
                        {Button::a, {"BTN_SOUTH 1"}},
                        {Button::a, {}},  // nothing changed, nothing written
                        {0, {"BTN_SOUTH 0"}},
                        {Button::l, {"BTN_TL 1"}},
                        {Button::r, {"BTN_TL 0, BTN_TR 1"}},
                        {Button::up | Button::down, {"BTN_TR 0, ABS_HAT0Y 1"}},
                        {Button::up, {"ABS_HAT0Y -1"}},
                        {Button::left | Button::right, {"ABS_HAT0X 1, ABS_HAT0Y 0"}},
                        {0, {"ABS_HAT0X 0"}},
                        {Button::a | Button::b | Button::x, {"BTN_SOUTH 1, BTN_EAST 1, ABS_Z 255"}},
                        {Button::y | Button::select | Button::start | Button::left,
                         {"BTN_SOUTH 0, BTN_EAST 0, BTN_WEST 1, BTN_SELECT 1, BTN_START 1, "
                          "ABS_Z 0, ABS_HAT0X -1"}},
                        {0, {"BTN_WEST 0, BTN_SELECT 0, BTN_START 0, ABS_HAT0X 0"}},
                    });
}

TEST_F(KernelServer, GenericJoystickAndKeyboardTakeEachReportAsOneFrame) {
    ASSERT_NO_FATAL_FAILURE(rig.start(
        "Joystick=uinput\nInjector=uinput\nKeyboardLayout=de\n",
        {{"vantrel.p1.ini",
          "[Profile]\nA=JOY_00\nB=JOY_01\nX=JOY_02\nY=JOY_12\nUp=JOY_13\nDown=JOY_16\n"},
         {"vantrel.p2.ini", "[Profile]\nA=KEY_A\nB=KEY_B\nX=KEY_C\nY=KEY_Z\nL=KEY_LBUTTON\n"}}));
    EvdevNode joystick;
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, joystick, "Vantrel Joystick 0"));
    rig.expectSteps(
        joystick, 1,
        {
            {Button::a | Button::b | Button::x, {"BTN_TRIGGER 1, BTN_THUMB 1, BTN_THUMB2 1"}},
            {Button::y | Button::up | Button::down,
             {"BTN_TRIGGER 0, BTN_THUMB 0, BTN_THUMB2 0, BTN_TRIGGER_HAPPY1 1, "
              "BTN_TRIGGER_HAPPY2 1, BTN_TRIGGER_HAPPY5 1"}},
            {0, {"BTN_TRIGGER_HAPPY1 0, BTN_TRIGGER_HAPPY2 0, BTN_TRIGGER_HAPPY5 0"}},
        },
        ServerRig::Order::any);
    EvdevNode keyboard;
    ASSERT_TRUE(keyboard.open("Vantrel Keyboard and Mouse"));
    // KEY_Z is the key labelled Z on the German layout, at the US Y.
    rig.expectSteps(keyboard, 2,
                    {
                        {Button::a | Button::b | Button::x, {"KEY_A 1, KEY_B 1, KEY_C 1"}},
                        {Button::y | Button::l, {"KEY_A 0, KEY_B 0, KEY_C 0, KEY_Y 1, BTN_LEFT 1"}},
                        {0, {"KEY_Y 0, BTN_LEFT 0"}},
                    },
                    ServerRig::Order::any);
}

// The touch screen moves the pointers: relative steps three times the touch's, with a key or a
// button of the same report in the same frame; absolute places on the pointer device.
TEST_F(KernelServer, TouchMovesThePointersOneFramePerReport) {
    ASSERT_NO_FATAL_FAILURE(
        rig.start("Injector=uinput\nKeyboardLayout=us\n",
                  {{"vantrel.p1.ini", "[Profile]\nMouse=Relative\nA=KEY_A\nB=KEY_LBUTTON\n"},
                   {"vantrel.p2.ini", "[Profile]\nMouse=Absolute\n"}}));
    EvdevNode keyboard;
    EvdevNode pointer;
    ASSERT_TRUE(keyboard.open("Vantrel Keyboard and Mouse"));
    ASSERT_TRUE(pointer.open("Vantrel Pointer"));
    struct TouchStep {
        std::uint8_t profile;
        std::uint16_t buttons;
        int x, y;
        Frames keyboard, pointer;
    };
    const std::uint16_t touch = Button::touch;
    for (const TouchStep& step : std::vector<TouchStep>{
             {1, touch, 100, 100, {}, {}},  // the first point only anchors
             {1, touch, 110, 95, {"REL_X 30, REL_Y -15"}, {}},
             {1, touch | Button::a, 120, 95, {"KEY_A 1, REL_X 30"}, {}},
             {1, touch, 150, 95, {"KEY_A 0"}, {}},  // 30 from the anchor: a stray point
             {1, touch | Button::b, 125, 95, {"REL_X 15, BTN_LEFT 1"}, {}},
             {1, 0, 0, 0, {"BTN_LEFT 0"}, {}},
             {2, touch, 105, 55, {}, {"ABS_X 26700, ABS_Y 18100"}},
             {2, touch, 115, 60, {}, {"ABS_X 29370, ABS_Y 19910"}},
         }) {
        rig.report(step.profile, step.buttons, step.x, step.y);
        EXPECT_EQ(sortedWithin(keyboard.frames()), sortedWithin(step.keyboard))
            << step.x << "," << step.y;
        EXPECT_EQ(pointer.frames(), step.pointer) << step.x << "," << step.y;
    }
}

// The guest is a text console: Injector=auto, with neither an X server nor a Wayland
// session, types through the uinput keyboard and says so.
TEST_F(KernelServer, InjectorAutoOnAConsoleTakesUinput) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
        ::unsetenv(variable);
    }
    ASSERT_NO_FATAL_FAILURE(
        rig.start("KeyboardLayout=us\n", {{"vantrel.p1.ini", "[Profile]\nA=KEY_A\nB=KEY_B\n"}}));
    EXPECT_NE(rig.server.standardOutput().find(
                  "Injector: uinput, without an X server or a Wayland session\n"),
              std::string::npos)
        << rig.server.standardOutput();
    EvdevNode keyboard;
    ASSERT_TRUE(keyboard.open("Vantrel Keyboard and Mouse"));
    rig.expectSteps(keyboard, 1,
                    {{Button::a | Button::b, {"KEY_A 1, KEY_B 1"}}, {0, {"KEY_A 0, KEY_B 0"}}},
                    ServerRig::Order::any);
}

TEST_F(KernelServer, JoystickOneIsASecondPadOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(rig.start(
        "Joystick=gamepad\n",
        {{"vantrel.p1.ini", padProfile}, {"vantrel.p2.ini", "[Profile]\nJoy=1\nA=JOY_01\n"}}));
    EvdevNode first;
    EvdevNode second;
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, first, "Vantrel Gamepad 0"));
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(2, Button::a, second, "Vantrel Gamepad 1"));
    rig.report(2, Button::a);
    EXPECT_EQ(second.frames(), (Frames{"BTN_EAST 1"}));
    EXPECT_EQ(first.frames(), Frames{});
    rig.report(1, Button::a);
    EXPECT_EQ(first.frames(), (Frames{"BTN_SOUTH 1"}));
    EXPECT_EQ(second.frames(), Frames{});
}

// A silent handheld lets go after ReleaseAfter, and what it still holds when it is heard
// again is pressed again.
TEST_F(KernelServer, SilentHandheldLetsGoAfterReleaseAfter) {
    ASSERT_NO_FATAL_FAILURE(
        rig.start("Joystick=gamepad\nReleaseAfter=300\n", {{"vantrel.p1.ini", padProfile}}));
    EvdevNode pad;
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, pad, "Vantrel Gamepad 0"));
    rig.report(1, Button::a | Button::x | Button::up);
    EXPECT_EQ(pad.frames(), (Frames{"BTN_SOUTH 1, ABS_Z 255, ABS_HAT0Y -1"}));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(pad.frames(), (Frames{"BTN_SOUTH 0, ABS_Z 0, ABS_HAT0Y 0"}));
    EXPECT_EQ(pad.value(EV_KEY, BTN_SOUTH), 0);
    EXPECT_EQ(pad.value(EV_ABS, ABS_Z), 0);
    EXPECT_EQ(pad.value(EV_ABS, ABS_HAT0Y), 0);
    rig.report(1, Button::a | Button::x | Button::up);
    EXPECT_EQ(pad.frames(), (Frames{"BTN_SOUTH 1, ABS_Z 255, ABS_HAT0Y -1"}));
}

// SIGTERM lets go of everything held, then removes every device the server made. The nodes
// are read while the server ends: once a device is gone the kernel gives none of its events.
TEST_F(KernelServer, TerminatedServerLetsGoAndRemovesItsDevices) {
    ASSERT_NO_FATAL_FAILURE(
        rig.start("Joystick=gamepad\nInjector=uinput\nKeyboardLayout=us\n",
                  {{"vantrel.p1.ini", padProfile},
                   {"vantrel.p2.ini", "[Profile]\nJoy=1\nA=JOY_00\nB=KEY_B\n"}}));
    EvdevNode pad;
    EvdevNode secondPad;
    EvdevNode keyboard;
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, pad, "Vantrel Gamepad 0"));
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(2, Button::a, secondPad, "Vantrel Gamepad 1"));
    ASSERT_TRUE(keyboard.open("Vantrel Keyboard and Mouse"));
    rig.report(1, Button::a | Button::x | Button::l | Button::down);
    rig.report(2, Button::a | Button::b);
    EXPECT_EQ(pad.frames(), (Frames{"BTN_SOUTH 1, BTN_TL 1, ABS_Z 255, ABS_HAT0Y 1"}));
    EXPECT_EQ(secondPad.frames(), (Frames{"BTN_SOUTH 1"}));
    EXPECT_EQ(keyboard.frames(), (Frames{"KEY_B 1"}));

    std::vector<std::future<std::optional<Frames>>> lastFrames;
    for (EvdevNode* node : {&pad, &secondPad, &keyboard}) {
        lastFrames.push_back(
            std::async(std::launch::async, [node] { return node->framesUntilGone(); }));
    }
    std::this_thread::sleep_for(100ms);  // every reader waiting before the signal
    ASSERT_TRUE(rig.server.signal(SIGTERM));
    EXPECT_EQ(rig.server.waitForExit(), 0) << rig.server.standardError();
    const std::vector<std::optional<Frames>> expected = {
        Frames{"BTN_SOUTH 0, BTN_TL 0, ABS_Z 0, ABS_HAT0Y 0"}, Frames{"BTN_SOUTH 0"},
        Frames{"KEY_B 0"}};
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(lastFrames[at].get(), expected[at]) << "device " << at;
    }
    for (const auto& [type, code] : std::vector<std::pair<unsigned, unsigned>>{
             {EV_KEY, BTN_SOUTH}, {EV_KEY, BTN_TL}, {EV_ABS, ABS_Z}, {EV_ABS, ABS_HAT0Y}}) {
        EXPECT_EQ(pad.value(type, code), 0) << libevdev_event_code_get_name(type, code);
    }
    EXPECT_EQ(secondPad.value(EV_KEY, BTN_SOUTH), 0);
    EXPECT_EQ(keyboard.value(EV_KEY, KEY_B), 0);
    for (const std::string& name : inputDeviceNames()) {
        EXPECT_FALSE(name.starts_with("Vantrel")) << name;
    }
}

// SDL 2 takes the pad for a game controller by its ids, with the standard mapping: A is
// south, the hat is the d-pad and the triggers are axes.
TEST_F(KernelServer, SdlOpensThePadAsAGameController) {
    ASSERT_NO_FATAL_FAILURE(rig.start("Joystick=gamepad\n", {{"vantrel.p1.ini", padProfile}}));
    EvdevNode pad;
    ASSERT_NO_FATAL_FAILURE(rig.openAfterPress(1, Button::a, pad, "Vantrel Gamepad 0"));
    ASSERT_EQ(udevProperty(pad.number(), "ID_INPUT_JOYSTICK"), "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_GameController* controller = nullptr;
    for (int index = 0; index < SDL_NumJoysticks() && controller == nullptr; ++index) {
        if (SDL_JoystickPathForIndex(index) == pad.path()) {
            EXPECT_TRUE(SDL_IsGameController(index));
            // SDL names the pad after its ids, not after the device.
            EXPECT_STREQ(SDL_JoystickNameForIndex(index), "Xbox 360 Controller");
            controller = SDL_GameControllerOpen(index);
        }
    }
    ASSERT_NE(controller, nullptr) << SDL_NumJoysticks() << " joysticks; " << SDL_GetError();
    EXPECT_EQ(SDL_GameControllerGetType(controller), SDL_CONTROLLER_TYPE_XBOX360);
    EXPECT_STREQ(SDL_GameControllerName(controller), "X360 Controller");
    struct SdlStep {
        std::uint16_t buttons;
        int a, dpadUp, dpadRight, leftTrigger;
    };
    for (const SdlStep& step : std::vector<SdlStep>{{Button::a, 1, 0, 0, 0},
                                                    {Button::up | Button::right, 0, 1, 1, 0},
                                                    {Button::x, 0, 0, 0, 32767},
                                                    {0, 0, 0, 0, 0}}) {
        rig.report(1, step.buttons);
        const auto seen = [&] {
            return SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A) == step.a &&
                   SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP) ==
                       step.dpadUp &&
                   SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ==
                       step.dpadRight &&
                   SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) ==
                       step.leftTrigger;
        };
        for (int attempt = 0; attempt < 100 && !seen(); ++attempt) {
            std::this_thread::sleep_for(10ms);
            SDL_GameControllerUpdate();
        }
        EXPECT_TRUE(seen()) << "buttons 0x" << std::hex << step.buttons;
    }
    SDL_GameControllerClose(controller);
    SDL_Quit();
}

}  // namespace
}  // namespace VTR::Kernel
