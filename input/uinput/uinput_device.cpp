#include "input/uinput/uinput_device.h"

#include <cerrno>

namespace VTR {

int UinputDevice::create(const UinputSetup& setup) {
    destroy();
    api = &uinputApi();
    const UinputCreation creation = api->create(setup);
    handle = creation.handle;
    return exists() ? 0 : creation.error;
}

int UinputDevice::write(std::span<const EvdevEvent> events) {
    if (!exists()) {
        return ENODEV;
    }
    return api->write(handle, events);
}

void UinputDevice::destroy() {
    if (exists()) {
        api->destroy(handle);
        handle = invalidUinputHandle;
    }
}

}  // namespace VTR
