// The program's resources as the compiled vantrel.rc gives them; this program links the same
// compiled file as vantrel.exe.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr WORD firstResource = 1;

std::string resourceText(LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(firstResource), type);
    if (found == nullptr) {
        return "";
    }
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(data, SizeofResource(module, found));
}

TEST(ResourcesTest, TheManifestAsksForCommonControls6TheUsersRightsAndPerMonitorDpi) {
    const std::string manifest = resourceText(MAKEINTRESOURCEA(24));
    ASSERT_FALSE(manifest.empty());
    for (
        const char* part : {
            R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
            R"(publicKeyToken="6595b64144ccf1df")",
            R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
            // Windows 10 and 11
            R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
            R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>)",
            R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>)",
        }) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

std::string versionString(const std::vector<char>& block, const std::string& name) {
    void* value = nullptr;
    UINT length = 0;
    std::vector<char> copy = block;
    const std::string path = "\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueA(copy.data(), path.c_str(), &value, &length) || length == 0) {
        return "";
    }
    return static_cast<const char*>(value);
}

TEST(ResourcesTest, TheVersionBlockNamesTheProductAndVersion1) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(firstResource), MAKEINTRESOURCEA(16));
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // VerQueryValue wants a writable block with room for its own conversions.
    std::vector<char> block(data, data + SizeofResource(module, found));
    block.resize(block.size() * 3);

    EXPECT_EQ(versionString(block, "ProductName"), "Vantrel");
    EXPECT_EQ(versionString(block, "FileDescription"), "Vantrel Server");
    EXPECT_EQ(versionString(block, "FileVersion"), "1.0");
    EXPECT_EQ(versionString(block, "ProductVersion"), "1.0");
    EXPECT_EQ(versionString(block, "OriginalFilename"), "vantrel.exe");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// The width and colour depth an icon image gives: a bitmap header, or a PNG's IHDR chunk.
struct ImageFormat {
    int width;
    int bits;
};
ImageFormat formatOf(const BYTE* image) {
    constexpr BYTE pngSignature[] = {0x89, 'P', 'N', 'G'};
    if (std::equal(std::begin(pngSignature), std::end(pngSignature), image)) {
        const BYTE* header = image + 16;  // signature 8, chunk length 4, "IHDR" 4
        const int width = (header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
        const BYTE depth = header[8];
        const BYTE colourType = header[9];  // 6: RGBA
        return {width, colourType == 6 ? 4 * depth : depth};
    }
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image);
    return {header->biWidth, header->biBitCount};
}

// Windows takes the small icon at 16, 20, 24 and 32 pixels and the large one at 32, 40, 48 and
// 64 from 100% to 200%, and 256 for Explorer's largest view: each is in the icon as it is,
// with alpha.
TEST(ResourcesTest, TheIconHoldsEverySizeWindowsAsksFor) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(firstResource), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << size;
        HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON);
        ASSERT_NE(image, nullptr) << size;
        const ImageFormat format =
            formatOf(static_cast<const BYTE*>(LockResource(LoadResource(module, image))));
        EXPECT_EQ(format.width, size);
        EXPECT_EQ(format.bits, 32) << size;
    }
}

}  // namespace
