#include "gui/message_font.h"

namespace VTR::GUI {

namespace {
// The record without its trailing iPaddedBorderWidth, as older systems define it.
constexpr UINT metricsSize = 340;
}  // namespace

void applyMessageFont(HWND window) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = metricsSize;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metricsSize, &metrics, 0);
    // Owned by the window for the life of the process; never deleted.
    HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace VTR::GUI
