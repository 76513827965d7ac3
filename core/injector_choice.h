#pragma once

namespace VTR {

// Which input synthesis a build that has more than one uses: `automatic` takes, on a Wayland
// session, the desktop's portal (libei) where it is offered, else the kernel's uinput devices
// where they can be made; else the X server when it can be reached, the platform's own
// service otherwise.
enum class InjectorChoice { automatic, x11, sendInput, uinput, libei };

}  // namespace VTR
