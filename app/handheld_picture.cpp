/*
 * Draws the handheld with plain GDI shapes from a table of fixed places in unscaled units, which
 * are scaled to the window's DPI just before use. show keeps a copy of the view and asks for a
 * repaint only when it differs; paint then reads that copy alone. A button's index in the table is
 * also its index in the view's keys.
 */
#include "app/handheld_picture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "config/key_names.h"
#include "core/input_report.h"
#include "gui/dpi.h"
#include "gui/message_font.h"

namespace VTR {
namespace {

// In HandheldView's order: the report bit and the place of each button, then where its label
// goes relative to it.
enum class Side { above, below, left, right };
struct ButtonShape {
    std::uint16_t mask;
    RECT place;
    Side label;
    bool round;
};
// Row n is labelled from keys[n], which the page fills from the slots that start at
// Slot::firstButton. Reordering the rows alone would put the wrong key names on the buttons.
constexpr std::array<ButtonShape, HandheldView::buttonCount> shapes{{
    {ButtonMask::up, {80, 46, 100, 66}, Side::above, false},
    {ButtonMask::down, {80, 86, 100, 106}, Side::below, false},
    {ButtonMask::left, {60, 66, 80, 86}, Side::left, false},
    {ButtonMask::right, {100, 66, 120, 86}, Side::right, false},
    {ButtonMask::a, {380, 66, 400, 86}, Side::right, true},
    {ButtonMask::b, {360, 86, 380, 106}, Side::below, true},
    {ButtonMask::x, {360, 46, 380, 66}, Side::above, true},
    {ButtonMask::y, {340, 66, 360, 86}, Side::left, true},
    {ButtonMask::l, {30, 4, 130, 18}, Side::right, false},
    {ButtonMask::r, {330, 4, 430, 18}, Side::left, false},
    {ButtonMask::start, {250, 142, 280, 152}, Side::right, false},
    {ButtonMask::select, {180, 142, 210, 152}, Side::left, false},
}};
constexpr RECT body{10, 14, 450, 164};
constexpr RECT screen{166, 24, 294, 120};  // 128 x 96: half the handheld's 256 x 192
constexpr int labelWidth = 70;
constexpr int labelHeight = 14;

// The key's name without its prefix: "SPACE" for KEY_SPACE, "JOY_3" stays as it is.
std::string keyLabel(std::uint16_t key) {
    // Code 0 gives an empty label instead of a name from the key table.
    if (key == 0) {
        return "";
    }
    const char* name = keyToName(key);
    return std::strncmp(name, "KEY_", 4) == 0 ? name + 4 : name;
}

// Works in unscaled units, so the caller scales the result. Up at {80, 46, 100, 66} with its label
// above has its middle at x 90 and gets {55, 32, 125, 46}: 70 wide, 14 high and resting on the
// button's top edge.
RECT labelRect(const RECT& place, Side side) {
    const LONG middleX = (place.left + place.right) / 2;
    const LONG middleY = (place.top + place.bottom) / 2;
    switch (side) {
        case Side::above:
            return {middleX - labelWidth / 2, place.top - labelHeight, middleX + labelWidth / 2,
                    place.top};
        case Side::below:
            return {middleX - labelWidth / 2, place.bottom, middleX + labelWidth / 2,
                    place.bottom + labelHeight};
        case Side::left:
            return {place.left - labelWidth - 2, middleY - labelHeight / 2, place.left - 2,
                    middleY + labelHeight / 2};
        // Leaves the switch for the return below, so that the function returns a value on every
        // path.
        case Side::right:
            break;
    }
    return {place.right + 2, middleY - labelHeight / 2, place.right + labelWidth + 2,
            middleY + labelHeight / 2};
}

// Text is aligned towards its button: a label on the left ends beside it, one on the right starts
// beside it.
UINT labelAlignment(Side side) {
    switch (side) {
        case Side::left:
            return DT_RIGHT;
        case Side::right:
            return DT_LEFT;
        default:
            return DT_CENTER;
    }
}

}  // namespace

HandheldPicture::HandheldPicture(int x_, int y_, int width_, int height_)
    : PaintedControl("VantrelHandheld", x_, y_, width_, height_) {}

bool HandheldPicture::show(const HandheldView& view) {
    if (view == current) {
        return false;
    }
    current = view;
    // The erase is asked for because the L and R labels reach above the body's top edge at 14,
    // where paint itself covers no old text.
    InvalidateRect(getWindowHandle(), nullptr, TRUE);
    return true;
}

// button must be below buttonCount; the index is not checked.
RECT HandheldPicture::buttonRect(std::size_t button) {
    return GUI::scaled(shapes[button].place);
}

void HandheldPicture::paint(HDC context) const {
    using GUI::scaled;
    HGDIOBJ oldPen = SelectObject(context, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(context, GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldFont = SelectObject(context, GUI::messageFont());
    const RECT outline = scaled(body);
    RoundRect(context, outline.left, outline.top, outline.right, outline.bottom, scaled(30),
              scaled(30));

    SelectObject(context, GetStockObject(BLACK_BRUSH));
    const RECT display = scaled(screen);
    Rectangle(context, display.left, display.top, display.right, display.bottom);
    if (current.present && (current.buttons & ButtonMask::touch) != 0) {
        // The screen is drawn at half size, so touch positions are halved, after scaling to lose
        // less to rounding. At 100 % a touch at (100, 50) is drawn at (166 + 50, 24 + 25) = (216,
        // 49).
        const int pointX = display.left + scaled(current.touchX) / 2;
        // touchY is a byte and can reach 255, past the last of the 192 rows; touchX cannot pass
        // its 256 columns.
        const int pointY = display.top + scaled(std::min<int>(current.touchY, 191)) / 2;
        const int ring = scaled(5);
        const int cross = scaled(8);
        HPEN touchPen = CreatePen(PS_SOLID, scaled(2), litColour);
        SelectObject(context, touchPen);
        SelectObject(context, GetStockObject(NULL_BRUSH));
        // GDI leaves out the right and bottom edges of a shape and the last point of a line; the +
        // 1 here and below keeps the ring and cross even around the point.
        Ellipse(context, pointX - ring, pointY - ring, pointX + ring + 1, pointY + ring + 1);
        MoveToEx(context, pointX - cross, pointY, nullptr);
        LineTo(context, pointX + cross + 1, pointY);
        MoveToEx(context, pointX, pointY - cross, nullptr);
        LineTo(context, pointX, pointY + cross + 1);
        // The touch pen must leave the context before it is deleted, and the buttons below need
        // the black outline again.
        SelectObject(context, GetStockObject(BLACK_PEN));
        DeleteObject(touchPen);
    }

    HBRUSH lit = CreateSolidBrush(litColour);
    HBRUSH unlit = CreateSolidBrush(unlitColour);
    SetBkMode(context, TRANSPARENT);
    for (std::size_t button = 0; button < shapes.size(); ++button) {
        const ButtonShape& shape = shapes[button];
        // Without a present handheld the buttons are still drawn, but unlit and without labels.
        const bool held = current.present && (current.buttons & shape.mask) != 0;
        SelectObject(context, held ? lit : unlit);
        const RECT r = scaled(shape.place);
        if (shape.round) {
            Ellipse(context, r.left, r.top, r.right, r.bottom);
        } else {
            Rectangle(context, r.left, r.top, r.right, r.bottom);
        }
        if (current.present) {
            std::string label = keyLabel(current.keys[button]);
            RECT labelPlace = scaled(labelRect(shape.place, shape.label));
            // DT_NOPREFIX keeps an ampersand in a key's name from being taken as an underline
            // mark.
            DrawTextA(context, label.c_str(), static_cast<int>(label.size()), &labelPlace,
                      labelAlignment(shape.label) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    // The context gets its own objects back first, since a brush must not be deleted while it is
    // selected.
    SelectObject(context, oldFont);
    SelectObject(context, oldBrush);
    SelectObject(context, oldPen);
    DeleteObject(lit);
    DeleteObject(unlit);
}

}  // namespace VTR
