#pragma once

#include <cstdint>

#include "net/sender.h"

namespace VTR {

// Where the replies to a datagram go: the endpoint or a browser's connection in the loop, a
// recording double in tests.
class ReplySender {
public:
    virtual ~ReplySender() = default;
    // The result is ignored, as the loop ignores the endpoint's.
    virtual void send(const Sender& to, const std::uint8_t* data, int length) = 0;
};

}  // namespace VTR
