/*
 * Builds the About page as a column of labels 20 units apart and enters them in aboutGroup.
 * createAboutPage makes the first three and fits them; the fourth comes from a later call and only
 * when the files have moved, so code that walks the labels must expect it to be null.
 */
#include "app/about_page.h"

#include <windows.h>

#include <string>

#include "app/files_folder.h"
#include "app/main_window.h"

namespace VTR {

GUI::Label* aboutLabel1 = nullptr;
GUI::Label* aboutLabel2 = nullptr;
GUI::Label* aboutLabel3 = nullptr;
GUI::Label* aboutLabel4 = nullptr;

namespace {

constexpr DWORD pathEllipsis = 0x8000;  // SS_PATHELLIPSIS: a long path keeps both its ends

GUI::Label* appendLabel(const std::string& text, int y) {
    auto* label = makeControl<GUI::Label>(text, 100, y, 250, 16);
    appendToWindow(label);
    return label;
}

}  // namespace

void createAboutPage() {
    // Made later, after the other pages, when at all (appendMovedFilesLabel).
    aboutLabel4 = nullptr;
    aboutLabel1 = appendLabel(windowTitle, 10);
    aboutLabel2 = appendLabel("Copyright (C) the Vantrel developers", 30);
    aboutLabel3 = appendLabel(filesFolderText(), 50);
    aboutLabel3->setStyle(aboutLabel3->getStyle() | pathEllipsis);
    aboutGroup[0] = aboutLabel1;
    aboutGroup[1] = aboutLabel2;
    aboutGroup[2] = aboutLabel3;
    fitAboutPage();
}

void fitAboutPage() {
    for (GUI::Label* label : {aboutLabel1, aboutLabel2, aboutLabel3, aboutLabel4}) {
        // createAboutPage calls this while aboutLabel4 is still null.
        if (label != nullptr) {
            label->fitToText();
        }
    }
}

void appendMovedFilesLabel() {
    const std::string moved = movedFilesText();
    // An empty text means the files stayed where they were: aboutLabel4 stays null and
    // aboutGroup[3] is left untouched.
    if (moved.empty()) {
        return;
    }
    aboutLabel4 = appendLabel(moved, 70);
    aboutLabel4->setStyle(aboutLabel4->getStyle() | pathEllipsis);
    aboutGroup[3] = aboutLabel4;
}

}  // namespace VTR
