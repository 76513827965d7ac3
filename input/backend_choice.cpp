#include "input/backend_choice.h"

#include <cstdio>

namespace VTR {

bool triesUinputFirst(InjectorChoice choice, bool waylandSession) {
    return choice == InjectorChoice::uinput ||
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

DeviceIo& chooseJoystickDevice(const JoystickDeviceOpeners& openers) {
    if (openers.uinput != nullptr) {
        if (!openers.uinputUnavailable || openers.driver == nullptr) {
            return *openers.uinput;
        }
        const std::string why = openers.uinputUnavailable();
        if (why.empty()) {
            return *openers.uinput;
        }
        std::printf("Joysticks use the joystick driver: %s.\n", why.c_str());
    }
    return *openers.driver;
}

}  // namespace VTR
