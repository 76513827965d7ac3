#pragma once

#include <cstdint>
#include <vector>

namespace VTR::Bench {

enum class SoakKind { report, echo, garbage };

struct SoakDatagram {
    SoakKind kind;
    std::vector<std::uint8_t> bytes;
};

// A fixed, repeatable mix: input reports of every profile number (some shorter than 11
// bytes), echo requests, and garbage (other first bytes, empty and over-long datagrams).
class SoakTraffic {
public:
    // Without touch the reports never move or click the real pointer (for a server on a
    // display someone may be watching).
    explicit SoakTraffic(bool withTouch) : touch(withTouch) {}

    SoakDatagram next();

    // The pacing echo: its second byte is one no traffic echo carries.
    static std::vector<std::uint8_t> token(std::uint32_t sequence);
    static bool isToken(const std::uint8_t* bytes, long length);

private:
    std::uint32_t random();
    SoakDatagram report();
    SoakDatagram echo();
    SoakDatagram garbage();

    bool touch;
    std::uint64_t state = 0x9E3779B97F4A7C15u;
};

}  // namespace VTR::Bench
