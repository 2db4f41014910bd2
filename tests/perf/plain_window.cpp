// The floor of start-up for the main window: the same window with the same 33
// controls, written plainly against the platform, with no toolkit: every
// control created at its place with its font, the texts and colours the
// window shows at start, the computer name and system line read from the
// registry. It links only what that needs (kernel32, user32, gdi32, comctl32,
// advapi32) and carries the program's manifest and icon. scripts/measure.sh
// compares its window with the program's, control by control.
#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <string>

#include "resources/resource.h"

namespace {

HINSTANCE instance;
// Starts at 96 and is replaced by the screen's LOGPIXELSY in wWinMain before any font or control
// is made; Px and Font both read it, so anything built earlier would be sized for 96 dpi.
UINT dpi = 96;
HFONT fonts[3];  // 宋体 9 pt (the window's), 10.5 pt, 12 pt
// Compared against the control in WindowProcedure to pick a text colour; until they are created
// they stay null, and no colour message carries a null control.
HWND text4, text5, text9;

// Converts twips (1440 per inch) to pixels at the current dpi: at 96 dpi, 375 twips give
// 375*96/1440 = 25 px; at 120 dpi MulDiv rounds 31.25 to 31.
int Px(int twips) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

HFONT Font(double points) {
    LOGFONTW font{};
    // A negative height asks for the character height rather than the cell height: 9 pt at 96 dpi
    // gives 9*96/72 = 12, so -12; 10.5 pt gives -14 and 12 pt gives -16.
    font.lfHeight = -static_cast<int>(std::lround(points * dpi / 72.0));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    ::lstrcpyW(font.lfFaceName, L"宋体");
    return ::CreateFontIndirectW(&font);
}

// A page forwards what its controls tell it to the window and draws its etched edge.
LRESULT CALLBACK PageProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
        // Controls send these to their direct parent, which for page controls is the page; without
        // forwarding, the text colours and owner-drawn list items handled by WindowProcedure would
        // never apply inside a page.
        return ::SendMessageW(::GetParent(hwnd), msg, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        ::DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        // The default handler sets the system colours and returns the brush first; only the text
        // colour is changed afterwards, so the background stays the default one.
        const LRESULT brush = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        const auto control = reinterpret_cast<HWND>(lParam);
        const auto dc = reinterpret_cast<HDC>(wParam);
        if (control == text4) ::SetTextColor(dc, RGB(128, 0, 0));
        if (control == text5) ::SetTextColor(dc, RGB(0, 0, 255));
        if (control == text9) ::SetTextColor(dc, RGB(0, 0, 0));
        return brush;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // An itemID of -1 comes when the list has no items; nothing is drawn then.
        if (item.itemID == static_cast<UINT>(-1)) return TRUE;
        ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_WINDOW));
        if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &item.rcItem);
        return TRUE;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// WS_CLIPSIBLINGS matters because siblings overlap: the three pages share one rectangle, and text9
// and list1 lie at the same place.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOTIFY | SS_NOPREFIX | WS_GROUP;
constexpr DWORD kTextBox = kChild | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP;
constexpr DWORD kTextArea = kChild | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP | WS_GROUP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;
// Push-like radio buttons act as page tabs; only the first gets WS_GROUP, so the three form one
// group and checking one unchecks the others.
constexpr DWORD kPageButton = kChild | BS_AUTORADIOBUTTON | BS_PUSHLIKE;
constexpr DWORD kOption = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kList = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL |
                        WS_TABSTOP | WS_GROUP;
// WS_CLIPCHILDREN keeps the page's etched edge from painting over its own controls.
constexpr DWORD kPage = kChild | WS_GROUP | WS_CLIPCHILDREN;

// Each control made by Make or Label takes the next ID from 100 up, in creation order, so moving a
// call changes the IDs of every control after it.
int nextId = 100;

HWND Make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int left, int top,
          int width, int height, int font = 0) {
    // Place and size are given in twips and converted here; font is an index into fonts.
    HWND hwnd = ::CreateWindowExW(exStyle, cls, text, style, Px(left), Px(top), Px(width), Px(height), parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), instance, nullptr);
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[font]), FALSE);
    return hwnd;
}

// A label is as large as its text.
HWND Label(HDC measure, HWND parent, const wchar_t* text, int left, int top) {
    RECT size{};
    ::DrawTextW(measure, text, -1, &size, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", text, kLabel, Px(left), Px(top), size.right, size.bottom, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), instance, nullptr);
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[0]), FALSE);
    return hwnd;
}

std::wstring Registry(const wchar_t* key, const wchar_t* value) {
    // Holds 256 wide characters; size is passed in bytes (512).
    wchar_t buffer[256] = L"";
    DWORD size = sizeof buffer;
    // Only string values are accepted; a missing key, another type or a value too long for the
    // buffer all yield an empty string.
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
        return {};
    }
    return buffer;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hinstance, HINSTANCE, PWSTR, int show) {
    instance = hinstance;
    // The first member initialiser sets dwSize and the second dwICC.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    WNDCLASSEXW wc{sizeof wc};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WindowProcedure;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one is how a class background names a system colour.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TolvaneForm1";
    ::RegisterClassExW(&wc);
    WNDCLASSEXW page{sizeof page};
    page.style = CS_HREDRAW | CS_VREDRAW;
    page.lpfnWndProc = &PageProcedure;
    page.cbWndExtra = sizeof(LONG_PTR);
    page.hInstance = instance;
    page.hCursor = wc.hCursor;
    page.hbrBackground = wc.hbrBackground;
    page.lpszClassName = L"TolvanePage";
    ::RegisterClassExW(&page);

    HDC screen = ::GetDC(nullptr);
    // Read before the fonts and every Px call, so all sizes follow the screen's dpi.
    dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
    fonts[0] = Font(9);
    fonts[1] = Font(10.5);
    fonts[2] = Font(12);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // The client area is 4815×6195 twips (321×413 px at 96 dpi); AdjustWindowRectEx grows it to
    // the outer size the caption and borders need.
    RECT frame{0, 0, Px(4815), Px(6195)};
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area: with a 1920-pixel-wide work area and a width of 337, left is
    // (1920-337)/2 = 791.
    HWND form = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"TolvaneForm1", L"TolvaneIP查询器", style,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr,
                                  instance, nullptr);

    // Selected so that Label measures text in the window's own font; the old font is put back and
    // the DC released once every label exists.
    HGDIOBJ old = ::SelectObject(screen, fonts[0]);
    HWND option1 = Make(form, L"BUTTON", L"本机IP信息", kPageButton | WS_GROUP | WS_TABSTOP, 0, 0, 0, 1335, 375);
    Make(form, L"BUTTON", L"域名及IP所在地", kPageButton, 0, 1320, 0, 1575, 375);
    Make(form, L"BUTTON", L"手机号码归属地", kPageButton, 0, 2880, 0, 1455, 375);

    // Starts at 360 twips, just under the page buttons, and covers the form down to 4815.
    HWND frame2 = Make(form, L"TolvanePage", L"", kPage, WS_EX_CONTROLPARENT, 0, 360, 4815, 4455);
    Label(screen, frame2, L"外网IP", 120, 360);
    text4 = Make(frame2, L"EDIT", L"", kTextBox, WS_EX_CLIENTEDGE, 720, 240, 2295, 315, 1);
    Make(frame2, L"BUTTON", L"查询", kButton, 0, 3240, 240, 1335, 375);
    text5 = Make(frame2, L"EDIT", L"IP所在地", kTextBox, WS_EX_CLIENTEDGE, 120, 680, 4455, 270);
    Label(screen, frame2, L"计算机所有IP信息", 120, 1125);
    HWND option5 = Make(frame2, L"BUTTON", L"显示方式1", kOption | WS_GROUP | WS_TABSTOP, 0, 1680, 1125, 1215, 180);
    Make(frame2, L"BUTTON", L"显示方式2", kOption, 0, 3000, 1125, 1335, 180);
    text9 = Make(frame2, L"EDIT", L"", kTextArea | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 120,
                 1365, 4455, 2535);
    // Shares text9's rectangle; both are created visible.
    HWND list1 = Make(frame2, L"LISTBOX", L"", kList, WS_EX_CLIENTEDGE, 120, 1365, 4455, 2550);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SendMessageW(list1, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
    Make(frame2, L"BUTTON", L"查看cmd ipconfig 信息", kButton, 0, 2040, 3960, 2535, 375);

    // The other two pages lie at the first one's place, hidden.
    HWND frame1 = Make(form, L"TolvanePage", L"", kPage & ~WS_VISIBLE, WS_EX_CONTROLPARENT, 0, 360, 4815, 4455);
    Label(screen, frame1, L"请在下面文本框输入域名或IP地址", 120, 240);
    Make(frame1, L"EDIT", L"www.example.com", kTextBox, WS_EX_CLIENTEDGE, 120, 600, 3495, 375, 2);
    Make(frame1, L"BUTTON", L"查询", kButton, 0, 3720, 600, 975, 375);
    Label(screen, frame1, L"IP所在地信息", 120, 1080);
    Make(frame1, L"EDIT", L"IP信息\r\n", kTextArea | WS_VSCROLL, WS_EX_CLIENTEDGE, 120, 1320, 4575, 2535);

    HWND frame4 = Make(form, L"TolvanePage", L"", kPage & ~WS_VISIBLE, WS_EX_CONTROLPARENT, 0, 360, 4815, 4455);
    Label(screen, frame4, L"请输入手机号", 240, 240);
    Label(screen, frame4, L"....", 1440, 240);
    Make(frame4, L"EDIT", L"", kTextBox, WS_EX_CLIENTEDGE, 240, 480, 2535, 375, 2);
    Make(frame4, L"BUTTON", L"查询", kButton, 0, 2880, 480, 1335, 375);
    Make(frame4, L"EDIT", L"信息\r\n", kTextArea | WS_VSCROLL, WS_EX_CLIENTEDGE, 240, 1080, 3975, 2415);

    Label(screen, form, L"计算机名", 120, 5000);
    const std::wstring name =
        Registry(L"SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", L"ComputerName");
    Make(form, L"EDIT", name.c_str(), kTextBox, WS_EX_CLIENTEDGE, 960, 4920, 1095, 270);
    Make(form, L"BUTTON", L"修改计算机名", kButton, 0, 2520, 4920, 1935, 255);
    Label(screen, form, L"操作系统", 120, 5350);
    constexpr wchar_t kVersion[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    // Joined as ProductName[CurrentVersion.CurrentBuildNumber]; any value that cannot be read
    // leaves its part empty, so at worst the box shows only "[.]".
    const std::wstring system = Registry(kVersion, L"ProductName") + L"[" + Registry(kVersion, L"CurrentVersion") +
                                L"." + Registry(kVersion, L"CurrentBuildNumber") + L"]";
    Make(form, L"EDIT", system.c_str(), kTextBox, WS_EX_CLIENTEDGE, 960, 5280, 3495, 270);
    Make(form, L"BUTTON", L"退出", kButton, 0, 240, 5760, 975, 375);
    Make(form, L"BUTTON", L"关于", kButton, 0, 3600, 5760, 975, 375);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);

    ::SendMessageW(option1, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(option5, BM_SETCHECK, BST_CHECKED, 0);
    ::ShowWindow(form, show);
    ::UpdateWindow(form);
    MSG msg;
    // GetMessageW returns -1 on failure and 0 after WM_QUIT; both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Gives Tab and arrow navigation through WS_TABSTOP and WS_GROUP controls, reaching into
        // the pages because they carry WS_EX_CONTROLPARENT; a message it handles is not translated
        // or dispatched again.
        if (::IsDialogMessageW(form, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
