#include "input/backend_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"

namespace VTR {
namespace {

class NamedInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord&) override { return 1; }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
};

class NamedDevice final : public DeviceIo {
public:
    DeviceOpening open(const char*) override { return {}; }
    std::uint32_t control(DeviceHandle, std::uint32_t, const void*, std::size_t,
                          std::uint32_t&) override {
        return 0;
    }
    void close(DeviceHandle) override {}
};

// Which ways a build has and which of them open here.
enum class Way { missing, fails, opens };

struct Build {
    Way uinput;
    Way x11;
    bool sendInput;
    Way libei = Way::missing;  // the desktop's portal
};

constexpr Build linuxNative{Way::opens, Way::opens, false};
constexpr Build linuxNoX{Way::fails, Way::fails, false};
constexpr Build winelib{Way::opens, Way::opens, true};
constexpr Build winelibNothingOpens{Way::fails, Way::fails, true};
constexpr Build windows{Way::missing, Way::missing, true};
constexpr Build serverWithPortal{Way::opens, Way::opens, false, Way::opens};
constexpr Build serverWithoutPortal{Way::opens, Way::opens, false, Way::fails};

TEST(BackendChoice, InjectorFollowsTheSettingAndWhatOpens) {
    struct Case {
        InjectorChoice choice;
        bool wayland;
        Build build;
        const char* name;
        std::string tried;  // l, u, x for the portal's, uinput's and X server's openers
        std::string errors;
    };
    const std::vector<Case> cases = {
        {InjectorChoice::automatic, false, linuxNative, "x11", "x", ""},
        {InjectorChoice::automatic, true, linuxNative, "uinput", "u", ""},
        {InjectorChoice::automatic, true, {Way::fails, Way::opens, false}, "x11", "ux", ""},
        {InjectorChoice::automatic, false, linuxNoX, "none", "x",
         "no X server with XTEST on $DISPLAY: no input is injected\n"},
        {InjectorChoice::uinput, false, linuxNative, "uinput", "u", ""},
        {InjectorChoice::uinput, false, {Way::fails, Way::opens, false}, "x11", "ux", ""},
        {InjectorChoice::uinput, true, linuxNoX, "none", "ux",
         "no X server with XTEST on $DISPLAY: no input is injected\n"},
        {InjectorChoice::x11, true, linuxNative, "x11", "x", ""},
        {InjectorChoice::sendInput, false, linuxNative, "x11", "x",
         "Injector=sendinput needs Wine, using the X server\n"},
        {InjectorChoice::automatic, false, winelib, "x11", "x", ""},
        {InjectorChoice::automatic, true, winelib, "uinput", "u", ""},
        {InjectorChoice::automatic, false, winelibNothingOpens, "sendinput", "x", ""},
        {InjectorChoice::automatic, true, winelibNothingOpens, "sendinput", "ux", ""},
        {InjectorChoice::x11, false, winelibNothingOpens, "sendinput", "x",
         "Injector=x11: no X server with XTEST on $DISPLAY, using SendInput\n"},
        {InjectorChoice::uinput, false, winelibNothingOpens, "sendinput", "ux", ""},
        {InjectorChoice::sendInput, true, winelib, "sendinput", "", ""},
        {InjectorChoice::automatic, true, windows, "sendinput", "", ""},
        {InjectorChoice::x11, false, windows, "sendinput", "", ""},
        {InjectorChoice::uinput, false, windows, "sendinput", "", ""},
        {InjectorChoice::automatic, true, serverWithPortal, "libei", "l", ""},
        {InjectorChoice::automatic, false, serverWithPortal, "x11", "x", ""},
        {InjectorChoice::automatic, true, serverWithoutPortal, "uinput", "lu", ""},
        {InjectorChoice::automatic,
         true,
         {Way::fails, Way::opens, false, Way::fails},
         "x11",
         "lux",
         ""},
        {InjectorChoice::libei, false, serverWithPortal, "libei", "l", ""},
        {InjectorChoice::libei, false, serverWithoutPortal, "x11", "lx", ""},
        {InjectorChoice::libei, true, serverWithoutPortal, "uinput", "lu", ""},
        {InjectorChoice::uinput, true, serverWithPortal, "uinput", "u", ""},
        {InjectorChoice::x11, true, serverWithPortal, "x11", "x", ""},
        {InjectorChoice::libei, true, winelib, "uinput", "u",
         "Injector=libei needs vantrel-server, using Injector=auto\n"},
        {InjectorChoice::libei, false, windows, "sendinput", "",
         "Injector=libei needs vantrel-server, using Injector=auto\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.choice) << " wayland " << c.wayland
                                        << " " << static_cast<int>(c.build.uinput)
                                        << static_cast<int>(c.build.x11) << c.build.sendInput);
        NamedInjector own;
        std::string tried;
        std::vector<InjectorChoice> uinputAsked;
        InjectorOpeners openers;
        openers.waylandSession = c.wayland;
        if (c.build.uinput != Way::missing) {
            openers.uinput = [&, way = c.build.uinput](InjectorChoice asked) {
                tried += 'u';
                uinputAsked.push_back(asked);
                return way == Way::opens ? std::make_unique<NamedInjector>() : nullptr;
            };
        }
        if (c.build.x11 != Way::missing) {
            openers.x11 = [&, way = c.build.x11]() -> std::unique_ptr<InputInjector> {
                tried += 'x';
                return way == Way::opens ? std::make_unique<NamedInjector>() : nullptr;
            };
        }
        if (c.build.libei != Way::missing) {
            openers.libei = [&,
                             way = c.build.libei](NextInjector) -> std::unique_ptr<InputInjector> {
                tried += 'l';
                return way == Way::opens ? std::make_unique<NamedInjector>() : nullptr;
            };
        }
        openers.sendInput = c.build.sendInput ? &own : nullptr;

        testing::internal::CaptureStderr();
        const InjectorInUse inUse = chooseInjector(c.choice, openers);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
        EXPECT_STREQ(inUse.name, c.name);
        EXPECT_EQ(tried, c.tried);
        for (const InjectorChoice asked : uinputAsked) {
            // The opener words its fallback by the setting; after the portal, auto's.
            EXPECT_EQ(asked,
                      c.choice == InjectorChoice::libei ? InjectorChoice::automatic : c.choice);
        }
        const std::string name = c.name;
        if (name == "sendinput") {
            EXPECT_EQ(inUse.injector, &own);
            EXPECT_EQ(inUse.opened, nullptr);
        } else if (name == "none") {
            EXPECT_EQ(inUse.injector, nullptr);
        } else {
            ASSERT_NE(inUse.opened, nullptr);
            EXPECT_EQ(inUse.injector, inUse.opened.get());
        }
    }
}

// What the portal's injector takes when the desktop refuses: what auto takes without it,
// opened only then, with its own start line.
TEST(BackendChoice, ThePortalsNextWayIsAutoWithoutThePortalOpenedWhenAsked) {
    struct Case {
        InjectorChoice choice;
        bool wayland;
        Way uinput;
        std::string triedLater;
        const char* line;
    };
    const std::vector<Case> cases = {
        {InjectorChoice::automatic, true, Way::opens, "u", "Injector: uinput\n"},
        {InjectorChoice::automatic, true, Way::fails, "ux", "Injector: x11\n"},
        {InjectorChoice::libei, true, Way::opens, "u", "Injector: uinput\n"},
        {InjectorChoice::libei, false, Way::opens, "x", "Injector: x11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.choice) << " " << c.wayland);
        std::string tried;
        NextInjector next;
        InjectorOpeners openers;
        openers.waylandSession = c.wayland;
        openers.libei = [&](NextInjector given) {
            next = std::move(given);
            return std::make_unique<NamedInjector>();
        };
        openers.uinput = [&, way = c.uinput](InjectorChoice) -> std::unique_ptr<InputInjector> {
            tried += 'u';
            return way == Way::opens ? std::make_unique<NamedInjector>() : nullptr;
        };
        openers.x11 = [&]() -> std::unique_ptr<InputInjector> {
            tried += 'x';
            return std::make_unique<NamedInjector>();
        };
        const InjectorInUse inUse = chooseInjector(c.choice, openers);
        EXPECT_STREQ(inUse.name, "libei");
        EXPECT_EQ(tried, "");
        ASSERT_TRUE(next);
        testing::internal::CaptureStdout();
        InputInjector* const taken = next();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_NE(taken, nullptr);
        EXPECT_EQ(tried, c.triedLater);
    }
}

TEST(BackendChoice, ThePortalComesFirstWhenNamedOrAutoOnWayland) {
    struct Case {
        InjectorChoice choice;
        bool wayland;
        bool first;
    };
    const std::vector<Case> cases = {
        {InjectorChoice::automatic, true, true},  {InjectorChoice::automatic, false, false},
        {InjectorChoice::libei, true, true},      {InjectorChoice::libei, false, true},
        {InjectorChoice::uinput, true, false},    {InjectorChoice::x11, true, false},
        {InjectorChoice::sendInput, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.choice) << " " << c.wayland);
        EXPECT_EQ(triesLibeiFirst(c.choice, c.wayland), c.first);
    }
}

TEST(BackendChoice, UinputComesFirstWhenNamedOrAutoOnWayland) {
    struct Case {
        InjectorChoice choice;
        bool wayland;
        bool first;
    };
    const std::vector<Case> cases = {
        {InjectorChoice::automatic, true, true},  {InjectorChoice::automatic, false, false},
        {InjectorChoice::uinput, true, true},     {InjectorChoice::uinput, false, true},
        {InjectorChoice::x11, true, false},       {InjectorChoice::x11, false, false},
        {InjectorChoice::sendInput, true, false}, {InjectorChoice::sendInput, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.choice) << " " << c.wayland);
        EXPECT_EQ(triesUinputFirst(c.choice, c.wayland), c.first);
    }
}

std::string loggedText;

void keepLogged(const std::string& text) {
    loggedText += text + "\n";
}

// Which joystick devices a build has; vJoy's opener says why it fails.
struct JoystickBuild {
    bool uinput;
    bool asksFirst;  // whether kernel devices are probed before they are taken
    bool driver;
    Way vjoy;
};

constexpr JoystickBuild nativeJoysticks{true, false, false, Way::missing};
// Without a driver to fall back on, there is nothing to ask kernel devices first for.
constexpr JoystickBuild nativeAskingFirst{true, true, false, Way::missing};
constexpr JoystickBuild winelibJoysticks{true, true, true, Way::fails};
constexpr JoystickBuild winelibWithVjoy{true, true, true, Way::opens};
constexpr JoystickBuild windowsWithVjoy{false, false, true, Way::opens};
constexpr JoystickBuild windowsWithoutVjoy{false, false, true, Way::fails};

TEST(BackendChoice, JoystickDeviceFollowsTheSettingAndWhatTheBuildHas) {
    const std::string noUinput = "Joysticks use the joystick driver: /dev/uinput is missing.\n";
    const std::string fallback = "; falling back as Joystick=auto would.\n";
    struct Case {
        JoystickChoice choice;
        JoystickBuild build;
        bool uinputUsable;
        const char* name;
        std::string tried;  // p for the probe of kernel devices, v for vJoy's opener, in order
        std::string output;
    };
    const std::vector<Case> cases = {
        {JoystickChoice::automatic, nativeJoysticks, false, "uinput", "", ""},
        {JoystickChoice::uinput, nativeJoysticks, false, "uinput", "", ""},
        {JoystickChoice::automatic, nativeAskingFirst, false, "uinput", "", ""},
        {JoystickChoice::driver, nativeJoysticks, false, "uinput", "",
         "Joystick=driver: this build has no joystick driver" + fallback},
        {JoystickChoice::vjoy, nativeJoysticks, false, "uinput", "",
         "Joystick=vjoy: this build has no vJoy" + fallback},
        {JoystickChoice::automatic, winelibWithVjoy, true, "uinput", "p", ""},
        {JoystickChoice::automatic, winelibWithVjoy, false, "driver", "p", noUinput},
        {JoystickChoice::uinput, winelibJoysticks, false, "driver", "p", noUinput},
        {JoystickChoice::driver, winelibWithVjoy, true, "driver", "", ""},
        {JoystickChoice::vjoy, winelibWithVjoy, true, "vjoy", "v", ""},
        {JoystickChoice::vjoy, winelibJoysticks, true, "uinput", "vp",
         "Joystick=vjoy: vJoy is not installed" + fallback},
        {JoystickChoice::vjoy, winelibJoysticks, false, "driver", "vp",
         "Joystick=vjoy: vJoy is not installed" + fallback + noUinput},
        {JoystickChoice::automatic, windowsWithVjoy, false, "vjoy", "v", ""},
        {JoystickChoice::automatic, windowsWithoutVjoy, false, "driver", "v",
         "vJoy is not installed; joysticks use the joystick driver.\n"},
        {JoystickChoice::vjoy, windowsWithoutVjoy, false, "driver", "v",
         "Joystick=vjoy: vJoy is not installed" + fallback},
        {JoystickChoice::uinput, windowsWithVjoy, false, "vjoy", "v",
         "Joystick=uinput: this build makes no uinput devices" + fallback},
        {JoystickChoice::driver, windowsWithVjoy, false, "driver", "", ""},
    };
    setLogSink(keepLogged);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.choice) << " " << c.build.uinput << c.build.driver
                     << static_cast<int>(c.build.vjoy) << " usable " << c.uinputUsable);
        NamedDevice uinput;
        NamedDevice driver;
        NamedDevice vjoy;
        std::string tried;
        JoystickDeviceOpeners openers;
        openers.uinput = c.build.uinput ? &uinput : nullptr;
        openers.driver = c.build.driver ? &driver : nullptr;
        if (c.build.asksFirst) {
            openers.uinputUnavailable = [&] {
                tried += 'p';
                return c.uinputUsable ? std::string() : std::string("/dev/uinput is missing");
            };
        }
        if (c.build.vjoy != Way::missing) {
            openers.vjoy = [&, way = c.build.vjoy](std::string& why) -> DeviceIo* {
                tried += 'v';
                if (way == Way::opens) {
                    return &vjoy;
                }
                why = "vJoy is not installed";
                return nullptr;
            };
        }
        loggedText.clear();
        testing::internal::CaptureStdout();
        const JoystickDeviceInUse inUse = chooseJoystickDevice(c.choice, openers);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(output, c.output);
        EXPECT_STREQ(inUse.name, c.name);
        EXPECT_EQ(tried, c.tried);
        const std::string name = c.name;
        EXPECT_EQ(inUse.device, name == "uinput" ? &uinput : name == "vjoy" ? &vjoy : &driver);
        // The vJoy lines reach the log too; the kernel devices' line stays where it was.
        const std::size_t kernelLine = output.find(noUinput);
        EXPECT_EQ(loggedText,
                  kernelLine == std::string::npos
                      ? output
                      : output.substr(0, kernelLine) + output.substr(kernelLine + noUinput.size()));
    }
    setLogSink(nullptr);
}

}  // namespace
}  // namespace VTR
