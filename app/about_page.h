#pragma once

#include <string>

#include "gui/label.h"

namespace VTR {

extern GUI::Label* aboutLabel1;
extern GUI::Label* aboutLabel2;
// Where the user's files are: the working folder that holds vantrel.ini and the profiles.
extern GUI::Label* aboutLabel3;
// Shown only when the working folder could not be written: which folder, and where instead.
extern GUI::Label* aboutLabel4;

void createAboutPage();
// aboutLabel4, made only when the files are not where the user started the program.
void appendMovedFilesLabel();
// Fits the labels to their texts in the window's font.
void fitAboutPage();

}  // namespace VTR
