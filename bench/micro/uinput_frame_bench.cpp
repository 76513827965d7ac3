// Cost of one report on the kernel devices: translate through the uinput keyboard and a pad
// over a recording uinput, and how many writes and events each report takes. Every report
// changes 9 keys and 4 pad buttons, so each device should get one write with one sync.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/client.h"
#include "input/joystick_bank.h"
#include "input/translate.h"
#include "input/uinput/uinput_injector.h"
#include "input/uinput/uinput_joystick_io.h"
#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

constexpr std::uint16_t allTranslatedButtons = 0x2FFF & ~ButtonMask::touch;

void translateOneReportOntoUinput(benchmark::State& state) {
    InstalledUinput installed;
    installed.api.writes.reserve(64);
    UinputInjector injector;
    if (injector.create() != 0) {
        state.SkipWithError("the recording uinput refused a device");
        return;
    }
    setInputInjector(&injector);
    UinputGamepadIo pads;
    setDeviceIo(&pads);
    {
        JoystickBank bank;
        Client client;
        for (std::size_t slot = Slot::firstButton; slot < Slot::firstButton + Slot::buttonCount;
             ++slot) {
            client.setSlot(slot, static_cast<std::uint16_t>(0x41 + slot));
        }
        // A, B, X and Y on the pad's four face buttons.
        client.setSlot(Slot::a, 256);
        client.setSlot(Slot::b, 257);
        client.setSlot(Slot::x, 258);
        client.setSlot(Slot::y, 259);
        InputReport down;
        down.kind = inputReportKind;
        down.buttons = allTranslatedButtons;
        const InputReport up{inputReportKind};
        bool pressNext = true;
        std::int64_t writes = 0;
        std::int64_t events = 0;
        for (auto _ : state) {
            installed.api.writes.clear();
            client.setReport(pressNext ? down : up);
            client.update();
            translate(client, bank);
            writes += static_cast<std::int64_t>(installed.api.writes.size());
            for (const RecordingUinputApi::Write& write : installed.api.writes) {
                events += static_cast<std::int64_t>(write.events.size());
            }
            pressNext = !pressNext;
        }
        const auto perReport = [&](std::int64_t count) {
            return benchmark::Counter(static_cast<double>(count) /
                                      static_cast<double>(state.iterations()));
        };
        state.counters["writes/report"] = perReport(writes);
        state.counters["events/report"] = perReport(events);
    }
    setDeviceIo(nullptr);
    setInputInjector(nullptr);
}

BENCHMARK(translateOneReportOntoUinput);

}  // namespace
}  // namespace VTR

BENCHMARK_MAIN();
