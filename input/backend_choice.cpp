/*
 * Turns a setting's text into an ordered list of ways, opens them in turn until one succeeds, and
 * reports failures and the outcome. Both choices share rowNamed, which finds the row asked for,
 * and rowsTried, which orders the rows that have an opener. For injectors, each opener also
 * receives a function that continues with the rows after its own, so that a way failing later can
 * still be replaced. Text matching no row puts no way first and is not reported here.
 */
#include "input/backend_choice.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "core/log.h"
#include "input/start_lines.h"

namespace VTR {

namespace {

// Larger than any row, so named < row is false for it and rowsTried has to test for none
// separately.
constexpr std::size_t none = static_cast<std::size_t>(-1);

template <typename Way>
std::size_t rowNamed(std::span<const Way> ways, std::string_view choice) {
    for (std::size_t row = 0; row < ways.size(); ++row) {
        if (choice == ways[row].name) {
            return row;
        }
    }
    return none;
}

// The rows tried for the setting, in order, among those the build has: the one named
// first, then every other row that is tried.
template <typename Way, typename Openers>
std::vector<std::size_t> rowsTried(std::span<const Way> ways, std::size_t named,
                                   const Openers& openers, bool waylandSession) {
    // Rows without an opener are left out, which is what lets the callers use the result of find
    // unchecked.
    const auto has = [&](std::size_t row) { return openers.contains(ways[row].name); };
    std::vector<std::size_t> rows;
    if (named != none && has(named)) {
        rows.push_back(named);
    }
    bool hasWayAbove = false;
    for (std::size_t row = 0; row < ways.size(); ++row) {
        const bool onWayland =
            ways[row].tried == Tried::onWayland || ways[row].tried == Tried::onWaylandElseLast;
        // With row 1 named in a Wayland session, an onWayland row 2 is tried but an onWayland row
        // 0 is not: naming a way gives up the Wayland ones above it.
        const bool tried = ways[row].tried == Tried::always ||
                           (onWayland && waylandSession && (named == none || named < row)) ||
                           (ways[row].tried == Tried::withoutWaysAbove && !hasWayAbove);
        if (has(row)) {
            if (row != named && tried) {
                rows.push_back(row);
            }
            // Set even when the row itself is not tried, so a withoutWaysAbove row depends on
            // which ways have openers, not on which of them open.
            hasWayAbove = true;
        }
    }
    if (!waylandSession) {
        for (std::size_t row = 0; row < ways.size(); ++row) {
            if (ways[row].tried == Tried::onWaylandElseLast && has(row) && row != named &&
                (named == none || named < row)) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// Declared ahead because restOfChoice and openInjector refer to each other.
InjectorInUse openInjector(std::vector<std::size_t> rows, std::size_t named,
                           const InjectorOpeners& openers);

// Whether the row was tried only after every other way, as rowsTried puts it.
bool triedLast(std::size_t row, std::size_t named, const InjectorOpeners& openers) {
    return injectorWays[row].tried == Tried::onWaylandElseLast && !openers.waylandSession &&
           row != named;
}

// The ways of rows tried in turn when first asked, with the start line of the one taken.
NextInjector restOfChoice(std::vector<std::size_t> rows, const InjectorOpeners& openers) {
    // Shared by the copies of the returned function: std::function needs a copyable target, and
    // InjectorInUse holds a unique_ptr. A further call opens the rows again and destroys an owned
    // injector from the call before.
    auto inUse = std::make_shared<InjectorInUse>();  // kept by the function object
    return [rows = std::move(rows), openers, inUse]() {
        *inUse = openInjector(rows, none, openers);
        sayInjector(inUse->said);
        return inUse->injector;
    };
}

InjectorInUse openInjector(std::vector<std::size_t> rows, std::size_t named,
                           const InjectorOpeners& openers) {
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const InjectorWay& way = injectorWays[rows[at]];
        InjectorRequest request;
        request.named = rows[at] == named;
        const bool followed = at + 1 < rows.size();
        request.last = !followed;
        // For rows {2, 0, 1}, the opener of row 2 gets {0, 1} and that of row 1 an empty list,
        // whose function returns null. Nothing in the list is opened until the function is called.
        request.next =
            restOfChoice({rows.begin() + static_cast<std::ptrdiff_t>(at) + 1, rows.end()}, openers);
        OpenedInjector opened = openers.ways.find(way.name)->second(request);
        if (opened.injector != nullptr) {
            const char* said = way.takenLast != nullptr && triedLast(rows[at], named, openers)
                                   ? way.takenLast
                                   : way.name;
            return {std::move(opened.owned), opened.injector, way.name, said};
        }
        // A failure with ways still to come is silent here unless the setting named the way; the
        // last one prints lastFails even when named.
        const char* line = followed ? (request.named ? way.namedFails : nullptr) : way.lastFails;
        if (line != nullptr) {
            std::fprintf(stderr, "%s\n", line);
        }
    }
    return {};
}

void say(const std::string& line, bool logged) {
    std::printf("%s\n", line.c_str());
    if (logged) {
        logMessage(1, line);
    }
}

}  // namespace

OpenedInjector ownedInjector(std::unique_ptr<InputInjector> injector) {
    // Read before the move empties the unique_ptr. A null injector stays null, which openInjector
    // takes as a failure to open.
    InputInjector* const used = injector.get();
    return {std::move(injector), used};
}

InjectorInUse chooseInjector(std::string_view choice, const InjectorOpeners& openers) {
    const std::span<const InjectorWay> ways = injectorWays;
    const std::size_t named = rowNamed(ways, choice);
    if (named != none && !openers.ways.contains(ways[named].name) &&
        ways[named].missing != nullptr) {
        std::fprintf(stderr, "%s\n", ways[named].missing);
    }
    return openInjector(rowsTried(ways, named, openers.ways, openers.waylandSession), named,
                        openers);
}

JoystickDeviceInUse chooseJoystickDevice(std::string_view choice,
                                         const JoystickDeviceOpeners& openers) {
    const std::span<const JoystickWay> ways = joystickWays;
    const std::size_t named = rowNamed(ways, choice);
    if (named != none && !openers.ways.contains(ways[named].name)) {
        say(std::string("Joystick=") + ways[named].name + ": " + ways[named].missing +
                "; falling back as Joystick=auto would.",
            true);
    }
    // Passing false leaves out onWayland rows unless named, and puts onWaylandElseLast rows at the
    // end.
    for (const std::size_t row : rowsTried(ways, named, openers.ways, false)) {
        const JoystickWay& way = ways[row];
        std::string why;
        if (DeviceIo* device = openers.ways.find(way.name)->second(why)) {
            return {device, way.name};
        }
        const ReasonLine& line = row == named ? way.namedFails : way.fails;
        say(line.before + why + line.after, way.logsFailure);
    }
    return {};
}

void chooseBackends(std::string_view injector, const std::string& keyboardLayout,
                    std::string_view joystick) {
    sayInjector(choosePlatformInputInjector(injector, keyboardLayout));
    sayJoystick(choosePlatformDeviceIo(joystick));
}

}  // namespace VTR
