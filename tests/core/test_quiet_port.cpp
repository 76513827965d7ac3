#include "core/quiet_port.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace VTR {
namespace {

// Each step is a loop step: the port listened on (0 closed), a datagram heard, the time.
TEST(QuietPort, SaysOncePerPortWhenNothingAtAllArrivedFor30Seconds) {
    struct Step {
        const char* what;
        std::uint16_t port;
        bool heard;
        std::int64_t at;
        bool says;
        bool quietAfterNotice;
    };
    const Step steps[] = {
        {"listening on 9501", 9501, false, 1000, false, false},
        {"29.999 s later", 9501, false, 30999, false, false},
        {"30 s later", 9501, false, 31000, true, true},
        {"said once", 9501, false, 90000, false, true},
        {"heard at last", 9501, true, 91000, false, false},
        {"a new port", 9600, false, 100000, false, false},
        {"heard within 30 s", 9600, true, 129999, false, false},
        {"and never said for it", 9600, false, 200000, false, false},
        {"closed", 0, false, 210000, false, false},
        {"closed for long", 0, false, 900000, false, false},
        {"9501 again", 9501, false, 1000000, false, true},
        {"not said again", 9501, false, 1100000, false, true},
        {"a third port", 9700, false, 1200000, false, false},
        {"closed before its 30 s", 0, false, 1229000, false, false},
        {"opened again: time from here", 9700, false, 1230000, false, false},
        {"29 s after reopening", 9700, false, 1259000, false, false},
        {"30 s after reopening", 9700, false, 1260000, true, true},
    };
    QuietPort quiet;
    for (const Step& s : steps) {
        EXPECT_EQ(quiet.observe(s.port, s.heard, s.at), s.says) << s.what;
        EXPECT_EQ(quiet.isQuietAfterNotice(), s.quietAfterNotice) << s.what;
    }
}

// Which commands follow depends on the build (by name only in the native server's); the line
// ends with them.
TEST(QuietPort, TheLineNamesWhereToSendAndTheFirewallCommands) {
    struct Case {
        std::uint16_t port;
        std::vector<std::uint32_t> addresses;
        const char* text;
    };
    const Case cases[] = {
        {9501,
         {0xC0A80114, 0x0A000007, 0x7F000001},
         "Nothing heard on UDP port 9501 for 30 s: the handheld must send to 192.168.1.20 port "
         "9501 or 10.0.0.7 port 9501. A firewall may drop UDP on that port: "},
        {9600,
         {0x7F000001},
         "Nothing heard on UDP port 9600 for 30 s: the handheld must send to this PC's network "
         "address, port 9600. A firewall may drop UDP on that port: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quietPortText(c.port, c.addresses), c.text + firewallAdvice(c.port));
    }
    EXPECT_EQ(firewallAdvice(9600),
              "sudo ufw allow 9600/udp (ufw) or sudo firewall-cmd --add-port=9600/udp (firewalld)");
}

TEST(QuietPort, FirewallCommandsByNameOnlyForTheDefaultPortOfTheServersPackage) {
    struct Case {
        std::uint16_t port;
        bool named;
        const char* commands;
    };
    const Case cases[] = {
        {9501, true,
         "sudo ufw allow vantrel (ufw) or sudo firewall-cmd --add-service=vantrel (firewalld)"},
        {9501, false,
         "sudo ufw allow 9501/udp (ufw) or sudo firewall-cmd --add-port=9501/udp (firewalld)"},
        {8, true, "sudo ufw allow 8/udp (ufw) or sudo firewall-cmd --add-port=8/udp (firewalld)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linuxFirewallCommands(c.port, c.named), c.commands) << c.port << c.named;
    }
}

}  // namespace
}  // namespace VTR
