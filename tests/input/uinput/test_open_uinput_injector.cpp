/*
 * Checks what openUinputInjector returns, prints and leaves behind, over a recording uinput. On
 * success there is an injector with two devices and no output; on failure there is a null pointer,
 * one message on stderr, and each device already made is destroyed. The turn decides how the
 * message opens and what it says comes next, and the error decides the cause and the remedy in the
 * middle.
 */
#include "input/uinput/open_uinput_injector.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

TEST(OpenUinputInjector, OpenedInjectorHasBothDevicesAndSaysNothing) {
    InstalledUinput installed;
    testing::internal::CaptureStderr();
    const auto injector = openUinputInjector(UinputTurn::named);
    // Fetching the text also ends the capture, so it comes before the ASSERT that could leave the
    // test early.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(injector, nullptr);
    // Guards the two indexed reads below.
    ASSERT_EQ(installed.api.created.size(), 2u);
    EXPECT_EQ(installed.api.created[0].name, "Vantrel Keyboard and Mouse");
    EXPECT_EQ(installed.api.created[1].name, "Vantrel Pointer");
}

TEST(OpenUinputInjector, WithoutAccessItSaysSoOnceAndLeavesNothing) {
    struct Case {
        UinputTurn turn;
        int error;
        // The number, counted from 0, of the first creation that fails, and so also the number of
        // devices made before it. With 1, the keyboard and mouse device is made, the pointer
        // fails, and one destroy is expected.
        std::size_t failingCreation;
        std::string message;
    };
    const std::vector<Case> cases = {
        {UinputTurn::named, EACCES, 0,
         "Injector=uinput: /dev/uinput is not writable for this user; grant the logged-in user "
         "read and write on it with a udev rule (KERNEL==\"uinput\", TAG+=\"uaccess\"); falling "
         "back as Injector=auto would\n"},
        {UinputTurn::named, ENOENT, 1,
         "Injector=uinput: /dev/uinput is missing; load the kernel's uinput module (modprobe "
         "uinput); falling back as Injector=auto would\n"},
        {UinputTurn::beforeTheXServer, EACCES, 0,
         "Injector=auto on a Wayland session: /dev/uinput is not writable for this user; grant "
         "the logged-in user read and write on it with a udev rule (KERNEL==\"uinput\", "
         "TAG+=\"uaccess\"); falling back to the X server, which reaches X11 programs only\n"},
        {UinputTurn::last, ENOENT, 0,
         "Injector=auto with no X server with XTEST on $DISPLAY and no Wayland session: "
         "/dev/uinput is missing; load the kernel's uinput module (modprobe uinput); no input is "
         "injected\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new recording for each row, so the count of destroyed devices starts from zero.
        InstalledUinput installed;
        installed.api.createError = c.error;
        installed.api.createErrorFrom = c.failingCreation;
        testing::internal::CaptureStderr();
        EXPECT_EQ(openUinputInjector(c.turn), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(installed.api.destroyed.size(), c.failingCreation);  // what was made is gone
    }
}

}  // namespace
}  // namespace VTR
