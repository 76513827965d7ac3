#include "app/about_page.h"

#include "app/main_window.h"

namespace VTR {

GUI::Label* aboutLabel1 = nullptr;
GUI::Label* aboutLabel2 = nullptr;
GUI::Label* aboutLabel3 = nullptr;

namespace {

GUI::Label* appendLabel(const char* text, int y) {
    auto* label = makeControl<GUI::Label>(text, 100, y, 250, 16);
    mainWindow.append(label);
    return label;
}

}  // namespace

void createAboutPage() {
    aboutLabel1 = appendLabel(windowTitle, 10);
    aboutLabel2 = appendLabel("Copyright (C) the Vantrel developers", 30);
    aboutLabel3 = appendLabel("https://vantrel.example.org", 50);
    aboutGroup[0] = aboutLabel1;
    aboutGroup[1] = aboutLabel2;
    aboutGroup[2] = aboutLabel3;
}

}  // namespace VTR
