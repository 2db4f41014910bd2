// The ipconfig viewer, opened for real from the main window: the real cmd.exe
// and ipconfig.exe of the Wine prefix write the capture; the command's end,
// Timer1 and the menus bring it into the boxes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "about/GuanYu1.h"
#include "mainwindow/Form1.h"
#include "portable/readable_text.h"
#include "main_window.h"
#include "viewer/Form2.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/messages.h"
#include "win/text.h"

#include <tlhelp32.h>

using namespace testing_support;
using tolvane::Form1;
using tolvane::Form2;

namespace {

constexpr wchar_t kCaptureName[] = L"tolvanecmdipconfig.txt";

// The name ipconfig prints as the host name.
std::wstring HostName() {
    wchar_t name[256] = L"";
    DWORD size = 256;
    ::GetComputerNameExW(ComputerNameDnsHostname, name, &size);
    return name;
}

// Waits until no cmd.exe or ipconfig.exe runs: the capture a viewer started
// has been written and closed.
void WaitForCaptureCommands() {
    win::UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{sizeof entry};
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        if (_wcsicmp(entry.szExeFile, L"cmd.exe") != 0 && _wcsicmp(entry.szExeFile, L"ipconfig.exe") != 0) continue;
        win::UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (process) ::WaitForSingleObject(process.get(), 15000);
    }
}

// Sets an environment variable of this process (children inherit it) for
// the life of the guard.
class EnvironmentVariable {
public:
    EnvironmentVariable(const wchar_t* name, const std::wstring& value)
        : name_(name), had_(::GetEnvironmentVariableW(name, nullptr, 0) > 0), old_(Value(name)) {
        ::SetEnvironmentVariableW(name, value.c_str());
    }
    ~EnvironmentVariable() { ::SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }

    static std::wstring Value(const wchar_t* name) {
        std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
        value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
        return value;
    }

private:
    const wchar_t* name_;
    bool had_;
    std::wstring old_;
};

class CurrentFolder {
public:
    explicit CurrentFolder(const std::wstring& folder) {
        wchar_t old[MAX_PATH] = L"";
        ::GetCurrentDirectoryW(MAX_PATH, old);
        old_ = old;
        ::SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolder() { ::SetCurrentDirectoryW(old_.c_str()); }

private:
    std::wstring old_;
};

// What the menu sends when an item is chosen.
void Choose(const Form2& viewer, const win::MenuItem& item) {
    ::SendMessageW(viewer.hwnd(), WM_COMMAND, MAKEWPARAM(item.id(), 0), 0);
}

// A tick of Timer1, without waiting 1500 ms for it.
void Tick(const Form2& viewer) { ::SendMessageW(viewer.hwnd(), WM_TIMER, viewer.Timer1.id(), 0); }

class ViewerTest : public MainWindowTest {
protected:
    void SetUp() override {
        ::DeleteFileW((TemporaryFolder() + kCaptureName).c_str());
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // No capture of this test may write into the next one.
        WaitForCaptureCommands();
    }
    // Opens the viewer with the main window's button.
    void Open() {
        form.Command2.Click();
        ASSERT_TRUE(PumpUntil([&] { return form.Viewer() && ::IsWindowVisible(form.Viewer()->hwnd()); }));
        viewer = form.Viewer();
    }
    // Waits for the capture started at load, then lets a tick load it.
    void LoadTheCapture() {
        WaitForCaptureCommands();
        Tick(*viewer);
        ASSERT_NE(viewer->Text1.Text(), L"");
    }
    Form2* viewer = nullptr;
};

TEST_F(ViewerTest, HasItsCaptionBorderIconBoxesTimerAndMenus) {
    Open();
    HWND window = viewer->hwnd();
    EXPECT_EQ(TextOf(window), L"Cmd Ipconfig 信息");
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));  // sizable, min, max, close
    EXPECT_EQ(::GetWindow(window, GW_OWNER), form.hwnd());
    const auto mainIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(form.hwnd(), GCLP_HICON));
    ASSERT_NE(mainIcon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0)), mainIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0)), mainIcon);

    const auto styleOf = [](const win::Control& box) {
        return static_cast<DWORD>(::GetWindowLongPtrW(box.hwnd(), GWL_STYLE));
    };
    EXPECT_TRUE(viewer->Text1.Visible());
    EXPECT_FALSE(viewer->Text2.Visible());
    EXPECT_EQ(styleOf(viewer->Text1) & (ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL),
              static_cast<DWORD>(ES_MULTILINE | WS_VSCROLL));
    EXPECT_EQ(styleOf(viewer->Text2) & (ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL),
              static_cast<DWORD>(ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
    EXPECT_EQ(viewer->Text1.Text(), L"");
    EXPECT_EQ(viewer->Text2.Text(), L"");
    EXPECT_TRUE(viewer->Timer1.Enabled());
    EXPECT_EQ(viewer->Timer1.Interval(), 1500u);

    // The menus as the window really has them, and the members bound to each item.
    HMENU bar = ::GetMenu(window);
    ASSERT_EQ(::GetMenuItemCount(bar), 2);
    const auto captionAt = [](HMENU menu, int position) {
        wchar_t caption[64] = L"";
        ::GetMenuStringW(menu, static_cast<UINT>(position), caption, 64, MF_BYPOSITION);
        return std::wstring(caption);
    };
    EXPECT_EQ(captionAt(bar, 0), L"文件(&F)");
    EXPECT_EQ(captionAt(bar, 1), L"格式(&O)");
    EXPECT_EQ(viewer->AKF.Caption(), L"文件(&F)");
    EXPECT_EQ(viewer->dfe.Caption(), L"格式(&O)");
    struct Item {
        const win::MenuItem* item;
        const wchar_t* caption;  // "-" for a separator
        bool checked;
    };
    const std::vector<Item> menus[] = {
        {{&viewer->asdasd, L"刷新信息(&S)", false},
         {&viewer->Bcwj, L"保存文件(&V)", false},
         {&viewer->fdsf, L"-", false},
         {&viewer->dsadf, L"结束整个程序", false},
         {&viewer->fdfas, L"-", false},
         {&viewer->df, L"退出本窗口(&X)", false}},
        {{&viewer->sdasde, L"自动换行(&W)", true}, {&viewer->dfsdf, L"字体(&F)", false}},
    };
    for (int m = 0; m < 2; ++m) {
        HMENU menu = ::GetSubMenu(bar, m);
        ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(menus[m].size()));
        for (int position = 0; position < static_cast<int>(menus[m].size()); ++position) {
            const Item& item = menus[m][static_cast<size_t>(position)];
            SCOPED_TRACE(item.caption);
            const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
            const bool separator = std::wstring(item.caption) == L"-";
            EXPECT_EQ((state & MF_SEPARATOR) != 0, separator);
            EXPECT_EQ(item.item->IsSeparator(), separator);
            if (!separator) {
                EXPECT_EQ(captionAt(menu, position), item.caption);
                EXPECT_EQ(::GetMenuItemID(menu, position), item.item->id());
            }
            EXPECT_EQ((state & MF_CHECKED) != 0, item.checked);
            EXPECT_EQ(item.item->Checked(), item.checked);
        }
    }
}

// --- Geometry: these also run on a 144 DPI screen ------------------------------

TEST_F(ViewerTest, GeometryOpensCentredWithA8040By5880TwipClientArea) {
    Open();
    const UINT dpi = win::SystemDpi();
    ASSERT_EQ(dpi, SessionDpi());
    EXPECT_EQ(ClientSize(viewer->hwnd()).cx, win::TwipsToPixels(8040, dpi));
    EXPECT_EQ(ClientSize(viewer->hwnd()).cy, win::TwipsToPixels(5880, dpi));

    RECT window{};
    ::GetWindowRect(viewer->hwnd(), &window);
    MONITORINFO monitor{sizeof monitor};
    ::GetMonitorInfoW(::MonitorFromWindow(viewer->hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_NEAR(window.left - monitor.rcWork.left, monitor.rcWork.right - window.right, 1);
    EXPECT_NEAR(window.top - monitor.rcWork.top, monitor.rcWork.bottom - window.bottom, 1);

    // Both boxes fill the client area but for 50 on the left and right and 100 below.
    for (const win::Control* box : {&viewer->Text1, &viewer->Text2}) {
        const RECT rect = RectInParent(box->hwnd());
        EXPECT_EQ(rect.left, win::TwipsToPixels(50, dpi));
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right - rect.left, win::TwipsToPixels(8040 - 100, dpi));
        EXPECT_EQ(rect.bottom - rect.top, win::TwipsToPixels(5880 - 100, dpi));
    }
}

TEST_F(ViewerTest, GeometryResizingLaysTheBoxesOutAndSkipsSizesTheyCannotTake) {
    Open();
    HWND window = viewer->hwnd();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool heightSkipped;  // the client area is then under 100 twips high
        bool widthSkipped;
    };
    const auto sizeTo = [&](int width, int height) {
        return [=] { ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER); };
    };
    const Step steps[] = {
        {"made larger", sizeTo(700, 520), false, false},
        {"made as small as it goes", sizeTo(1, 1), true, false},
        {"back to a normal size", sizeTo(640, 480), false, false},
        {"minimized", [&] { ::ShowWindow(window, SW_MINIMIZE); }, true, true},
        {"restored", [&] { ::ShowWindow(window, SW_RESTORE); }, false, false},
        {"maximized", [&] { ::ShowWindow(window, SW_MAXIMIZE); }, false, false},
        {"restored again", [&] { ::ShowWindow(window, SW_RESTORE); }, false, false},
        {"moved to a screen of one and a half times the DPI",
         [&] {
             const UINT to = viewer->dpi() * 3 / 2;
             RECT rect{};
             ::GetWindowRect(window, &rect);
             RECT suggested{rect.left, rect.top, rect.left + (rect.right - rect.left) * 3 / 2,
                            rect.top + (rect.bottom - rect.top) * 3 / 2};
             ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
             ASSERT_EQ(viewer->dpi(), to);
         },
         false, false},
    };
    RECT before = RectInParent(viewer->Text1.hwnd());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        PumpQueued();
        ASSERT_TRUE(::IsWindow(window));
        const SIZE client = ClientSize(window);
        const int width = viewer->Twips(client.cx) - 100;
        const int height = viewer->Twips(client.cy) - 100;
        ASSERT_EQ(height < 0, step.heightSkipped) << client.cy;
        ASSERT_EQ(width < 0, step.widthSkipped) << client.cx;
        for (const win::Control* box : {&viewer->Text1, &viewer->Text2}) {
            const RECT rect = RectInParent(box->hwnd());
            EXPECT_EQ(rect.left, viewer->Px(50));
            EXPECT_EQ(rect.top, 0);
            EXPECT_EQ(rect.right - rect.left, width < 0 ? before.right - before.left : viewer->Px(width));
            EXPECT_EQ(rect.bottom - rect.top, height < 0 ? before.bottom - before.top : viewer->Px(height));
        }
        before = RectInParent(viewer->Text1.hwnd());
    }
}

// --- The capture ----------------------------------------------------------------

TEST_F(ViewerTest, TheCommandsEndFillsText1WithTheCaptureAndTheNextTickStopsTheTimer) {
    Open();
    EXPECT_EQ(viewer->Text1.Text(), L"");
    ASSERT_TRUE(PumpUntil([&] { return !viewer->Text1.Text().empty(); }, 20000));
    const std::wstring captured = viewer->Text1.Text();
    EXPECT_TRUE(viewer->Timer1.Enabled());
    EXPECT_EQ(captured, win::FromAnsi(ReadBytes(viewer->CaptureFile())));
    EXPECT_NE(captured.find(HostName()), std::wstring::npos) << HostName();
    EXPECT_EQ(viewer->CaptureFile(), TemporaryFolder() + kCaptureName);

    ASSERT_TRUE(PumpUntil([&] { return !viewer->Timer1.Enabled(); }, 5000));
    EXPECT_EQ(viewer->Text1.Text(), captured);
}

TEST_F(ViewerTest, CapturesIntoTemporaryFoldersWithBlanksAmpersandsOtherScriptsAndLongPaths) {
    const std::wstring base = TemporaryFolder();
    // A blank and & broke the command when the path went in unquoted; a
    // character outside the ANSI code page, or a path over 200 characters,
    // broke the ANSI call with its fixed buffer.
    const std::wstring names[] = {L"Tolvane 临时 a&b", L"Tolvane 한글 (x86) ^!", std::wstring(200, L'L')};
    for (const std::wstring& name : names) {
        const std::wstring folder = base + name;
        SCOPED_TRACE(folder);
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)) << ::GetLastError();
        const std::set<std::wstring> beside = EntriesOf(base);
        {
            EnvironmentVariable tmp(L"TMP", folder), temp(L"TEMP", folder);
            Open();
            EXPECT_EQ(viewer->TempFolder, folder + L"\\");
            LoadTheCapture();
            const std::wstring capture = folder + L"\\" + kCaptureName;
            EXPECT_EQ(viewer->Text1.Text(), win::FromAnsi(ReadBytes(capture)));
            EXPECT_NE(viewer->Text1.Text().find(HostName()), std::wstring::npos);
            EXPECT_EQ(EntriesOf(base), beside);  // nothing written beside the folder
            Choose(*viewer, viewer->df);
            ::DeleteFileW(capture.c_str());
        }
        ::RemoveDirectoryW(folder.c_str());
    }
}

TEST_F(ViewerTest, ProgramsPlantedInTheCurrentFolderOrOnThePathDoNotRun) {
    const std::wstring plant = TemporaryFolder() + L"Tolvane plant";
    ::CreateDirectoryW(plant.c_str(), nullptr);
    for (const wchar_t* name : {L"ipconfig.exe", L"cmd.exe"}) {
        ASSERT_TRUE(::CopyFileW((TestProgramFolder() + L"\\fake_ipconfig.exe").c_str(), (plant + L"\\" + name).c_str(), FALSE))
            << ::GetLastError();
    }
    const std::wstring ipconfigRan = plant + L"\\ipconfig.exe.ran";
    const std::wstring cmdRan = plant + L"\\cmd.exe.ran";
    CurrentFolder inPlant(plant);
    EnvironmentVariable path(L"PATH", plant + L";" + EnvironmentVariable::Value(L"PATH"));

    {
        // The plant is live: a command line that names ipconfig.exe bare runs it.
        const std::wstring cmd = win::SystemFolder() + L"\\cmd.exe";
        std::wstring line = L"cmd /c ipconfig.exe /all >\"" + plant + L"\\unsafe.txt\"";
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(cmd.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                     &process));
        win::UniqueHandle thread(process.hThread), running(process.hProcess);
        ::WaitForSingleObject(running.get(), 15000);
        ASSERT_TRUE(Exists(ipconfigRan));
        ::DeleteFileW(ipconfigRan.c_str());
    }

    Open();
    LoadTheCapture();
    EXPECT_NE(viewer->Text1.Text().find(HostName()), std::wstring::npos);
    EXPECT_EQ(viewer->Text1.Text().find(L"PLANTED"), std::wstring::npos);
    EXPECT_FALSE(Exists(ipconfigRan));
    EXPECT_FALSE(Exists(cmdRan));

    for (const wchar_t* name : {L"ipconfig.exe", L"cmd.exe", L"unsafe.txt"}) {
        ::DeleteFileW((plant + L"\\" + name).c_str());
    }
}

TEST_F(ViewerTest, TypingBeforeTheCaptureArrivesStopsTheTimerAndRefreshBringsTheCapture) {
    Open();
    ASSERT_EQ(viewer->Text1.Text(), L"");
    ::SendMessageW(viewer->Text1.hwnd(), WM_CHAR, L'x', 1);
    Tick(*viewer);
    EXPECT_FALSE(viewer->Timer1.Enabled());

    // The capture is written, but no tick brings it any more: the window's
    // timer is gone (killing it again fails), and a tick that came all the
    // same would find the typed text and load nothing.
    WaitForCaptureCommands();
    ASSERT_TRUE(Exists(viewer->CaptureFile()));
    EXPECT_FALSE(::KillTimer(viewer->hwnd(), viewer->Timer1.id()));
    Tick(*viewer);
    PumpQueued();
    EXPECT_EQ(viewer->Text1.Text(), L"x");

    Choose(*viewer, viewer->asdasd);
    EXPECT_EQ(viewer->Text1.Text(), win::FromAnsi(ReadBytes(viewer->CaptureFile())));
    EXPECT_NE(viewer->Text1.Text().find(HostName()), std::wstring::npos);
}

TEST_F(ViewerTest, RefreshReadsTheWholeFileInTheAnsiCodePageOrLeavesText1AsItIs) {
    Open();
    WaitForCaptureCommands();
    const std::wstring file = viewer->CaptureFile();
    // "刷新后的内容：本地连接" and a line break, in GBK.
    const std::string gbk =
        "\xcb\xa2\xd0\xc2\xba\xf3\xb5\xc4\xc4\xda\xc8\xdd\xa3\xba\xb1\xbe\xb5\xd8\xc1\xac\xbd\xd3\r\n";
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        DWORD heldWith;     // access of a handle another program holds open, 0 for none
        DWORD heldSharing;
        const wchar_t* expected;  // null: Text1 unchanged
    };
    const Case cases[] = {
        {"text in GBK", gbk.c_str(), 0, 0, L"刷新后的内容：本地连接\r\n"},
        {"no file", nullptr, 0, 0, nullptr},
        // The capture's own command has ended: a file someone else holds open
        // for writing is read as it stands, and never makes that writer fail.
        {"open for writing", "held\r\n", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, L"held\r\n"},
        {"locked", "locked", GENERIC_READ, 0, nullptr},
        {"read by another", "shared\r\n", GENERIC_READ, FILE_SHARE_READ, L"shared\r\n"},
        {"empty", "", 0, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(file.c_str());
        if (c.bytes) WriteBytes(file, c.bytes);
        win::UniqueFile held;
        if (c.heldWith) {
            held.reset(::CreateFileW(file.c_str(), c.heldWith, c.heldSharing, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(held);
        }
        viewer->Text1.SetText(L"before\r\n");
        Choose(*viewer, viewer->asdasd);
        EXPECT_EQ(viewer->Text1.Text(), c.expected ? c.expected : L"before\r\n");
    }
    ::DeleteFileW(file.c_str());
}

TEST_F(ViewerTest, ACaptureThatRunsOnShowsWhatAUserCanReadOfIt) {
    Open();
    WaitForCaptureCommands();
    const std::wstring file = viewer->CaptureFile();
    std::string manyLines;
    std::wstring firstThousand;
    for (int k = 0; k < 50'000; ++k) manyLines += "line\r\n";
    for (int k = 0; k < 1000; ++k) firstThousand += L"line\r\n";
    const std::pair<std::string, std::wstring> cases[] = {
        {std::string(2 * 1024 * 1024, 'x'), std::wstring(200, L'x') + std::wstring(tolvane::kCutLineMark)},
        {manyLines, firstThousand + std::wstring(tolvane::kCutTextMark)},
    };
    for (const auto& [bytes, shown] : cases) {
        WriteBytes(file, bytes);
        Choose(*viewer, viewer->asdasd);
        EXPECT_EQ(viewer->Text1.Text(), shown);
    }
    ::DeleteFileW(file.c_str());
}

TEST_F(ViewerTest, OnlyTheCaptureOfThisOpeningIsShownOnceItsCommandHasEnded) {
    // An earlier opening's capture is still in the temporary folder.
    const std::wstring file = TemporaryFolder() + kCaptureName;
    WriteBytes(file, "old capture\r\n");
    // The command of this opening: it ends when the test says so.
    win::UniqueHandle running(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::wstring started;
    win::Seam<win::StartProcessSignature>::Override command(
        win::StartProcess, [&](const std::wstring&, const std::wstring& line, WORD) {
            started = line;
            HANDLE copy = nullptr;
            ::DuplicateHandle(::GetCurrentProcess(), running.get(), ::GetCurrentProcess(), &copy, 0, FALSE,
                              DUPLICATE_SAME_ACCESS);
            return win::UniqueHandle(copy);
        });
    Open();
    ASSERT_NE(started.find(kCaptureName), std::wstring::npos);
    // While it runs, neither the load nor the timer shows the old file.
    Tick(*viewer);
    Choose(*viewer, viewer->asdasd);
    EXPECT_EQ(viewer->Text1.Text(), L"");
    EXPECT_TRUE(viewer->Timer1.Enabled());

    WriteBytes(file, "new capture\r\n");
    ::SetEvent(running.get());
    Tick(*viewer);
    EXPECT_EQ(viewer->Text1.Text(), L"new capture\r\n");
}

// A command of this opening that the test ends, through the seam.
class FakeCommand {
public:
    FakeCommand()
        : command_(win::StartProcess, [this](const std::wstring&, const std::wstring& line, WORD) {
              started = line;
              HANDLE copy = nullptr;
              ::DuplicateHandle(::GetCurrentProcess(), running_.get(), ::GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS);
              return win::UniqueHandle(copy);
          }) {}
    void End() const { ::SetEvent(running_.get()); }
    std::wstring started;

private:
    win::UniqueHandle running_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    win::Seam<win::StartProcessSignature>::Override command_;
};

TEST_F(ViewerTest, TheCaptureShowsAsSoonAsItsCommandEndsWithNoTimerTick) {
    struct Case {
        const char* name;
        bool real;  // the real cmd and ipconfig, or a command the test ends
    };
    for (const Case c : {Case{"the real command", true}, Case{"a command ended by the test", false}}) {
        SCOPED_TRACE(c.name);
        std::optional<FakeCommand> fake;
        if (!c.real) fake.emplace();
        Open();
        // No tick can come: the window's timer is gone.
        ASSERT_TRUE(::KillTimer(viewer->hwnd(), viewer->Timer1.id()));
        ASSERT_EQ(viewer->Text1.Text(), L"");
        if (fake) {
            PumpQueued();
            ASSERT_EQ(viewer->Text1.Text(), L"");  // still running
            WriteBytes(viewer->CaptureFile(), "ended\r\n");
            fake->End();
        }
        ASSERT_TRUE(PumpUntil([&] { return !viewer->Text1.Text().empty(); }, 15000));
        EXPECT_EQ(viewer->Text1.Text(), win::FromAnsi(ReadBytes(viewer->CaptureFile())));
        if (c.real) EXPECT_NE(viewer->Text1.Text().find(HostName()), std::wstring::npos);
        Choose(*viewer, viewer->df);
        PumpQueued();
    }
}

TEST_F(ViewerTest, RefreshWhileTheCommandRunsReadsTheCaptureOnceItHasEnded) {
    FakeCommand command;
    Open();
    ASSERT_TRUE(::KillTimer(viewer->hwnd(), viewer->Timer1.id()));
    // Typed text keeps the command's end from loading the capture by itself;
    // the refresh chosen meanwhile does not.
    viewer->Text1.SetText(L"typed");
    Choose(*viewer, viewer->asdasd);
    PumpQueued();
    EXPECT_EQ(viewer->Text1.Text(), L"typed");
    WriteBytes(viewer->CaptureFile(), "refreshed at the end\r\n");
    command.End();
    EXPECT_TRUE(PumpUntil([&] { return viewer->Text1.Text() == L"refreshed at the end\r\n"; }));

    // Without a refresh, typed text stays when the command ends.
    Choose(*viewer, viewer->df);
    FakeCommand another;
    Open();
    viewer->Text1.SetText(L"typed");
    WriteBytes(viewer->CaptureFile(), "not asked for\r\n");
    another.End();
    PumpUntil([&] { return !viewer->CaptureCommand.Waiting(); });
    PumpQueued();
    EXPECT_FALSE(viewer->CaptureCommand.Waiting());
    EXPECT_EQ(viewer->Text1.Text(), L"typed");
}

TEST_F(ViewerTest, ClosingTheViewerWhileItsCommandRunsLeavesNothingWaiting) {
    FakeCommand command;
    Open();
    ASSERT_TRUE(viewer->CaptureCommand.Waiting());
    Form2* closed = viewer;  // the object stays with the main window until the next opening
    Choose(*viewer, viewer->df);
    ASSERT_EQ(form.Viewer(), nullptr);
    EXPECT_FALSE(closed->CaptureCommand.Waiting());
    // The command's end, after the window, goes nowhere.
    WriteBytes(TemporaryFolder() + kCaptureName, "too late\r\n");
    command.End();
    PumpQueued();
    EXPECT_FALSE(closed->CaptureCommand.Waiting());
    EXPECT_EQ(CountOwnedWindows(form.hwnd(), L"TolvaneForm2"), 0);

    // Nor does one that ends as the window closes, its message already queued.
    FakeCommand second;
    Open();
    second.End();
    ASSERT_TRUE(WaitUntil(
        [] {
            MSG msg;
            return ::PeekMessageW(&msg, nullptr, win::message::kReply, win::message::kReply, PM_NOREMOVE) != FALSE;
        },
        10000));
    closed = viewer;
    ::SendMessageW(viewer->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(form.Viewer(), nullptr);
    PumpQueued();
    EXPECT_FALSE(closed->CaptureCommand.Waiting());
    EXPECT_TRUE(::IsWindow(form.hwnd()));
}

TEST_F(ViewerTest, ACommandThatCannotStartShowsNoEarlierCapture) {
    const std::wstring file = TemporaryFolder() + kCaptureName;
    WriteBytes(file, "old capture\r\n");
    win::Seam<win::StartProcessSignature>::Override command(
        win::StartProcess, [](const std::wstring&, const std::wstring&, WORD) { return win::UniqueHandle{}; });
    Open();
    Tick(*viewer);
    Choose(*viewer, viewer->asdasd);
    EXPECT_EQ(viewer->Text1.Text(), L"");
}

TEST_F(ViewerTest, AnEarlierCaptureTheCommandCouldNotReplaceIsNeverShownAndANewOneIs) {
    // A temporary folder of the test's own, holding an earlier run's capture.
    ScratchFolder temp(L"tolvane_capture_");
    const std::wstring file = temp.File(kCaptureName);
    EnvironmentVariable tmp(L"TMP", temp.path()), tempVariable(L"TEMP", temp.path());
    const auto realStart = win::StartProcess.Current();
    struct Case {
        const char* name;
        // The real cmd, with the file held by another program that lets
        // others read it but neither write nor delete it. (A read-only folder
        // does that on Windows; under Wine, root writes into one all the same.)
        bool held;
    };
    // Otherwise, as cmd does in a folder it may not write in: the file cannot
    // be deleted, and the command ends (with 1, on Windows) without writing.
    const Case cases[] = {{"held by another program", true}, {"in a folder that takes no writes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, "old capture\r\n");
        win::UniqueFile held;
        std::optional<win::Seam<win::StartProcessSignature>::Override> command;
        if (c.held) {
            held.reset(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
        } else {
            ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
            command.emplace(win::StartProcess, [&](const std::wstring& program, const std::wstring&, WORD show) {
                return realStart(program, L"cmd /c exit 1", show);
            });
        }
        Open();
        ASSERT_EQ(viewer->TempFolder, temp.path());
        WaitForCaptureCommands();
        ASSERT_EQ(::WaitForSingleObject(viewer->CaptureProcess().get(), 0), WAIT_OBJECT_0);
        Tick(*viewer);
        EXPECT_EQ(viewer->Text1.Text(), L"");
        EXPECT_TRUE(viewer->Timer1.Enabled());
        Choose(*viewer, viewer->asdasd);
        EXPECT_EQ(viewer->Text1.Text(), L"");
        EXPECT_EQ(ReadBytes(file), "old capture\r\n");

        // Nor once the file is free again: it is still the earlier capture.
        held.reset();
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        Tick(*viewer);
        Choose(*viewer, viewer->asdasd);
        EXPECT_EQ(viewer->Text1.Text(), L"");
        Choose(*viewer, viewer->df);
    }

    // Where the command can write, its capture replaces the earlier one and shows.
    WriteBytes(file, "old capture\r\n");
    Open();
    LoadTheCapture();
    EXPECT_EQ(viewer->Text1.Text(), win::FromAnsi(ReadBytes(file)));
    EXPECT_NE(viewer->Text1.Text().find(HostName()), std::wstring::npos);
}

// --- Word wrap --------------------------------------------------------------------

TEST_F(ViewerTest, WordWrapCopiesText1IntoText2AndSwitchingBackDropsText2sEdits) {
    Open();
    const auto lines = [](const win::Control& box) { return ::SendMessageW(box.hwnd(), EM_GETLINECOUNT, 0, 0); };
    const std::wstring text = L"描述. . . . . : " + std::wstring(400, L'x') + L"\r\n";
    viewer->Text1.SetText(text);
    EXPECT_GT(lines(viewer->Text1), 2);  // the long line wraps

    Choose(*viewer, viewer->sdasde);
    EXPECT_FALSE(viewer->sdasde.Checked());
    EXPECT_TRUE(viewer->Text2.Visible());
    EXPECT_FALSE(viewer->Text1.Visible());
    EXPECT_EQ(viewer->Text2.Text(), text);
    EXPECT_EQ(lines(viewer->Text2), 2);  // the long line, then the empty one after it

    ::SendMessageW(viewer->Text2.hwnd(), WM_CHAR, L'z', 1);
    ASSERT_NE(viewer->Text2.Text(), text);

    Choose(*viewer, viewer->sdasde);
    EXPECT_TRUE(viewer->sdasde.Checked());
    EXPECT_TRUE(viewer->Text1.Visible());
    EXPECT_FALSE(viewer->Text2.Visible());
    EXPECT_EQ(viewer->Text1.Text(), text);

    Choose(*viewer, viewer->sdasde);
    EXPECT_EQ(viewer->Text2.Text(), text);
}

TEST_F(ViewerTest, RefreshWhileText2ShowsChangesOnlyTheHiddenText1) {
    Open();
    LoadTheCapture();
    const std::wstring captured = viewer->Text1.Text();
    Choose(*viewer, viewer->sdasde);
    ASSERT_EQ(viewer->Text2.Text(), captured);

    WriteBytes(viewer->CaptureFile(), "refreshed\r\n");
    Choose(*viewer, viewer->asdasd);
    EXPECT_EQ(viewer->Text1.Text(), L"refreshed\r\n");
    EXPECT_EQ(viewer->Text2.Text(), captured);
    EXPECT_TRUE(viewer->Text2.Visible());

    Choose(*viewer, viewer->sdasde);
    EXPECT_TRUE(viewer->Text1.Visible());
    EXPECT_EQ(viewer->Text1.Text(), L"refreshed\r\n");
}

TEST_F(ViewerTest, TheKeyboardReachesTheMenusThroughTheirMnemonics) {
    Open();
    Activate(viewer->hwnd());
    ASSERT_EQ(::GetForegroundWindow(), viewer->hwnd());
    ::SetFocus(viewer->Text1.hwnd());
    ASSERT_EQ(::GetFocus(), viewer->Text1.hwnd());
    // Alt+O opens 格式(&O), W chooses 自动换行(&W). The keys are queued at
    // once: the open menu runs its own message loop until a key ends it.
    std::vector<INPUT> keys;
    for (const auto& [vk, up] : {std::pair<WORD, bool>{VK_MENU, false}, {'O', false}, {'O', true}, {VK_MENU, true},
                                 {'W', false}, {'W', true}}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    }
    // Should a key go astray, the menu is closed rather than left waiting.
    const UINT_PTR safety = ::SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return !viewer->sdasde.Checked(); }, 2000));
    ::KillTimer(nullptr, safety);
    EXPECT_TRUE(viewer->Text2.Visible());
    EXPECT_FALSE(viewer->Text1.Visible());
    // Typing goes on in the box now shown.
    EXPECT_EQ(::GetFocus(), viewer->Text2.hwnd());
}

// --- Opening, closing, ending ----------------------------------------------------

int CountViewers(HWND owner) { return CountOwnedWindows(owner, L"TolvaneForm2"); }

TEST_F(ViewerTest, OpeningItAgainBringsTheOneViewerToTheFrontWithoutANewLoad) {
    Open();
    HWND window = viewer->hwnd();
    viewer->Text1.SetText(L"typed");
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimized" : "behind the main window");
        if (minimized) ::ShowWindow(window, SW_MINIMIZE);
        Activate(form.hwnd());
        ASSERT_EQ(::GetForegroundWindow(), form.hwnd());
        form.Command2.Click();
        EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == window; }));
        EXPECT_EQ(form.Viewer()->hwnd(), window);
        EXPECT_EQ(CountViewers(form.hwnd()), 1);
        EXPECT_FALSE(::IsIconic(window));
        EXPECT_EQ(viewer->Text1.Text(), L"typed");
    }
}

TEST_F(ViewerTest, ClosingAndOpeningAgainCapturesAgain) {
    struct Way {
        const char* name;
        std::function<void(Form2&)> close;
    };
    const Way ways[] = {
        {"退出本窗口", [](Form2& viewer) { Choose(viewer, viewer.df); }},
        {"the close box", [](Form2& viewer) { ::SendMessageW(viewer.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        WaitForCaptureCommands();
        const std::wstring file = viewer->CaptureFile();
        WriteBytes(file, "an older capture\r\n");
        HWND window = viewer->hwnd();
        way.close(*viewer);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(form.Viewer(), nullptr);
        EXPECT_TRUE(::IsWindow(form.hwnd()));
        EXPECT_EQ(ReadBytes(file), "an older capture\r\n");  // the file stays

        // The first load may still find the older file; once the new capture
        // is written, refresh shows it.
        Open();
        WaitForCaptureCommands();
        const std::wstring captured = win::FromAnsi(ReadBytes(file));
        EXPECT_NE(captured.find(HostName()), std::wstring::npos);
        Choose(*viewer, viewer->asdasd);
        EXPECT_EQ(viewer->Text1.Text(), captured);
        Choose(*viewer, viewer->df);
    }
}

TEST_F(ViewerTest, EndingTheWholeProgramDestroysEveryWindow) {
    Open();
    form.Command3.Click();
    ASSERT_TRUE(PumpUntil([&] { return form.AboutBox() != nullptr; }));
    HWND about = form.AboutBox()->hwnd();
    HWND window = viewer->hwnd();
    HWND mainWindow = form.hwnd();

    Choose(*viewer, viewer->dsadf);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(about));
    EXPECT_FALSE(::IsWindow(mainWindow));
    EXPECT_EQ(form.Viewer(), nullptr);
    EXPECT_EQ(form.AboutBox(), nullptr);
    EXPECT_TRUE(TakeQuit());
}

}  // namespace
