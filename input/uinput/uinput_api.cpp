#include "input/uinput/uinput_api.h"

namespace VTR {

namespace {
UinputApi* installedUinputApi = nullptr;  // not owned
}  // namespace

UinputApi& uinputApi() {
    return installedUinputApi != nullptr ? *installedUinputApi : platformUinputApi();
}

void setUinputApi(UinputApi* api) {
    installedUinputApi = api;
}

}  // namespace VTR
