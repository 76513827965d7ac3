/*
 * Runs one body on a pthread: start() passes the body and its context in a heap block that the new
 * thread copies and frees, and join(), which the destructor also calls, blocks until the body
 * returns.
 */
#include <pthread.h>

#include "net/web/server_thread.h"

namespace VTR {

namespace {

struct Start {
    ServerThread::Body body;
    void* context;
};

void* runStart(void* argument) {
    const Start* start = static_cast<const Start*>(argument);
    const Start copy = *start;
    delete start;
    copy.body(copy.context);
    return nullptr;
}

}  // namespace

ServerThread::~ServerThread() {
    join();
}

bool ServerThread::start(Body body, void* context) {
    pthread_t made{};
    auto* argument = new Start{body, context};
    if (pthread_create(&made, nullptr, runStart, argument) != 0) {
        // No thread runs to free the block.
        delete argument;
        return false;
    }
    thread = static_cast<std::uintptr_t>(made);
    return true;
}

void ServerThread::join() {
    if (thread != 0) {
        pthread_join(static_cast<pthread_t>(thread), nullptr);
        thread = 0;
    }
}

}  // namespace VTR
