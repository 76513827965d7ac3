#pragma once

#include <string>

#include "gui/label.h"

namespace VTR {

extern GUI::Label* aboutLabel1;
extern GUI::Label* aboutLabel2;
// Where the user's files are: the working folder that holds vantrel.ini and the profiles.
extern GUI::Label* aboutLabel3;

void createAboutPage();
// Fits the labels to their texts in the window's font.
void fitAboutPage();

}  // namespace VTR
