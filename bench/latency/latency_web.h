#pragma once

namespace VTR::Bench {

// The loop in this process with its web server on: reports as WebSocket messages of a paired
// loopback client beside the same reports as UDP datagrams, in alternating blocks of one run,
// then the process's CPU while idle with the server listening. 0 on success.
int measureWeb();

}  // namespace VTR::Bench
