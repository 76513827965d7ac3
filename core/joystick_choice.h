#pragma once

namespace VTR {

// Which joystick device a build that has more than one uses: `automatic` takes the kernel's
// uinput devices on Linux where they can be made, vJoy on Windows where its library loads,
// and the joystick driver otherwise. `gamepad` makes each joystick number an Xbox-style pad
// through uinput.
enum class JoystickChoice { automatic, vjoy, uinput, driver, gamepad };

}  // namespace VTR
