#pragma once

namespace VTR {

// The Windows Sockets code for a BSD errno, so both builds print the same numbers.
int winsockErrorFromErrno(int error);

}  // namespace VTR
