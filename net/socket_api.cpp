#include "net/socket_api.h"

namespace VTR {

namespace {
SocketApi* installedSocketApi = nullptr;  // not owned
}  // namespace

SocketApi& socketApi() {
    return installedSocketApi != nullptr ? *installedSocketApi : platformSocketApi();
}

void setSocketApi(SocketApi* api) {
    installedSocketApi = api;
}

}  // namespace VTR
