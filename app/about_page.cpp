#include "app/about_page.h"

#include <windows.h>

#include <string>

#include "app/main_window.h"

namespace VTR {

GUI::Label* aboutLabel1 = nullptr;
GUI::Label* aboutLabel2 = nullptr;
GUI::Label* aboutLabel3 = nullptr;

namespace {

constexpr DWORD pathEllipsis = 0x8000;  // SS_PATHELLIPSIS: a long path keeps both its ends

GUI::Label* appendLabel(const std::string& text, int y) {
    auto* label = makeControl<GUI::Label>(text, 100, y, 250, 16);
    appendToWindow(label);
    return label;
}

// The working folder, where vantrel.ini and the profile files are kept.
std::string filesFolder() {
    const DWORD length = GetCurrentDirectoryA(0, nullptr);
    std::string folder(length, '\0');
    const DWORD written = GetCurrentDirectoryA(length, folder.data());
    folder.resize(written < length ? written : 0);
    return folder;
}

}  // namespace

void createAboutPage() {
    aboutLabel1 = appendLabel(windowTitle, 10);
    aboutLabel2 = appendLabel("Copyright (C) the Vantrel developers", 30);
    aboutLabel3 = appendLabel("Settings and profiles: " + filesFolder(), 50);
    aboutLabel3->setStyle(aboutLabel3->getStyle() | pathEllipsis);
    aboutGroup[0] = aboutLabel1;
    aboutGroup[1] = aboutLabel2;
    aboutGroup[2] = aboutLabel3;
    fitAboutPage();
}

void fitAboutPage() {
    for (GUI::Label* label : {aboutLabel1, aboutLabel2, aboutLabel3}) {
        label->fitToText();
    }
}

}  // namespace VTR
