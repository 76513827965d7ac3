#include "net/overlapped_receive_win32.h"

#include <cstring>

namespace VTR {

OverlappedReceive::OverlappedReceive(SOCKET watched, HANDLE event) : socket(watched) {
    overlapped.hEvent = event;
}

OverlappedReceive::~OverlappedReceive() {
    if (state == State::posted) {
        // The system writes into data and overlapped until the cancelled receive has ended.
        CancelIoEx(reinterpret_cast<HANDLE>(socket), &overlapped);
        DWORD bytes = 0;
        DWORD flags = 0;
        WSAGetOverlappedResult(socket, &overlapped, &bytes, TRUE, &flags);
    }
}

int OverlappedReceive::start() {
    return post();
}

int OverlappedReceive::post() {
    WSABUF buffer{static_cast<ULONG>(data.size()), data.data()};
    const HANDLE event = overlapped.hEvent;
    overlapped = {};
    overlapped.hEvent = event;
    fromLength = sizeof from;
    DWORD bytes = 0;
    DWORD flags = 0;
    if (WSARecvFrom(socket, &buffer, 1, &bytes, &flags, reinterpret_cast<sockaddr*>(&from),
                    &fromLength, &overlapped, nullptr) == 0) {
        state = State::completed;
        receivedBytes = bytes;
        receivedError = 0;
        return 0;
    }
    const int error = WSAGetLastError();
    if (error == WSA_IO_PENDING) {
        state = State::posted;
        return 0;
    }
    state = State::idle;
    return error;
}

Reception OverlappedReceive::take(std::uint8_t* buffer, int length, SocketAddress& sender) {
    if (state == State::idle) {
        if (const int error = post(); error != 0) {
            return {-1, error};
        }
    }
    if (state == State::posted) {
        DWORD bytes = 0;
        DWORD flags = 0;
        if (WSAGetOverlappedResult(socket, &overlapped, &bytes, FALSE, &flags)) {
            receivedBytes = bytes;
            receivedError = 0;
        } else if (const int error = WSAGetLastError(); error == WSA_IO_INCOMPLETE) {
            return {-1, WinsockError::wouldBlock};
        } else {
            receivedError = error;
        }
    }
    Reception reception{-1, receivedError};
    if (receivedError == 0 && receivedBytes > static_cast<DWORD>(length)) {
        reception.error = WinsockError::messageSize;  // dropped, as recvfrom drops it
    } else if (receivedError == 0) {
        std::memcpy(buffer, data.data(), receivedBytes);
        std::memcpy(sender.data(), &from, sizeof from);
        reception.bytes = static_cast<int>(receivedBytes);
    }
    // A post refused here is tried again by the next take, which reports a second refusal.
    post();
    return reception;
}

}  // namespace VTR
