/*
 * Puts overlapped Winsock receives behind a replaceable object whose calls report 0 or the Winsock
 * error as their result. winsockCalls() picks the installed object, else the platform's.
 */
#include "net/winsock_calls_win32.h"

namespace VTR {

namespace {

class PlatformWinsockCalls final : public WinsockCalls {
public:
    int postReceive(SOCKET socket, WSABUF& buffer, sockaddr* from, INT* fromLength,
                    WSAOVERLAPPED& overlapped) override {
        DWORD flags = 0;
        // Immediate success and WSA_IO_PENDING both count as posted; from, fromLength and
        // overlapped must outlive the operation.
        const bool posted = WSARecvFrom(socket, &buffer, 1, nullptr, &flags, from, fromLength,
                                        &overlapped, nullptr) == 0 ||
                            WSAGetLastError() == WSA_IO_PENDING;
        return posted ? 0 : WSAGetLastError();
    }

    int result(SOCKET socket, WSAOVERLAPPED& overlapped, bool wait, DWORD& bytes) override {
        DWORD flags = 0;
        // Without wait, an unfinished receive gives WSA_IO_INCOMPLETE.
        return WSAGetOverlappedResult(socket, &overlapped, &bytes, wait ? TRUE : FALSE, &flags)
                   ? 0
                   : WSAGetLastError();
    }

    void cancel(SOCKET socket, WSAOVERLAPPED& overlapped) override {
        // Only requests the cancel: overlapped stays in use until the operation completes.
        CancelIoEx(reinterpret_cast<HANDLE>(socket), &overlapped);
    }

    void closeSocket(SOCKET socket) override { ::closesocket(socket); }
};

WinsockCalls* installedCalls = nullptr;  // not owned

}  // namespace

WinsockCalls& winsockCalls() {
    return installedCalls != nullptr ? *installedCalls : platformWinsockCalls();
}

// Null restores the platform's calls; the caller keeps the object alive while installed.
void setWinsockCalls(WinsockCalls* calls) {
    installedCalls = calls;
}

WinsockCalls& platformWinsockCalls() {
    static PlatformWinsockCalls calls;
    return calls;
}

}  // namespace VTR
