#include <cstdio>
#include <fstream>
#include <string>

#include "gui/dpi.h"
#include "gui/qr_picture.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using QrPictureTest = ToolkitTest;

constexpr const char* address = "http://192.168.1.20:9502/#ABCDEFGHJKMN";

// The control as it paints itself, in grey levels.
void writePicture(const QrPicture& picture, int width, int height, const std::string& file) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    picture.paint(memory);
    std::ofstream out(file, std::ios::binary);
    out << "P5\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = GetPixel(memory, x, y);
            out.put(
                static_cast<char>((GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3));
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

std::string zbarimg(const std::string& file) {
    const std::string answer = file + ".txt";
    std::system(("zbarimg --quiet --raw '" + file + "' >'" + answer + "' 2>/dev/null").c_str());
    std::ifstream in(answer);
    std::string line;
    std::getline(in, line);
    std::remove(answer.c_str());
    return line;
}

// Whole pixels a module, as many as fit beside the text line: about 4 at 100 %, growing with
// the DPI, and a picture that a real decoder reads back at each.
TEST_F(QrPictureTest, ModulesGrowWithTheDpiAndDecodeToTheText) {
    const struct {
        int dpi;
        int module;
        RECT code;  // 29 modules and the quiet zone of 4 on each side, centred
    } cases[] = {
        {96, 4, {156, 0, 304, 148}},
        {144, 6, {234, 0, 456, 222}},
        {192, 8, {312, 0, 608, 296}},
    };
    const int windowDpi = currentDpi;
    for (const auto& c : cases) {
        currentDpi = c.dpi;
        QrPicture picture(0, 0, 460, 170);
        ASSERT_TRUE(window->append(&picture));
        EXPECT_TRUE(picture.showCode(address));
        EXPECT_FALSE(picture.showCode(address)) << "the same text drew again";
        EXPECT_EQ(picture.symbol().version, 3);
        EXPECT_EQ(picture.modulePixels(), c.module) << c.dpi;
        const RECT code = picture.codeRect();
        EXPECT_EQ(code.left, c.code.left) << c.dpi;
        EXPECT_EQ(code.right, c.code.right) << c.dpi;
        EXPECT_EQ(code.bottom, c.code.bottom) << c.dpi;
        const std::string file = "qr_picture_" + std::to_string(c.dpi) + ".pgm";
        writePicture(picture, scaled(460), scaled(170), file);
        EXPECT_EQ(zbarimg(file), address) << c.dpi;
        std::remove(file.c_str());
        DestroyWindow(picture.getWindowHandle());
    }
    currentDpi = windowDpi;
}

TEST_F(QrPictureTest, TextTooLongForACodeShowsNoModules) {
    QrPicture picture(0, 0, 460, 170);
    ASSERT_TRUE(window->append(&picture));
    EXPECT_TRUE(picture.showCode(std::string(300, 'x')));
    EXPECT_EQ(picture.symbol().version, 0);
    EXPECT_EQ(picture.modulePixels(), 0);
    EXPECT_TRUE(picture.showCode(address));
    EXPECT_EQ(picture.symbol().version, 3);
    EXPECT_TRUE(picture.showCode(""));
    EXPECT_EQ(picture.modulePixels(), 0);
    EXPECT_EQ(picture.shownText(), "");
}

}  // namespace
