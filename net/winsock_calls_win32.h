#pragma once

#include <winsock2.h>

namespace VTR {

// The Winsock calls around a receive kept posted on a socket, through one seam so that a test
// can refuse a post and see the order of the calls. Failures are Winsock codes.
class WinsockCalls {
public:
    virtual ~WinsockCalls() = default;

    // An overlapped WSARecvFrom into buffer: 0 when it finished at once or is pending, or the
    // code that refused it.
    virtual int postReceive(SOCKET socket, WSABUF& buffer, sockaddr* from, INT* fromLength,
                            WSAOVERLAPPED& overlapped) = 0;
    // WSAGetOverlappedResult: 0 with bytes once the receive has ended, WSA_IO_INCOMPLETE while
    // it is pending and wait is false, or the code it ended with.
    virtual int result(SOCKET socket, WSAOVERLAPPED& overlapped, bool wait, DWORD& bytes) = 0;
    // CancelIoEx of the posted receive.
    virtual void cancel(SOCKET socket, WSAOVERLAPPED& overlapped) = 0;
    virtual void closeSocket(SOCKET socket) = 0;
};

// The calls every posted receive made from now on goes through: the platform's unless a test
// installed others.
WinsockCalls& winsockCalls();

// Installs calls the caller keeps alive; nullptr puts the platform's back.
void setWinsockCalls(WinsockCalls* calls);

// The platform's own calls (one per process).
WinsockCalls& platformWinsockCalls();

}  // namespace VTR
