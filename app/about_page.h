#pragma once

#include "gui/label.h"

namespace VTR {

extern GUI::Label* aboutLabel1;
extern GUI::Label* aboutLabel2;
extern GUI::Label* aboutLabel3;

void createAboutPage();

}  // namespace VTR
