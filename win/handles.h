// Owning and borrowing wrappers for the handles the windows use.
// Every handle that must be closed is owned by exactly one Unique<>; DC and
// selection guards restore what they changed when they go out of scope.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <shtypes.h>

#include <utility>

namespace win {

template <class Traits>
class Unique {
public:
    using Handle = typename Traits::Handle;

    Unique() noexcept = default;
    explicit Unique(Handle h) noexcept : h_(h) {}
    Unique(Unique&& other) noexcept : h_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    ~Unique() { reset(); }

    Handle get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != Traits::none(); }
    Handle release() noexcept { return std::exchange(h_, Traits::none()); }
    void reset(Handle h = Traits::none()) noexcept {
        if (h_ != Traits::none()) Traits::close(h_);
        h_ = h;
    }

private:
    Handle h_ = Traits::none();
};

struct KernelTraits {
    using Handle = HANDLE;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::CloseHandle(h); }
};
// CreateFile reports failure with INVALID_HANDLE_VALUE rather than null.
struct FileTraits {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) { ::CloseHandle(h); }
};
struct KeyTraits {
    using Handle = HKEY;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::RegCloseKey(h); }
};
template <class T>
struct GdiTraits {
    using Handle = T;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::DeleteObject(h); }
};

struct DcTraits {
    using Handle = HDC;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::DeleteDC(h); }
};
struct MenuTraits {
    using Handle = HMENU;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::DestroyMenu(h); }
};
struct IconTraits {
    using Handle = HICON;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::DestroyIcon(h); }
};
// A module loaded with LoadLibrary (not one only looked up with GetModuleHandle).
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::FreeLibrary(h); }
};
// Global memory, as the common dialogs hand out device modes and names.
struct GlobalTraits {
    using Handle = HGLOBAL;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::GlobalFree(h); }
};
// Memory the shell allocates with the COM allocator: item ID lists.
struct ItemListTraits {
    using Handle = LPITEMIDLIST;
    static Handle none() { return nullptr; }
    static void close(Handle h) { ::CoTaskMemFree(h); }
};

using UniqueHandle = Unique<KernelTraits>;
using UniqueFile = Unique<FileTraits>;
using UniqueKey = Unique<KeyTraits>;
using UniqueFont = Unique<GdiTraits<HFONT>>;
using UniqueBrush = Unique<GdiTraits<HBRUSH>>;
using UniquePen = Unique<GdiTraits<HPEN>>;
using UniqueBitmap = Unique<GdiTraits<HBITMAP>>;
using UniqueMenu = Unique<MenuTraits>;
using UniqueIcon = Unique<IconTraits>;
using UniqueModule = Unique<ModuleTraits>;
using UniqueGlobal = Unique<GlobalTraits>;
using UniqueItemList = Unique<ItemListTraits>;
using UniqueDC = Unique<DcTraits>;  // a memory DC from CreateCompatibleDC

// BeginPaint/EndPaint for one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = ::BeginPaint(hwnd, &ps_); }
    ~PaintDC() { ::EndPaint(hwnd_, &ps_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC get() const { return dc_; }
    const RECT& dirty() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// GetDC/ReleaseDC, for measuring text outside WM_PAINT.
class ClientDC {
public:
    explicit ClientDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~ClientDC() {
        if (dc_) ::ReleaseDC(hwnd_, dc_);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// Selects a GDI object into a DC and puts the previous one back.
class Select {
public:
    Select(HDC dc, HGDIOBJ obj) : dc_(dc), old_(::SelectObject(dc, obj)) {}
    ~Select() { ::SelectObject(dc_, old_); }
    Select(const Select&) = delete;
    Select& operator=(const Select&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace win
