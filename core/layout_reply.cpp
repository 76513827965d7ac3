#include "core/layout_reply.h"

#include "core/input_report.h"

namespace VTR {

LayoutReply buildLayoutReply(const Profile& profile) {
    LayoutReply reply{};
    reply[0] = layoutReplyKind;
    for (std::size_t k = 0; k + 1 < layoutReplySize; ++k) {
        reply[1 + k] = static_cast<std::uint8_t>(profile[layoutReplyFirstSlot + k] & 0xFF);
    }
    return reply;
}

}  // namespace VTR
