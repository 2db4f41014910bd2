// The pictures the program carries, loaded from its resources as the windows
// load them: the program's icon and the picker's button pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "win/handles.h"
#include "win/window.h"

namespace {

struct Rgb {
    int r, g, b;
};

// One strip: eight cells side by side, read top-down.
struct Strip {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Loaded as the picker loads it (the strips are stored run-length encoded),
// then read back as 24-bit pixels.
Strip Load(int id) {
    Strip strip;
    win::UniqueBitmap bitmap(
        static_cast<HBITMAP>(::LoadImageW(win::Instance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    BITMAP info{};
    if (!bitmap || !::GetObjectW(bitmap.get(), sizeof info, &info)) return strip;
    strip.width = info.bmWidth;
    strip.height = info.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), strip.width, -strip.height, 1, 24, BI_RGB};
    const int stride = (strip.width * 3 + 3) & ~3;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stride) * strip.height);
    win::ClientDC screen(nullptr);
    if (::GetDIBits(screen.get(), bitmap.get(), 0, static_cast<UINT>(strip.height), bytes.data(), &format,
                    DIB_RGB_COLORS) != strip.height) {
        return {};
    }
    for (int y = 0; y < strip.height; ++y) {
        const std::uint8_t* row = bytes.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < strip.width; ++x) strip.pixels.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return strip;
}

// Mean difference per channel between two cells of a strip.
double CellDifference(const Strip& strip, int cellWidth, int a, int b) {
    long total = 0;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            const Rgb p = strip.At(a * cellWidth + x, y), q = strip.At(b * cellWidth + x, y);
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return static_cast<double>(total) / (3.0 * strip.height * cellWidth);
}

TEST(PickerPicturesTest, EveryLookAndScaleIsAStripOfEightDistinctButtonsOnWhite) {
    const struct {
        const char* look;
        int base;
    } looks[] = {{"Blue", IDB_PICKER_BLUE}, {"HomeStead", IDB_PICKER_HOMESTEAD}, {"Metallic", IDB_PICKER_METALLIC}};
    const int dpis[] = {96, 120, 144, 192};
    for (const auto& look : looks) {
        for (int scale = 0; scale < 4; ++scale) {
            const int dpi = dpis[scale];
            SCOPED_TRACE(std::string(look.look) + " at " + std::to_string(dpi) + " DPI");
            // The picture boxes are 255 x 285 twips.
            const int cellWidth = ::MulDiv(255, dpi, 1440), cellHeight = ::MulDiv(285, dpi, 1440);
            const Strip strip = Load(look.base + scale);
            ASSERT_EQ(strip.width, 8 * cellWidth);
            ASSERT_EQ(strip.height, cellHeight);
            for (int cell = 0; cell < 8; ++cell) {
                // The corners are the control's white background.
                for (const POINT corner : {POINT{0, 0}, POINT{cellWidth - 1, 0}, POINT{0, cellHeight - 1},
                                           POINT{cellWidth - 1, cellHeight - 1}}) {
                    const Rgb p = strip.At(cell * cellWidth + corner.x, corner.y);
                    EXPECT_GE(p.r + p.g + p.b, 3 * 250) << "cell " << cell << " at " << corner.x << "," << corner.y;
                }
            }
            // Normal, Hot, Pressed and Disabled of each button differ plainly from one another,
            // and the "..." button differs from the drop arrow.
            for (int button = 0; button < 2; ++button) {
                for (int a = 0; a < 4; ++a) {
                    for (int b = a + 1; b < 4; ++b) {
                        EXPECT_GT(CellDifference(strip, cellWidth, 4 * button + a, 4 * button + b), 6.0)
                            << "button " << button << ", states " << a << " and " << b;
                    }
                }
            }
            EXPECT_GT(CellDifference(strip, cellWidth, 0, 4), 3.0);
        }
    }
}

// Every size of the icon loads and shows the globe, each stored as PNG, the
// small ones too.
TEST(ProgramIcon, EverySizeLoadsAndShowsTheGlobe) {
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(std::to_string(size) + " px");
        // The image stored for this size itself, not another one scaled.
        HRSRC group = ::FindResourceW(win::Instance(), MAKEINTRESOURCEW(IDI_APP), RT_GROUP_ICON);
        ASSERT_TRUE(group);
        auto* directory = static_cast<BYTE*>(::LockResource(::LoadResource(win::Instance(), group)));
        const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC image = ::FindResourceW(win::Instance(), MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_TRUE(image);
        auto* data = static_cast<BYTE*>(::LockResource(::LoadResource(win::Instance(), image)));
        const DWORD length = ::SizeofResource(win::Instance(), image);
        const bool png = length > 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
        EXPECT_TRUE(png);
        win::UniqueIcon icon(::CreateIconFromResourceEx(data, length, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
        ASSERT_TRUE(icon);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon.get(), &info));
        win::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
        BITMAP stored{};
        ::GetObjectW(colour.get(), sizeof stored, &stored);
        EXPECT_EQ(stored.bmWidth, size);
        // Drawn over white: white at the corner, outside the round globe; colour in the middle.
        BITMAPINFO format{};
        format.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB};
        void* bits = nullptr;
        win::ClientDC screen(nullptr);
        win::UniqueBitmap canvas(::CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        win::UniqueDC dc(::CreateCompatibleDC(screen.get()));
        ASSERT_TRUE(canvas && dc);
        const HGDIOBJ old = ::SelectObject(dc.get(), canvas.get());
        const RECT all{0, 0, size, size};
        ::FillRect(dc.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(::DrawIconEx(dc.get(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL));
        ::GdiFlush();
        const auto pixel = [&](int x, int y) { return static_cast<const std::uint32_t*>(bits)[y * size + x] & 0xFFFFFF; };
        EXPECT_EQ(pixel(0, 0), 0xFFFFFFu);
        EXPECT_NE(pixel(size / 2, size / 2), 0xFFFFFFu);
        ::SelectObject(dc.get(), old);
    }
}

}  // namespace
