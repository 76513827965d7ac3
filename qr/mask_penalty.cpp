#include "qr/mask_penalty.h"

#include <cstdlib>
#include <vector>

namespace VTR::Qr {
namespace {

constexpr int runPenalty = 3;
constexpr int blockPenalty = 3;
constexpr int finderPenalty = 40;
constexpr int balancePenalty = 10;

// One row or column read through at(i): its runs of five and more and its finder-like runs.
// Outside the symbol counts as light, as the quiet zone is.
template <typename At>
int linePenalty(int size, At at) {
    std::vector<int> runs;  // lengths, alternating colours, the first light (perhaps empty)
    runs.push_back(0);
    bool colour = false;
    for (int i = 0; i < size; ++i) {
        if (at(i) != colour) {
            colour = !colour;
            runs.push_back(0);
        }
        ++runs.back();
    }
    int penalty = 0;
    for (const int run : runs) {
        if (run >= 5) {
            penalty += runPenalty + run - 5;
        }
    }
    // Dark runs sit at odd indices; a finder-like pattern centres on a dark run of 3 units.
    const int count = static_cast<int>(runs.size());
    for (int i = 3; i + 2 < count; i += 2) {
        const int unit = runs[i] / 3;
        if (runs[i] % 3 != 0 || unit == 0 || runs[i - 2] != unit || runs[i - 1] != unit ||
            runs[i + 1] != unit || runs[i + 2] != unit) {
            continue;
        }
        const bool lightBefore = i == 3 || runs[i - 3] >= 4 * unit;
        const bool lightAfter = i + 4 >= count || runs[i + 3] >= 4 * unit;
        if (lightBefore || lightAfter) {
            penalty += finderPenalty;
        }
    }
    return penalty;
}

}  // namespace

int maskPenalty(const Symbol& symbol) {
    const int size = symbol.size;
    int penalty = 0;
    int darkCount = 0;
    for (int line = 0; line < size; ++line) {
        penalty += linePenalty(size, [&](int i) { return symbol.dark(i, line); });
        penalty += linePenalty(size, [&](int i) { return symbol.dark(line, i); });
        for (int x = 0; x < size; ++x) {
            darkCount += symbol.dark(x, line) ? 1 : 0;
        }
    }
    for (int y = 0; y + 1 < size; ++y) {
        for (int x = 0; x + 1 < size; ++x) {
            const bool colour = symbol.dark(x, y);
            if (symbol.dark(x + 1, y) == colour && symbol.dark(x, y + 1) == colour &&
                symbol.dark(x + 1, y + 1) == colour) {
                penalty += blockPenalty;
            }
        }
    }
    // Each full 5 % away from half a dark share costs one step.
    const int total = size * size;
    penalty += std::abs(darkCount * 20 - total * 10) / total * balancePenalty;
    return penalty;
}

}  // namespace VTR::Qr
