// Under Winelib the program imports Winsock for the UDP endpoint, and ws2_32's accept, bind,
// socket and the like take the names of the C library's. Every file that includes Asio (the
// web server's, the tests' clients) is compiled with those names renamed to the ones below
// (net/web/CMakeLists.txt), which reach the kernel's socket calls directly, as glibc's do.
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {

int vtrPosixSocket(int domain, int type, int protocol) {
    return static_cast<int>(syscall(SYS_socket, domain, type, protocol));
}

int vtrPosixBind(int descriptor, const sockaddr* address, socklen_t length) {
    return static_cast<int>(syscall(SYS_bind, descriptor, address, length));
}

int vtrPosixListen(int descriptor, int backlog) {
    return static_cast<int>(syscall(SYS_listen, descriptor, backlog));
}

int vtrPosixAccept(int descriptor, sockaddr* address, socklen_t* length) {
    return static_cast<int>(syscall(SYS_accept, descriptor, address, length));
}

int vtrPosixConnect(int descriptor, const sockaddr* address, socklen_t length) {
    return static_cast<int>(syscall(SYS_connect, descriptor, address, length));
}

int vtrPosixGetpeername(int descriptor, sockaddr* address, socklen_t* length) {
    return static_cast<int>(syscall(SYS_getpeername, descriptor, address, length));
}

int vtrPosixGetsockname(int descriptor, sockaddr* address, socklen_t* length) {
    return static_cast<int>(syscall(SYS_getsockname, descriptor, address, length));
}

int vtrPosixSetsockopt(int descriptor, int level, int name, const void* value, socklen_t length) {
    return static_cast<int>(syscall(SYS_setsockopt, descriptor, level, name, value, length));
}

int vtrPosixGetsockopt(int descriptor, int level, int name, void* value, socklen_t* length) {
    return static_cast<int>(syscall(SYS_getsockopt, descriptor, level, name, value, length));
}

int vtrPosixShutdown(int descriptor, int how) {
    return static_cast<int>(syscall(SYS_shutdown, descriptor, how));
}

ssize_t vtrPosixRecv(int descriptor, void* buffer, size_t length, int flags) {
    return syscall(SYS_recvfrom, descriptor, buffer, length, flags, nullptr, nullptr);
}

ssize_t vtrPosixSend(int descriptor, const void* buffer, size_t length, int flags) {
    return syscall(SYS_sendto, descriptor, buffer, length, flags, nullptr, 0);
}

int vtrPosixSelect(int count, fd_set* reading, fd_set* writing, fd_set* failing, timeval* limit) {
    return static_cast<int>(syscall(SYS_select, count, reading, writing, failing, limit));
}

}  // extern "C"
