/*
 * Looks up the injector afresh on each call, an installed one before the platform's.
 */
#include "input/input_injector.h"

namespace VTR {

namespace {
InputInjector* installedInjector = nullptr;  // not owned
}  // namespace

InputInjector& inputInjector() {
    return installedInjector != nullptr ? *installedInjector : platformInputInjector();
}

// References handed out earlier still name the former injector.
void setInputInjector(InputInjector* injector) {
    installedInjector = injector;
}

}  // namespace VTR
