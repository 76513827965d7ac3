#include "input/libei/portal_bus_calls.h"

namespace VTR {

namespace {

const PortalBusCalls sdBusCalls;
const PortalBusCalls* installed = nullptr;

}  // namespace

const PortalBusCalls& portalBusCalls() {
    return installed != nullptr ? *installed : sdBusCalls;
}

void setPortalBusCalls(const PortalBusCalls* calls) {
    installed = calls;
}

}  // namespace VTR
