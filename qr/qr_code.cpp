#include "qr/qr_code.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>

#include "qr/mask_penalty.h"
#include "qr/reed_solomon.h"

namespace VTR::Qr {
namespace {

constexpr unsigned byteModeIndicator = 0b0100;
constexpr unsigned formatGenerator = 0x537;
constexpr unsigned formatXor = 0x5412;
constexpr unsigned versionGenerator = 0x1F25;
constexpr int maskCount = 8;
constexpr int firstVersionWithInformation = 7;

// The level's two bits in the format information.
constexpr unsigned levelBits[] = {0b01, 0b00, 0b11, 0b10};

int countBits(int version) {
    return version < 10 ? 8 : 16;
}

// Writes bits most significant first.
class BitWriter {
public:
    void write(unsigned value, int length) {
        for (int bit = length - 1; bit >= 0; --bit) {
            if (filled % 8 == 0) {
                bytes.push_back(0);
            }
            if (((value >> bit) & 1) != 0) {
                bytes.back() |= static_cast<std::uint8_t>(0x80 >> (filled % 8));
            }
            ++filled;
        }
    }
    int length() const { return filled; }
    std::vector<std::uint8_t> bytes;

private:
    int filled = 0;
};

// Mode, count, the bytes, the terminator and the pad codewords to fill capacity.
std::vector<std::uint8_t> dataCodewords(std::string_view text, int version, int capacity) {
    BitWriter writer;
    writer.write(byteModeIndicator, 4);
    writer.write(static_cast<unsigned>(text.size()), countBits(version));
    for (const char c : text) {
        writer.write(static_cast<unsigned char>(c), 8);
    }
    const int capacityBits = capacity * 8;
    writer.write(0, std::min(4, capacityBits - writer.length()));
    writer.write(0, (8 - writer.length() % 8) % 8);
    for (std::uint8_t pad = 0xEC; static_cast<int>(writer.bytes.size()) < capacity;
         pad ^= 0xEC ^ 0x11) {
        writer.write(pad, 8);
    }
    return writer.bytes;
}

// Splits data into the layout's blocks, adds each block's error correction and interleaves
// them column by column: data first, then error correction.
std::vector<std::uint8_t> interleaved(const std::vector<std::uint8_t>& data,
                                      const BlockLayout& layout) {
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::vector<std::uint8_t>> corrections;
    std::size_t start = 0;
    for (int block = 0; block < layout.blocks(); ++block) {
        const std::size_t length =
            static_cast<std::size_t>(layout.shortDataLength + (block < layout.shortBlocks ? 0 : 1));
        blocks.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(start),
                            data.begin() + static_cast<std::ptrdiff_t>(start + length));
        corrections.push_back(reedSolomon(blocks.back(), layout.ecPerBlock));
        start += length;
    }
    std::vector<std::uint8_t> codewords;
    for (std::size_t column = 0; column <= static_cast<std::size_t>(layout.shortDataLength);
         ++column) {
        for (const auto& block : blocks) {
            if (column < block.size()) {
                codewords.push_back(block[column]);
            }
        }
    }
    for (std::size_t column = 0; column < static_cast<std::size_t>(layout.ecPerBlock); ++column) {
        for (const auto& correction : corrections) {
            codewords.push_back(correction[column]);
        }
    }
    return codewords;
}

// The remainder of value times 2^degree(generator) divided by generator, both as bit strings.
unsigned bchRemainder(unsigned value, unsigned generator, int dataBits, int checkBits) {
    unsigned remainder = value << checkBits;
    for (int bit = dataBits + checkBits - 1; bit >= checkBits; --bit) {
        if (((remainder >> bit) & 1) != 0) {
            remainder ^= generator << (bit - checkBits);
        }
    }
    return remainder;
}

// The modules as they are built: which are taken by patterns, and their colours.
class Grid {
public:
    explicit Grid(int version_) : version(version_), size(symbolSize(version_)) {
        cells.assign(static_cast<std::size_t>(size * size), 0);
        reserved.assign(cells.size(), 0);
    }

    void set(int x, int y, bool dark) {
        cells[index(x, y)] = dark ? 1 : 0;
        reserved[index(x, y)] = 1;
    }
    bool isReserved(int x, int y) const { return reserved[index(x, y)] != 0; }
    void flip(int x, int y) { cells[index(x, y)] ^= 1; }
    void putData(int x, int y, bool dark) { cells[index(x, y)] = dark ? 1 : 0; }

    Symbol symbol(int mask) const { return {version, mask, size, cells}; }

    const int version;
    const int size;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * size + x); }
    std::vector<std::uint8_t> cells;
    std::vector<std::uint8_t> reserved;
};

// A finder pattern with its light separator, its top left corner at (left, top).
void drawFinder(Grid& grid, int left, int top) {
    for (int dy = -1; dy <= 7; ++dy) {
        for (int dx = -1; dx <= 7; ++dx) {
            const int x = left + dx;
            const int y = top + dy;
            if (x < 0 || y < 0 || x >= grid.size || y >= grid.size) {
                continue;
            }
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            grid.set(x, y, ring != 2 && ring != 4);
        }
    }
}

void drawAlignment(Grid& grid, int centreX, int centreY) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            grid.set(centreX + dx, centreY + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
        }
    }
}

void drawFormat(Grid& grid, Level level, int mask) {
    const unsigned data =
        levelBits[static_cast<std::size_t>(level)] << 3 | static_cast<unsigned>(mask);
    const unsigned bits = (data << 10 | bchRemainder(data, formatGenerator, 5, 10)) ^ formatXor;
    const int size = grid.size;
    for (int i = 0; i < 15; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        // Around the top left finder: down column 8, skipping the timing row, then left along
        // row 8, skipping the timing column.
        if (i < 6) {
            grid.set(8, i, dark);
        } else if (i < 8) {
            grid.set(8, i + 1, dark);
        } else if (i == 8) {
            grid.set(7, 8, dark);
        } else {
            grid.set(14 - i, 8, dark);
        }
        // The copy: along row 8 under the top right finder, then up column 8 beside the
        // bottom left one.
        if (i < 8) {
            grid.set(size - 1 - i, 8, dark);
        } else {
            grid.set(8, size - 15 + i, dark);
        }
    }
    grid.set(8, size - 8, true);  // the dark module that is always there
}

void drawVersion(Grid& grid) {
    if (grid.version < firstVersionWithInformation) {
        return;
    }
    const unsigned version = static_cast<unsigned>(grid.version);
    const unsigned bits = version << 12 | bchRemainder(version, versionGenerator, 6, 12);
    // From the version, not grid.size: GCC then sees that both blocks lie inside the grid.
    const int size = symbolSize(grid.version);
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        const int across = i / 3;
        const int along = size - 11 + i % 3;
        grid.set(along, across, dark);
        grid.set(across, along, dark);
    }
}

void drawFunctionPatterns(Grid& grid) {
    const int size = grid.size;
    drawFinder(grid, 0, 0);
    drawFinder(grid, size - 7, 0);
    drawFinder(grid, 0, size - 7);
    for (int i = 8; i < size - 8; ++i) {
        grid.set(i, 6, i % 2 == 0);
        grid.set(6, i, i % 2 == 0);
    }
    const std::vector<int> centres = alignmentCentres(grid.version);
    for (std::size_t row = 0; row < centres.size(); ++row) {
        for (std::size_t column = 0; column < centres.size(); ++column) {
            // Three corners hold the finders; on the timing lines the patterns go over them.
            const std::size_t last = centres.size() - 1;
            const bool finderCorner = (row == 0 && column == 0) || (row == 0 && column == last) ||
                                      (row == last && column == 0);
            if (!finderCorner) {
                drawAlignment(grid, centres[column], centres[row]);
            }
        }
    }
    // Reserves the format and version areas; the mask's bits are written later.
    drawFormat(grid, Level::low, 0);
    drawVersion(grid);
}

// Two columns at a time from the right, up then down, past column 6 (the timing column).
void placeData(Grid& grid, const std::vector<std::uint8_t>& codewords) {
    const std::size_t totalBits = codewords.size() * 8;
    std::size_t bit = 0;
    bool upward = true;
    for (int right = grid.size - 1; right > 0; right -= 2) {
        if (right == 6) {
            right = 5;
        }
        for (int step = 0; step < grid.size; ++step) {
            const int y = upward ? grid.size - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (grid.isReserved(x, y)) {
                    continue;
                }
                // Remainder bits past the last codeword stay light.
                const bool dark =
                    bit < totalBits && ((codewords[bit / 8] >> (7 - bit % 8)) & 1) != 0;
                grid.putData(x, y, dark);
                ++bit;
            }
        }
        upward = !upward;
    }
}

bool maskFlips(int mask, int x, int y) {
    switch (mask) {
        case 0:
            return (x + y) % 2 == 0;
        case 1:
            return y % 2 == 0;
        case 2:
            return x % 3 == 0;
        case 3:
            return (x + y) % 3 == 0;
        case 4:
            return (y / 2 + x / 3) % 2 == 0;
        case 5:
            return x * y % 2 + x * y % 3 == 0;
        case 6:
            return (x * y % 2 + x * y % 3) % 2 == 0;
        default:
            return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

Grid masked(const Grid& unmasked, Level level, int mask) {
    Grid grid = unmasked;
    for (int y = 0; y < grid.size; ++y) {
        for (int x = 0; x < grid.size; ++x) {
            if (!grid.isReserved(x, y) && maskFlips(mask, x, y)) {
                grid.flip(x, y);
            }
        }
    }
    drawFormat(grid, level, mask);
    return grid;
}

}  // namespace

Symbol encode(std::string_view text, Level level, int minVersion, int mask) {
    int version = std::max(minVersion, 1);
    // Four bits of mode and the count's bits before the bytes.
    while (version <= maxVersion &&
           blockLayout(version, level).dataCodewords() * 8 <
               4 + countBits(version) + static_cast<int>(text.size()) * 8) {
        ++version;
    }
    if (version > maxVersion) {
        return {};
    }
    const BlockLayout layout = blockLayout(version, level);
    Grid grid(version);
    drawFunctionPatterns(grid);
    placeData(grid, interleaved(dataCodewords(text, version, layout.dataCodewords()), layout));

    if (mask != lowestPenaltyMask) {
        return masked(grid, level, mask).symbol(mask);
    }
    Symbol best;
    int bestPenalty = INT_MAX;
    for (int candidateMask = 0; candidateMask < maskCount; ++candidateMask) {
        const Symbol candidate = masked(grid, level, candidateMask).symbol(candidateMask);
        const int penalty = maskPenalty(candidate);
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            best = candidate;
        }
    }
    return best;
}

}  // namespace VTR::Qr
