// The pick action of ucPickBox and its choosers: what "..." does for each
// DialogType, the results applied to the control, and the events raised in
// their fixed order after every pick, cancelled or not.
#include <shlobj.h>

#include "picker/pick_steps.h"
#include "picker/portable/pick_text.h"
#include "picker/ucPickBox.h"
#include "win/dialogs.h"

namespace tolvane {
namespace {

// The folder of the program's executable.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return picker::ExtractPath(path);
}

}  // namespace

// --- The pick action ------------------------------------------------------------------------

void ucPickBox::PickAction() {
    const Steps steps(L"ucPickBox pick");
    std::wstring themeName;
    steps.Attempt(L"the desktop's style", [&] { themeName = CurrentThemeName(); });
    // Every pick starts with the drop button hidden; only a file-open pick of
    // several files shows it again.
    steps.Attempt(L"hiding the drop button", [&] {
        dropShown_ = Drop::None;
        cmdDrop.SetVisible(false);
        pbDrop.SetVisible(false);
    });
    steps.Attempt(L"the chooser of its type", [&] {
        switch (s_.DialogType) {
        case picker::kPickColor:
            ColorBranch();
            break;
        case picker::kPickFolder:
            FolderBranch();
            break;
        case picker::kPickFont:
            FontBranch();
            break;
        case picker::kPickOpen:
            OpenBranch(themeName);
            break;
        case picker::kPickSave:
            SaveBranch();
            break;
        case picker::kPickPrinter:
            PrinterBranch();
            break;
        default:
            break;  // no chooser
        }
    });
    steps.Attempt(L"Click", [&] { Raise(Events.Click); });
    // Then a press of the left button, where the pointer is.
    steps.Attempt(L"MouseDown", [&] {
        win::MouseArgs press{.button = 1};
        RaiseMouse(Events.MouseDown, press, false);
    });
}

void ucPickBox::Show_FolderBrowse() {
    SetDialogType(picker::kPickFolder);
    PickAction();
}
void ucPickBox::Show_Font() {
    SetDialogType(picker::kPickFont);
    PickAction();
}
void ucPickBox::Show_Open() {
    SetDialogType(picker::kPickOpen);
    PickAction();
}
void ucPickBox::Show_Save() {
    SetDialogType(picker::kPickSave);
    PickAction();
}
void ucPickBox::Show_Printer() {
    SetDialogType(picker::kPickPrinter);
    PickAction();
}

// --- Colour -----------------------------------------------------------------------------------

void ucPickBox::ColorBranch() {
    const Steps steps(L"ucPickBox colour pick");
    ColorResult result;
    steps.Attempt(L"the colour chooser", [&] { result = ShowColor(); });
    if (!result.Cancelled) {
        steps.Attempt(L"storing the colour", [&] {
            s_.Color = result.Colour;
            Mark(L"Color");
        });
        steps.Attempt(L"the field's text", [&] {
            if (!s_.UseDialogText) return;
            const std::wstring text = picker::HexColorText(s_.Color);
            txtResult.SetText(text);
            s_.SavedColorText = text;
        });
        steps.Attempt(L"the field's colours", [&] {
            if (!s_.UseDialogColor) return;
            txtResult.SetBackColor(static_cast<win::OleColor>(s_.Color));
            if (s_.UseAutoForeColor) txtResult.SetForeColor(static_cast<win::OleColor>(s_.Color ^ 0xFFFFFF));
        });
        steps.Attempt(L"focus to the field", [&] { txtResult.SetFocus(); });
    }
    // Also when cancelled, with the colour as it stands.
    steps.Attempt(L"ColorChanged", [&] { Raise(Events.ColorChanged, s_.Color); });
}

ColorResult ucPickBox::ShowColor() {
    // The block lives as long as the control: the chooser starts from the
    // colour chosen at its last opening, and edits the custom colours in place.
    colorBlock_.lStructSize = sizeof colorBlock_;
    colorBlock_.hwndOwner = HostWindow();
    colorBlock_.Flags = s_.ColorFlags != 0 ? static_cast<DWORD>(s_.ColorFlags)
                                           : static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
    colorBlock_.lpCustColors = customColors_.data();
    if (!win::ChooseColorDialog(colorBlock_)) return {0, true};
    return {static_cast<int32_t>(colorBlock_.rgbResult), false};
}

// --- Folder -----------------------------------------------------------------------------------

void ucPickBox::FolderBranch() {
    const Steps steps(L"ucPickBox folder pick");
    std::wstring folder;
    steps.Attempt(L"the folder chooser", [&] { folder = ShowFolderBrowse(L"请选择文件夹:"); });
    if (folder.empty()) return;
    steps.Attempt(L"storing the folder", [&] {
        s_.Path = QualifyPath(folder);
        Mark(L"Path");
    });
    steps.Attempt(L"the field's text", [&] {
        if (!s_.UseDialogText) return;
        if (const std::optional<std::wstring> text = FieldText(Path())) txtResult.SetText(*text);
    });
}

// The folder chooser's callback: once it is ready, the control selects its
// stored path in it, through the same message callback as its windows.
int CALLBACK ucPickBox::BrowseCallback(HWND chooser, UINT msg, LPARAM lParam, LPARAM control) {
    return win::CatchAll(
        [&] {
            if (msg != BFFM_INITIALIZED) return 0;
            bool handled = false;
            LRESULT result = 0;
            HWND window = chooser;
            UINT message = msg;
            WPARAM wParam = 0;
            LPARAM data = lParam;
            reinterpret_cast<ucPickBox*>(control)->zSubclass_Proc(true, handled, result, window, message, wParam,
                                                                   data);
            return 0;
        },
        0);
}

std::wstring ucPickBox::ShowFolderBrowse(const std::wstring& Title) {
    // With no folder yet, the chooser opens at the program's own (kept, even
    // when the user cancels).
    if (s_.Path.empty()) s_.Path = ProgramFolder();
    BROWSEINFOW info{};
    info.hwndOwner = HostWindow();
    info.lpszTitle = Title.c_str();
    // By default the new dialog style, returning file-system folders only: with
    // "browse for computer" the platform would grey OK for every folder.
    info.ulFlags = s_.FolderFlags != 0 ? static_cast<UINT>(s_.FolderFlags) : BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS;
    info.lpfn = &BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    win::UniqueItemList chosen(win::BrowseForFolderDialog(info));
    if (!chosen) return {};
    std::wstring path(32768, L'\0');
    if (!::SHGetPathFromIDListEx(chosen.get(), path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)) {
        return {};
    }
    path.resize(::wcslen(path.c_str()));
    return path;
}

}  // namespace tolvane
