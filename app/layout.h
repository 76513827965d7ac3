#pragma once

namespace VTR {

// Pixel positions shared by every page; the window's size is fixed from the last two.
inline constexpr int layoutMargin = 10;
inline constexpr int pageLeft = 100;
inline constexpr int windowWidth = 580;
inline constexpr int windowHeight = 360;

}  // namespace VTR
