// Screenshots of the picker control: a window with a picker in each look
// (classic push buttons, Blue, HomeStead, Metallic) and each state (normal,
// hot, pressed, disabled), one BMP file per look. The hot one is hot because
// the pointer is over it, so the looks are shot one by one.
//   tolvane_picker_shots.exe OUTPUT_FOLDER NAME_SUFFIX
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <array>
#include <string>
#include <vector>

#include "picker/ucPickBox.h"
#include "program/toolkit_settings.h"
#include "screen.h"
#include "win/app.h"
#include "win/form.h"

namespace {

using win::Kind;

// The counts give the grid's rows (looks) and columns (states); the name tables and the file names
// in wmain follow the same order.
constexpr int kLooks = 4;
constexpr int kStates = 4;
constexpr const wchar_t* kLookNames[kLooks] = {L"Classic (Theme 1)", L"Blue (Theme 2)", L"HomeStead (Theme 3)",
                                               L"Metallic (Theme 4)"};
constexpr const wchar_t* kStateNames[kStates] = {L"Normal", L"Hot", L"Pressed", L"Disabled"};

class Gallery : public win::Form {
public:
    ~Gallery() override { Destroy(); }

    bool Create() {
        // Width is the label column plus one 2000-wide cell per state, 120 + 1900 + 4 * 2000 =
        // 10020; height is the header row plus one 480-high row per look, 480 + 4 * 480 = 2400.
        const Design design{.className = L"TolvanePickerGallery",
                            .caption = L"ucPickBox",
                            .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                            .clientWidth = 120 + 1900 + kStates * 2000,
                            .clientHeight = 480 + kLooks * 480};
        std::vector<win::ControlDef> controls;
        for (int s = 0; s < kStates; ++s) {
            // Each state's heading sits 20 to the right of the column it names, which starts at
            // 2000 + s * 2000.
            controls.push_back({&stateLabels[s], Kind::Label, 2020 + s * 2000, 120, 0, 0, kStateNames[s]});
        }
        for (int look = 0; look < kLooks; ++look) {
            const int top = 480 + look * 480;
            controls.push_back({&lookLabels[look], Kind::Label, 120, top + 60, 0, 0, kLookNames[look]});
            for (int s = 0; s < kStates; ++s) {
                // Each picker is 1800 by 315 in a 2000-wide column, which leaves a gap of 200
                // between neighbours.
                controls.push_back({&pickers[look][s], Kind::Custom, 2020 + s * 2000, top, 1800, 315});
            }
        }
        return CreateForm(design, std::move(controls), nullptr);
    }

    // Each picker in its look and state, as the pointer and the code would leave it.
    void Arrange() {
        for (int look = 0; look < kLooks; ++look) {
            for (int s = 0; s < kStates; ++s) {
                tolvane::ucPickBox& picker = pickers[look][s];
                // Themes are numbered from 1, so look 0 (Classic) gets theme 1 and look 3
                // (Metallic) gets theme 4, matching kLookNames.
                picker.SetTheme(look + 1);
                picker.SetDialogType(1);
                picker.SetPath(L"C:\\windows\\system32");
                HWND button = ButtonOf(look, s);
                // Column 2 is pressed with a real mouse-down. The capture the button takes is then
                // released, so the pointer moved later for the hot shots is not held by it. Column
                // 1 gets no code here: it becomes hot only when wmain puts the cursor over it.
                if (s == 2) {
                    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                    ::ReleaseCapture();
                }
                if (s == 3) picker.SetEnabled(false);
            }
        }
    }

    HWND ButtonOf(int look, int state) {
        // The classic look draws its button through cmdPick; every other look uses pbPick.
        return look == 0 ? pickers[look][state].cmdPick.hwnd() : pickers[look][state].pbPick.hwnd();
    }

    // A look's row: its label and its pickers.
    RECT RowOf(int look) const {
        // The row starts as the label's screen rectangle and grows by each picker's; the 8-pixel
        // inflate keeps frames and focus marks inside the shot.
        RECT row{};
        ::GetWindowRect(lookLabels[look].hwnd(), &row);
        for (const tolvane::ucPickBox& picker : pickers[look]) {
            RECT rect{};
            ::GetWindowRect(picker.hwnd(), &rect);
            ::UnionRect(&row, &row, &rect);
        }
        ::InflateRect(&row, 8, 8);
        return row;
    }

    std::array<std::array<tolvane::ucPickBox, kStates>, kLooks> pickers;
    std::array<win::Control, kLooks> lookLabels;
    std::array<win::Control, kStates> stateLabels;
};

void Pump(int ms) {
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    MSG msg;
    // The deadline is compared by signed difference, so a wrap of GetTickCount does not end the
    // pump early or make it run forever.
    while (static_cast<int>(end - ::GetTickCount()) > 0) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) win::Dispatch(msg);
        ::Sleep(10);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Exit codes: 2 missing arguments, 3 window not created, 4 some capture failed, 0 all saved.
    if (argc < 3) return 2;
    const std::wstring folder = argv[1];
    const std::wstring suffix = argv[2];
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    tolvane::ConfigureToolkit();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Gallery gallery;
    if (!gallery.Create()) return 3;
    gallery.Show();
    ::SetForegroundWindow(gallery.hwnd());
    // A first pump lets the window paint and the pickers create their buttons before Arrange sends
    // them messages.
    Pump(300);
    gallery.Arrange();
    constexpr const wchar_t* kFiles[kLooks] = {L"classic", L"blue", L"homestead", L"metallic"};
    bool saved = true;
    for (int look = 0; look < kLooks; ++look) {
        // The pointer over the "hot" picker's button.
        RECT button{};
        ::GetWindowRect(gallery.ButtonOf(look, 1), &button);
        ::SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        // Half a second of messages lets the button under the cursor notice the hover and repaint
        // as hot before the capture.
        Pump(500);
        // With &=, one failed file does not stop the rest; the file is named like
        // FOLDER\picker-blue-SUFFIX.bmp.
        saved &= tour::Capture(gallery.RowOf(look), folder + L"\\picker-" + kFiles[look] + L"-" + suffix + L".bmp");
    }
    saved &= tour::Capture(tour::Around(gallery.hwnd(), 8), folder + L"\\picker-all-" + suffix + L".bmp");
    return saved ? 0 : 4;
}
