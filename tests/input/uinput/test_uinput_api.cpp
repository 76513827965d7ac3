/*
 * Makes real kernel devices through uinput and reads them back from their event nodes, to check
 * that the kernel shows what the setups describe. KernelUinput skips the tests where uinput can't
 * be opened, EventNode finds a device's node by name, and expectKernelHas compares that node with
 * the setup. The joystick test also sends a button press and waits for it to arrive. Not being
 * able to read a node counts as a skip, not a failure.
 */
#include "input/uinput/uinput_api.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "input/uinput/uinput_device.h"
#include "input/uinput/uinput_gamepad.h"
#include "input/uinput/uinput_injector.h"
#include "input/uinput/uinput_joystick.h"

namespace VTR {
namespace {

// The kernel's view of a device made here, read back from its event node.
class EventNode {
public:
    // libevdev_free accepts null and doesn't close the descriptor, so both have to be released
    // here, the reader before the descriptor it uses.
    ~EventNode() {
        libevdev_free(device);
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    // Looks for the node named name; udev may take a moment to make it.
    bool find(const std::string& name) {
        // Scans the directory up to 50 times with 20 ms between scans, which gives the node about
        // a second to appear.
        for (int attempt = 0; attempt < 50 && device == nullptr; ++attempt) {
            for (const auto& entry : std::filesystem::directory_iterator("/dev/input")) {
                // rfind with position 0 tests for a prefix, so only the event nodes are opened and
                // others, such as js0, are passed over.
                if (entry.path().filename().string().rfind("event", 0) == 0 && opens(entry, name)) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return device != nullptr;
    }

    libevdev* get() const { return device; }

private:
    // Keeps the descriptor and the reader only if the name matches; otherwise both are released
    // before returning, so a scan over many nodes leaves nothing open. The node is opened
    // non-blocking so that a later read with nothing waiting returns at once.
    bool opens(const std::filesystem::directory_entry& entry, const std::string& name) {
        const int candidate = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (candidate < 0) {
            return false;
        }
        libevdev* read = nullptr;
        // The name is read only after the reader was made. When making it fails, read is null,
        // which the libevdev_free below accepts.
        if (libevdev_new_from_fd(candidate, &read) == 0 && name == libevdev_get_name(read)) {
            descriptor = candidate;
            device = read;
            return true;
        }
        libevdev_free(read);
        ::close(candidate);
        return false;
    }

    int descriptor = -1;         // owned
    libevdev* device = nullptr;  // owned
};

// Runs only where this user may make kernel devices.
class KernelUinput : public ::testing::Test {
protected:
    // probe() gives 0 or an errno value. Skipping in SetUp keeps the test body from running at
    // all.
    void SetUp() override {
        if (const int error = platformUinputApi().probe(); error != 0) {
            GTEST_SKIP() << "/dev/uinput cannot be opened for writing here ("
                         << std::strerror(error) << "): no kernel device was made";
        }
    }
};

// Checks that everything the setup lists is there with the right numbers; codes that the kernel
// device has beyond the setup are not looked for.
void expectKernelHas(const UinputSetup& setup, libevdev* device) {
    EXPECT_EQ(libevdev_get_id_bustype(device), setup.bus);
    EXPECT_EQ(libevdev_get_id_vendor(device), setup.vendor);
    EXPECT_EQ(libevdev_get_id_product(device), setup.product);
    EXPECT_EQ(libevdev_get_id_version(device), setup.version);
    for (const std::uint16_t key : setup.keys) {
        EXPECT_TRUE(libevdev_has_event_code(device, EV_KEY, key)) << key;
    }
    for (const std::uint16_t axis : setup.relativeAxes) {
        EXPECT_TRUE(libevdev_has_event_code(device, EV_REL, axis)) << axis;
    }
    for (const UinputAxis& axis : setup.absoluteAxes) {
        // Without the axis, the reads below would have nothing to compare. A failure leaves this
        // function only, and the calling test goes on.
        ASSERT_TRUE(libevdev_has_event_code(device, EV_ABS, axis.code)) << axis.code;
        EXPECT_EQ(libevdev_get_abs_minimum(device, axis.code), axis.minimum);
        EXPECT_EQ(libevdev_get_abs_maximum(device, axis.code), axis.maximum);
        EXPECT_EQ(libevdev_get_event_value(device, EV_ABS, axis.code), axis.value);
        EXPECT_EQ(libevdev_get_abs_fuzz(device, axis.code), axis.fuzz);
        EXPECT_EQ(libevdev_get_abs_flat(device, axis.code), axis.flat);
    }
}

TEST_F(KernelUinput, JoystickIsMadeAsDescribedAndPassesItsButtonsOn) {
    const UinputSetup setup = uinputJoystickSetup(15);
    UinputDevice joystick;
    ASSERT_EQ(joystick.create(setup), 0);
    // The node is opened before the press is written, as the kernel delivers an event only to
    // readers that have the node open at that time.
    EventNode node;
    if (!node.find(setup.name)) {
        GTEST_SKIP() << "the device was made but its event node cannot be read here";
    }
    expectKernelHas(setup, node.get());
    // The sync closes the frame; until it comes, the kernel doesn't hand the press to readers.
    const EvdevEvent press[] = {{EV_KEY, BTN_TRIGGER, 1}, {EV_SYN, SYN_REPORT, 0}};
    ASSERT_EQ(joystick.write(press), 0);
    input_event event{};
    // Tries for about half a second, 50 times 10 ms. A read with nothing waiting returns an error
    // and is repeated, and events of other types are passed over.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (libevdev_next_event(node.get(), LIBEVDEV_READ_FLAG_NORMAL, &event) == 0 &&
            event.type == EV_KEY) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(event.type, EV_KEY);
    EXPECT_EQ(event.code, BTN_TRIGGER);
    EXPECT_EQ(event.value, 1);
}

TEST_F(KernelUinput, KeyboardMousePointerAndGamepadAreMadeAsDescribed) {
    for (const UinputSetup& setup :
         {uinputKeyboardMouseSetup(), uinputPointerSetup(), uinputGamepadSetup(15)}) {
        SCOPED_TRACE(setup.name);
        // The device and its node live for one round of the loop, so each device is gone before
        // the next is made.
        UinputDevice device;
        ASSERT_EQ(device.create(setup), 0);
        EventNode node;
        if (!node.find(setup.name)) {
            // Leaves the whole test, not just this round, so the setups after it are not tried
            // either.
            GTEST_SKIP() << "the device was made but its event node cannot be read here";
        }
        expectKernelHas(setup, node.get());
    }
}

}  // namespace
}  // namespace VTR
