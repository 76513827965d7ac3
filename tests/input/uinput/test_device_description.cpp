/*
 * Builds DeviceDescription objects from the joystick, pointer and gamepad setups and reads them
 * back through libevdev, so the checks see what a reader of the device would see. The helpers
 * axesOf and codesOf list what a description declares in ascending code order; comparing such a
 * whole list catches extra codes as well as missing ones. A description reports failure through
 * error(), where 0 means that it was built.
 */
#include "input/uinput/device_description.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "input/uinput/uinput_gamepad.h"
#include "input/uinput/uinput_injector.h"
#include "input/uinput/uinput_joystick.h"

namespace VTR {
namespace {

// What a reader of the made device sees of an absolute axis.
struct AxisSeen {
    unsigned code;
    int minimum;
    int maximum;
    int value;
    // Rows that leave out fuzz and flat still check them: they expect exactly 0.
    int fuzz = 0;
    int flat = 0;

    // Compares all six fields, so a wrong start value or flat fails just as a wrong range does.
    friend bool operator==(const AxisSeen&, const AxisSeen&) = default;
};

// GoogleTest finds this function through the namespace of AxisSeen and uses it to show a failed
// comparison in readable form. The switch back to std::dec matters, as the limits after the code
// would otherwise print in hex.
void PrintTo(const AxisSeen& axis, std::ostream* out) {
    *out << "{0x" << std::hex << axis.code << std::dec << " " << axis.minimum << ".."
         << axis.maximum << " at " << axis.value << " fuzz " << axis.fuzz << " flat " << axis.flat
         << "}";
}

// Asks for each code up to and including ABS_MAX. libevdev returns null for an axis the device
// lacks, so only declared axes get into the list.
std::vector<AxisSeen> axesOf(libevdev* device) {
    std::vector<AxisSeen> axes;
    for (unsigned code = 0; code <= ABS_MAX; ++code) {
        if (const input_absinfo* info = libevdev_get_abs_info(device, code)) {
            axes.push_back(
                {code, info->minimum, info->maximum, info->value, info->fuzz, info->flat});
        }
    }
    return axes;
}

// Every code of one event type the device has, in ascending order.
std::vector<unsigned> codesOf(libevdev* device, unsigned type) {
    std::vector<unsigned> codes;
    // The counter is signed because libevdev gives -1 as the maximum of a type it doesn't know;
    // the loop then doesn't run and the list stays empty.
    for (int code = 0; code <= libevdev_event_type_get_max(type); ++code) {
        if (libevdev_has_event_code(device, type, static_cast<unsigned>(code))) {
            codes.push_back(static_cast<unsigned>(code));
        }
    }
    return codes;
}

TEST(DeviceDescription, AbsoluteAxesStartAtTheirValue) {
    struct Case {
        UinputSetup setup;
        std::vector<AxisSeen> axes;
    };
    // The joystick axes rest in the middle of their range, (1 + 32767) / 2 = 16384, so a reader
    // that looks before the first event sees them centred. The pointer's axes start at 0, their
    // minimum.
    const std::vector<Case> cases = {
        {uinputJoystickSetup(0),
         {{0x00, 1, 32767, 16384},
          {0x01, 1, 32767, 16384},
          {0x02, 1, 32767, 16384},
          {0x03, 1, 32767, 16384},
          {0x04, 1, 32767, 16384},
          {0x05, 1, 32767, 16384},
          {0x06, 1, 32767, 16384},
          {0x07, 1, 32767, 16384}}},
        {uinputPointerSetup(), {{0x00, 0, 65535, 0}, {0x01, 0, 65535, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup.name);
        const DeviceDescription description(c.setup);
        // Must come before the device is read. A failure here ends the whole test, so later rows
        // don't run.
        ASSERT_EQ(description.error(), 0);
        EXPECT_EQ(axesOf(description.get()), c.axes);
    }
}

TEST(DeviceDescription, NamesIdsKeysAndPropertiesAreThoseOfTheSetup) {
    const DeviceDescription description(uinputJoystickSetup(3));
    libevdev* device = description.get();
    ASSERT_EQ(description.error(), 0);
    EXPECT_EQ(std::string(libevdev_get_name(device)), "Vantrel Joystick 3");
    EXPECT_EQ(libevdev_get_id_bustype(device), 0x06);
    EXPECT_EQ(libevdev_get_id_vendor(device), 0x5654);
    EXPECT_EQ(libevdev_get_id_product(device), 0x0001);
    // These are the ends of two separate runs of button codes, 0x120 to 0x12b and 0x2c0 to 0x2c7,
    // which have room for 12 + 8 = 20 buttons. The check below makes sure that the first run stops
    // at 0x12b.
    for (const unsigned button : {0x120u, 0x12bu, 0x2c0u, 0x2c7u}) {
        EXPECT_TRUE(libevdev_has_event_code(device, EV_KEY, button)) << button;
    }
    EXPECT_FALSE(libevdev_has_event_code(device, EV_KEY, 0x12cu));

    const DeviceDescription pointer(uinputPointerSetup());
    EXPECT_TRUE(libevdev_has_property(pointer.get(), INPUT_PROP_POINTER));
}

// What the Xbox 360 pad's kernel driver declares, and nothing else: an extra code would move
// the buttons that readers number by code order.
TEST(DeviceDescription, GamepadIsExactlyTheXbox360Pad) {
    const DeviceDescription description(uinputGamepadSetup(1));
    libevdev* device = description.get();
    ASSERT_EQ(description.error(), 0);
    EXPECT_EQ(std::string(libevdev_get_name(device)), "Vantrel Gamepad 1");
    EXPECT_EQ(libevdev_get_id_bustype(device), 0x03);  // BUS_USB
    EXPECT_EQ(libevdev_get_id_vendor(device), 0x045e);
    EXPECT_EQ(libevdev_get_id_product(device), 0x028e);
    EXPECT_EQ(libevdev_get_id_version(device), 0x0110);
    std::vector<unsigned> types;
    // Collects each event type the device has, so that an unwanted one, such as relative axes,
    // fails the comparison too. EV_SYN is expected although it carries no control, because
    // libevdev reports it for every device.
    for (unsigned type = 0; type <= EV_MAX; ++type) {
        if (libevdev_has_event_type(device, type)) {
            types.push_back(type);
        }
    }
    EXPECT_EQ(types, (std::vector<unsigned>{EV_SYN, EV_KEY, EV_ABS}));
    EXPECT_EQ(codesOf(device, EV_KEY), (std::vector<unsigned>{
                                           0x130,  // BTN_SOUTH
                                           0x131,  // BTN_EAST
                                           0x133,  // BTN_NORTH
                                           0x134,  // BTN_WEST
                                           0x136,  // BTN_TL
                                           0x137,  // BTN_TR
                                           0x13a,  // BTN_SELECT
                                           0x13b,  // BTN_START
                                           0x13c,  // BTN_MODE
                                           0x13d,  // BTN_THUMBL
                                           0x13e,  // BTN_THUMBR
                                       }));
    // Only the four stick axes have a fuzz and a flat. The two triggers run from 0 to 255 and the
    // two hat axes from -1 to 1, all resting at 0.
    EXPECT_EQ(axesOf(device), (std::vector<AxisSeen>{
                                  {0x00, -32768, 32767, 0, 16, 128},  // ABS_X
                                  {0x01, -32768, 32767, 0, 16, 128},  // ABS_Y
                                  {0x02, 0, 255, 0, 0, 0},            // ABS_Z
                                  {0x03, -32768, 32767, 0, 16, 128},  // ABS_RX
                                  {0x04, -32768, 32767, 0, 16, 128},  // ABS_RY
                                  {0x05, 0, 255, 0, 0, 0},            // ABS_RZ
                                  {0x10, -1, 1, 0, 0, 0},             // ABS_HAT0X
                                  {0x11, -1, 1, 0, 0, 0},             // ABS_HAT0Y
                              }));
    // The pad declares no property at all, unlike the pointer, which has INPUT_PROP_POINTER.
    for (unsigned property = 0; property <= INPUT_PROP_MAX; ++property) {
        EXPECT_FALSE(libevdev_has_property(device, property)) << property;
    }
}

// KEY_MAX + 1 is the first code past the key range. One such code among valid ones is enough to
// fail the whole description, and the caller learns of it as an errno value.
TEST(DeviceDescription, RefusedCodeIsInvalid) {
    UinputSetup setup = uinputPointerSetup();
    setup.keys.push_back(KEY_MAX + 1);
    EXPECT_EQ(DeviceDescription(setup).error(), EINVAL);
}

}  // namespace
}  // namespace VTR
