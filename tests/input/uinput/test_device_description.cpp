#include "input/uinput/device_description.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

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

    friend bool operator==(const AxisSeen&, const AxisSeen&) = default;
};

std::vector<AxisSeen> axesOf(libevdev* device) {
    std::vector<AxisSeen> axes;
    for (unsigned code = 0; code <= ABS_MAX; ++code) {
        if (const input_absinfo* info = libevdev_get_abs_info(device, code)) {
            axes.push_back({code, info->minimum, info->maximum, info->value});
        }
    }
    return axes;
}

TEST(DeviceDescription, AbsoluteAxesStartAtTheirValue) {
    struct Case {
        UinputSetup setup;
        std::vector<AxisSeen> axes;
    };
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
    for (const unsigned button : {0x120u, 0x12bu, 0x2c0u, 0x2c7u}) {
        EXPECT_TRUE(libevdev_has_event_code(device, EV_KEY, button)) << button;
    }
    EXPECT_FALSE(libevdev_has_event_code(device, EV_KEY, 0x12cu));

    const DeviceDescription pointer(uinputPointerSetup());
    EXPECT_TRUE(libevdev_has_property(pointer.get(), INPUT_PROP_POINTER));
}

TEST(DeviceDescription, RefusedCodeIsInvalid) {
    UinputSetup setup = uinputPointerSetup();
    setup.keys.push_back(KEY_MAX + 1);
    EXPECT_EQ(DeviceDescription(setup).error(), EINVAL);
}

}  // namespace
}  // namespace VTR
