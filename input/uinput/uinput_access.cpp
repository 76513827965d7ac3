#include "input/uinput/uinput_access.h"

#include <cerrno>
#include <cstring>

namespace VTR {

std::string describeUinputFailure(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "/dev/uinput is not writable for this user; grant the logged-in user read "
                   "and write on it with a udev rule (KERNEL==\"uinput\", TAG+=\"uaccess\")";
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return "/dev/uinput is missing; load the kernel's uinput module (modprobe uinput)";
        default:
            return std::string("the kernel refused the device: ") + std::strerror(error);
    }
}

}  // namespace VTR
