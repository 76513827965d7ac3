#pragma once

#include <cstddef>
#include <filesystem>

namespace VTR::Bench {

// Each prints its table on standard output; 0 when the run was sound.
int soakNative(std::size_t reports);
int soakWine(const std::filesystem::path& server, std::size_t reports);

}  // namespace VTR::Bench
