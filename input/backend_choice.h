#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/backend_ways.h"
#include "input/device_io.h"
#include "input/input_injector.h"

namespace VTR {

// The way a portal's injector takes when the portal refuses or goes: opened on the first
// call, which prints its start line; null when nothing can inject. What it returns lives as
// long as the function object.
using NextInjector = std::function<InputInjector*()>;

// What an injector's opener is handed.
struct InjectorRequest {
    bool named = false;  // whether the setting names this way, which words its failure
    bool last = false;   // whether no way follows, so that its failure leaves no input
    // The rest of the choice, for a way that can fail after it opened (the desktop's portal
    // waits for the user's consent and takes next when the desktop refuses or goes).
    NextInjector next;
};

// An injector opened: owned, or the build's own service (then `owned` is null).
struct OpenedInjector {
    std::unique_ptr<InputInjector> owned;
    InputInjector* injector = nullptr;  // null when it cannot open
};

OpenedInjector ownedInjector(std::unique_ptr<InputInjector> injector);

// An opener that cannot open returns no injector after saying why on the error stream.
using InjectorOpener = std::function<OpenedInjector(const InjectorRequest&)>;

// What a build can open for injection: one opener per way it has (core/backend_ways.h),
// under the way's name.
struct InjectorOpeners {
    bool waylandSession = false;
    std::map<std::string, InjectorOpener, std::less<>> ways;
};

struct InjectorInUse {
    std::unique_ptr<InputInjector> opened;  // owned; null when the build's own is used
    InputInjector* injector = nullptr;      // null when nothing can inject
    const char* name = "none";              // a way's name, or "none"
    const char* said = "none";              // what the start line says: mostly the name
};

// The injector for the setting (a way's name or auto) among those the build can open: the
// way named first, then the rows of injectorWays in order, each when it is tried.
// Choices the build cannot follow are reported on the error stream.
InjectorInUse chooseInjector(std::string_view choice, const InjectorOpeners& openers);

// A joystick device's opener: null after putting why into its argument. Not owned.
using JoystickOpener = std::function<DeviceIo*(std::string& why)>;

// What a build can open for its joysticks: one opener per way it has (core/backend_ways.h),
// under the way's name.
struct JoystickDeviceOpeners {
    std::map<std::string, JoystickOpener, std::less<>> ways;
};

struct JoystickDeviceInUse {
    DeviceIo* device = nullptr;   // not owned
    const char* name = "driver";  // a way's name
};

// The joystick device for the setting (a way's name or auto) among those the build has: the
// way named first, then the rows of joystickWays in order, each when it is tried. Why the
// way taken is not the one asked for is said once on standard output (and, where its row
// says so, in the log).
JoystickDeviceInUse chooseJoystickDevice(std::string_view choice,
                                         const JoystickDeviceOpeners& openers);

// chooseJoystickDevice over what this build has: defined by the build's openers file.
JoystickDeviceInUse chooseBuildsJoystickDevice(std::string_view choice);

// Chooses the injector and the joystick device for the settings and prints the start lines
// that name them. Called once, at start.
void chooseBackends(std::string_view injector, const std::string& keyboardLayout,
                    std::string_view joystick);

}  // namespace VTR
