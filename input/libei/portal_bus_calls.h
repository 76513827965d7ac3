#pragma once

#include <systemd/sd-bus.h>

namespace VTR {

// The sd-bus calls by which the portal's session asks the desktop, each of which can fail; a
// test installs calls that fail where it says.
struct PortalBusCalls {
    decltype(&sd_bus_open_user) openUser = sd_bus_open_user;
    decltype(&sd_bus_message_new_method_call) newMethodCall = sd_bus_message_new_method_call;
    decltype(&sd_bus_message_append) append = sd_bus_message_append;
    decltype(&sd_bus_message_open_container) openContainer = sd_bus_message_open_container;
    decltype(&sd_bus_message_close_container) closeContainer = sd_bus_message_close_container;
    decltype(&sd_bus_call_async) callAsync = sd_bus_call_async;
    decltype(&sd_bus_match_signal_async) matchSignalAsync = sd_bus_match_signal_async;
};

// The calls installed, sd-bus's own unless a test installed others.
const PortalBusCalls& portalBusCalls();
// Installs calls the caller keeps alive; nullptr puts sd-bus's own back.
void setPortalBusCalls(const PortalBusCalls* calls);

}  // namespace VTR
