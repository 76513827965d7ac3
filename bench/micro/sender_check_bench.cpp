// Cost of the per-datagram sender work: the Allow check for a default, a long and an "any"
// policy, and the senders table's record, against allowed and refused addresses.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/address_policy.h"
#include "core/senders_heard.h"

namespace VTR {
namespace {

constexpr std::uint32_t lanAddress = 0xC0A80114;     // 192.168.1.20, the third private block
constexpr std::uint32_t remoteAddress = 0xCB007105;  // 203.0.113.5, refused after every block

AddressPolicy policyOf(int which) {
    switch (which) {
        case 0:
            return AddressPolicy::privateRanges();
        case 1:
            // Twenty blocks, the address matching none of them: the longest walk.
            return *AddressPolicy::parse(
                "private, 1.0.0.0/8, 2.0.0.0/8, 3.0.0.0/8, 4.0.0.0/8, 5.0.0.0/8, 6.0.0.0/8, "
                "7.0.0.0/8, 8.0.0.0/8, 9.0.0.0/8, 11.0.0.0/8, 12.0.0.0/8, 13.0.0.0/8, 14.0.0.0/8, "
                "15.0.0.7");
        default:
            return AddressPolicy::everyone();
    }
}

void allowCheck(benchmark::State& state) {
    const AddressPolicy policy = policyOf(static_cast<int>(state.range(0)));
    const std::uint32_t address = state.range(1) == 0 ? lanAddress : remoteAddress;
    for (auto _ : state) {
        benchmark::DoNotOptimize(policy.allows(address));
    }
    state.SetLabel(std::string(state.range(0) == 0   ? "private"
                               : state.range(0) == 1 ? "20 blocks"
                                                     : "any") +
                   (state.range(1) == 0 ? ", 192.168.1.20" : ", 203.0.113.5"));
}

BENCHMARK(allowCheck)->ArgsProduct({{0, 1, 2}, {0, 1}});

// A full table of sixteen senders, the one recorded last in it: the longest search.
void senderRecord(benchmark::State& state) {
    SendersHeard table;
    const DatagramBytes report{0x30, 1};
    for (std::uint16_t port = 0; port < SendersHeard::capacity; ++port) {
        table.record(Sender{lanAddress, port}, report, true, 0);
    }
    const Sender last{lanAddress, SendersHeard::capacity - 1};
    std::int64_t now = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.record(last, report, true, ++now));
    }
}

BENCHMARK(senderRecord);

}  // namespace
}  // namespace VTR

BENCHMARK_MAIN();
