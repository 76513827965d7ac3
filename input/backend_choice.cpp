#include "input/backend_choice.h"

#include <cstdio>
#include <memory>

#include "core/log.h"

namespace VTR {

bool triesUinputFirst(InjectorChoice choice, bool waylandSession) {
    return choice == InjectorChoice::uinput ||
           (choice == InjectorChoice::automatic && waylandSession);
}

bool triesLibeiFirst(InjectorChoice choice, bool waylandSession) {
    return choice == InjectorChoice::libei ||
           (choice == InjectorChoice::automatic && waylandSession);
}

namespace {

InjectorInUse opened(std::unique_ptr<InputInjector> injector, const char* name) {
    InputInjector* const used = injector.get();
    return {std::move(injector), used, name};
}

InjectorInUse buildsOwn(InputInjector* injector) {
    return {nullptr, injector, injector != nullptr ? "sendinput" : "none"};
}

}  // namespace

InjectorInUse chooseInjector(InjectorChoice choice, const InjectorOpeners& openers) {
    if (choice == InjectorChoice::libei && !openers.libei) {
        std::fprintf(stderr, "Injector=libei needs vantrel-server, using Injector=auto\n");
        choice = InjectorChoice::automatic;
    }
    if (openers.libei && triesLibeiFirst(choice, openers.waylandSession)) {
        // Without the portal, the rest goes as auto would.
        InjectorOpeners rest = openers;
        rest.libei = nullptr;
        auto inUse = std::make_shared<InjectorInUse>();  // kept by the function object
        NextInjector next = [rest, inUse]() {
            *inUse = chooseInjector(InjectorChoice::automatic, rest);
            std::printf("Injector: %s\n", inUse->name);
            return inUse->injector;
        };
        if (auto injector = openers.libei(std::move(next))) {
            return opened(std::move(injector), "libei");
        }
        choice = InjectorChoice::automatic;
    }
    if (openers.uinput && triesUinputFirst(choice, openers.waylandSession)) {
        if (auto injector = openers.uinput(choice)) {
            return opened(std::move(injector), "uinput");
        }
    }
    if (choice == InjectorChoice::sendInput) {
        if (openers.sendInput != nullptr) {
            return buildsOwn(openers.sendInput);
        }
        std::fprintf(stderr, "Injector=sendinput needs Wine, using the X server\n");
    }
    if (!openers.x11) {
        return buildsOwn(openers.sendInput);
    }
    if (auto injector = openers.x11()) {
        return opened(std::move(injector), "x11");
    }
    if (openers.sendInput == nullptr) {
        std::fprintf(stderr, "no X server with XTEST on $DISPLAY: no input is injected\n");
    } else if (choice == InjectorChoice::x11) {
        std::fprintf(stderr, "Injector=x11: no X server with XTEST on $DISPLAY, using SendInput\n");
    }
    return buildsOwn(openers.sendInput);
}

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    logMessage(1, line);
}

// What a build without the named way says before it falls back.
const char* missingWay(JoystickChoice choice) {
    switch (choice) {
        case JoystickChoice::vjoy:
            return "Joystick=vjoy: this build has no vJoy";
        case JoystickChoice::uinput:
            return "Joystick=uinput: this build makes no uinput devices";
        default:
            return "Joystick=driver: this build has no joystick driver";
    }
}

// Whether the build has the way the setting names; auto it always has.
bool hasWay(JoystickChoice choice, const JoystickDeviceOpeners& openers) {
    switch (choice) {
        case JoystickChoice::vjoy:
            return static_cast<bool>(openers.vjoy);
        case JoystickChoice::uinput:
            return openers.uinput != nullptr;
        case JoystickChoice::driver:
            return openers.driver != nullptr;
        default:
            return true;
    }
}

// Kernel devices where the build has them and they can be made, else the driver.
JoystickDeviceInUse kernelOrDriver(const JoystickDeviceOpeners& openers) {
    if (openers.uinput != nullptr) {
        if (!openers.uinputUnavailable || openers.driver == nullptr) {
            return {openers.uinput, "uinput"};
        }
        const std::string why = openers.uinputUnavailable();
        if (why.empty()) {
            return {openers.uinput, "uinput"};
        }
        std::printf("Joysticks use the joystick driver: %s.\n", why.c_str());
    }
    return {openers.driver, "driver"};
}

}  // namespace

JoystickDeviceInUse chooseJoystickDevice(JoystickChoice choice,
                                         const JoystickDeviceOpeners& openers) {
    if (!hasWay(choice, openers)) {
        say(std::string(missingWay(choice)) + "; falling back as Joystick=auto would.");
        choice = JoystickChoice::automatic;
    }
    switch (choice) {
        case JoystickChoice::driver:
            return {openers.driver, "driver"};
        case JoystickChoice::uinput:
            return kernelOrDriver(openers);
        case JoystickChoice::vjoy: {
            std::string why;
            if (DeviceIo* vjoy = openers.vjoy(why)) {
                return {vjoy, "vjoy"};
            }
            say("Joystick=vjoy: " + why + "; falling back as Joystick=auto would.");
            // Auto would try vJoy first where there are no kernel devices; it just failed.
            return kernelOrDriver(openers);
        }
        default:
            break;
    }
    // Linux keeps its kernel devices; vJoy is Windows' own.
    if (openers.uinput == nullptr && openers.vjoy) {
        std::string why;
        if (DeviceIo* vjoy = openers.vjoy(why)) {
            return {vjoy, "vjoy"};
        }
        say(why + "; joysticks use the joystick driver.");
    }
    return kernelOrDriver(openers);
}

}  // namespace VTR
