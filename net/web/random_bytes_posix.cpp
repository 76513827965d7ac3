/*
 * Fills the buffer from getrandom, looping because a call may be interrupted by a signal or return
 * fewer bytes than asked for.
 */
#include <sys/random.h>

#include <cerrno>

#include "net/web/random_bytes.h"

namespace VTR {

bool fillRandomBytes(std::uint8_t* bytes, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace VTR
