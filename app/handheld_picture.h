#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "gui/painted_control.h"

namespace VTR {

// What the picture shows of one handheld: what it holds, where it is touched and the PC key
// each button is mapped to; it is redrawn only when this changes.
struct HandheldView {
    static constexpr std::size_t buttonCount = 12;
    bool present = false;  // false: no allowed handheld selected, only the outline is drawn
    std::uint16_t buttons = 0;
    std::uint8_t touchX = 0;
    std::uint8_t touchY = 0;
    std::array<std::uint16_t, buttonCount>
        keys{};  // Up, Down, Left, Right, A, B, X, Y, L, R, Start, Select

    friend bool operator==(const HandheldView&, const HandheldView&) = default;
};

// A drawn outline of the handheld: d-pad, A, B, X, Y, L, R, Start, Select and the touch screen
// with its touch point; held buttons are lit and each is labelled with its PC key.
class HandheldPicture : public GUI::PaintedControl {
public:
    static constexpr COLORREF litColour = RGB(255, 160, 0);
    static constexpr COLORREF unlitColour = RGB(235, 235, 235);

    HandheldPicture(int x, int y, int width, int height);

    // Redraws when view differs from what is shown; true when it did.
    bool show(const HandheldView& view);
    using Label::show;
    const HandheldView& shown() const { return current; }

    // Where button (in HandheldView's order) sits in the picture, for the tests' eyes too.
    static RECT buttonRect(std::size_t button);
    void paint(HDC context) const override;

private:
    HandheldView current;
};

}  // namespace VTR
