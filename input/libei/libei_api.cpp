#include "input/libei/libei_api.h"

#include <dlfcn.h>

#include <cstdio>

namespace VTR {

namespace {

// The library stays loaded for the process: the injector may run until exit.
const LibeiApi* load() {
    void* library = dlopen("libei.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::printf("libei.so.1 is not installed: no input through the desktop's portal\n");
        return nullptr;
    }
    static LibeiApi api;
    bool complete = true;
#define VTR_LIBEI_LOOKUP(name)                                             \
    api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && api.name != nullptr;
    VTR_LIBEI_FUNCTIONS(VTR_LIBEI_LOOKUP)
#undef VTR_LIBEI_LOOKUP
    if (!complete) {
        std::printf("libei.so.1 is older than 1.0: no input through the desktop's portal\n");
        return nullptr;
    }
    return &api;
}

}  // namespace

const LibeiApi* libeiApi() {
    static const LibeiApi* const api = load();
    return api;
}

}  // namespace VTR
