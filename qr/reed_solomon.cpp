#include "qr/reed_solomon.h"

#include <cstddef>

namespace VTR::Qr {
namespace {

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    // Shift-and-add, reducing by the field's polynomial as the product grows past 8 bits.
    unsigned product = 0;
    unsigned shifted = a;
    for (unsigned bits = b; bits != 0; bits >>= 1) {
        if ((bits & 1) != 0) {
            product ^= shifted;
        }
        shifted <<= 1;
        if ((shifted & 0x100) != 0) {
            shifted ^= 0x11D;
        }
    }
    return static_cast<std::uint8_t>(product);
}

// Coefficients from the highest power down, the leading 1 left out.
std::vector<std::uint8_t> generator(int degree) {
    std::vector<std::uint8_t> coefficients(static_cast<std::size_t>(degree), 0);
    coefficients.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        // Multiplies by (x - root): shift up one power and add root times the old polynomial.
        for (std::size_t j = 0; j < coefficients.size(); ++j) {
            const std::uint8_t next = j + 1 < coefficients.size() ? coefficients[j + 1] : 0;
            coefficients[j] = multiply(coefficients[j], root) ^ next;
        }
        root = multiply(root, 2);
    }
    return coefficients;
}

}  // namespace

std::vector<std::uint8_t> reedSolomon(std::span<const std::uint8_t> data, int ecLength) {
    const std::vector<std::uint8_t> divisor = generator(ecLength);
    std::vector<std::uint8_t> remainder(divisor.size(), 0);
    for (const std::uint8_t byte : data) {
        const std::uint8_t factor = byte ^ remainder.front();
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (std::size_t i = 0; i < remainder.size(); ++i) {
            remainder[i] ^= multiply(divisor[i], factor);
        }
    }
    return remainder;
}

}  // namespace VTR::Qr
