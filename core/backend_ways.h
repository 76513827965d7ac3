#pragma once

#include <cstddef>
#include <string_view>

namespace VTR {

// The ways of injecting input and of making the joysticks that the settings can name. The
// order of a table's rows is the order the chooser tries them; a way the setting names is
// tried first. How each way opens is the build's part: its openers file hands one opener
// per way it has, under the row's name (input/backend_choice.h).

// The setting that leaves the choice to the chooser.
inline constexpr std::string_view automaticWay = "auto";

// When a way is tried besides when the setting names it.
enum class Tried {
    always,
    // On a Wayland session only, when the setting is auto or names a way above this one:
    // the X server does not reach a Wayland session's own programs.
    onWayland,
    // On a Wayland session as onWayland; elsewhere after every other way, so that a text
    // console or a kiosk without an X server still has input.
    onWaylandElseLast,
    // Only where the build has no way above this one.
    withoutWaysAbove,
    // Only when the setting names it.
    whenNamed,
};

struct InjectorWay {
    const char* name;  // as Injector= writes it and the start line says it
    Tried tried;
    const char* missing;     // said when named on a build without it; null: nothing said
    const char* namedFails;  // said when it was named, fails, and another way follows
    const char* lastFails;   // said when it fails and no way follows
    // What the start line says when it is taken after every other way failed; null: its name.
    const char* takenLast = nullptr;
};

inline constexpr InjectorWay injectorWays[] = {
    {"libei", Tried::onWayland, "Injector=libei needs vantrel-server, using Injector=auto", nullptr,
     nullptr},
    {"uinput", Tried::onWaylandElseLast, nullptr, nullptr, nullptr,
     "uinput, without an X server or a Wayland session"},
    {"x11", Tried::always, nullptr,
     "Injector=x11: no X server with XTEST on $DISPLAY, using SendInput",
     "no X server with XTEST on $DISPLAY: no input is injected"},
    {"sendinput", Tried::always, "Injector=sendinput needs Wine, using the X server", nullptr,
     nullptr},
};

// A line round the reason a way failed: before, the reason, after.
struct ReasonLine {
    const char* before;
    const char* after;
};

struct JoystickWay {
    const char* name;  // as Joystick= writes it and the start line says it
    Tried tried;
    const char* missing;  // "Joystick=<name>: <missing>; falling back as Joystick=auto would."
    ReasonLine namedFails;
    ReasonLine fails;  // when tried without being named
    bool logsFailure;  // whether the failure's line reaches the log too
};

inline constexpr JoystickWay joystickWays[] = {
    {"uinput",
     Tried::always,
     "this build makes no uinput devices",
     {"Joysticks use the joystick driver: ", "."},
     {"Joysticks use the joystick driver: ", "."},
     false},
    {"vjoy",
     Tried::withoutWaysAbove,
     "this build has no vJoy",
     {"Joystick=vjoy: ", "; falling back as Joystick=auto would."},
     {"", "; joysticks use the joystick driver."},
     true},
    {"driver", Tried::always, "this build has no joystick driver", {"", ""}, {"", ""}, true},
    // Xbox-style pads through uinput, which say their own failures once per joystick number.
    {"gamepad", Tried::whenNamed, "this build makes no gamepads", {"", ""}, {"", ""}, false},
};

}  // namespace VTR
