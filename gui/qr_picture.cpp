#include "gui/qr_picture.h"

#include <algorithm>

#include "gui/dpi.h"
#include "gui/message_font.h"

namespace VTR::GUI {
namespace {

// Medium survives glare on the screen; every IPv4 page address still fits version 3 with it.
constexpr Qr::Level level = Qr::Level::medium;

}  // namespace

QrPicture::QrPicture(int x_, int y_, int width_, int height_)
    : PaintedControl("VantrelQrCode", x_, y_, width_, height_) {}

bool QrPicture::showCode(const std::string& newText) {
    if (newText == codeText) {
        return false;
    }
    codeText = newText;
    code = codeText.empty() ? Qr::Symbol{} : Qr::encode(codeText, level);
    InvalidateRect(getWindowHandle(), nullptr, TRUE);
    return true;
}

int QrPicture::modulePixels() const {
    if (code.version == 0) {
        return 0;
    }
    const int modules = code.size + 2 * Qr::quietZone;
    const int room = std::min(width, height - scaled(textHeight));
    return std::max(room / modules, 1);
}

RECT QrPicture::codeRect() const {
    const int side = modulePixels() * (code.size + 2 * Qr::quietZone);
    const int left = (width - side) / 2;
    return {left, 0, left + side, side};
}

void QrPicture::paint(HDC context) const {
    const RECT square = codeRect();
    const int module = modulePixels();
    if (module > 0) {
        FillRect(context, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const HBRUSH dark = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        const int left = square.left + Qr::quietZone * module;
        const int top = square.top + Qr::quietZone * module;
        for (int row = 0; row < code.size; ++row) {
            for (int column = 0; column < code.size; ++column) {
                if (code.dark(column, row)) {
                    const RECT cell{left + column * module, top + row * module,
                                    left + (column + 1) * module, top + (row + 1) * module};
                    FillRect(context, &cell, dark);
                }
            }
        }
    }
    HGDIOBJ oldFont = SelectObject(context, messageFont());
    SetBkMode(context, TRANSPARENT);
    RECT line{0, square.bottom, width, square.bottom + scaled(textHeight)};
    DrawTextA(context, codeText.c_str(), static_cast<int>(codeText.size()), &line,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(context, oldFont);
}

}  // namespace VTR::GUI
