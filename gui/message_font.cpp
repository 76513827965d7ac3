#include "gui/message_font.h"

#include "gui/dpi.h"

namespace VTR::GUI {

namespace {

// The record without its trailing iPaddedBorderWidth, as older systems define it.
constexpr UINT metricsSize = 340;

// Owns one font object.
class Font {
public:
    Font() = default;
    ~Font() { reset(); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    HFONT get() const { return font; }
    void make() {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = metricsSize;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metricsSize, &metrics, 0);
        // The system gives the font at the screen's DPI; the window may be on another.
        LOGFONTA& description = metrics.lfMessageFont;
        description.lfHeight = MulDiv(description.lfHeight, currentDpi, screenDpi());
        font = CreateFontIndirectA(&description);
    }
    HFONT release() {
        HFONT released = font;
        font = nullptr;
        return released;
    }
    void reset() {
        if (font != nullptr) {
            DeleteObject(font);
            font = nullptr;
        }
    }

private:
    HFONT font = nullptr;
};

Font shared;

}  // namespace

HFONT messageFont() {
    if (shared.get() == nullptr) {
        shared.make();
    }
    return shared.get();
}

void applyMessageFont(HWND window) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont()), TRUE);
}

void releaseMessageFont() {
    shared.reset();
}

HFONT detachMessageFont() {
    return shared.release();
}

}  // namespace VTR::GUI
