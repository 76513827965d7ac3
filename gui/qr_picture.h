#pragma once

#include <windows.h>

#include <string>

#include "gui/painted_control.h"
#include "qr/qr_code.h"

namespace VTR::GUI {

// A QR code of a text inside its quiet zone, with the text on a line below it. Modules are
// whole pixels, as many as the control's size allows, so the code grows with the DPI and
// stays sharp for a phone's camera.
class QrPicture : public PaintedControl {
public:
    // The text line's height at designDpi.
    static constexpr int textHeight = 18;

    QrPicture(int x, int y, int width, int height);

    // Encodes text and redraws when it differs from what is shown; true when it did. A text
    // too long for a code shows the text alone.
    bool showCode(const std::string& newText);
    const Qr::Symbol& symbol() const { return code; }
    const std::string& shownText() const { return codeText; }
    // Pixels a module is drawn at in the control's present size; 0 without a code.
    int modulePixels() const;
    // The code's square, quiet zone included, in the control's pixels.
    RECT codeRect() const;
    void paint(HDC context) const override;

private:
    std::string codeText;
    Qr::Symbol code;
};

}  // namespace VTR::GUI
