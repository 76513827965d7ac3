#pragma once

#include <cstdint>

#include "input/input_injector.h"
#include "input/uinput/event_frame.h"
#include "input/uinput/uinput_api.h"
#include "input/uinput/uinput_device.h"
#include "input/xkb_keys.h"

namespace VTR {

// The absolute pointer's range on both axes: the records' normalised units.
inline constexpr std::int32_t uinputPointerMaximum = normalisedMaximum;

// "Vantrel Keyboard and Mouse": every key a keyboard record can name on the layout, the three
// mouse buttons and relative motion.
UinputSetup uinputKeyboardMouseSetup(const XkbKeys& layout = XkbKeys());

// "Vantrel Pointer": absolute motion over the whole screen. It declares the three buttons
// too, as absolute mice do, so that desktops take it for a pointer; clicks come from the
// keyboard and mouse device.
UinputSetup uinputPointerSetup();

// The kernel's key code of a keyboard record: its scan code, the extended flag choosing the
// E0 half, or the other half where that names no key; without the scan-code flag, the key its
// virtual key names on the layout. 0 when none does.
std::uint16_t evdevKeyOfRecord(const KeyboardInput& keyboard, const XkbKeys& layout = XkbKeys());

// Input synthesis through two kernel devices, which every compositor, X server and console
// reads. Both devices exist from create() until the object goes.
class UinputInjector final : public InputInjector {
public:
    // The layout is the one the desktop applies to the devices' keys: a device has none.
    explicit UinputInjector(const XkbKeys& layout = XkbKeys()) : keys(layout) {}

    // Makes both devices: 0, or the errno value why one could not be made (then neither is).
    int create();

    // 1 when every event of the record was written (or, within a frame, taken into it), 0 when
    // a device refused them or the record names no key.
    unsigned inject(const InputRecord& record) override;
    // Within a frame each device's events wait for endFrame and go out with one sync.
    void beginFrame() override { framing = true; }
    void endFrame() override;
    // As MapVirtualKeyA on the layout: the scan code of the key that types the virtual key's
    // character there, else of its place on a PC keyboard.
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override;

private:
    // Writes both devices' frames, the pointer's first so that a click lands where it moved.
    FrameWrites endFrames();
    // 1 unless a write failed, which is told once until a write works again.
    unsigned written(const FrameWrites& writes);

    XkbKeys keys;
    UinputDevice keyboardMouse;
    UinputDevice pointer;
    EventFrame keyboardMouseFrame;
    EventFrame pointerFrame;
    bool framing = false;
    bool failing = false;  // the last write failed and was told
};

}  // namespace VTR
