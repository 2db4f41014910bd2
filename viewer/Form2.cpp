#include "viewer/Form2.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "portable/readable_text.h"
#include "viewer/Form3.h"
#include "viewer/Form4.h"
#include "win/app.h"
#include "win/handles.h"
#include "win/text.h"

namespace tolvane {
namespace {

using win::Kind;

constexpr wchar_t kCaptureName[] = L"tolvanecmdipconfig.txt";
constexpr UINT_PTR kTimer1 = 1;
// What a screen reader calls the box that shows the capture (either of the two).
constexpr wchar_t kBoxName[] = L"ipconfig 信息";

// What Text1 shows of a capture: ipconfig prints a few hundred short lines
// for the adapters of even a busy machine. A capture beyond that (a broken
// command, a file of one endless line) is cut with a mark, so that the
// wrapping box lays it out in a moment. More than enough of the file is read
// for that.
constexpr TextBounds kCaptureBounds{1000, 200};
constexpr LONGLONG kMaxCaptureBytes = 1024 * 1024;

// The temporary folder with its trailing backslash, as GetTempPath reports
// it (TMP, TEMP, the profile or the Windows folder); empty if it reports
// none. The length is asked for first, so a path of any length fits; asked
// again should the folder have grown in between.
std::wstring TemporaryFolder() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD size = ::GetTempPathW(0, nullptr);  // with the terminating NUL
        if (size == 0) return {};
        std::wstring folder(size, L'\0');
        const DWORD length = ::GetTempPathW(size, folder.data());
        if (length == 0) return {};
        if (length < size) {
            folder.resize(length);
            return folder;
        }
    }
    return {};
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

bool Form2::Create(HWND owner) {
    // clang-format off
    const std::vector<win::MenuDef> menus = {
        {&AKF,    0, L"文件(&F)"},
        {&asdasd, 1, L"刷新信息(&S)"},
        {&Bcwj,   1, L"保存文件(&V)"},
        {&fdsf,   1, L"-"},
        {&dsadf,  1, L"结束整个程序"},
        {&fdfas,  1, L"-"},
        {&df,     1, L"退出本窗口(&X)"},
        {&dfe,    0, L"格式(&O)"},
        {&sdasde, 1, L"自动换行(&W)", true},
        {&dfsdf,  1, L"字体(&F)"},
    };
    // clang-format on
    win::UniqueMenu menuBar = win::CreateMenuBar(menus);
    const Design design{
        .className = L"TolvaneForm2",
        .caption = L"Cmd Ipconfig 信息",
        .style = WS_OVERLAPPEDWINDOW,
        .clientWidth = 8040,
        .clientHeight = 5880,
        .menu = menuBar.get(),
    };
    // Text1 has no horizontal scroll bar, so its long lines wrap; Text2's do
    // not. The designed places never show: the resize rule lays both out.
    // clang-format off
    std::vector<win::ControlDef> controls = {
        {&Text1, Kind::TextArea,    0,    0, 6615, 4695, L"", nullptr, {.style = WS_VSCROLL, .name = kBoxName}},
        {&Text2, Kind::TextArea, 1200, 1200, 4935, 3615, L"", nullptr, {.style = WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL, .hidden = true, .name = kBoxName}},
    };
    // clang-format on
    if (!CreateForm(design, std::move(controls), owner)) return false;
    menuBar.release();  // the window destroys its menu bar
    // No length limit on what the user types, beyond memory.
    for (const win::Control* box : {&Text1, &Text2}) ::SendMessageW(box->hwnd(), EM_SETLIMITTEXT, 0, 0);
    Timer1.Create(hwnd(), kTimer1, 1500, true);
    Form_Load(owner);
    return true;
}

void Form2::Form_Load(HWND mainWindow) {
    win::TakeIconOf(hwnd(), mainWindow);
    TempFolder = TemporaryFolder();
    RunIpconfigCapture();
    // The command has hardly started: this first try finds it still running.
    // Its end brings the capture, and Timer1 tries again meanwhile.
    LoadCaptureFile();
}

std::wstring Form2::CaptureFile() const { return TempFolder + kCaptureName; }

// --- Capture ----------------------------------------------------------------

void Form2::RunIpconfigCapture() {
    // Both programs by their full path in the system folder, never through
    // the search path (a program of that name in the current folder must not
    // run). The capture file's path is quoted, so blanks, & and the like in
    // the temporary folder stay part of the path.
    const std::wstring system = win::SystemFolder();
    if (system.empty()) return;
    const std::wstring cmd = system + L"\\cmd.exe";
    const std::wstring ipconfig = system + L"\\ipconfig.exe";
    // With /s, cmd takes off the outer quotes and runs the rest as it stands.
    const std::wstring line =
        Quoted(cmd) + L" /s /c \"" + Quoted(ipconfig) + L" /all >" + Quoted(CaptureFile()) + L"\"";
    // An earlier capture goes first. One that cannot go (in a folder that
    // takes no writes, held by another program) is told from a capture of
    // this opening by its time and size.
    ::DeleteFileW(CaptureFile().c_str());
    earlier_ = StampOf(CaptureFile());
    capture_ = win::StartProcess(cmd, line, SW_HIDE);
    if (capture_) CaptureCommand.Start(capture_.get());
}

std::optional<Form2::FileStamp> Form2::StampOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return FileStamp{
        .written = (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime,
        .size = (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
    };
}

void Form2::LoadCaptureFile() {
    // Only the capture of this opening is read, and only once its command
    // has ended: before that the file may still be an earlier opening's, or
    // half written. A command that could not start brings no capture.
    if (!capture_ || ::WaitForSingleObject(capture_.get(), 0) != WAIT_OBJECT_0) return;
    // A file as it was before the command ran is an earlier capture: the
    // command could not write its own. (cmd's exit code does not tell: Wine's
    // is 0 when the redirection fails.)
    if (StampOf(CaptureFile()) == earlier_) return;
    // Shared with everyone, so reading never makes a writer fail. No file,
    // or any failure below: Text1 stays as it is.
    win::UniqueFile file(::CreateFileW(CaptureFile().c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return;
    // Only what the box can show is read of a capture that runs on.
    std::string bytes(static_cast<size_t>(std::min<LONGLONG>(size.QuadPart, kMaxCaptureBytes)), '\0');
    DWORD read = 0;
    for (size_t done = 0; done < bytes.size(); done += read) {
        const auto wanted = static_cast<DWORD>(bytes.size() - done);
        if (!::ReadFile(file.get(), bytes.data() + done, wanted, &read, nullptr) || read == 0) return;
    }
    // cmd writes the redirected output in the ANSI code page.
    Text1.SetText(ReadableText(win::FromAnsi(bytes), kCaptureBounds));
}

void Form2::Timer1_Timer() {
    // The first tick that finds any text, captured or typed, stops the polling.
    if (Text1.Text().empty()) {
        LoadCaptureFile();
    } else {
        Timer1.SetEnabled(false);
    }
}

void Form2::CaptureCommand_Ended() {
    // Read now what the timer would read at its next tick, or what 刷新信息
    // asked for while the command ran.
    if (std::exchange(refreshWhenEnded_, false) || Text1.Text().empty()) LoadCaptureFile();
}

// --- Layout -------------------------------------------------------------------

void Form2::Form_Resize() {
    // Margins of 50 left and right, none above and 100 below. A size the box
    // cannot take (negative, as when the window is minimized) is skipped; the
    // other assignments still apply.
    const int height = ScaleHeight() - 100;
    const int width = ScaleWidth() - 100;
    for (win::Control* box : {&Text1, &Text2}) {
        box->SetTop(0);
        box->SetLeft(50);
        if (height >= 0) box->SetHeight(height);
        if (width >= 0) box->SetWidth(width);
    }
}

// --- Menus --------------------------------------------------------------------

void Form2::asdasd_Click() {
    // Reads the file again; the command is not run again. While it still
    // runs, the file is read once it has ended.
    if (capture_ && ::WaitForSingleObject(capture_.get(), 0) == WAIT_TIMEOUT) {
        refreshWhenEnded_ = true;
        return;
    }
    LoadCaptureFile();
}

// Each dialog is made afresh every time, modal over the viewer.
void Form2::Bcwj_Click() {
    Form3 dialog(*this);
    if (dialog.Create(hwnd())) dialog.ShowModal();
}

void Form2::dfsdf_Click() {
    Form4 dialog(*this);
    if (dialog.Create(hwnd())) dialog.ShowModal();
}

void Form2::dsadf_Click() { win::EndProgram(); }

void Form2::df_Click() { ::DestroyWindow(hwnd()); }

void Form2::sdasde_Click() {
    // Text flows only from Text1 to Text2: switching wrap back on shows Text1
    // as it was, and edits made in Text2 are dropped.
    const bool typing = ::GetFocus() == Text1.hwnd() || ::GetFocus() == Text2.hwnd();
    if (sdasde.Checked()) {
        Text2.SetText(Text1.Text());
        Text2.SetVisible(true);
        Text1.SetVisible(false);
    } else {
        Text1.SetVisible(true);
        Text2.SetVisible(false);
    }
    sdasde.SetChecked(!sdasde.Checked());
    // The keyboard stays with the text: the box shown takes over the focus.
    if (typing) ::SetFocus(sdasde.Checked() ? Text1.hwnd() : Text2.hwnd());
}

// --- Events -------------------------------------------------------------------

void Form2::OnResize() { Form_Resize(); }

void Form2::OnTimer(UINT_PTR id) {
    if (id == Timer1.id()) Timer1_Timer();
}

LRESULT Form2::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A command still running when the window closes is heard of no more.
    if (msg == WM_DESTROY) CaptureCommand.Cancel();
    return Form::HandleMessage(msg, wParam, lParam);
}

void Form2::OnMenu(WORD id) {
    if (id == asdasd.id()) asdasd_Click();
    else if (id == Bcwj.id()) Bcwj_Click();
    else if (id == dsadf.id()) dsadf_Click();
    else if (id == df.id()) df_Click();
    else if (id == sdasde.id()) sdasde_Click();
    else if (id == dfsdf.id()) dfsdf_Click();
}

}  // namespace tolvane
