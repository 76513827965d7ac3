/*
 * Holds the gamepad page of the documentation to the table in the code. The page is read line by
 * line, its joystick button rows are cut into cells, and each row is compared with the text built
 * from the matching entry of gamepadControls.
 */
#include "input/gamepad_controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace VTR {
namespace {

// The kernel's names of the codes the pad has.
const std::map<std::uint16_t, std::string> buttonNames = {
    {0x130, "BTN_SOUTH"}, {0x131, "BTN_EAST"},   {0x133, "BTN_NORTH"},  {0x134, "BTN_WEST"},
    {0x136, "BTN_TL"},    {0x137, "BTN_TR"},     {0x13A, "BTN_SELECT"}, {0x13B, "BTN_START"},
    {0x13C, "BTN_MODE"},  {0x13D, "BTN_THUMBL"}, {0x13E, "BTN_THUMBR"},
};
// The axes that stand in for buttons: two triggers and the hat. Another axis in the code's table
// would make the at() in eventText throw until it is named here.
const std::map<std::uint16_t, std::string> axisNames = {
    {0x02, "ABS_Z"}, {0x05, "ABS_RZ"}, {0x10, "ABS_HAT0X"}, {0x11, "ABS_HAT0Y"}};

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    // Skipping the leading bar avoids an empty first cell, and the closing bar adds none at the
    // end, so a row of four columns gives four cells. Each cell needs some text, since substr
    // throws on a blank one.
    std::stringstream stream(line.substr(1));
    std::string cell;
    while (std::getline(stream, cell, '|')) {
        cells.push_back(cell.substr(cell.find_first_not_of(' '),
                                    cell.find_last_not_of(' ') - cell.find_first_not_of(' ') + 1));
    }
    return cells;
}

// What the page says a joystick button writes, as the table in the code has it.
std::string eventText(const PadControl& control) {
    if (control.kind == PadControlKind::button) {
        return "`" + buttonNames.at(control.code) + "` 1 / 0";
    }
    // The page writes negative values with the true minus sign U+2212 and not with a hyphen, so -1
    // has to be spelled the same way here.
    const std::string pressed = control.pressed < 0 ? "\u2212" + std::to_string(-control.pressed)
                                                    : std::to_string(control.pressed);
    return "`" + axisNames.at(control.code) + "` " + pressed + " / 0";
}

// The page's table is read by users writing profiles: it must say what the code does.
TEST(GamepadControls, ThePagesTableIsTheCodes) {
    std::ifstream page(VTR_GAMEPAD_PAGE);
    ASSERT_TRUE(page) << VTR_GAMEPAD_PAGE;
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("| `JOY_", 0) == 0) {
            rows.push_back(cellsOf(line));
        }
    }
    // Has to hold before the loop, which uses the row number as the index into gamepadControls.
    ASSERT_EQ(rows.size(), 17u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Numbers have two digits: row 9 is JOY_09 and row 10 is JOY_10.
        const std::string name = (i < 10 ? "JOY_0" : "JOY_") + std::to_string(i);
        SCOPED_TRACE(name);
        ASSERT_EQ(rows[i].size(), 4u);
        EXPECT_EQ(rows[i][0], "`" + name + "`");
        EXPECT_EQ(rows[i][2], eventText(gamepadControls[i]));
        EXPECT_EQ(rows[i][3], "`" + name + " (" + gamepadControls[i].caption + ")`");
    }
    // There are 20 joystick buttons but 17 controls, so the last three must be marked as having
    // none.
    for (std::size_t i = 17; i < 20; ++i) {
        EXPECT_EQ(gamepadControls[i].kind, PadControlKind::none) << i;
    }
}

}  // namespace
}  // namespace VTR
