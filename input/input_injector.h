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
};

// The injector every dispatch goes through: the platform's unless a test installed another.
InputInjector& inputInjector();

// Installs an injector the caller keeps alive; nullptr puts the platform's back.
void setInputInjector(InputInjector* injector);

// The platform's own injector (one per process): the one chosen, else the build's fallback.
InputInjector& platformInputInjector();

// Opens the injector this build offers for choice and makes it the platform's own; the name
// of the one in use (a row of injectorWays), or "none" when this build can reach none of
// them.
// Choices the build cannot follow are reported on the error stream. keyboardLayout is the
// KeyboardLayout setting (empty when unset), which only the uinput keyboard needs. Called
// once, at start.
const char* choosePlatformInputInjector(std::string_view choice, const std::string& keyboardLayout);

}  // namespace VTR
