#include "input/input_injector.h"

namespace VTR {

namespace {

// There is no platform input service here: every record is refused, as SendInput refuses
// input it may not deliver, and no key has a scan code.
class UnavailableInputInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord&) override { return 0; }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
};

}  // namespace

InputInjector& platformInputInjector() {
    static UnavailableInputInjector injector;
    return injector;
}

}  // namespace VTR
