#pragma once

#include <cstdint>
#include <vector>

namespace VTR::Qr {

// The four error correction levels, in the order of the symbol's tables.
enum class Level : std::uint8_t { low, medium, quartile, high };

inline constexpr int maxVersion = 10;  // 271 bytes at low: far beyond any page address

// How a version's codewords split into Reed-Solomon blocks at one level: short blocks first,
// long blocks one data codeword longer.
struct BlockLayout {
    int ecPerBlock;
    int shortBlocks;
    int shortDataLength;
    int longBlocks;

    int blocks() const { return shortBlocks + longBlocks; }
    int dataCodewords() const {
        return shortBlocks * shortDataLength + longBlocks * (shortDataLength + 1);
    }
};

// version 1 to maxVersion.
BlockLayout blockLayout(int version, Level level);
inline int symbolSize(int version) {
    return 17 + 4 * version;
}
// The rows (and columns) of the alignment patterns' centres; none for version 1.
std::vector<int> alignmentCentres(int version);

}  // namespace VTR::Qr
