#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/injector_choice.h"
#include "core/joystick_choice.h"
#include "input/device_io.h"
#include "input/input_injector.h"

namespace VTR {

// What a build can open for injection. An empty opener is a way the build does not have;
// an opener that cannot open returns null after saying why on the error stream.
// The way a portal's injector takes when the portal refuses or goes: opened on the first
// call, which prints its start line; null when nothing can inject. What it returns lives as
// long as the function object.
using NextInjector = std::function<InputInjector*()>;

struct InjectorOpeners {
    bool waylandSession = false;
    // The desktop's portal: an injector that waits for the user's consent and takes next
    // when the portal refuses or the desktop's input server goes; null when the desktop
    // offers no portal, after one line saying why.
    std::function<std::unique_ptr<InputInjector>(NextInjector next)> libei;
    std::function<std::unique_ptr<InputInjector>(InjectorChoice)> uinput;
    std::function<std::unique_ptr<InputInjector>()> x11;
    InputInjector* sendInput = nullptr;  // the build's own service, not owned
};

struct InjectorInUse {
    std::unique_ptr<InputInjector> opened;  // owned; null when the build's own is used
    InputInjector* injector = nullptr;      // null when nothing can inject
    const char* name = "none";              // "libei", "uinput", "x11", "sendinput" or "none"
};

// Whether the portal comes first: asked for by name, or auto on a Wayland session.
bool triesLibeiFirst(InjectorChoice choice, bool waylandSession);

// Whether the uinput injector comes first: asked for by name, or auto on a Wayland session,
// whose own programs the X server does not reach.
bool triesUinputFirst(InjectorChoice choice, bool waylandSession);

// The injector for the setting among those the build can open: the one named, else what
// auto takes: on a Wayland session the portal, else uinput; else the X server, else the
// build's own service.
// Choices the build cannot follow are reported on the error stream.
InjectorInUse chooseInjector(InjectorChoice choice, const InjectorOpeners& openers);

// What a build can open for its joysticks; null or empty where it has no such way.
struct JoystickDeviceOpeners {
    DeviceIo* uinput = nullptr;  // kernel devices, which tell their own failures; not owned
    DeviceIo* driver = nullptr;  // the joystick driver's device; not owned
    // Why kernel devices cannot be made here, empty when they can; unset when the build
    // makes them without asking first.
    std::function<std::string()> uinputUnavailable;
    // vJoy's device I/O where its library loads (not owned); null after putting why into
    // its argument.
    std::function<DeviceIo*(std::string& why)> vjoy;
};

struct JoystickDeviceInUse {
    DeviceIo* device = nullptr;   // not owned
    const char* name = "driver";  // "vjoy", "uinput" or "driver"
};

// The joystick device for the setting among those the build has: the one named, else what
// auto takes: on Linux kernel devices where they can be made, on Windows vJoy where its
// library loads, else the joystick driver. Why the way taken is not the one asked for, or
// not vJoy on Windows, is said once on standard output (and in the log).
JoystickDeviceInUse chooseJoystickDevice(JoystickChoice choice,
                                         const JoystickDeviceOpeners& openers);

// chooseJoystickDevice over what this build has: defined by the build's openers file.
JoystickDeviceInUse chooseBuildsJoystickDevice(JoystickChoice choice);

}  // namespace VTR
