/*
 * Keeps a count of live SuspendRedraw guards for each window. The first guard on a visible window
 * switches drawing off and records a count of one; later guards only raise the count. The guard
 * that brings the count to zero removes the entry, switches drawing on and redraws the window, its
 * frame and all children.
 */
#include "win/redraw.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace win {
namespace {

// How many guards each window has now (user-interface thread only).
std::vector<std::pair<HWND, int>>& Suspended() {
    static std::vector<std::pair<HWND, int>> windows;
    return windows;
}

}  // namespace

void Repaint(HWND hwnd, const RECT* rect, bool erase) {
    if (hwnd && ::IsWindowVisible(hwnd)) ::InvalidateRect(hwnd, rect, erase);
}

SuspendRedraw::SuspendRedraw(HWND hwnd) : hwnd_(hwnd) {
    auto& windows = Suspended();
    const auto found = std::find_if(windows.begin(), windows.end(), [hwnd](const auto& w) { return w.first == hwnd; });
    // The list is checked before visibility because WM_SETREDRAW has already cleared the window's
    // visible bit.
    if (found != windows.end()) {
        ++found->second;
        counted_ = true;
    } else if (hwnd && ::IsWindowVisible(hwnd)) {
        ::SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
        windows.emplace_back(hwnd, 1);
        counted_ = true;
    }
}

SuspendRedraw::~SuspendRedraw() {
    if (!counted_) return;
    auto& windows = Suspended();
    const auto found = std::find_if(windows.begin(), windows.end(), [this](const auto& w) { return w.first == hwnd_; });
    if (found == windows.end() || --found->second > 0) return;
    windows.erase(found);
    if (!::IsWindow(hwnd_)) return;
    ::SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace win
