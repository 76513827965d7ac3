#pragma once

namespace VTR {

// Which input synthesis a build that has more than one uses: `automatic` takes the kernel's
// uinput devices on a Wayland session where they can be made, else the X server when it can
// be reached, the platform's own service otherwise.
enum class InjectorChoice { automatic, x11, sendInput, uinput };

}  // namespace VTR
