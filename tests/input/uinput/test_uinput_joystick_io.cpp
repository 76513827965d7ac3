/*
 * Checks the device layer that lets joysticks and gamepads run on uinput, from the dispatch down
 * to the recorded writes. VirtualJoystick, pressKey and the stick functions hand their states to
 * the object installed with setDeviceIo, which opens a uinput device per joystick number and
 * writes only what changed. That object also remembers which failures it has already reported, so
 * tests that need a clean memory need a new one. It has to be installed before a joystick is
 * opened and uninstalled before it is freed. The first fixture runs plain joysticks, the second
 * gamepads with a hat and signed sticks.
 */
#include "input/uinput/uinput_joystick_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/client.h"
#include "core/stick_report.h"
#include "input/dispatch.h"
#include "input/joystick_bank.h"
#include "input/sticks.h"
#include "input/uinput/uinput_joystick.h"
#include "tests/input/recording_doubles.h"
#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

using Events = std::vector<EvdevEvent>;

// Joysticks made the way the dispatch makes them, over a fresh kernel driver each test.
class UinputJoysticks : public ::testing::Test {
protected:
    UinputJoysticks() { setDeviceIo(io.get()); }
    // The dispatch holds only a raw pointer, so it is cleared before the unique_ptr frees the
    // object. Joysticks local to a test body are already closed by then.
    ~UinputJoysticks() override { setDeviceIo(nullptr); }

    // Declared before io, so it is destroyed after it and uinput calls made while io is torn down
    // still reach the recorder.
    InstalledUinput installed;
    RecordingUinputApi& api = installed.api;
    // Held by pointer so that a test can swap in a new one and start with nothing reported yet.
    std::unique_ptr<UinputJoystickIo> io = std::make_unique<UinputJoystickIo>();
    HeldInputs held;
};

TEST_F(UinputJoysticks, NewJoystickMakesItsDeviceAndWritesNothingYet) {
    ::testing::internal::CaptureStdout();
    VirtualJoystick joystick(3);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(joystick.isOpen());
    ASSERT_EQ(api.created.size(), 1u);
    EXPECT_EQ(api.created[0], uinputJoystickSetup(3));
    EXPECT_TRUE(api.writes.empty());  // its first state is the one the device starts in
}

TEST_F(UinputJoysticks, PressesAndReleasesWriteOnlyTheButtonsThatChanged) {
    VirtualJoystick joystick(0);
    joystick.setButton(3, 1);
    // setButton only changes the stored state; update() sends it. The result is 0 on success and
    // an error number otherwise.
    EXPECT_EQ(joystick.update(), 0u);
    joystick.setButton(5, 1);
    joystick.update();
    joystick.update();  // changes nothing
    joystick.setButton(3, 0);
    joystick.update();
    const UinputHandle device = RecordingUinputApi::firstHandle;
    // Four updates give three writes, because the one that changed nothing is dropped instead of
    // sending a lone sync.
    ASSERT_EQ(api.writes.size(), 3u);
    EXPECT_EQ(api.writes[0].events, (Events{keyEvent(0x123, 1), syncEvent()}));
    EXPECT_EQ(api.writes[1].events, (Events{keyEvent(0x125, 1), syncEvent()}));
    EXPECT_EQ(api.writes[2].events, (Events{keyEvent(0x123, 0), syncEvent()}));
    EXPECT_EQ(api.writes[2].handle, device);
}

TEST_F(UinputJoysticks, DispatchReachesTheDeviceOfTheProfilesJoystickNumber) {
    JoystickBank bank;
    // Joystick buttons start at code 256, so 258 is button 2 and becomes 0x122. The flags 0x0103
    // lead to joystick 3, so their higher bits do not take part in choosing the number.
    pressKey(bank, 258, 0x0103, held);
    releaseKey(bank, 258, 0x0103, held);
    ASSERT_EQ(api.created.size(), 1u);
    EXPECT_EQ(api.created[0].name, "Vantrel Joystick 3");
    EXPECT_EQ(api.eventsOf(RecordingUinputApi::firstHandle),
              (Events{keyEvent(0x122, 1), syncEvent(), keyEvent(0x122, 0), syncEvent()}));
}

// A phone's sticks on Joy=2: one stick message is one batch on the joystick's axes 0, 1, 3, 4.
TEST_F(UinputJoysticks, PhoneSticksMoveTheAxesOverTheirRange) {
    JoystickBank bank;
    Client client;
    client.setSlot(Slot::joy, 2);
    client.setSlot(Slot::leftStick, StickMode::joystick);
    client.setSlot(Slot::rightStick, StickMode::joystick);
    // A stick runs from -127 to 127, and one unit is worth 129 around the centre of 16384. So 64
    // becomes 16384 + 8256 = 24640, -1 becomes 16255, and the ends land exactly on 1 and 32767.
    translateSticks(client, bank, {0, {{{-127, 127}, {64, -1}}}}, 0);
    centreSticks(client, bank);
    EXPECT_EQ(api.created.at(0).name, "Vantrel Joystick 2");
    EXPECT_EQ(api.eventsOf(RecordingUinputApi::firstHandle), (Events{{0x03, 0x00, 1},
                                                                     {0x03, 0x01, 32767},
                                                                     {0x03, 0x03, 24640},
                                                                     {0x03, 0x04, 16255},
                                                                     syncEvent(),
                                                                     {0x03, 0x00, 16384},
                                                                     {0x03, 0x01, 16384},
                                                                     {0x03, 0x03, 16384},
                                                                     {0x03, 0x04, 16384},
                                                                     syncEvent()}));
}

TEST_F(UinputJoysticks, WithoutUinputEachNumberSaysSoOnceAndEventsStayQuiet) {
    struct Case {
        int error;
        std::string message;
    };
    // EINVAL has to stay last: the check after the loop still runs with its error and its device
    // object.
    const std::vector<Case> cases = {
        {EACCES,
         "Vantrel Joystick 0 cannot be made: /dev/uinput is not writable for this user; grant "
         "the logged-in user read and write on it with a udev rule (KERNEL==\"uinput\", "
         "TAG+=\"uaccess\").\n"},
        {ENOENT,
         "Vantrel Joystick 0 cannot be made: /dev/uinput is missing; load the kernel's uinput "
         "module (modprobe uinput).\n"},
        {EINVAL,
         "Vantrel Joystick 0 cannot be made: the kernel refused the device: Invalid "
         "argument.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // What has been reported is remembered in this object, so each case needs a new one.
        // Installing it must follow at once, because the assignment frees the object the dispatch
        // was pointing to.
        io = std::make_unique<UinputJoystickIo>();
        setDeviceIo(io.get());
        api.createError = c.error;
        JoystickBank bank;
        // The case before ends with 257 pressed and not released, so its held inputs are dropped.
        held = HeldInputs();
        ::testing::internal::CaptureStdout();
        pressKey(bank, 256, 0, held);
        releaseKey(bank, 256, 0, held);
        pressKey(bank, 257, 0, held);
        // Three key events give one message: the first failure is told, and the later events on
        // the same number stay quiet.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        // The bank keeps a slot for the joystick although it could not be opened, so later events
        // find it again.
        EXPECT_FALSE(bank.slot(0)->isOpen());
        EXPECT_TRUE(api.writes.empty());
    }
    ::testing::internal::CaptureStdout();
    VirtualJoystick again(0);  // a number already told about stays quiet
    VirtualJoystick other(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Vantrel Joystick 1 cannot be made: the kernel refused the device: Invalid "
              "argument.\n");
}

TEST_F(UinputJoysticks, FailedWriteIsToldOnceAndItsChangesAreSentAgain) {
    VirtualJoystick joystick(2);
    api.writeError = ENODEV;
    joystick.setButton(0, 1);
    ::testing::internal::CaptureStdout();
    // The caller gets an error number on each failing update, even when the message is no longer
    // printed. ENODEV comes back as 2, and EIO further down as 31.
    EXPECT_EQ(joystick.update(), 2u);
    EXPECT_EQ(joystick.update(), 2u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Vantrel Joystick 2 stopped taking input: No such device.\n");
    api.writeError = 0;
    EXPECT_EQ(joystick.update(), 0u);
    // The recorder counts failed writes too: two that failed and one that worked.
    ASSERT_EQ(api.writes.size(), 3u);
    // The state counts as sent only once a write succeeds. The press is therefore still a change
    // on the third update, though setButton was not called again.
    EXPECT_EQ(api.writes[2].events, (Events{keyEvent(0x120, 1), syncEvent()}));
    joystick.update();
    EXPECT_EQ(api.writes.size(), 3u);  // sent now, so nothing is left to send

    api.writeError = EIO;
    joystick.setButton(0, 0);
    ::testing::internal::CaptureStdout();
    // The successful write in between armed the message again, so this new failure is told with
    // its own text.
    EXPECT_EQ(joystick.update(), 31u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Vantrel Joystick 2 stopped taking input: Input/output error.\n");
}

TEST_F(UinputJoysticks, ClosingTheLastOpenerRemovesTheDevice) {
    {
        VirtualJoystick first(4);
        {
            VirtualJoystick second(4);  // shares the device, as the driver lets writers do
            EXPECT_EQ(api.created.size(), 1u);
        }
        // The second opener has closed, but the first still uses the device, so it must stay.
        // Destroying it here would cut off a joystick that is still open.
        EXPECT_TRUE(api.destroyed.empty());
    }
    EXPECT_EQ(api.destroyed, std::vector<UinputHandle>{RecordingUinputApi::firstHandle});
    VirtualJoystick remade(4);
    // Nothing of the closed device is reused: opening the number again makes a new one.
    EXPECT_EQ(api.created.size(), 2u);
}

TEST_F(UinputJoysticks, RequestsTheDriverWouldRefuseAreRefused) {
    const DeviceOpening opening = io->open("\\\\.\\PPJoyIOCTL1");
    ASSERT_EQ(opening.error, 0u);
    const JoystickState state = uinputJoystickStartState();
    // Starts at 7 so that the check below can see the call set it to 0.
    std::uint32_t returned = 7;
    // The handle, state and size are valid here, so the request code alone causes the refusal. The
    // calls that follow use 0x220000 and break one other argument at a time.
    EXPECT_EQ(io->control(opening.handle, 0x220004, &state, sizeof state, returned), 1u);
    EXPECT_EQ(returned, 0u);
    // One byte short of a full state is refused, as is a null buffer below, so a partial state is
    // never read.
    EXPECT_EQ(io->control(opening.handle, 0x220000, &state, sizeof state - 1, returned), 87u);
    EXPECT_EQ(io->control(opening.handle, 0x220000, nullptr, sizeof state, returned), 87u);
    // A handle that was not given out is refused with 6, the same as the invalid handle and,
    // further down, one that has been closed.
    EXPECT_EQ(io->control(opening.handle + 1, 0x220000, &state, sizeof state, returned), 6u);
    EXPECT_EQ(io->control(invalidDeviceHandle, 0x220000, &state, sizeof state, returned), 6u);
    // The number in the path has to be in range and written plainly: 0 and 17 are refused, and so
    // is 01, although 1 opens.
    for (const char* path :
         {"\\\\.\\PPJoyIOCTL0", "\\\\.\\PPJoyIOCTL17", "\\\\.\\PPJoyIOCTL01", "/dev/uinput", ""}) {
        SCOPED_TRACE(path);
        const DeviceOpening refused = io->open(path);
        EXPECT_EQ(refused.handle, invalidDeviceHandle);
        EXPECT_EQ(refused.error, 2u);
    }
    io->close(opening.handle);
    EXPECT_EQ(io->control(opening.handle, 0x220000, &state, sizeof state, returned), 6u);
    // Refused paths must not leave devices behind, and refused requests must not reach the one
    // that was opened.
    EXPECT_EQ(api.created.size(), 1u);
    EXPECT_TRUE(api.writes.empty());
}

// Gamepads made the way the dispatch makes joysticks, over a fresh gamepad driver each test.
class UinputGamepads : public ::testing::Test {
protected:
    // Installs the gamepad variant in the place the joystick one has in the other fixture, so the
    // same dispatch calls now make pads.
    UinputGamepads() { setDeviceIo(io.get()); }
    ~UinputGamepads() override { setDeviceIo(nullptr); }

    InstalledUinput installed;
    RecordingUinputApi& api = installed.api;
    std::unique_ptr<UinputGamepadIo> io = std::make_unique<UinputGamepadIo>();
    // Declared after io, so the joysticks it holds are destroyed before the object they were
    // opened through.
    JoystickBank bank;
    HeldInputs held;
};

TEST_F(UinputGamepads, TwoJoystickNumbersAreTwoPads) {
    ::testing::internal::CaptureStdout();
    pressKey(bank, 256, 0, held);  // JOY_00 of joystick 0
    // Code 272 is button 16, which a pad shows as a direction on its hat. The press is therefore
    // axis 0x10 going to 1 and the release the same axis going back to 0, with no key event.
    pressKey(bank, 272, 1, held);  // JOY_16 of joystick 1
    releaseKey(bank, 256, 0, held);
    releaseKey(bank, 272, 1, held);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(api.created.size(), 2u);
    EXPECT_EQ(api.created[0], uinputGamepadSetup(0));
    EXPECT_EQ(api.created[1], uinputGamepadSetup(1));
    const UinputHandle first = RecordingUinputApi::firstHandle;
    EXPECT_EQ(api.eventsOf(first),
              (Events{keyEvent(0x130, 1), syncEvent(), keyEvent(0x130, 0), syncEvent()}));
    EXPECT_EQ(api.eventsOf(first + 1),
              (Events{{0x03, 0x10, 1}, syncEvent(), {0x03, 0x10, 0}, syncEvent()}));
}

// The sticks of a phone on "Vantrel Gamepad 0": ABS_X, ABS_Y, ABS_RX, ABS_RY over -32768..32767.
TEST_F(UinputGamepads, PhoneSticksMoveThePadsSticks) {
    // No joystick number is set on this client, so its sticks go to pad 0.
    Client client;
    client.setSlot(Slot::leftStick, StickMode::joystick);
    client.setSlot(Slot::rightStick, StickMode::joystick);
    // The pad's sticks are signed and rest at 0, with about 258 per unit: 64 becomes 16512 and -1
    // becomes -258. The two ends are not symmetric, as -127 gives -32768 and 127 gives 32767.
    translateSticks(client, bank, {0, {{{-127, 127}, {64, -1}}}}, 0);
    // Only the left stick moves here. The right one repeats 64, -1, so the second batch holds two
    // axes and a sync.
    translateSticks(client, bank, {0, {{{127, -127}, {64, -1}}}}, 0);
    centreSticks(client, bank);
    EXPECT_EQ(api.eventsOf(RecordingUinputApi::firstHandle), (Events{{0x03, 0x00, -32768},
                                                                     {0x03, 0x01, 32767},
                                                                     {0x03, 0x03, 16512},
                                                                     {0x03, 0x04, -258},
                                                                     syncEvent(),
                                                                     {0x03, 0x00, 32767},
                                                                     {0x03, 0x01, -32768},
                                                                     syncEvent(),
                                                                     {0x03, 0x00, 0},
                                                                     {0x03, 0x01, 0},
                                                                     {0x03, 0x03, 0},
                                                                     {0x03, 0x04, 0},
                                                                     syncEvent()}));
}

TEST_F(UinputGamepads, HatKeepsTheLaterDirectionAcrossStates) {
    pressKey(bank, 269, 0, held);    // up
    // With up and down both held, the state alone does not tell which came last. The pad has to
    // remember that between states, so the hat turns to 1 here and returns to -1 when down is let
    // go.
    pressKey(bank, 270, 0, held);    // down, held with up
    releaseKey(bank, 270, 0, held);  // back to up
    releaseKey(bank, 269, 0, held);
    EXPECT_EQ(api.eventsOf(RecordingUinputApi::firstHandle), (Events{{0x03, 0x11, -1},
                                                                     syncEvent(),
                                                                     {0x03, 0x11, 1},
                                                                     syncEvent(),
                                                                     {0x03, 0x11, -1},
                                                                     syncEvent(),
                                                                     {0x03, 0x11, 0},
                                                                     syncEvent()}));
}

TEST_F(UinputGamepads, ButtonsWithoutAControlAreSaidOnceAndWriteNothing) {
    ::testing::internal::CaptureStdout();
    // The list ends with 273 again to show that a repeated button stays quiet.
    for (const KeyCode code : {273, 274, 275, 273}) {
        pressKey(bank, code, 0, held);
        releaseKey(bank, code, 0, held);
    }
    // Another pad with another of these buttons prints nothing either, so the message is given
    // once for the whole device object and not once per pad.
    pressKey(bank, 275, 2, held);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "JOY_17 does nothing: a gamepad has no control for JOY_17 to JOY_19.\n");
    EXPECT_TRUE(api.writes.empty());
}

TEST_F(UinputGamepads, WithoutUinputEachNumberSaysSoOnce) {
    api.createError = ENOENT;
    ::testing::internal::CaptureStdout();
    pressKey(bank, 256, 0, held);
    releaseKey(bank, 256, 0, held);
    pressKey(bank, 257, 0, held);
    // Pad 1 gets its own message, while the second press on pad 0 above stays quiet: failures to
    // create are remembered per number.
    pressKey(bank, 256, 1, held);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Vantrel Gamepad 0 cannot be made: /dev/uinput is missing; load the kernel's uinput "
              "module (modprobe uinput).\n"
              "Vantrel Gamepad 1 cannot be made: /dev/uinput is missing; load the kernel's uinput "
              "module (modprobe uinput).\n");
    EXPECT_TRUE(api.writes.empty());
}

TEST_F(UinputGamepads, FailedWriteIsToldOnceAndItsChangesAreSentAgain) {
    VirtualJoystick pad(3);
    api.writeError = EIO;
    // Button 13 is up on the hat. Its write fails below, so the device has not yet been told of
    // it.
    pad.setButton(13, 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(pad.update(), 31u);
    EXPECT_EQ(pad.update(), 31u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Vantrel Gamepad 3 stopped taking input: Input/output error.\n");
    api.writeError = 0;
    pad.setButton(14, 1);  // down after up, neither shown yet: the later wins
    EXPECT_EQ(pad.update(), 0u);
    // Reads the last write because the failed ones are recorded too. The device sees only down;
    // the up that came before it is not sent on its own.
    EXPECT_EQ(api.writes.back().events, (Events{{0x03, 0x11, 1}, syncEvent()}));
    pad.setButton(14, 0);
    pad.update();
    // Button 13 has been held all along, so letting go of 14 turns the hat to up, -1, and not to
    // the centre.
    EXPECT_EQ(api.writes.back().events, (Events{{0x03, 0x11, -1}, syncEvent()}));
}

}  // namespace
}  // namespace VTR
