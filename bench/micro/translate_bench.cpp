// Cost of translate for one report in which every translated button is at an edge, per touch
// mode, with the recording sink in place of the platform's injection.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/client.h"
#include "input/joystick_bank.h"
#include "input/translate.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

constexpr std::uint16_t allTranslatedButtons = 0x2FFF & ~ButtonMask::touch;

Client benchClient(std::uint16_t mouseMode) {
    Client client;
    client.setSlot(Slot::mouse, mouseMode);
    for (std::size_t slot = Slot::firstButton; slot < Slot::firstButton + Slot::buttonCount;
         ++slot) {
        client.setSlot(slot, static_cast<std::uint16_t>(0x41 + slot));
    }
    // Every touch button covers the whole screen, so mode 2 fires all twelve.
    for (std::size_t button = 0; button < Slot::touchButtonCount; ++button) {
        client.setSlot(Slot::touchKey + button, static_cast<std::uint16_t>(0x60 + button));
        client.setSlot(Slot::touchW + button, 255);
        client.setSlot(Slot::touchH + button, 255);
    }
    return client;
}

// Reports alternate between all buttons down and all up, the stylus held and moving by one
// unit, so each one has 13 edges and a touch event.
void translateOneReport(benchmark::State& state) {
    const auto mouseMode = static_cast<std::uint16_t>(state.range(0));
    InstalledDoubles doubles;
    doubles.injector.records.reserve(64);
    JoystickBank bank;
    Client client = benchClient(mouseMode);
    InputReport down;
    down.kind = inputReportKind;
    down.buttons = allTranslatedButtons | ButtonMask::touch;
    down.touchX = 128;
    down.touchY = 96;
    InputReport up = down;
    up.buttons = ButtonMask::touch;
    up.touchX = 129;
    up.touchY = 97;
    bool pressNext = true;
    std::int64_t events = 0;
    for (auto _ : state) {
        doubles.injector.records.clear();
        client.setReport(pressNext ? down : up);
        client.update();
        translate(client, bank);
        events += static_cast<std::int64_t>(doubles.injector.records.size());
        benchmark::DoNotOptimize(doubles.injector.records.data());
        pressNext = !pressNext;
    }
    state.SetItemsProcessed(events);
    state.counters["events/report"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
    state.SetLabel(mouseMode == MouseMode::relative   ? "relative"
                   : mouseMode == MouseMode::absolute ? "absolute"
                   : mouseMode == MouseMode::buttons  ? "touch buttons"
                                                      : "no touch output");
}

BENCHMARK(translateOneReport)->DenseRange(0, 3);

}  // namespace
}  // namespace VTR

BENCHMARK_MAIN();
