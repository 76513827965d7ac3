#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tools/handheld/udp_client.h"

namespace VTR {

// A UDP port on loopback that nothing holds just now: the ephemeral port the system gives a
// fresh socket, which is closed again.
inline std::uint16_t freePort() {
    UdpClient probe;
    if (probe.open("127.0.0.1", 9) != 0) {
        ADD_FAILURE() << probe.lastError();
    }
    return probe.localPort();
}

// The same for TCP, for the web page's port in the native tests (link vtr_test_free_tcp_port);
// 0, with a test failure, when no socket could be bound.
std::uint16_t freeTcpPort();

}  // namespace VTR
