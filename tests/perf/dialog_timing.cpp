// The viewer's two dialogs timed from the menu command to the dialog painted,
// against a floor: the same dialog written plainly against the platform (no
// toolkit), with the same controls at the same places, the same texts, fonts
// and lists, the picker made of a plain field and a "..." button, shown modal
// over the viewer in the same way. The two take turns, each round in another
// order, so they share the machine's load.
//   tolvane_dialog_timing.exe time RUNS    the figures
//   tolvane_dialog_timing.exe dump         every window on show of each dialog
//                                          and of its floor: class, place, style, text
//
// "Painted": the dialog is on show, and neither it nor any window on it that
// shows has anything left to paint (no update region), seen after the last
// paint message of the dialog's windows has been handled. The viewer is made
// directly, with its capture command made to start nothing.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "clock.h"
#include "window_dump.h"
#include "program/toolkit_settings.h"
#include "resources/resource.h"
#include "viewer/Form2.h"
#include "viewer/Form4.h"
#include "viewer/portable/dialog_values.h"
#include "win/app.h"

namespace {

using perf::DumpWindow;
using perf::Utf8;

// --- Figures --------------------------------------------------------------------------------

struct Figures {
    // The times of one contender's successful openings, in the order they were added; Median sorts
    // a copy, so that order is kept.
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    double Median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        if (n == 0) return 0;
        // Odd count takes the middle value, even count the mean of the two middle ones: {3,1,2}
        // gives 2, {4,1,3,2} gives (2+3)/2 = 2.5; no values give 0.
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // Min and Max also give 0 when empty, so a contender whose every opening failed prints zeros
    // instead of reading past the vector.
    double Min() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
    void Print(const char* what) const {
        // The name is padded to 44 columns so the figures of the four contenders line up.
        std::printf("%-44s runs=%zu median_ms=%.2f min_ms=%.2f max_ms=%.2f\n", what, values.size(), Median(), Min(),
                    Max());
    }
};

// --- Watching a dialog come up --------------------------------------------------------------

constexpr UINT kProbe = WM_APP + 1;
// Timer id on the probe window; after kGiveUpMs (10 s) without the dialog seen painted, the
// opening is abandoned.
constexpr UINT_PTR kGiveUp = 1;
constexpr UINT kGiveUpMs = 10000;

// One watch shared by the two hooks, the probe procedure and TimeOpening, so only one opening is
// watched at a time; TimeOpening resets it before each.
struct Watch {
    HWND owner = nullptr;    // the viewer: the dialog is the window it owns that shows
    HWND dialog = nullptr;   // found when it shows
    HWND probe = nullptr;    // our message window
    // True while a kProbe message is queued: PostProbe sets it and ProbeProcedure clears it, so a
    // burst of paints queues a single look.
    bool probePending = false;
    // Below zero means not yet seen painted; every test is `painted < 0`.
    double painted = -1;     // when it was seen painted
    bool gaveUp = false;
    std::function<void(HWND)> onPainted;  // closes the dialog, or looks at it first
} watch;

// A hidden window has nothing to paint. GetUpdateRect with FALSE only asks for the region and
// erases nothing; EnumChildWindows walks every descendant, not just direct children.
bool NeedsPaint(HWND window) {
    if (!::IsWindowVisible(window)) return false;
    RECT rect{};
    if (::GetUpdateRect(window, &rect, FALSE)) return true;
    bool any = false;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            // The lambda captures nothing, so it converts to the plain callback; the result flag
            // travels through the LPARAM instead.
            RECT r{};
            if (::IsWindowVisible(child) && ::GetUpdateRect(child, &r, FALSE)) {
                *reinterpret_cast<bool*>(found) = true;
                // Returning FALSE stops the walk at the first shown descendant that still has an
                // update region.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&any));
    return any;
}

// No probe window (before it is made) or a look already queued: nothing is posted.
void PostProbe() {
    if (watch.probePending || !watch.probe) return;
    watch.probePending = true;
    ::PostMessageW(watch.probe, kProbe, 0, 0);
}

// False until the dialog has been found; IsChild accepts descendants at any depth, so the controls
// inside pickers and frames count.
bool OfDialog(HWND window) { return watch.dialog && (window == watch.dialog || ::IsChild(watch.dialog, window)); }

// The dialog showing: from here on, each paint of its windows is followed by a look.
LRESULT CALLBACK AfterSent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        // The dialog is the first window owned by the viewer whose WM_SHOWWINDOW (wParam nonzero,
        // being shown) has been handled; owner is null between openings, so nothing is caught
        // then.
        if (sent.message == WM_SHOWWINDOW && sent.wParam && !watch.dialog && watch.owner &&
            ::GetWindow(sent.hwnd, GW_OWNER) == watch.owner) {
            watch.dialog = sent.hwnd;
            // A first look at once; if the dialog still has something to paint, the paint messages
            // that follow bring more looks.
            PostProbe();
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A paint message of the dialog's taken from the queue: a look once it is handled
// (a posted message comes before the next paint).
LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam) {
    // Only messages actually removed count, so a WM_PAINT peeked without removal does not trigger
    // a look.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const auto& msg = *reinterpret_cast<const MSG*>(lParam);
        // Once painted is recorded no further looks are posted for this opening.
        if (msg.message == WM_PAINT && OfDialog(msg.hwnd) && watch.painted < 0) PostProbe();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ProbeProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kProbe) {
        // Cleared before the check, so a later paint can queue a new look even if this one finds
        // work left.
        watch.probePending = false;
        // If any shown window of the dialog still has an update region nothing is recorded, and
        // the next WM_PAINT taken brings another look.
        if (watch.painted < 0 && watch.dialog && ::IsWindowVisible(watch.dialog) && !NeedsPaint(watch.dialog)) {
            // Timed when the look runs, so the handling of the last paint message is included.
            watch.painted = Now();
            ::KillTimer(hwnd, kGiveUp);
            // Set by wmain: closes the dialog, after dumping its windows in dump mode.
            if (watch.onPainted) watch.onPainted(watch.dialog);
        }
        return 0;
    }
    // After 10 s the opening counts as failed; the dialog is closed only if it was found.
    if (msg == WM_TIMER && wParam == kGiveUp) {
        ::KillTimer(hwnd, kGiveUp);
        watch.gaveUp = true;
        if (watch.dialog) ::PostMessageW(watch.dialog, WM_CLOSE, 0, 0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Runs `open` (which returns once its dialog has closed); the time from the call to
// the dialog painted, or -1.
double TimeOpening(HWND owner, const std::function<void()>& open) {
    // Every field is reset, so a previous opening's dialog or time cannot leak into this one.
    watch.owner = owner;
    watch.dialog = nullptr;
    watch.painted = -1;
    watch.gaveUp = false;
    watch.probePending = false;
    ::SetTimer(watch.probe, kGiveUp, kGiveUpMs, nullptr);
    // Taken before `open`, so the handling of the menu command is part of the figure.
    const double start = Now();
    // The hooks and the probe do their work inside this call, in the dialog's message loop on this
    // same thread.
    open();
    ::KillTimer(watch.probe, kGiveUp);
    // Clearing owner keeps AfterSent from taking windows shown between openings for a dialog.
    watch.owner = nullptr;
    watch.dialog = nullptr;
    // Example: start 1200.0 and painted 1234.5 give 34.5 ms; never painted, or given up, gives -1.
    return watch.painted < 0 || watch.gaveUp ? -1 : watch.painted - start;
}

// Handles what is queued until the thread has had nothing to do for a while.
void Settle() {
    // Three 10 ms waits in a row with nothing arriving end it, about 30 ms of quiet; any message
    // handled resets the count.
    for (int quiet = 0; quiet < 3;) {
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            quiet = 0;
            win::Dispatch(msg);
            continue;
        }
        // No handles, so it only waits up to 10 ms for input of any kind and returns early when
        // some arrives.
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT) == WAIT_TIMEOUT) ++quiet;
    }
}

// --- The floors: the two dialogs written plainly ----------------------------------------------

HINSTANCE instance;

// Twips to pixels at 1440 per inch: 120 twips at 96 dpi is 8 px, 5445 is 363.
int Px(int twips, UINT dpi) { return ::MulDiv(twips, static_cast<int>(dpi), 1440); }

// The floors' fonts default to the GB2312 character set, neither bold nor italic.
HFONT MakeFont(const wchar_t* face, double points, UINT dpi, bool bold = false, bool italic = false,
               BYTE charset = GB2312_CHARSET) {
    LOGFONTW font{};
    // A negative height asks for the character height in pixels: 9 points at 96 dpi is -12.
    font.lfHeight = -static_cast<int>(std::lround(points * dpi / 72.0));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic;
    font.lfCharSet = charset;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

// Every control of the floors is a shown child that clips its siblings.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOTIFY | SS_NOPREFIX | WS_GROUP;
constexpr DWORD kTextBox = kChild | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;
// BS_3STATE is not automatic: clicking does not change its state.
constexpr DWORD kCheck = kChild | BS_3STATE | WS_TABSTOP | WS_GROUP;
constexpr DWORD kCombo = kChild | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP;

// The state of one floor dialog; the global `plain` points at it while it runs so the window
// procedures can reach it.
struct Plain {
    HWND form = nullptr;
    UINT dpi = 96;
    HFONT font = nullptr;
    // Control ids, one per Make or Label call, from 100 upward.
    int nextId = 100;
    // Cleared by a button click or WM_CLOSE; RunModal's loop stops on it.
    bool running = true;
    HWND sample = nullptr;  // Form4's sample
    std::vector<HWND> colourFields;
    // Labels whose background PlainProcedure leaves transparent.
    std::vector<HWND> transparent;

    // Place and size are given in twips and converted with the form's dpi; the font defaults to
    // the dialog font.
    HWND Make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int left, int top,
              int width, int height, HFONT withFont = nullptr) {
        HWND hwnd = ::CreateWindowExW(exStyle, cls, text, style, Px(left, dpi), Px(top, dpi), Px(width, dpi),
                                      Px(height, dpi), parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), instance, nullptr);
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(withFont ? withFont : font), FALSE);
        return hwnd;
    }
    // A label is as large as its text.
    HWND Label(HDC measure, HWND parent, const wchar_t* text, int left, int top) {
        RECT size{};
        ::DrawTextW(measure, text, -1, &size, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        HWND hwnd = ::CreateWindowExW(0, L"STATIC", text, kLabel, Px(left, dpi), Px(top, dpi), size.right,
                                      size.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                                      instance, nullptr);
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return hwnd;
    }
    // The picker: a field that fills it, and "..." at its right.
    HWND Picker(HWND parent, const wchar_t* text, int left, int top, int width, int height, bool colour) {
        HWND pick = Make(parent, L"PlainPick", L"", kChild | WS_GROUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left,
                         top, width, height);
        // Colour fields stay editable; the others are read-only.
        HWND field = Make(pick, L"EDIT", text, kTextBox | (colour ? 0 : ES_READONLY), WS_EX_CLIENTEDGE, 0, 0, width,
                          height);
        // Recorded so PlainProcedure paints these fields black.
        if (colour) colourFields.push_back(field);
        Make(pick, L"BUTTON", L"...", kButton, 0, width - 275 - 30, 30, 275, height - 30);
        return pick;
    }
};

// Set only while PlainSaveDialog or PlainFontDialog runs, null otherwise.
Plain* plain = nullptr;

LRESULT CALLBACK PlainProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Controls inside pickers and frames reach here through PartsProcedure, so lParam is still the
    // control itself.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (plain) {
            const auto control = reinterpret_cast<HWND>(lParam);
            const auto dc = reinterpret_cast<HDC>(wParam);
            // A colour field: black text on black, filled with the stock black brush.
            if (std::find(plain->colourFields.begin(), plain->colourFields.end(), control) !=
                plain->colourFields.end()) {
                ::SetTextColor(dc, RGB(0, 0, 0));
                ::SetBkColor(dc, RGB(0, 0, 0));
                return reinterpret_cast<LRESULT>(::GetStockObject(BLACK_BRUSH));
            }
            // A transparent label: its text is drawn with no background fill, so the form shows
            // through.
            if (std::find(plain->transparent.begin(), plain->transparent.end(), control) !=
                plain->transparent.end()) {
                ::SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
            }
        }
        // Other controls get the default colours.
        break;
    case WM_COMMAND:
        // Any button's click ends the dialog, check boxes and the "..." buttons included.
        if (plain && HIWORD(wParam) == BN_CLICKED) plain->running = false;
        return 0;
    // Not passed on: the form is not destroyed here but by RunModal once its loop stops.
    case WM_CLOSE:
        if (plain) plain->running = false;
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A picker or a frame hands what its controls tell it to the dialog.
LRESULT CALLBACK PartsProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Without this, clicks and colour queries of controls inside a picker or frame would never
    // reach the form.
    switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The form's answer, a brush for the WM_CTLCOLOR messages, goes back to the control.
        return ::SendMessageW(::GetParent(hwnd), msg, wParam, lParam);
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// A frame with its caption in the top edge.
LRESULT CALLBACK FrameProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        // Captions longer than 31 characters are cut.
        wchar_t caption[32] = L"";
        ::GetWindowTextW(hwnd, caption, 32);
        // Before the floor's font exists, the default GUI font is used.
        HGDIOBJ old = ::SelectObject(dc, plain ? plain->font : ::GetStockObject(DEFAULT_GUI_FONT));
        SIZE text{};
        ::GetTextExtentPoint32W(dc, caption, ::lstrlenW(caption), &text);
        RECT edge = rect;
        // The etched edge starts half a text line down, so its top line runs through the middle of
        // the caption.
        edge.top += text.cy / 2;
        ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
        // The caption box starts 6 px in and is 4 px wider than the text; filling it with the face
        // colour blanks the edge's line behind the text.
        RECT label{rect.left + 6, rect.top, rect.left + 6 + text.cx + 4, rect.top + text.cy};
        ::FillRect(dc, &label, ::GetSysColorBrush(COLOR_BTNFACE));
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, caption, -1, &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    return PartsProcedure(hwnd, msg, wParam, lParam);
}

// Registered once per process; the three classes share one WNDCLASSEXW, changed between calls.
void RegisterPlainClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &PlainProcedure;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the system-colour brush convention for class backgrounds.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"PlainDialog";
    ::RegisterClassExW(&wc);
    wc.lpfnWndProc = &PartsProcedure;
    wc.lpszClassName = L"PlainPick";
    ::RegisterClassExW(&wc);
    // Set after the first two registrations, so only PlainFrame is repainted whole when resized,
    // keeping its caption and edge right.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &FrameProcedure;
    wc.lpszClassName = L"PlainFrame";
    ::RegisterClassExW(&wc);
}

// Creates the form hidden, with its client size in twips, centred on the work area.
HWND MakeForm(Plain& p, HWND owner, const wchar_t* caption, DWORD style, int width, int height, bool clip) {
    // The client size in pixels grown by AdjustWindowRectEx to the outer size for this style;
    // WS_EX_CONTROLPARENT lets IsDialogMessageW tab into the pickers and the frame.
    RECT frame{0, 0, Px(width, p.dpi), Px(height, p.dpi)};
    style |= clip ? WS_CLIPCHILDREN : 0;
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred: a 1920 px work area and a 380 px wide window give left 770.
    HWND form = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"PlainDialog", caption, style,
                                  work.left + (work.right - work.left - w) / 2,
                                  work.top + (work.bottom - work.top - h) / 2, w, h, owner, nullptr, instance,
                                  nullptr);
    // The big icon of the topmost owner, the main window with the program's icon.
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(::GetAncestor(owner, GA_ROOTOWNER), WM_GETICON,
                                                             ICON_BIG, 0));
    if (icon) ::SendMessageW(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return form;
}

// Shows the form modal over `owner` until it is closed, then destroys it.
void RunModal(Plain& p, HWND owner) {
    ::EnableWindow(owner, FALSE);
    ::ShowWindow(p.form, SW_SHOW);
    ::UpdateWindow(p.form);
    MSG msg;
    // Stops when running is cleared, on WM_QUIT or on an error (-1); messages for every window of
    // the thread, the probe and its timer included, are handled here.
    while (p.running && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // IsDialogMessageW gives the form dialog keys such as Tab between controls.
        if (::IsDialogMessageW(p.form, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
    ::DestroyWindow(p.form);
}

// The same controls, places and texts as the viewer's save dialog, with no toolkit in between.
void PlainSaveDialog(HWND owner) {
    RegisterPlainClasses();
    Plain p;
    plain = &p;
    // The screen DC gives the dpi and measures the labels.
    HDC screen = ::GetDC(nullptr);
    p.dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
    p.font = MakeFont(L"宋体", 9, p.dpi);
    p.form = MakeForm(p, owner, L"cmd ipconfig 信息", WS_POPUP | WS_CAPTION | WS_SYSMENU, 5445, 1425, true);
    // The dialog font is selected so the labels are measured in it; the old font is put back
    // before the DC is released.
    HGDIOBJ old = ::SelectObject(screen, p.font);
    p.Label(screen, p.form, L"路径", 120, 120);
    p.Picker(p.form, L"文件夹...", 120, 360, 5175, 315, false);
    p.Label(screen, p.form, L"保存文件名", 120, 720);
    p.Make(p.form, L"EDIT", L"ipconfig信息.txt", kTextBox, WS_EX_CLIENTEDGE, 120, 960, 2055, 270);
    p.Make(p.form, L"BUTTON", L"保存", kButton, 0, 2520, 840, 1335, 375);
    p.Make(p.form, L"BUTTON", L"取消", kButton, 0, 3960, 840, 1335, 375);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    RunModal(p, owner);
    ::DeleteObject(p.font);
    // Cleared after RunModal has destroyed the form, so no message of these windows meets a
    // dangling pointer.
    plain = nullptr;
}

// The floor of the font dialog; the sample uses the viewer's own text font, read in wmain.
void PlainFontDialog(HWND owner, const win::FontSpec& sampleFont) {
    RegisterPlainClasses();
    Plain p;
    plain = &p;
    HDC screen = ::GetDC(nullptr);
    p.dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
    p.font = MakeFont(L"宋体", 9, p.dpi);
    HFONT bold = MakeFont(L"宋体", 9, p.dpi, true);
    HFONT italic = MakeFont(L"宋体", 9, p.dpi, false, true);
    HFONT sample = MakeFont(sampleFont.face.c_str(), sampleFont.points, p.dpi, sampleFont.bold, sampleFont.italic,
                            sampleFont.charset);
    // A transparent label is drawn over the form: the form does not clip its children.
    p.form = MakeForm(p, owner, L"Form4", WS_OVERLAPPEDWINDOW, 6465, 2970, false);
    HGDIOBJ old = ::SelectObject(screen, p.font);
    // The check boxes are children of the frame, so their places are measured from its corner.
    HWND frame = p.Make(p.form, L"PlainFrame", L"字形：", kChild | WS_GROUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                        0, 0, 1215, 1215);
    p.Make(frame, L"BUTTON", L"加粗", kCheck, 0, 120, 240, 855, 180, bold);
    p.Make(frame, L"BUTTON", L"倾斜", kCheck, 0, 120, 430, 855, 255, italic);
    p.Make(frame, L"BUTTON", L"删除线", kCheck, 0, 120, 700, 975, 180);
    p.Make(frame, L"BUTTON", L"下划线", kCheck, 0, 120, 960, 975, 180);
    p.Label(screen, p.form, L"字体颜色", 1320, 0);
    p.Picker(p.form, L"颜色...", 1320, 240, 1575, 315, true);
    p.Label(screen, p.form, L"背景颜色", 1320, 600);
    p.Picker(p.form, L"颜色...", 1320, 840, 1575, 315, true);
    // Kept for PlainProcedure: this label is drawn without a background.
    p.transparent.push_back(p.Label(screen, p.form, L"字体大小：", 120, 1320));
    // The height, 2400 twips, includes the dropped-down list.
    HWND sizes = p.Make(p.form, L"COMBOBOX", L"", kCombo, 0, 120, 1560, 1215, 2400);
    p.Label(screen, p.form, L"字体", 1440, 1320);
    HWND faces = p.Make(p.form, L"COMBOBOX", L"", kCombo, 0, 1440, 1560, 1215, 2400);
    p.sample = p.Make(p.form, L"EDIT", L"Tolvane系列123ABC\r\n",
                      kChild | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP | WS_GROUP | WS_VSCROLL |
                          WS_HSCROLL | ES_AUTOHSCROLL,
                      WS_EX_CLIENTEDGE, 3000, 0, 3375, 2055, sample);
    p.Make(p.form, L"BUTTON", L"确定", kButton, 0, 1560, 2400, 1215, 375);
    p.Make(p.form, L"BUTTON", L"取消", kButton, 0, 3240, 2400, 1215, 375);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // The same lists and texts as the dialog's.
    for (const std::wstring& name : tolvane::Form4::ScreenFonts()) {
        ::SendMessageW(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    // The size list holds 1 to 100 as text.
    for (int size = 1; size <= 100; ++size) {
        ::SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
    }
    ::SetWindowTextW(faces, sampleFont.face.c_str());
    ::SetWindowTextW(sizes, tolvane::viewer::FontSizeText(static_cast<float>(sampleFont.points), L'.').c_str());
    RunModal(p, owner);
    // Deleted only after RunModal has destroyed every window using them.
    for (HFONT f : {p.font, bold, italic, sample}) ::DeleteObject(f);
    plain = nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the script reads them
    // Exit code 2 for usage errors, also for an unknown mode below.
    if (argc < 2) {
        std::fprintf(stderr, "usage: tolvane_dialog_timing time RUNS | dump\n");
        return 2;
    }
    instance = ::GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();
    const std::wstring mode = argv[1];
    // Default 30 runs; a value that is not a number or is below 1 gives 1.
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 30;

    // The window the viewer is opened over, with the program's icon.
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TimingMain";
    ::RegisterClassExW(&wc);
    // The window the viewer is owned by; the floors take its icon through GetAncestor.
    HWND main = ::CreateWindowExW(0, L"TimingMain", L"TolvaneIP查询器", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, instance, nullptr);
    ::ShowWindow(main, SW_SHOW);
    // The probe reuses the class description, without an icon and with ProbeProcedure.
    wc.lpfnWndProc = &ProbeProcedure;
    wc.lpszClassName = L"TimingProbe";
    wc.hIcon = nullptr;
    ::RegisterClassExW(&wc);
    // A message-only window: never shown or enumerated, it only receives the posted looks and the
    // give-up timer.
    watch.probe = ::CreateWindowExW(0, L"TimingProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);

    // win::StartProcess is handed a lambda that starts no process and returns an empty
    // win::UniqueHandle.
    win::Seam<win::StartProcessSignature>::Override noCapture{
        win::StartProcess, [](const std::wstring&, const std::wstring&, WORD) { return win::UniqueHandle{}; }};
    tolvane::Form2 viewer;
    // Exit code 3 if the viewer cannot be created.
    if (!viewer.Create(main)) return 3;
    viewer.Show();
    viewer.Text1.SetText(L"以太网适配器 本地连接:\r\n\r\n   IPv4 地址 . . . . . . : 192.168.1.2\r\n");
    // The viewer's own start-up is handled before the hooks are set, so its paints are not taken
    // for a dialog's.
    Settle();

    // Hooks on this thread only, hence no module handle; their procedures are in this program.
    HHOOK sent = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterSent, nullptr, ::GetCurrentThreadId());
    HHOOK taken = ::SetWindowsHookExW(WH_GETMESSAGE, &Taken, nullptr, ::GetCurrentThreadId());
    // The menu item is taken by reference: it belongs to the viewer, which outlives the
    // contenders.
    const auto chooseMenu = [&](const win::MenuItem& item) {
        return [&viewer, &item] { ::SendMessageW(viewer.hwnd(), WM_COMMAND, MAKEWPARAM(item.id(), 0), 0); };
    };
    // Read once, so each floor of the font dialog uses the same font as the viewer.
    const win::FontSpec sampleFont = viewer.Text1.Font();
    struct Contender {
        const char* name;
        std::function<void()> open;
        Figures figures;
        int failed = 0;
    };
    // Order matters: each dialog is followed by its floor, and the turn-taking and the ratios read
    // the list as pairs.
    std::vector<Contender> contenders = {
        {"save dialog (Form3)", chooseMenu(viewer.Bcwj)},
        {"save dialog, plain floor", [&] { PlainSaveDialog(viewer.hwnd()); }},
        {"font dialog (Form4)", chooseMenu(viewer.dfsdf)},
        {"font dialog, plain floor", [&] { PlainFontDialog(viewer.hwnd(), sampleFont); }},
    };

    int result = 0;
    if (mode == L"dump") {
        // The windows are dumped once painted, then the dialog is closed so the opening returns.
        watch.onPainted = [](HWND dialog) {
            DumpWindow(dialog, /*shownOnly=*/true);
            ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        };
        for (Contender& c : contenders) {
            std::printf("== %s\n", c.name);
            // Any dialog not seen painted makes the exit code 4.
            if (TimeOpening(viewer.hwnd(), c.open) < 0) result = 4;
            Settle();
        }
    } else if (mode == L"time") {
        watch.onPainted = [](HWND dialog) { ::PostMessageW(dialog, WM_CLOSE, 0, 0); };
        // One opening of each first, not timed: the classes registered, the code paged in.
        for (Contender& c : contenders) {
            // Warm-up results are thrown away.
            TimeOpening(viewer.hwnd(), c.open);
            Settle();
        }
        for (int run = 0; run < runs; ++run) {
            // Each pair takes turns, the dialog first in even rounds, the floor first in odd ones.
            for (size_t pair = 0; pair < contenders.size(); pair += 2) {
                for (size_t k = 0; k < 2; ++k) {
                    // Run 0 opens the dialog then its floor, run 1 the floor then the dialog, and
                    // so on.
                    Contender& c = contenders[pair + (run % 2 ? 1 - k : k)];
                    const double ms = TimeOpening(viewer.hwnd(), c.open);
                    if (ms < 0) {
                        ++c.failed;
                    } else {
                        c.figures.Add(ms);
                    }
                    // Whatever the closed dialog left queued is handled here, so it does not fall
                    // into the next opening's time.
                    Settle();
                }
            }
        }
        for (const Contender& c : contenders) {
            char what[80];
            // The label is cut at 79 characters.
            std::snprintf(what, sizeof what, "menu -> painted, %s", c.name);
            c.figures.Print(what);
            if (c.failed) {
                std::printf("  %d openings not seen painted\n", c.failed);
                // Exit code 4 as soon as one opening of any contender failed.
                result = 4;
            }
        }
        for (size_t pair = 0; pair < contenders.size(); pair += 2) {
            const Figures& dialog = contenders[pair].figures;
            const Figures& floor = contenders[pair + 1].figures;
            // Example: medians 30 and 12 ms print 2.50; a floor with a zero median or minimum,
            // such as every floor opening failed, prints 0.
            std::printf("ratio   %s / plain floor: medians %.2f, minimums %.2f\n", contenders[pair].name,
                        floor.Median() > 0 ? dialog.Median() / floor.Median() : 0,
                        floor.Min() > 0 ? dialog.Min() / floor.Min() : 0);
        }
    } else {
        // Unknown mode, exit code 2.
        result = 2;
    }
    ::UnhookWindowsHookEx(taken);
    ::UnhookWindowsHookEx(sent);
    ::DestroyWindow(viewer.hwnd());
    ::DestroyWindow(main);
    // 0 when every opening was seen painted, 4 if some were not, 2 for an unknown mode.
    return result;
}
