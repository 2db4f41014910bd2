// The file choosers of ucPickBox: a file to open (one, or several with
// MultiSelect, listed in cmbMultiSel behind the drop button) and a file to
// save, which always comes back with an extension: the default one, or one
// the user is asked for.
#include "picker/pick_steps.h"
#include "picker/portable/pick_text.h"
#include "picker/ucPickBox.h"
#include "win/app.h"
#include "win/dialogs.h"
#include "win/dpi.h"
#include "win/input_box.h"

namespace tolvane {
namespace {

constexpr wchar_t kTitle[] = L"ucPickBox";
constexpr wchar_t kPathKey[] = L"Path";
constexpr wchar_t kFilenameKey[] = L"Filename";
constexpr wchar_t kMissingExtension[] = L"The File Extension is Missing!\r\nPlease Enter a Valid Extension Below...";
constexpr wchar_t kInvalidExtension[] =
    L"     The File Extension is Invalid!\r\n\r\nFile will be saved with \".txt\" extension.";
constexpr wchar_t kFallbackExtension[] = L"txt";

// The flags of the file choosers when the control has none of its own.
constexpr DWORD kOpenFlags =
    OFN_HIDEREADONLY | OFN_CREATEPROMPT | OFN_EXPLORER | OFN_NODEREFERENCELINKS | OFN_LONGNAMES;
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES;
// The control gives the choosers no hook and no template of its own.
constexpr DWORD kNoHookOrTemplate = ~static_cast<DWORD>(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE);

}  // namespace

// --- The choosers -------------------------------------------------------------------------------

void ucPickBox::PrepareFileBlock(bool open) {
    // The filters the chooser shows; with none, the default ones, kept as the control's.
    if (s_.Filters.empty()) s_.Filters = picker::kDefaultFilters;
    filterBuffer_ = picker::BuildFilterText(s_.Filters);
    // Fresh buffers every time: no earlier name is offered again.
    fileBuffer_.assign(picker::kChooserBufferSize, L'\0');
    fileTitleBuffer_.assign(picker::kFileBufferSize, L'\0');
    defaultExtBuffer_ = s_.DefaultExt.empty() ? std::wstring() : s_.DefaultExt.substr(1);

    fileBlock_.lStructSize = sizeof fileBlock_;
    fileBlock_.hwndOwner = HostWindow();
    fileBlock_.lpstrFilter = filterBuffer_.c_str();
    fileBlock_.lpstrFile = fileBuffer_.data();
    fileBlock_.nMaxFile = static_cast<DWORD>(fileBuffer_.size());
    fileBlock_.lpstrFileTitle = fileTitleBuffer_.data();
    fileBlock_.nMaxFileTitle = static_cast<DWORD>(fileTitleBuffer_.size());
    DWORD flags = s_.FileFlags != 0 ? static_cast<DWORD>(s_.FileFlags) : open ? kOpenFlags : kSaveFlags;
    // Several names come back separated by NULs only in the explorer-style
    // chooser (the old one separates them with spaces, which names hold).
    if (open && s_.MultiSelect) flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    fileBlock_.Flags = flags & kNoHookOrTemplate;
    fileBlock_.lpstrDefExt = defaultExtBuffer_.c_str();
}

void ucPickBox::ReleaseFileBuffers() {
    fileBlock_.lpstrFile = nullptr;
    fileBlock_.lpstrFileTitle = nullptr;
    fileBlock_.lpstrFilter = nullptr;
    fileBlock_.lpstrDefExt = nullptr;
    fileBuffer_ = std::wstring();
    fileTitleBuffer_ = std::wstring();
}

picker::FileResult ucPickBox::ShowOpen() {
    PrepareFileBlock(true);
    picker::FileResult result;
    // Cancelled, or failed: nothing chosen. A choice too long is refused here.
    if (win::OpenFileDialog(fileBlock_)) {
        result = picker::ReadOpenResult(fileBuffer_, fileBlock_.nFileOffset, s_.DefaultExt);
    }
    ReleaseFileBuffers();
    return result;
}

picker::FileResult ucPickBox::ShowSave() {
    PrepareFileBlock(false);
    picker::FileResult result;
    if (win::SaveFileDialog(fileBlock_)) {
        // One name, as the chooser gives it; no more than a choice may be.
        const picker::FileResult one = picker::ReadOpenResult(fileBuffer_, 0, {});
        if (!one.Cancelled) {
            result.Count = 1;
            result.Names.push_back(picker::WithDefaultExt(one.Names[0], s_.DefaultExt));
            result.Cancelled = false;
        }
    }
    ReleaseFileBuffers();
    return result;
}

void ucPickBox::SetFileCount(int32_t n) {
    s_.FileCount = n;
    Mark(L"FileCount");
}

// Where the input box goes: its corner left of and above the middle of the
// host window's inside, in twips on the screen.
POINT ucPickBox::InputBoxPlace() const {
    HWND host = HostWindow();
    RECT window{}, client{};
    ::GetWindowRect(host, &window);
    ::GetClientRect(host, &client);
    const UINT dpi = win::DpiOf(host);
    const int left = win::PixelsToTwips(window.left, dpi);
    const int top = win::PixelsToTwips(window.top, dpi);
    const int innerWidth = win::PixelsToTwips(client.right, dpi);
    const int innerHeight = win::PixelsToTwips(client.bottom, dpi);
    return {left + win::WholeDivide(innerWidth, 2) - 2700, top + win::WholeDivide(innerHeight, 2) - 800};
}

// Asks until the user gives an extension, or takes ".txt" when told that an
// answer is not one. Cancelling the question counts as an empty answer.
std::wstring ucPickBox::AskForExtension(const std::wstring& name) {
    for (;;) {
        const std::optional<std::wstring> answer =
            win::InputBox(HostWindow(), kMissingExtension, kTitle, InputBoxPlace());
        if (const std::optional<std::wstring> extension = picker::ReadExtensionAnswer(answer.value_or(L""))) {
            return picker::AppendExtension(name, *extension);
        }
        // Cancel asks again; anything else (OK, or no box at all) takes ".txt".
        if (win::ShowMessageBox(HostWindow(), kInvalidExtension, kTitle, MB_OKCANCEL | MB_ICONEXCLAMATION) !=
            IDCANCEL) {
            return picker::AppendExtension(name, kFallbackExtension);
        }
    }
}

void ucPickBox::FocusField() {
    txtResult.SetFocus();
    // The host window takes the keyboard again (it does when a chooser
    // closes), with the field keeping the focus.
    HWND host = HostWindow();
    if (::GetActiveWindow() != host && ::IsWindowEnabled(host)) {
        ::SetActiveWindow(host);
        txtResult.SetFocus();
    }
}

// --- File to open -------------------------------------------------------------------------------

void ucPickBox::OpenBranch(const std::wstring& themeName) {
    const Steps steps(L"ucPickBox file-open pick");
    picker::FileResult result;
    steps.Attempt(L"the file chooser", [&] { result = ShowOpen(); });
    if (!result.Cancelled && result.Count > 0) {
        const bool multi = s_.MultiSelect;
        // The drop button of the layout: the push button in the classic one, else the picture.
        steps.Attempt(L"the drop button", [&] {
            if (themeName == L"None" || s_.Theme == 1) {
                cmdDrop.SetVisible(multi);
                dropShown_ = multi ? Drop::Button : Drop::None;
            } else {
                pbDrop.SetVisible(multi);
                dropShown_ = multi ? Drop::Picture : Drop::None;
            }
        });
        // The full name of each file: several come as names in one folder.
        const auto fullName = [&](size_t i) {
            return result.Folder.empty() ? result.Names[i] : picker::JoinPath(result.Folder, result.Names[i]);
        };
        if (multi) {
            steps.Attempt(L"storing the folder", [&] {
                s_.Path = QualifyPath(result.Folder.empty() ? ExtractPath(result.Names[0]) : result.Folder);
                Mark(kPathKey);
            });
            steps.Attempt(L"the file count", [&] { SetFileCount(result.Count); });
            steps.Attempt(L"emptying the list", [&] {
                s_.Filenames.assign(static_cast<size_t>(s_.FileCount), std::wstring());
                cmbMultiSel.ClearList();
            });
            steps.Attempt(L"listing the files", [&] {
                // The list shows each file shortened to the field.
                const std::optional<int16_t> width = picker::RoundTextWidth(txtResult.Width() - 40);
                for (size_t i = 0; i < result.Names.size() && i < s_.Filenames.size(); ++i) {
                    const std::wstring name = fullName(i);
                    if (width) cmbMultiSel.AddItem(TrimPathByLen(name, *width));
                    s_.Filenames[i] = name;
                }
            });
        } else {
            steps.Attempt(L"storing the file", [&] { s_.Filenames.assign(1, result.Names[0]); });
            steps.Attempt(L"storing the file's folder", [&] {
                s_.Path = QualifyPath(ExtractPath(result.Names[0]));
                Mark(kPathKey);
            });
            steps.Attempt(L"the file count", [&] { s_.FileCount = 1; });
        }
        steps.Attempt(L"marking the file name", [&] { Mark(kFilenameKey); });
        steps.Attempt(L"the field's text", [&] {
            if (!s_.UseDialogText || s_.Filenames.empty()) return;
            const int dropWidth = multi ? cmdDrop.Width() : 0;
            if (const std::optional<std::wstring> text = FieldText(s_.Filenames[0], dropWidth)) {
                txtResult.SetText(*text);
            }
        });
        steps.Attempt(L"focus to the field", [&] { txtResult.SetFocus(); });
    }
    // Also when cancelled.
    steps.Attempt(L"PathChanged", [&] { Raise(Events.PathChanged); });
}

// --- File to save -------------------------------------------------------------------------------

void ucPickBox::SaveBranch() {
    const Steps steps(L"ucPickBox file-save pick");
    picker::FileResult result;
    steps.Attempt(L"the file chooser", [&] { result = ShowSave(); });
    if (!result.Cancelled && result.Count > 0) {
        std::wstring name = result.Names[0];
        steps.Attempt(L"emptying the file name", [&] { s_.Filenames.assign(1, std::wstring()); });
        // A name to save always has an extension.
        steps.Attempt(L"the extension", [&] {
            if (!picker::HasExtension(name)) name = AskForExtension(name);
        });
        steps.Attempt(L"storing the file", [&] {
            s_.Filenames.assign(1, name);
            Mark(kFilenameKey);
        });
        steps.Attempt(L"storing the file's folder", [&] {
            s_.Path = QualifyPath(ExtractPath(name));
            Mark(kPathKey);
        });
        steps.Attempt(L"the field's text", [&] {
            if (!s_.UseDialogText) return;
            if (const std::optional<std::wstring> text = FieldText(name)) txtResult.SetText(*text);
        });
        steps.Attempt(L"the file count", [&] { SetFileCount(1); });
        steps.Attempt(L"focus to the field", [&] { txtResult.SetFocus(); });
    }
    steps.Attempt(L"PathChanged", [&] { Raise(Events.PathChanged); });
}

}  // namespace tolvane
