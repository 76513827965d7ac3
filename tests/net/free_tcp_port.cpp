/*
 * Binds a throwaway acceptor to loopback port 0, reads back the port the system chose, and closes
 * it on return so the caller can bind that number itself.
 */
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "tests/net/free_port.h"

namespace VTR {

std::uint16_t freeTcpPort() {
    using boost::asio::ip::tcp;
    boost::asio::io_context context;
    tcp::acceptor probe(context);
    boost::system::error_code error;
    probe.open(tcp::v4(), error);
    if (!error) {
        probe.bind({boost::asio::ip::address_v4::loopback(), 0}, error);
    }
    // A failed open or bind skips the lookup and keeps its error, so one check covers all three
    // calls.
    const tcp::endpoint bound = error ? tcp::endpoint{} : probe.local_endpoint(error);
    if (error) {
        ADD_FAILURE() << "no free TCP port: " << error.message();
        return 0;
    }
    return bound.port();
}

}  // namespace VTR
