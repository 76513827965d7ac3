#include "net/overlapped_receive_win32.h"

#include <cstring>

namespace VTR {

OverlappedReceive::OverlappedReceive(SOCKET watched, HANDLE event) : socket(watched) {
    overlapped.hEvent = event;
}

OverlappedReceive::~OverlappedReceive() {
    if (posted) {
        // The system writes into data and overlapped until the cancelled receive has ended.
        CancelIoEx(reinterpret_cast<HANDLE>(socket), &overlapped);
        DWORD bytes = 0;
        DWORD flags = 0;
        WSAGetOverlappedResult(socket, &overlapped, &bytes, TRUE, &flags);
    }
}

int OverlappedReceive::watch() {
    if (posted) {
        return 0;
    }
    return refusal != 0 ? refusal : post();
}

int OverlappedReceive::post() {
    WSABUF buffer{static_cast<ULONG>(data.size()), data.data()};
    const HANDLE event = overlapped.hEvent;
    overlapped = {};
    overlapped.hEvent = event;
    fromLength = sizeof from;
    DWORD flags = 0;
    // The byte count comes from WSAGetOverlappedResult even for a receive finished at once.
    posted = WSARecvFrom(socket, &buffer, 1, nullptr, &flags, reinterpret_cast<sockaddr*>(&from),
                         &fromLength, &overlapped, nullptr) == 0 ||
             WSAGetLastError() == WSA_IO_PENDING;
    refusal = posted ? 0 : WSAGetLastError();
    return refusal;
}

Reception OverlappedReceive::take(std::uint8_t* buffer, int length, SocketAddress& sender) {
    if (const int error = watch(); error != 0) {
        refusal = 0;  // told once; the next take posts afresh
        return {-1, error};
    }
    DWORD bytes = 0;
    DWORD flags = 0;
    Reception reception{-1, 0};
    if (!WSAGetOverlappedResult(socket, &overlapped, &bytes, FALSE, &flags)) {
        reception.error = WSAGetLastError();
        if (reception.error == WSA_IO_INCOMPLETE) {
            return {-1, WinsockError::wouldBlock};
        }
    } else if (bytes > static_cast<DWORD>(length)) {
        reception.error = WinsockError::messageSize;  // dropped, as recvfrom drops it
    } else {
        std::memcpy(buffer, data.data(), bytes);
        std::memcpy(sender.data(), &from, sizeof from);
        reception.bytes = static_cast<int>(bytes);
    }
    posted = false;
    return reception;
}

}  // namespace VTR
