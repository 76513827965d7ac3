/*
 * Sends button reports along the path from Client through translate and the joystick bank to the
 * devices, and checks how the resulting events are grouped into writes on a recording uinput.
 * Devices sets up that path; its report() plays one report and returns just the writes it caused.
 * What one report changes on a device is expected as a single write that ends in a sync, except
 * for a tap, whose release needs a second one. Reports played earlier set the held state that the
 * last one changes.
 */
#include "input/input_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/client.h"
#include "input/dispatch.h"
#include "input/joystick_bank.h"
#include "input/translate.h"
#include "input/uinput/uinput_injector.h"
#include "input/uinput/uinput_joystick_io.h"
#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

// The injector's two devices are made first, the joystick at its first code.
constexpr UinputHandle keyboard = RecordingUinputApi::firstHandle;
// Handles count up from 500 in order of creation: keyboard and mouse 500, pointer 501, joystick
// 502. Making another device earlier would shift these constants.
constexpr UinputHandle joystick = RecordingUinputApi::firstHandle + 2;

// Has the same fields as RecordingUinputApi::Write, plus the equality that comparing expected with
// recorded lists needs.
struct Write {
    UinputHandle handle;
    std::vector<EvdevEvent> events;

    friend bool operator==(const Write&, const Write&) = default;
};
using Writes = std::vector<Write>;

// PrintToString picks up the PrintTo for EvdevEvent from the recording header, so a failed case
// shows its events by type, code and value.
void PrintTo(const Write& write, std::ostream* out) {
    *out << "device " << write.handle << ": " << ::testing::PrintToString(write.events);
}

EvdevEvent absEvent(std::uint16_t code, std::int32_t value) {
    return {0x03, code, value};
}

// Chooses which DeviceIo stands behind the joystick, and so whether button 0 comes out as 0x130 or
// 0x120.
enum class Joysticks { gamepad, generic };

// The handheld's buttons on joystick 0, a few keys and the left mouse button, and one touch
// button on joystick button 3, over the kernel devices of a recording uinput.
class Devices {
public:
    explicit Devices(Joysticks kind) {
        if (kind == Joysticks::gamepad) {
            io = std::make_unique<UinputGamepadIo>();
        } else {
            io = std::make_unique<UinputJoystickIo>();
        }
        setDeviceIo(io.get());
        // This is an EXPECT because GoogleTest's ASSERT macros return from the function, which a
        // constructor doesn't allow.
        EXPECT_EQ(injector.create(), 0);
        setInputInjector(&injector);
        const struct {
            std::size_t slot;
            std::uint16_t code;
        } mapping[] = {
            {Slot::a, 256},   {Slot::b, 257},        {Slot::x, 258},      {Slot::y, 0x41},
            {Slot::l, 260},   {Slot::r, 261},        {Slot::start, 0x42}, {Slot::select, 1},
            {Slot::up, 269},  {Slot::down, 270},     {Slot::left, 271},   {Slot::right, 272},
            {Slot::mouse, 2}, {Slot::touchKey, 259}, {Slot::touchW, 50},  {Slot::touchH, 50},
        };
        for (const auto& [slot, code] : mapping) {
            client.setSlot(slot, code);
        }
    }
    // Takes both global pointers back while the objects they point to still exist, as members are
    // destroyed only after this body has run.
    ~Devices() {
        setInputInjector(nullptr);
        setDeviceIo(nullptr);
    }
    // A copy would leave the global pointers aimed at the members of the first object.
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // Feeds one report the way the main loop does; the writes it made.
    Writes report(std::uint16_t buttons) {
        // Drops the writes of earlier reports, so the result belongs to this report alone.
        installed.api.writes.clear();
        InputReport next;
        next.kind = inputReportKind;
        next.buttons = buttons;
        // The touch position is the same in each report; it takes effect only when the touch bit
        // is set in buttons.
        next.touchX = 10;
        next.touchY = 10;
        // The order counts: the client is given the report, then takes it in, and only then does
        // translate turn its state into writes.
        client.setReport(next);
        client.update();
        translate(client, bank);
        Writes writes;
        for (const RecordingUinputApi::Write& w : installed.api.writes) {
            writes.push_back({w.handle, w.events});
        }
        return writes;
    }

    // Declared first so that the recording uinput is in place before the other members are built,
    // and destroyed last so that it is still there while they shut down.
    InstalledUinput installed;
    std::unique_ptr<DeviceIo> io;
    UinputInjector injector;
    JoystickBank bank;
    Client client;
};

TEST(InputFrame, EverythingOneReportChangesOnADeviceIsOneFrame) {
    namespace B = ButtonMask;
    struct Case {
        const char* what;
        Joysticks kind;
        std::vector<std::uint16_t> before;  // reports that lead up to the one looked at
        std::uint16_t buttons;
        Writes writes;
    };
    // A leading report of 0 starts the case with nothing held. With up and down pressed together,
    // the hat goes straight to 1, with no -1 written on the way; left and right let go together
    // likewise give one event, 0.
    const std::vector<Case> cases = {
        {"L released, R pressed",
         Joysticks::gamepad,
         {B::l},
         B::r,
         {{joystick, {keyEvent(0x136, 0), keyEvent(0x137, 1), syncEvent()}}}},
        {"up and down pressed together: down",
         Joysticks::gamepad,
         {0},
         B::up | B::down,
         {{joystick, {absEvent(0x11, 1), syncEvent()}}}},
        {"left and right let go together",
         Joysticks::gamepad,
         {B::right, B::left | B::right},
         0,
         {{joystick, {absEvent(0x10, 0), syncEvent()}}}},
        {"A, B and X on the pad",
         Joysticks::gamepad,
         {0},
         B::a | B::b | B::x,
         {{joystick, {keyEvent(0x130, 1), keyEvent(0x131, 1), keyEvent(0x133, 1), syncEvent()}}}},
        {"A, B and X on the joystick",
         Joysticks::generic,
         {0},
         B::a | B::b | B::x,
         {{joystick, {keyEvent(0x120, 1), keyEvent(0x121, 1), keyEvent(0x122, 1), syncEvent()}}}},
        {"L released, R pressed on the joystick",
         Joysticks::generic,
         {B::l},
         B::r,
         {{joystick, {keyEvent(0x124, 0), keyEvent(0x125, 1), syncEvent()}}}},
        {"two keys and a mouse button",
         Joysticks::gamepad,
         {0},
         B::y | B::start | B::select,
         {{keyboard, {keyEvent(30, 1), keyEvent(48, 1), keyEvent(0x110, 1), syncEvent()}}}},
        {"a key and a joystick button",
         Joysticks::gamepad,
         {0},
         B::a | B::y,
         {{keyboard, {keyEvent(30, 1), syncEvent()}},
          {joystick, {keyEvent(0x130, 1), syncEvent()}}}},
        // A tap presses and releases in one report: the press needs a frame of its own.
        {"A and a touch button's tap",
         Joysticks::gamepad,
         {0},
         B::a | B::touch,
         {{joystick, {keyEvent(0x130, 1), keyEvent(0x134, 1), syncEvent()}},
          {joystick, {keyEvent(0x134, 0), syncEvent()}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh devices for each case, so no held button carries over and the handles start from
        // 500 again.
        Devices devices(c.kind);
        for (const std::uint16_t buttons : c.before) {
            devices.report(buttons);
        }
        EXPECT_EQ(devices.report(c.buttons), c.writes);
    }
}

// A and B are held on the pad, Y and Start on the keyboard. The writes of the presses are cleared
// first, so only the releases are looked at.
TEST(InputFrame, ReleasingEverythingHeldIsOneFramePerDevice) {
    Devices devices(Joysticks::gamepad);
    devices.report(ButtonMask::a | ButtonMask::b | ButtonMask::y | ButtonMask::start);
    devices.installed.api.writes.clear();
    releaseAll(devices.bank, devices.client.held());
    // eventsOf joins all writes to a device, but a second frame would still show up as a second
    // sync in the list.
    EXPECT_EQ(devices.installed.api.eventsOf(keyboard),
              (std::vector<EvdevEvent>{keyEvent(30, 0), keyEvent(48, 0), syncEvent()}));
    EXPECT_EQ(devices.installed.api.eventsOf(joystick),
              (std::vector<EvdevEvent>{keyEvent(0x130, 0), keyEvent(0x131, 0), syncEvent()}));
}

}  // namespace
}  // namespace VTR
