/*
 * Runs chooseInjector and chooseJoystickDevice against tables of settings and simulated builds,
 * and checks which way wins, which were tried in what order, and what was printed. Each case fills
 * a map of openers, where an absent entry is a way the build lacks and a present one may still
 * fail. The openers append a letter to a string when called, so the order of attempts can be
 * compared as text. Results are identified by address, since the doubles do nothing themselves.
 * The injector half also checks the fallback handed to the portal's opener, and the joystick half
 * compares stdout with what reached the log sink.
 */
#include "input/backend_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"

namespace VTR {
namespace {

// Does no work: the tests care only about which object was chosen, and tell that by its address.
class NamedInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord&) override { return 1; }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
};

// The joystick counterpart: four of these stand side by side in a case, and the address returned
// shows which was taken.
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

// SendInput is a plain bool because it has no failing state here: a build that has it can use it.
// The portal comes last with a default, so the many cases without one can leave it out.
struct Build {
    Way uinput;
    Way x11;
    bool sendInput;
    Way libei = Way::missing;  // the desktop's portal
};

OpenedInjector opening(Way way) {
    // A failed opener returns an empty OpenedInjector, and the chooser has to take that as the
    // sign to go on to the next way.
    return way == Way::opens ? ownedInjector(std::make_unique<NamedInjector>()) : OpenedInjector{};
}

// The values are uinput, X server, SendInput and, where given, the portal. The winelib builds have
// both server ways and SendInput, so they show the order between them; the windows build has
// SendInput alone.
constexpr Build linuxNative{Way::opens, Way::opens, false};
constexpr Build linuxNoX{Way::fails, Way::fails, false};
constexpr Build winelib{Way::opens, Way::opens, true};
constexpr Build winelibNothingOpens{Way::fails, Way::fails, true};
constexpr Build windows{Way::missing, Way::missing, true};
constexpr Build serverWithPortal{Way::opens, Way::opens, false, Way::opens};
constexpr Build serverWithoutPortal{Way::opens, Way::opens, false, Way::fails};

// Each case is checked for the name, the start line's words, the openers called, the stderr text
// and who owns the injector.
TEST(BackendChoice, InjectorFollowsTheSettingAndWhatOpens) {
    struct Case {
        std::string choice;
        bool wayland;
        Build build;
        const char* name;
        std::string tried;  // l, u, x for the portal's, uinput's and X server's openers
        std::string errors;
        const char* said = nullptr;  // the start line's words; null: the name
    };
    constexpr Build noXServer{Way::opens, Way::fails, false};
    constexpr const char* consoleLine = "uinput, without an X server or a Wayland session";
    // For example, libei without Wayland, where only uinput opens: the portal fails (l), then
    // auto's order for no Wayland session tries the X server (x), and with no SendInput to turn
    // to, uinput comes last (u), giving "lxu" and the console wording. With SendInput in the
    // build, auto stops after "x" and takes that instead. Ending with no injector writes an error
    // when x11 or uinput was named, but nothing to stderr for auto.
    const std::vector<Case> cases = {
        {"auto", false, linuxNative, "x11", "x", ""},
        {"auto", true, linuxNative, "uinput", "u", ""},
        {"auto", true, {Way::fails, Way::opens, false}, "x11", "ux", ""},
        {"auto", false, linuxNoX, "none", "xu", ""},
        // Neither an X server nor a Wayland session, as on a text console: uinput after all.
        {"auto", false, noXServer, "uinput", "xu", "", consoleLine},
        {"libei",
         false,
         {Way::opens, Way::fails, false, Way::fails},
         "uinput",
         "lxu",
         "",
         consoleLine},
        {"x11", false, noXServer, "none", "x",
         "no X server with XTEST on $DISPLAY: no input is injected\n"},
        {"auto", false, {Way::opens, Way::fails, true}, "sendinput", "x", ""},
        {"uinput", false, linuxNative, "uinput", "u", ""},
        {"uinput", false, {Way::fails, Way::opens, false}, "x11", "ux", ""},
        {"uinput", true, linuxNoX, "none", "ux",
         "no X server with XTEST on $DISPLAY: no input is injected\n"},
        {"x11", true, linuxNative, "x11", "x", ""},
        {"sendinput", false, linuxNative, "x11", "x",
         "Injector=sendinput needs Wine, using the X server\n"},
        {"auto", false, winelib, "x11", "x", ""},
        {"auto", true, winelib, "uinput", "u", ""},
        {"auto", false, winelibNothingOpens, "sendinput", "x", ""},
        {"auto", true, winelibNothingOpens, "sendinput", "ux", ""},
        {"x11", false, winelibNothingOpens, "sendinput", "x",
         "Injector=x11: no X server with XTEST on $DISPLAY, using SendInput\n"},
        {"uinput", false, winelibNothingOpens, "sendinput", "ux", ""},
        {"sendinput", true, winelib, "sendinput", "", ""},
        {"auto", true, windows, "sendinput", "", ""},
        {"x11", false, windows, "sendinput", "", ""},
        {"uinput", false, windows, "sendinput", "", ""},
        {"auto", true, serverWithPortal, "libei", "l", ""},
        {"auto", false, serverWithPortal, "x11", "x", ""},
        {"auto", true, serverWithoutPortal, "uinput", "lu", ""},
        {"auto", true, {Way::fails, Way::opens, false, Way::fails}, "x11", "lux", ""},
        {"libei", false, serverWithPortal, "libei", "l", ""},
        {"libei", false, serverWithoutPortal, "x11", "lx", ""},
        {"libei", true, serverWithoutPortal, "uinput", "lu", ""},
        {"uinput", true, serverWithPortal, "uinput", "u", ""},
        {"x11", true, serverWithPortal, "x11", "x", ""},
        // A named way that fails does not turn to the ways above it that only auto takes.
        {"uinput", true, {Way::fails, Way::opens, false, Way::opens}, "x11", "ux", ""},
        {"x11",
         true,
         {Way::opens, Way::fails, false, Way::opens},
         "none",
         "x",
         "no X server with XTEST on $DISPLAY: no input is injected\n"},
        {"sendinput", true, serverWithPortal, "x11", "x",
         "Injector=sendinput needs Wine, using the X server\n"},
        {"libei", true, winelib, "uinput", "u",
         "Injector=libei needs vantrel-server, using Injector=auto\n"},
        {"libei", false, windows, "sendinput", "",
         "Injector=libei needs vantrel-server, using Injector=auto\n"},
    };
    for (const Case& c : cases) {
        // The digits are Way values in the order uinput, X server: 0 is missing, 1 fails, 2 opens.
        SCOPED_TRACE(testing::Message() << c.choice << " wayland " << c.wayland << " "
                                        << static_cast<int>(c.build.uinput)
                                        << static_cast<int>(c.build.x11) << c.build.sendInput);
        // Stands for the SendInput injector, which the chooser borrows and does not own, so it is
        // declared before the result that points to it.
        NamedInjector own;
        std::string tried;
        std::vector<bool> uinputNamed;
        std::vector<bool> uinputLast;
        InjectorOpeners openers;
        openers.waylandSession = c.wayland;
        // Leaving the entry out is not the same as letting it fail. With x11 named and SendInput
        // present, a failing X server is reported on stderr, while a build without one goes to
        // SendInput silently.
        if (c.build.uinput != Way::missing) {
            // The opener writes to this iteration's locals by reference, so it must not be called
            // after the iteration ends.
            openers.ways["uinput"] = [&, way = c.build.uinput](const InjectorRequest& request) {
                tried += 'u';
                uinputNamed.push_back(request.named);
                uinputLast.push_back(request.last);
                return opening(way);
            };
        }
        if (c.build.x11 != Way::missing) {
            openers.ways["x11"] = [&, way = c.build.x11](const InjectorRequest&) {
                tried += 'x';
                return opening(way);
            };
        }
        // Here the absent entry is the one that is reported: libei on a build without it prints a
        // line and acts as auto, while a portal that fails is passed over without a word.
        if (c.build.libei != Way::missing) {
            openers.ways["libei"] = [&, way = c.build.libei](const InjectorRequest&) {
                tried += 'l';
                return opening(way);
            };
        }
        if (c.build.sendInput) {
            openers.ways["sendinput"] = [&](const InjectorRequest&) {
                // The first member, the owning one, stays null and the second carries the borrowed
                // pointer. No letter is added to tried, so an empty string in the table means
                // SendInput was taken without asking another way.
                return OpenedInjector{nullptr, &own};
            };
        }

        testing::internal::CaptureStderr();
        const InjectorInUse inUse = chooseInjector(c.choice, openers);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
        EXPECT_STREQ(inUse.name, c.name);
        // The words differ from the name only where the case gives its own, which is when uinput
        // is taken for want of both an X server and a Wayland session.
        EXPECT_STREQ(inUse.said, c.said != nullptr ? c.said : c.name);
        EXPECT_EQ(tried, c.tried);
        // For "lxu" the request must say last; for "lux" it must not, as the X server is still to
        // be tried. The loop does nothing when uinput was not asked.
        for (const bool last : uinputLast) {
            // Its failure words whether another way is still to come: after the X server none.
            EXPECT_EQ(last, tried.find("xu") != std::string::npos);
        }
        // With libei set and the portal failing, uinput is reached through auto's order, so named
        // must be false although the setting was not auto.
        for (const bool named : uinputNamed) {
            // The opener words its fallback by the setting; after the portal, auto's.
            EXPECT_EQ(named, c.choice == "uinput");
        }
        const std::string name = c.name;
        // SendInput's injector is borrowed, so opened stays null and only the plain pointer is
        // set. The other ways hand over ownership, and there the plain pointer must refer to the
        // object that opened holds.
        if (name == "sendinput") {
            EXPECT_EQ(inUse.injector, &own);
            EXPECT_EQ(inUse.opened, nullptr);
        } else if (name == "none") {
            EXPECT_EQ(inUse.injector, nullptr);
        } else {
            // An ASSERT, so that a null result ends the test here instead of going on to the
            // comparison.
            ASSERT_NE(inUse.opened, nullptr);
            EXPECT_EQ(inUse.injector, inUse.opened.get());
        }
    }
}

// What the portal's injector takes when the desktop refuses: what auto takes without it,
// opened only then, with its own start line.
TEST(BackendChoice, ThePortalsNextWayIsAutoWithoutThePortalOpenedWhenAsked) {
    struct Case {
        std::string choice;
        bool wayland;
        Way uinput;
        std::string triedLater;
        const char* line;
    };
    // For auto on Wayland with uinput failing, the later call tries uinput, then the X server, so
    // "ux" and the x11 line are expected. Libei without Wayland goes to the X server first, as
    // auto does there.
    const std::vector<Case> cases = {
        {"auto", true, Way::opens, "u", "Injector: uinput\n"},
        {"auto", true, Way::fails, "ux", "Injector: x11\n"},
        {"libei", true, Way::opens, "u", "Injector: uinput\n"},
        {"libei", false, Way::opens, "x", "Injector: x11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.wayland);
        std::string tried;
        NextInjector next;
        InjectorOpeners openers;
        openers.waylandSession = c.wayland;
        openers.ways["libei"] = [&](const InjectorRequest& request) {
            // Keeps the fallback instead of calling it, which lets the test look at the state
            // before and after the call.
            next = request.next;
            return opening(Way::opens);
        };
        openers.ways["uinput"] = [&, way = c.uinput](const InjectorRequest&) {
            tried += 'u';
            return opening(way);
        };
        openers.ways["x11"] = [&](const InjectorRequest&) {
            tried += 'x';
            return opening(Way::opens);
        };
        const InjectorInUse inUse = chooseInjector(c.choice, openers);
        EXPECT_STREQ(inUse.name, "libei");
        // The portal's opener adds no letter, so an empty string proves that no fallback was
        // opened while choosing.
        EXPECT_EQ(tried, "");
        // Calling an empty function object would throw, so the test stops here if no fallback was
        // passed.
        ASSERT_TRUE(next);
        // Capture starts only now, so the line compared is the one printed by the fallback itself
        // and not one from the first choice.
        testing::internal::CaptureStdout();
        InputInjector* const taken = next();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_NE(taken, nullptr);
        EXPECT_EQ(tried, c.triedLater);
    }
}

// The first way tried for the setting when every way the build has opens.
char firstTried(const std::string& choice, bool wayland, bool portal) {
    std::string tried;
    InjectorOpeners openers;
    openers.waylandSession = wayland;
    // The letter is copied because it is a parameter that is gone when the returned opener runs;
    // tried outlives the openers' use and is taken by reference.
    const auto way = [&](char letter) {
        return [&tried, letter](const InjectorRequest&) {
            tried += letter;
            return opening(Way::opens);
        };
    };
    if (portal) {
        openers.ways["libei"] = way('l');
    }
    openers.ways["uinput"] = way('u');
    openers.ways["x11"] = way('x');
    openers.ways["sendinput"] = way('s');
    // Messages are captured and dropped, since only the order matters to the callers.
    testing::internal::CaptureStderr();
    chooseInjector(choice, openers);
    testing::internal::GetCapturedStderr();
    // A blank stands for no opener called; it equals none of the letters, so the callers'
    // comparisons come out false.
    return tried.empty() ? ' ' : tried.front();
}

// The comparison with first works both ways: the portal must lead where it is true and must not
// where it is false, even though it would open.
TEST(BackendChoice, ThePortalComesFirstWhenNamedOrAutoOnWayland) {
    struct Case {
        std::string choice;
        bool wayland;
        bool first;
    };
    const std::vector<Case> cases = {
        {"auto", true, true},       {"auto", false, false},  {"libei", true, true},
        {"libei", false, true},     {"uinput", true, false}, {"x11", true, false},
        {"sendinput", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.wayland);
        EXPECT_EQ(firstTried(c.choice, c.wayland, true) == 'l', c.first);
    }
}

// Runs without the portal, which would otherwise take the lead for auto on Wayland and hide
// uinput's place.
TEST(BackendChoice, UinputComesFirstWhenNamedOrAutoOnWayland) {
    struct Case {
        std::string choice;
        bool wayland;
        bool first;
    };
    const std::vector<Case> cases = {
        {"auto", true, true},       {"auto", false, false},      {"uinput", true, true},
        {"uinput", false, true},    {"x11", true, false},        {"x11", false, false},
        {"sendinput", true, false}, {"sendinput", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.wayland);
        EXPECT_EQ(firstTried(c.choice, c.wayland, false) == 'u', c.first);
    }
}

// At namespace scope because keepLogged has no captures to reach a test's local; it is cleared
// before each case.
std::string loggedText;

void keepLogged(const std::string& text) {
    // The newline makes the logged text comparable with captured stdout, where each message ends
    // its line.
    loggedText += text + "\n";
}

// Which joystick devices a build has; vJoy's opener says why it fails.
struct JoystickBuild {
    // When set, asksFirst decides whether this way can fail at all: without the probe the kernel
    // devices are taken as they are, whatever uinputUsable says.
    bool uinput;
    bool asksFirst;  // whether kernel devices are probed before they are taken
    bool driver;
    Way vjoy;
    bool gamepad = false;  // pads, which say their own failures
};

// The native build takes kernel devices unprobed and has no driver to fall back on. The winelib
// builds probe them and have the driver; the Windows ones have no kernel devices or pads.
constexpr JoystickBuild nativeJoysticks{true, false, false, Way::missing, true};
constexpr JoystickBuild winelibJoysticks{true, true, true, Way::fails, true};
constexpr JoystickBuild winelibWithVjoy{true, true, true, Way::opens, true};
constexpr JoystickBuild windowsWithVjoy{false, false, true, Way::opens};
constexpr JoystickBuild windowsWithoutVjoy{false, false, true, Way::fails};

TEST(BackendChoice, JoystickDeviceFollowsTheSettingAndWhatTheBuildHas) {
    // Both strings are joined into the expected output. This one contains the reason that the
    // uinput opener below writes to why, so the two texts must change together.
    const std::string noUinput = "Joysticks use the joystick driver: /dev/uinput is missing.\n";
    const std::string fallback = "; falling back as Joystick=auto would.\n";
    struct Case {
        std::string choice;
        JoystickBuild build;
        bool uinputUsable;
        const char* name;
        std::string tried;  // p for the probe of kernel devices, v for vJoy's opener, in order
        std::string output;
    };
    // For vjoy on winelibJoysticks without usable uinput, vJoy fails (v) and the fallback line is
    // printed, then the probe fails (p) and the missing-uinput line follows, leaving the driver.
    // On Windows a named vJoy that fails is neither tried nor reported twice, but with gamepad
    // named, vJoy is first met during the fallback and so adds its own line. Auto with a failed
    // probe takes the driver even where vJoy would open.
    const std::vector<Case> cases = {
        {"auto", nativeJoysticks, false, "uinput", "", ""},
        {"uinput", nativeJoysticks, false, "uinput", "", ""},
        {"driver", nativeJoysticks, false, "uinput", "",
         "Joystick=driver: this build has no joystick driver" + fallback},
        {"vjoy", nativeJoysticks, false, "uinput", "",
         "Joystick=vjoy: this build has no vJoy" + fallback},
        {"auto", winelibWithVjoy, true, "uinput", "p", ""},
        {"auto", winelibWithVjoy, false, "driver", "p", noUinput},
        {"uinput", winelibJoysticks, false, "driver", "p", noUinput},
        {"driver", winelibWithVjoy, true, "driver", "", ""},
        {"vjoy", winelibWithVjoy, true, "vjoy", "v", ""},
        {"vjoy", winelibJoysticks, true, "uinput", "vp",
         "Joystick=vjoy: vJoy is not installed" + fallback},
        {"vjoy", winelibJoysticks, false, "driver", "vp",
         "Joystick=vjoy: vJoy is not installed" + fallback + noUinput},
        {"auto", windowsWithVjoy, false, "vjoy", "v", ""},
        {"auto", windowsWithoutVjoy, false, "driver", "v",
         "vJoy is not installed; joysticks use the joystick driver.\n"},
        {"vjoy", windowsWithoutVjoy, false, "driver", "v",
         "Joystick=vjoy: vJoy is not installed" + fallback},
        {"uinput", windowsWithVjoy, false, "vjoy", "v",
         "Joystick=uinput: this build makes no uinput devices" + fallback},
        {"driver", windowsWithVjoy, false, "driver", "", ""},
        // Pads only when named, never probed: without uinput each pad says so itself.
        {"gamepad", nativeJoysticks, false, "gamepad", "", ""},
        {"gamepad", winelibJoysticks, false, "gamepad", "", ""},
        {"gamepad", winelibWithVjoy, true, "gamepad", "", ""},
        {"gamepad", windowsWithVjoy, false, "vjoy", "v",
         "Joystick=gamepad: this build makes no gamepads" + fallback},
        {"gamepad", windowsWithoutVjoy, false, "driver", "v",
         "Joystick=gamepad: this build makes no gamepads" + fallback +
             "vJoy is not installed; joysticks use the joystick driver.\n"},
    };
    // The sink outlasts the test unless reset. The checks in the loop are EXPECTs, which let the
    // function run on to the reset at its end; a failing ASSERT would return before it.
    setLogSink(keepLogged);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.choice << " " << c.build.uinput << c.build.driver
                     << static_cast<int>(c.build.vjoy) << " usable " << c.uinputUsable);
        NamedDevice uinput;
        NamedDevice driver;
        NamedDevice vjoy;
        NamedDevice gamepad;
        std::string tried;
        JoystickDeviceOpeners openers;
        if (c.build.uinput) {
            // The return type is spelled out because the lambda returns both a NamedDevice pointer
            // and nullptr, from which no common type can be deduced.
            openers.ways["uinput"] = [&](std::string& why) -> DeviceIo* {
                // Returns before adding a letter, which is why the native cases expect an empty
                // tried string and still get uinput when it is marked unusable.
                if (!c.build.asksFirst) {
                    return &uinput;
                }
                tried += 'p';
                if (c.uinputUsable) {
                    return &uinput;
                }
                why = "/dev/uinput is missing";
                return nullptr;
            };
        }
        if (c.build.driver) {
            // Succeeds without a letter, so a case that ends with the driver lists only the ways
            // that were asked before it.
            openers.ways["driver"] = [&](std::string&) { return &driver; };
        }
        if (c.build.gamepad) {
            openers.ways["gamepad"] = [&](std::string&) { return &gamepad; };
        }
        if (c.build.vjoy != Way::missing) {
            openers.ways["vjoy"] = [&, way = c.build.vjoy](std::string& why) -> DeviceIo* {
                tried += 'v';
                if (way == Way::opens) {
                    return &vjoy;
                }
                // Appears in the output after "Joystick=vjoy: " when vJoy was named, and at the
                // start of the line when auto came to it.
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
        EXPECT_EQ(inUse.device, name == "uinput"    ? &uinput
                                : name == "vjoy"    ? &vjoy
                                : name == "gamepad" ? &gamepad
                                                    : &driver);
        // The vJoy lines reach the log too; the kernel devices' line stays where it was.
        const std::size_t kernelLine = output.find(noUinput);
        // When the vJoy fallback line is followed by the missing-uinput line, stdout has both and
        // the log only the first. Cutting the kernel line out of the output gives the expected
        // log; without that line the two must be equal, also when both are empty.
        EXPECT_EQ(loggedText,
                  kernelLine == std::string::npos
                      ? output
                      : output.substr(0, kernelLine) + output.substr(kernelLine + noUinput.size()));
    }
    setLogSink(nullptr);
}

}  // namespace
}  // namespace VTR
