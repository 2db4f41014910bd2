#include "viewer/Form3.h"

#include <algorithm>
#include <vector>

#include "portable/decimal_conversion.h"
#include "viewer/Form2.h"
#include "viewer/portable/dialog_values.h"
#include "win/app.h"
#include "win/handles.h"
#include "win/text.h"

namespace tolvane {
namespace {

using win::Kind;

constexpr wchar_t kTitle[] = L"提示";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The platform's words for an error, without the line break it ends with.
std::wstring ErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (text.empty()) text = L"错误代码 " + WholeNumberText(error);
    return text;
}

// What the user is told about a file name that cannot be saved under as it
// stands; empty for a name that can.
std::wstring NameRefusal(const std::wstring& name) {
    using viewer::FileNameFault;
    switch (viewer::CheckFileName(name)) {
    case FileNameFault::None:
        break;
    case FileNameFault::Empty:
        return L"请输入文件名";
    case FileNameFault::ControlCharacter:
        return L"文件名不能包含制表符、换行符等控制字符。";
    case FileNameFault::ReservedCharacter:
        return L"文件名“" + name + L"”不能使用。\n文件名不能包含下列字符：\\ / : * ? \" < > |";
    case FileNameFault::TrailingDotOrBlank:
        return L"文件名“" + name + L"”不能使用。\n文件名不能以句点或空格结尾。";
    case FileNameFault::DeviceName:
        return L"文件名“" + name + L"”不能使用。\nCON、PRN、AUX、NUL、COM1、LPT1 等是系统保留的设备名，"
               L"加上扩展名也不能用作文件名。";
    }
    return {};
}

}  // namespace

bool Form3::Create(HWND owner) {
    const Design design{
        .className = L"TolvaneForm3",
        .caption = L"cmd ipconfig 信息",
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
        .clientWidth = 5445,
        .clientHeight = 1425,
    };
    // Tab goes picker, 保存, 取消, then the name.
    // clang-format off
    std::vector<win::ControlDef> controls = {
        {&Label1,     Kind::Label,    120,  120,    0,    0, L"路径"},
        {&ucPickBox1, Kind::Custom,   120,  360, 5175,  315, L"",                 nullptr, {.tabIndex = 0}},
        {&Label2,     Kind::Label,    120,  720,    0,    0, L"保存文件名"},
        {&Text1,      Kind::TextBox,  120,  960, 2055,  270, L"ipconfig信息.txt", nullptr, {.tabIndex = 3}},
        {&Command1,   Kind::Button,  2520,  840, 1335,  375, L"保存",             nullptr, {.tabIndex = 1}},
        {&Command2,   Kind::Button,  3960,  840, 1335,  375, L"取消",             nullptr, {.tabIndex = 2}},
    };
    // clang-format on
    if (!CreateForm(design, std::move(controls), owner)) return false;
    Form_Load();
    return true;
}

void Form3::Form_Load() {
    // The main window's icon: the one at the start of the chain of owners.
    win::TakeIconOf(hwnd(), ::GetAncestor(hwnd(), GA_ROOTOWNER));
}

// --- Saving ----------------------------------------------------------------------------

std::string Form3::FileBytes(std::wstring_view text) {
    win::CodePageText ansi = win::ToAnsi(text);
    if (ansi.complete) return std::move(ansi.bytes);
    return kUtf8Mark + win::ToCodePage(text, CP_UTF8).bytes;
}

DWORD Form3::WriteWholeFile(const std::wstring& path, std::string_view bytes) {
    // A read-only file is not replaced (the platforms differ in whether a
    // rename may do it).
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;

    std::wstring folder = viewer::FolderOf(path);
    if (folder.empty()) folder = L".";
    wchar_t temporary[MAX_PATH] = L"";
    if (!::GetTempFileNameW(folder.c_str(), L"tvn", 0, temporary)) return ::GetLastError();
    DWORD error = ERROR_SUCCESS;
    {
        win::UniqueFile file(::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) error = ::GetLastError();
        for (size_t done = 0; error == ERROR_SUCCESS && done < bytes.size();) {
            const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
            DWORD written = 0;
            if (!::WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr)) {
                error = ::GetLastError();
            } else if (written == 0) {
                error = ERROR_WRITE_FAULT;
            }
            done += written;
        }
        if (error == ERROR_SUCCESS && !::FlushFileBuffers(file.get())) error = ::GetLastError();
        if (error == ERROR_SUCCESS && !::CloseHandle(file.release())) error = ::GetLastError();
    }
    if (error == ERROR_SUCCESS &&
        !::MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS) ::DeleteFileW(temporary);
    return error;
}

void Form3::Command1_Click() {
    // Path() looks on the disk (a file search): asked once.
    const std::wstring folder = ucPickBox1.Path();
    if (folder == L"\\") {
        win::ShowMessageBox(hwnd(), L"请选择目录", kTitle, MB_OK);
        return;
    }
    const std::wstring name = Text1.Text();
    // Refused before anything is written: a name the file system would read
    // as something else would save where the user never looks.
    if (const std::wstring refusal = NameRefusal(name); !refusal.empty()) {
        win::ShowMessageBox(hwnd(), refusal, kTitle, name.empty() ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
        Text1.SetFocus();
        return;
    }
    const std::wstring file = viewer::SaveFilePath(folder, name);
    const DWORD error = WriteWholeFile(file, FileBytes(viewer_.Text1.Text()));
    if (error != ERROR_SUCCESS) {
        // The dialog stays as it is, for another folder or name.
        win::ShowMessageBox(hwnd(), L"无法保存文件：\n" + viewer::ShownFilePath(folder, name) + L"\n\n" + ErrorText(error),
                            kTitle, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndModal(IDOK);
}

void Form3::Command2_Click() { EndModal(IDCANCEL); }

void Form3::OnClick(win::Control& from) {
    if (from == Command1) Command1_Click();
    else if (from == Command2) Command2_Click();
}

}  // namespace tolvane
