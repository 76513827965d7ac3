/*
 * Runs pairs of a Wayland display name and a session type through isWaylandSession and checks the
 * verdict for each, with null standing for an unset variable.
 */
#include "input/wayland_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace VTR {
namespace {

TEST(WaylandSession, ADisplayOrTheSessionTypeSaysWayland) {
    struct Case {
        const char* waylandDisplay;
        const char* sessionType;
        bool wayland;
    };
    // An empty display counts as unset, while a non-empty one wins over the type: wayland-1 with
    // x11 is true. The type must match in full, so waylandx is false.
    const std::vector<Case> cases = {
        {nullptr, nullptr, false},    {"wayland-0", nullptr, true}, {"", nullptr, false},
        {nullptr, "wayland", true},   {nullptr, "x11", false},      {"", "wayland", true},
        {"wayland-1", "x11", true},   {nullptr, "tty", false},      {nullptr, "", false},
        {nullptr, "waylandx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.waylandDisplay ? c.waylandDisplay : "(unset)") << " "
                                        << (c.sessionType ? c.sessionType : "(unset)"));
        EXPECT_EQ(isWaylandSession(c.waylandDisplay, c.sessionType), c.wayland);
    }
}

}  // namespace
}  // namespace VTR
