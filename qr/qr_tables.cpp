#include "qr/qr_tables.h"

#include <cstddef>

namespace VTR::Qr {
namespace {

// Per version, per level (low, medium, quartile, high).
constexpr BlockLayout layouts[maxVersion][4] = {
    {{7, 1, 19, 0}, {10, 1, 16, 0}, {13, 1, 13, 0}, {17, 1, 9, 0}},
    {{10, 1, 34, 0}, {16, 1, 28, 0}, {22, 1, 22, 0}, {28, 1, 16, 0}},
    {{15, 1, 55, 0}, {26, 1, 44, 0}, {18, 2, 17, 0}, {22, 2, 13, 0}},
    {{20, 1, 80, 0}, {18, 2, 32, 0}, {26, 2, 24, 0}, {16, 4, 9, 0}},
    {{26, 1, 108, 0}, {24, 2, 43, 0}, {18, 2, 15, 2}, {22, 2, 11, 2}},
    {{18, 2, 68, 0}, {16, 4, 27, 0}, {24, 4, 19, 0}, {28, 4, 15, 0}},
    {{20, 2, 78, 0}, {18, 4, 31, 0}, {18, 2, 14, 4}, {26, 4, 13, 1}},
    {{24, 2, 97, 0}, {22, 2, 38, 2}, {22, 4, 18, 2}, {26, 4, 14, 2}},
    {{30, 2, 116, 0}, {22, 3, 36, 2}, {20, 4, 16, 4}, {24, 4, 12, 4}},
    {{18, 2, 68, 2}, {26, 4, 43, 1}, {24, 6, 19, 2}, {28, 6, 15, 2}},
};

// From version 7 a third row of patterns runs through the middle.
constexpr int centres[maxVersion][3] = {
    {0, 0, 0},  {6, 18, 0},  {6, 22, 0},  {6, 26, 0},  {6, 30, 0},
    {6, 34, 0}, {6, 22, 38}, {6, 24, 42}, {6, 26, 46}, {6, 28, 50},
};

}  // namespace

BlockLayout blockLayout(int version, Level level) {
    return layouts[version - 1][static_cast<std::size_t>(level)];
}

std::vector<int> alignmentCentres(int version) {
    const int count = version == 1 ? 0 : version < 7 ? 2 : 3;
    const int* row = centres[version - 1];
    return {row, row + count};
}

}  // namespace VTR::Qr
