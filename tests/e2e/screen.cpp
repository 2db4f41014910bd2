/*
 * Copies a screen rectangle into a 24-bit device-independent bitmap and writes it as a BMP file.
 * Around computes such a rectangle from a window plus a margin.
 */
#include "screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "win/handles.h"

namespace tour {

bool Capture(RECT area, const std::wstring& path) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // A positive height requests bottom-up rows, the order the BMP file stores them in.
    BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB};
    // Each row is padded to a multiple of 4 bytes: width 101 gives 303 bytes, rounded to 304.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * height);
    {
        win::ClientDC screen(nullptr);
        win::UniqueDC memory(::CreateCompatibleDC(screen.get()));
        win::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.get(), width, height));
        {
            // The selection is undone at the end of this block, before GetDIBits reads the bitmap
            // out of the memory DC.
            win::Select select(memory.get(), bitmap.get());
            ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
        }
        ::GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                    DIB_RGB_COLORS);
    }

    BITMAPFILEHEADER file{};
    // The BMP file signature.
    file.bfType = 0x4D42;
    // Pixels follow the two headers directly, with no colour table, as 24-bit BI_RGB needs none.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    const std::unique_ptr<FILE, int (*)(FILE*)> out(_wfopen(path.c_str(), L"wb"), &fclose);
    // Returns false only when the file cannot be opened for writing.
    if (!out) return false;
    fwrite(&file, sizeof file, 1, out.get());
    fwrite(&info, sizeof info, 1, out.get());
    fwrite(pixels.data(), 1, pixels.size(), out.get());
    std::wprintf(L"%ls\n", path.c_str());
    return true;
}

RECT Around(HWND hwnd, int margin) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    // Only the left and top edges are clamped to 0; right and bottom keep the full margin.
    return {std::max(0L, rect.left - margin), std::max(0L, rect.top - margin), rect.right + margin,
            rect.bottom + margin};
}

}  // namespace tour
