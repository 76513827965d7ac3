#include "net/overlapped_receive_win32.h"

#include <cstring>

namespace VTR {

OverlappedReceive::OverlappedReceive(SOCKET watched, HANDLE event)
    : calls(winsockCalls()), socket(watched) {
    overlapped.hEvent = event;
}

OverlappedReceive::~OverlappedReceive() {
    if (posted) {
        // The system writes into data and overlapped until the cancelled receive has ended.
        calls.cancel(socket, overlapped);
        DWORD bytes = 0;
        calls.result(socket, overlapped, true, bytes);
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
    // The byte count comes from the overlapped result even for a receive finished at once.
    refusal = calls.postReceive(socket, buffer, reinterpret_cast<sockaddr*>(&from), &fromLength,
                                overlapped);
    posted = refusal == 0;
    return refusal;
}

Reception OverlappedReceive::take(std::uint8_t* buffer, int length, SocketAddress& sender) {
    if (const int error = watch(); error != 0) {
        refusal = 0;  // told once; the next take posts afresh
        return {-1, error};
    }
    DWORD bytes = 0;
    Reception reception{-1, 0};
    if (const int error = calls.result(socket, overlapped, false, bytes); error != 0) {
        if (error == WSA_IO_INCOMPLETE) {
            return {-1, WinsockError::wouldBlock};
        }
        reception.error = error;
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
