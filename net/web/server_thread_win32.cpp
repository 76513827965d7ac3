/*
 * Runs one body on a Win32 thread: start() passes the body and its context in a heap block that
 * the new thread copies and frees, and join(), which the destructor also calls, blocks until the
 * body returns.
 */
#include <windows.h>

#include "net/web/server_thread.h"

namespace VTR {

namespace {

struct Start {
    ServerThread::Body body;
    void* context;
};

DWORD WINAPI runStart(void* argument) {
    const Start* start = static_cast<const Start*>(argument);
    const Start copy = *start;
    delete start;
    copy.body(copy.context);
    return 0;
}

HANDLE threadOf(std::uintptr_t thread) {
    return reinterpret_cast<HANDLE>(thread);
}

}  // namespace

ServerThread::~ServerThread() {
    join();
}

bool ServerThread::start(Body body, void* context) {
    auto* argument = new Start{body, context};
    HANDLE made = CreateThread(nullptr, 0, runStart, argument, 0, nullptr);
    if (made == nullptr) {
        delete argument;
        return false;
    }
    thread = reinterpret_cast<std::uintptr_t>(made);
    return true;
}

void ServerThread::join() {
    if (thread != 0) {
        WaitForSingleObject(threadOf(thread), INFINITE);
        // Waiting does not release the handle; zero then makes a repeated join() do nothing.
        CloseHandle(threadOf(thread));
        thread = 0;
    }
}

}  // namespace VTR
