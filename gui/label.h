#pragma once

#include <windows.h>

#include <string>

#include "gui/event.h"
#include "gui/object.h"

namespace VTR::GUI {

// A static text; also the base of every control with the general control operations.
class Label : public Object {
public:
    Label(const std::string& text, int x, int y, int width, int height);
    ~Label() override = default;

    bool create(Object* parent) override;

    // Reads the native text into text and returns a copy.
    std::string getText();
    // Stores and shows text without letting the control's own change notification through.
    bool setText(const std::string& newText);
    // Skips a control that has no native window.
    void show(int command);
    void setEnabled(bool enabled);
    DWORD getStyle() const;
    // Writes the style bits only; nothing is redrawn.
    void setStyle(DWORD style);
    // Replaces the handler called on list-item activation; only for a created object.
    void setActivateFunction(EventFunction function);
    // Sizes a created control to its text in its font, keeping its height. A control that
    // would cross the right edge of its parent's client area moves left as far as leftmost
    // (by default not at all) and is cut there only when it still does not fit.
    void fitToText(int leftmost = -1) { fitWidth(textWidth(), leftmost); }
    // Moves a created control sideways to x pixels, keeping its size and its place.
    void moveTo(int newX);
    // Gives a created control a new place (at designDpi) and moves it there.
    void setBounds(int newX, int newY, int newWidth, int newHeight);
    // In pixels, as the control is now.
    int getLeft() const { return x; }
    int getRight() const { return x + width; }
    // Takes the font and the place at the new currentDpi; text fitting is left to the page.
    virtual void followDpi();

protected:
    // The width of the text in the control's font.
    int textWidth() const;
    // fitToText for a control that wants to be wanted pixels wide.
    void fitWidth(int wanted, int leftmost);

    // The shared create of the window controls: id protocol, CreateWindowExA, message font.
    bool createControl(Object* newParent, DWORD extendedStyle, const char* className,
                       const char* windowText, DWORD style);

    std::string text;

private:
    // Where the page put the control, in pixels at designDpi; x, y, width and height are
    // this at currentDpi until a fit moves or sizes the control.
    struct Place {
        int x;
        int y;
        int width;
        int height;
    };
    void takePlace();

    Place place;
};

}  // namespace VTR::GUI
