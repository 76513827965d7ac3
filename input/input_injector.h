#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/input_record.h"

namespace VTR {

// The platform's input synthesis, reduced to what the dispatch needs.
class InputInjector {
public:
    virtual ~InputInjector() = default;

    // Injects one record; the number of records the system took (0 when it refused).
    virtual unsigned inject(const InputRecord& record) = 0;
    // The scan code of a virtual-key code, 0 when there is none.
    virtual std::uint16_t scanCodeOf(std::uint16_t virtualKey) = 0;
    // What is injected between the two is one moment of input: an injector whose devices take
    // frames shows it as one frame per device at endFrame; the others inject as records come.
    virtual void beginFrame() {}
    virtual void endFrame() {}
};

// The injector every dispatch goes through: the platform's unless a test installed another.
InputInjector& inputInjector();

// Installs an injector the caller keeps alive; nullptr puts the platform's back.
void setInputInjector(InputInjector* injector);

// The platform's own injector (one per process): the one chosen, else the build's fallback.
InputInjector& platformInputInjector();

// Opens the injector this build offers for choice and makes it the platform's own; what the
// start line says of the one in use (mostly its row's name in injectorWays), or "none" when
// this build can reach none of them.
// Choices the build cannot follow are reported on the error stream. keyboardLayout is the
// KeyboardLayout setting (empty when unset), which only the uinput keyboard needs. Called
// once, at start.
const char* choosePlatformInputInjector(std::string_view choice, const std::string& keyboardLayout);

// Closes the injector chosen at start, letting go of its devices and connections, so that this
// happens at a known point of the program's end rather than among the statics' destructors;
// the build's fallback is the platform's own from then on.
void closePlatformInputInjector();

}  // namespace VTR
