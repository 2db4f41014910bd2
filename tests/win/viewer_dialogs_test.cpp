// The viewer's two dialogs, opened for real from its menu and driven while
// they run modal: the save dialog with the shell's folder browser and the
// file it writes, the font and colour dialog with its sample, the real
// colour dialog and what "确定" and "取消" leave in the viewer.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/Form1.h"
#include "main_window.h"
#include "viewer/Form2.h"
#include "viewer/Form3.h"
#include "viewer/Form4.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/text.h"

using namespace testing_support;
using tolvane::Form2;
using tolvane::Form3;
using tolvane::Form4;

namespace {

// Window class names that ModalSteps matches against each window that opens while the viewer's
// menu item runs, as it matches "#32770", the standard dialog class of the shell's folder browser
// and the colour chooser.
constexpr wchar_t kForm3[] = L"TolvaneForm3";
constexpr wchar_t kForm4[] = L"TolvaneForm4";

// "以太网适配器 本地连接:" and an address line, as the viewer shows a capture.
const std::wstring kCapture = L"以太网适配器 本地连接:\r\n\r\n   IPv4 地址 . . . . . . : 192.168.1.2\r\n";

// A folder of the test's own on drive C:, emptied and gone afterwards.
class TestFolder {
public:
    // The path is "C:\" followed directly by the name. Empty runs first so that entries left by an
    // earlier, interrupted run cannot change what EntriesOf reports. A failing CreateDirectoryW,
    // for example when the folder already exists, is ignored.
    explicit TestFolder(const std::wstring& name) : path_(L"C:\\" + name) {
        Empty();
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    // Empty has to run before RemoveDirectoryW, because RemoveDirectoryW only removes a directory
    // that is already empty.
    ~TestFolder() {
        Empty();
        ::RemoveDirectoryW(path_.c_str());
    }
    const std::wstring& path() const { return path_; }
    // Joins with exactly one backslash, so folder / L"x.txt" gives "C:\<name>\x.txt".
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    // The attribute is reset first because DeleteFileW refuses a read-only file, and one test
    // leaves a read-only file behind. When DeleteFileW fails, the entry is tried as a directory,
    // which removes an empty one such as "a folder" made by the failure test.
    void Empty() const {
        for (const std::wstring& name : EntriesOf(path_)) {
            const std::wstring entry = path_ + L"\\" + name;
            ::SetFileAttributesW(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!::DeleteFileW(entry.c_str())) ::RemoveDirectoryW(entry.c_str());
        }
    }
    // Absolute path with no trailing backslash. Tests therefore compare the picker's Path() with
    // path() plus "\\".
    std::wstring path_;
};

// Looks up the wrapper object registered for a live HWND and casts it to the requested form type,
// so a step can reach that form's controls. The window passed must really be of that form type.
template <class Form>
Form& FormOf(HWND window) {
    return *dynamic_cast<Form*>(win::Window::FromHandle(window));
}

// Asks the control for its current HFONT with WM_GETFONT and reads it back as a LOGFONTW through
// GetObjectW. Tests can then check weight, italic, charset and height as GDI holds them, not only
// through the wrapper's FontSpec.
LOGFONTW LogFontOf(const win::Control& control) {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control.hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The viewer open over the main window, with a text of the test's own: no
// capture runs, so nothing replaces it.
class ViewerDialogTest : public MainWindowTest {
protected:
    // Clicks Command2 on the main window to open the viewer, then gives the viewer the activation,
    // the test's text and the focus. Focus on Text1 is the state that the tests expect to get back
    // after each dialog closes.
    void SetUp() override {
        MainWindowTest::SetUp();
        form.Command2.Click();
        // Lets the messages queued by the click run, so that the viewer exists before Viewer() is
        // read.
        Pump(50);
        viewer = form.Viewer();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so a null viewer is
        // never dereferenced.
        ASSERT_NE(viewer, nullptr);
        Activate(viewer->hwnd());
        // Because noCapture starts no process, this text stays in Text1 and is what the save
        // dialog writes and the font dialog's sample is compared against.
        viewer->Text1.SetText(kCapture);
        viewer->Text1.SetFocus();
    }
    // Chooses the viewer's menu item; returns once the dialog it opens has closed.
    void Choose(const win::MenuItem& item) {
        ::SendMessageW(viewer->hwnd(), WM_COMMAND, MAKEWPARAM(item.id(), 0), 0);
    }
    // True only when both the main window and the viewer are enabled. A modal dialog disables its
    // owner chain, so tests expect false while a dialog is open and true once it has closed.
    bool OthersEnabled() const { return ::IsWindowEnabled(form.hwnd()) && ::IsWindowEnabled(viewer->hwnd()); }

    // Replaces win::StartProcess with a lambda that returns an empty handle, so that no capture
    // process is started and nothing overwrites kCapture.
    win::Seam<win::StartProcessSignature>::Override noCapture{
        win::StartProcess, [](const std::wstring&, const std::wstring&, WORD) { return win::UniqueHandle{}; }};
    // Tests read boxes.shown() for each message box's text, title and flags. Comparing its size
    // before and after a click tells whether that click raised a box.
    MessageBoxes boxes;
    // Set in SetUp from the main window's Viewer(). The fixture only points at it and does not own
    // it.
    Form2* viewer = nullptr;
};

// --- The save dialog ------------------------------------------------------------------------

using SaveDialogTest = ViewerDialogTest;

// The layout expectations are in twips and are converted at the dialog's own scale, so the test
// holds at any DPI where the system and session DPI agree.
TEST_F(SaveDialogTest, GeometryHasItsWindowAndTableAtTheirPlaces) {
    bool checked = false;
    // ModalSteps runs each step's callback on a window of the named class that appears while
    // Choose is blocked in the dialog's modal loop. Returning true moves on to the next step;
    // returning false has the same step tried again.
    ModalSteps steps({{kForm3, [&](HWND window) {
                           Form3& dialog = FormOf<Form3>(window);
                           const UINT dpi = win::SystemDpi();
                           // The system DPI must equal the session's DPI. Otherwise the
                           // TwipsToPixels values below would use a different scale from the one
                           // the dialog laid itself out with.
                           EXPECT_EQ(dpi, SessionDpi());
                           EXPECT_EQ(TextOf(window), L"cmd ipconfig 信息");
                           const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
                           EXPECT_TRUE(style & WS_CAPTION);
                           EXPECT_TRUE(style & WS_SYSMENU);
                           EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
                           // At 96 DPI, 1440 twips make 96 pixels, so 5445 twips give a client
                           // width of 363 pixels and 1425 twips a height of 95.
                           EXPECT_EQ(ClientSize(window).cx, win::TwipsToPixels(5445, dpi));
                           EXPECT_EQ(ClientSize(window).cy, win::TwipsToPixels(1425, dpi));
                           RECT rect{};
                           ::GetWindowRect(window, &rect);
                           MONITORINFO monitor{sizeof monitor};
                           ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
                           // The dialog is centred on its monitor's work area. The gaps on
                           // opposite sides may differ by one pixel, which allows for an odd
                           // remainder when the spare space is halved.
                           EXPECT_NEAR(rect.left - monitor.rcWork.left, monitor.rcWork.right - rect.right, 1);
                           EXPECT_NEAR(rect.top - monitor.rcWork.top, monitor.rcWork.bottom - rect.bottom, 1);
                           // The viewer owns the dialog. Activation therefore returns to the
                           // viewer when the dialog closes, which the test checks after Choose.
                           EXPECT_EQ(::GetWindow(window, GW_OWNER), viewer->hwnd());
                           // The dialog's big icon must be the very handle the main window's class
                           // carries.
                           const auto mainIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(form.hwnd(), GCLP_HICON));
                           EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0)), mainIcon);

                           // One row per control: its position in twips inside its parent, an
                           // optional size and an optional expected caption.
                           struct Row {
                               const win::Control* control;
                               int left, top, width, height;  // width 0: sized to its text
                               const wchar_t* text;
                           };
                           const Row rows[] = {
                               {&dialog.Label1, 120, 120, 0, 0, L"路径"},
                               {&dialog.ucPickBox1.Extender(), 120, 360, 5175, 315, nullptr},
                               {&dialog.Label2, 120, 720, 0, 0, L"保存文件名"},
                               {&dialog.Text1, 120, 960, 2055, 270, L"ipconfig信息.txt"},
                               {&dialog.Command1, 2520, 840, 1335, 375, L"保存"},
                               {&dialog.Command2, 3960, 840, 1335, 375, L"取消"},
                           };
                           // Position is always compared. Size is compared only when width is
                           // non-zero, and text only when text is non-null, which is why the
                           // picker's row checks no caption.
                           for (const Row& row : rows) {
                               const RECT place = RectInParent(row.control->hwnd());
                               EXPECT_EQ(place.left, dialog.Px(row.left));
                               EXPECT_EQ(place.top, dialog.Px(row.top));
                               if (row.width) {
                                   EXPECT_EQ(place.right - place.left, dialog.Px(row.width));
                                   EXPECT_EQ(place.bottom - place.top, dialog.Px(row.height));
                               }
                               if (row.text) {
                                   EXPECT_EQ(row.control->Text(), row.text);
                               }
                           }
                           // The folder picker, loaded from the settings the dialog keeps for it.
                           const tolvane::ucPickBox& picker = dialog.ucPickBox1;
                           EXPECT_EQ(picker.DialogType(), 1);
                           EXPECT_EQ(picker.txtResult.Text(), L"文件夹...");
                           EXPECT_TRUE(picker.txtResult.ReadOnly());
                           // A lone backslash is the picker's path before any folder is chosen.
                           // Saving with it asks for a folder, as the no-folder test shows.
                           EXPECT_EQ(picker.Path(), L"\\");
                           EXPECT_EQ(picker.FolderFlags(), 0);
                           // The picker control itself is disabled while its button stays enabled,
                           // so the browser can only be opened through cmdPick.
                           EXPECT_FALSE(picker.Enabled());
                           EXPECT_TRUE(picker.cmdPick.Enabled());
                           EXPECT_EQ(picker.Tooltip(picker.cmdPick), L"单击此处选择文件夹.");
                           // While the dialog runs modal, both the main window and the viewer are
                           // disabled.
                           EXPECT_FALSE(OthersEnabled());
                           // Neither button is a default one.
                           for (const win::Control* button : {&dialog.Command1, &dialog.Command2}) {
                               EXPECT_FALSE(::GetWindowLongW(button->hwnd(), GWL_STYLE) & BS_DEFPUSHBUTTON);
                           }
                           // Set only after every expectation above has run, so a step that never
                           // ran, or stopped early, shows up after Choose.
                           checked = true;
                           ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                           return true;
                       }}});
    // Blocks inside the dialog's modal loop until the dialog closes. The steps run during that
    // time.
    Choose(viewer->Bcwj);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(steps.finished());
    EXPECT_TRUE(OthersEnabled());
    // After the dialog closes, activation is back on the viewer and the focus is back on Text1, as
    // SetUp left them.
    EXPECT_EQ(::GetActiveWindow(), viewer->hwnd());
    EXPECT_EQ(::GetFocus(), viewer->Text1.hwnd());
}

TEST_F(SaveDialogTest, TabGoesPickerSaveCancelNameAndEnterOrEscDoNothing) {
    std::vector<HWND> order;
    HWND shown = nullptr;
    ModalSteps steps({{kForm3, [&](HWND window) {
                           Form3& dialog = FormOf<Form3>(window);
                           // Kept so that the test can check, after Choose, that the window was
                           // destroyed and not just hidden.
                           shown = window;
                           Activate(window);
                           // Starting from the name box, five Tabs go all the way round the
                           // dialog's five tab stops and end in the name box again.
                           dialog.Text1.SetFocus();
                           for (int i = 0; i < 5; ++i) {
                               PressKeys({VK_TAB});
                               order.push_back(::GetFocus());
                           }
                           const std::vector<HWND> expected = {
                               dialog.ucPickBox1.txtResult.hwnd(), dialog.ucPickBox1.cmdPick.hwnd(),
                               dialog.Command1.hwnd(), dialog.Command2.hwnd(), dialog.Text1.hwnd()};
                           EXPECT_EQ(order, expected);
                           // In the name box, Enter and Esc neither save nor close.
                           PressKeys({VK_RETURN});
                           PressKeys({VK_ESCAPE});
                           EXPECT_TRUE(::IsWindowVisible(window));
                           // No message box means no save was tried. A save with the picker still
                           // at "\\" would have asked for a folder.
                           EXPECT_TRUE(boxes.shown().empty());
                           EXPECT_EQ(dialog.Text1.Text(), L"ipconfig信息.txt");
                           return true;
                       }},
                      {kForm3, [&](HWND window) {
                           // sameWindow makes this step run on the same dialog instance as the
                           // previous step, not on a new one. 取消 closes that dialog.
                           FormOf<Form3>(window).Command2.Click();
                           return true;
                       },
                       /*sameWindow=*/true}});
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    // IsWindow is false, so the dialog was destroyed.
    EXPECT_FALSE(::IsWindow(shown));
}

// Saving while the picker still holds "\\" must ask for a folder and leave the dialog and the
// typed name as they were.
TEST_F(SaveDialogTest, SavingWithoutAFolderAsksForOneAndKeepsTheDialog) {
    const auto saveWithoutFolder = [&](HWND window) {
        Form3& dialog = FormOf<Form3>(window);
        dialog.Text1.SetText(L"别的名字.txt");
        dialog.Command1.Click();
        // An ASSERT inside a lambda returns only from the lambda. A missing box skips the checks
        // below it, but the step still returns true.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, L"请选择目录");
        EXPECT_EQ(boxes.shown()[0].title, L"提示");
        EXPECT_EQ(boxes.shown()[0].flags, static_cast<UINT>(MB_OK));
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_EQ(dialog.Text1.Text(), L"别的名字.txt");
        // The failed click leaves the picker's path unchanged.
        EXPECT_EQ(dialog.ucPickBox1.Path(), L"\\");
    };
    ModalSteps steps({{kForm3, [&](HWND window) {
                           saveWithoutFolder(window);
                           return true;
                       }},
                      {kForm3, [&](HWND window) {
                           // The close box: nothing written either.
                           ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                           return true;
                       },
                       /*sameWindow=*/true}});
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    // Neither the program's folder nor the root of the current drive, the two places a "\\" path
    // could resolve to, received the file.
    EXPECT_FALSE(Exists(TestProgramFolder() + L"\\别的名字.txt"));
    EXPECT_FALSE(Exists(L"\\别的名字.txt"));
}

TEST_F(SaveDialogTest, AFolderChosenInTheRealBrowserGetsText1InTheAnsiCodePage) {
    // The folder name holds a space and Chinese characters, so the path passes through the
    // wide-character calls intact.
    TestFolder folder(L"Tolvane 保存");
    const std::wstring file = folder / L"ipconfig信息.txt";
    // An older, longer file of that name is replaced whole.
    WriteBytes(file, std::string(500, 'x'));
    // Text1 is saved, also while the unwrapped Text2 shows something else.
    ::SendMessageW(viewer->hwnd(), WM_COMMAND, MAKEWPARAM(viewer->sdasde.id(), 0), 0);
    // The sdasde command shows the unwrapped Text2. Whatever Text2 shows, the file is still
    // compared against kCapture, so Text1 is what gets saved.
    viewer->Text2.SetText(L"edited in Text2");

    ModalSteps steps({
        {kForm3,
         [&](HWND window) {
             ::PostMessageW(FormOf<Form3>(window).ucPickBox1.cmdPick.hwnd(), BM_CLICK, 0, 0);
             // The click is posted because the browser runs a modal loop of its own. A sent click
             // would block this callback until the browser closed, and the "#32770" step could
             // never run.
             return true;
         }},
        // The user goes to the test's folder and presses OK. (Asked until the
        // browser has done it: under Wine it may stop short of a folder.)
        {L"#32770",
         [&](HWND browser) {
             ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.path().c_str()));
             // BFFM_SETSELECTIONW with TRUE takes lParam as a path. Until the browser reports the
             // folder as selected, the step returns false and is tried again.
             if (SelectedFolderName(browser) != L"Tolvane 保存") return false;
             PressButton(browser, IDOK);
             return true;
         }},
        {kForm3,
         [&](HWND window) {
             Form3& dialog = FormOf<Form3>(window);
             // The chosen folder comes back with a backslash appended, so the file name can be
             // joined to it directly.
             EXPECT_EQ(dialog.ucPickBox1.Path(), folder.path() + L"\\");
             dialog.Command1.Click();
             return true;
         },
         /*sameWindow=*/true},
    });
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    // No message box: the save reported no error.
    EXPECT_TRUE(boxes.shown().empty());
    // GBK, as the capture came, and nothing after it.
    EXPECT_EQ(ReadBytes(file), win::ToCodePage(kCapture, 936).bytes);
    EXPECT_EQ(ReadBytes(file).substr(0, 12), "\xd2\xd4\xcc\xab\xcd\xf8\xca\xca\xc5\xe4\xc6\xf7");  // 以太网适配器
    // The test's file is the only entry, so no temporary or backup file was left next to it.
    EXPECT_EQ(EntriesOf(folder.path()), std::set<std::wstring>{L"ipconfig信息.txt"});
    EXPECT_TRUE(OthersEnabled());
    EXPECT_EQ(::GetActiveWindow(), viewer->hwnd());
}

TEST_F(SaveDialogTest, SavesIntoTheProgramsFolderAfterACancelledBrowserAndIntoADrivesRoot) {
    const std::wstring name = L"tolvane-save-test.txt";
    // The folder the picker falls back to when the browser is cancelled, as the third step checks.
    const std::wstring inProgramFolder = TestProgramFolder() + L"\\" + name;
    const std::wstring inRoot = L"C:\\" + name;
    ::DeleteFileW(inProgramFolder.c_str());
    ::DeleteFileW(inRoot.c_str());
    ModalSteps steps({
        {kForm3,
         [&](HWND window) {
             FormOf<Form3>(window).Text1.SetText(name);
             ::PostMessageW(FormOf<Form3>(window).ucPickBox1.cmdPick.hwnd(), BM_CLICK, 0, 0);
             return true;
         }},
        {L"#32770",
         [&](HWND browser) {
             // Cancelling the browser still moves the picker off "\\", to the program's folder.
             PressButton(browser, IDCANCEL);
             return true;
         }},
        {kForm3,
         [&](HWND window) {
             Form3& dialog = FormOf<Form3>(window);
             // The program's folder is returned with a trailing backslash, like a chosen folder.
             EXPECT_EQ(dialog.ucPickBox1.Path(), TestProgramFolder() + L"\\");
             dialog.Command1.Click();
             return true;
         },
         /*sameWindow=*/true},
    });
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    // The file was written into the program's folder in code page 936.
    EXPECT_EQ(ReadBytes(inProgramFolder), win::ToCodePage(kCapture, 936).bytes);

    // A drive's root: its path ends with a backslash already.
    ModalSteps again({{kForm3, [&](HWND window) {
                           // The dialog is opened a second time, with a new ModalSteps.
                           Form3& dialog = FormOf<Form3>(window);
                           // Each opening starts afresh.
                           EXPECT_EQ(dialog.ucPickBox1.Path(), L"\\");
                           EXPECT_EQ(dialog.Text1.Text(), L"ipconfig信息.txt");
                           // "C:\" already ends in a backslash. The file must land at "C:\<name>",
                           // which the check after Choose reads back.
                           dialog.ucPickBox1.SetPath(L"C:\\");
                           dialog.Text1.SetText(name);
                           dialog.Command1.Click();
                           return true;
                       }}});
    Choose(viewer->Bcwj);
    EXPECT_TRUE(again.finished());
    EXPECT_EQ(ReadBytes(inRoot), win::ToCodePage(kCapture, 936).bytes);
    ::DeleteFileW(inProgramFolder.c_str());
    ::DeleteFileW(inRoot.c_str());
}

TEST_F(SaveDialogTest, TextTheCodePageCannotHoldIsSavedAsUtf8AfterAMark) {
    TestFolder folder(L"Tolvane UTF-8");
    // Korean and an emoji are not in GBK: typed or pasted into the viewer.
    const std::wstring typed = L"本地连接 한국어 \xD83D\xDE00\r\n";
    viewer->Text1.SetText(typed);
    ModalSteps steps({{kForm3, [&](HWND window) {
                           Form3& dialog = FormOf<Form3>(window);
                           // Set without a trailing backslash; the dialog adds one, as the browser
                           // test shows.
                           dialog.ucPickBox1.SetPath(folder.path());
                           dialog.Command1.Click();
                           return true;
                       }}});
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    const std::string bytes = ReadBytes(folder / L"ipconfig信息.txt");
    // When the text cannot be held in code page 936, the file is the UTF-8 byte-order mark
    // followed by the text in UTF-8, not a lossy 936 file.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + win::ToCodePage(typed, CP_UTF8).bytes);
    // No '?' anywhere, so no replacement character came from a failed conversion.
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    // Skipping the 3-byte mark and decoding as UTF-8 gives back exactly what was typed.
    EXPECT_EQ(win::FromCodePage(std::string_view(bytes).substr(3), CP_UTF8), typed);
}

TEST_F(SaveDialogTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLost) {
    TestFolder folder(L"Tolvane 失败");
    const std::wstring kept = folder / L"只读.txt";
    // Made read-only on the next line. TestFolder clears that attribute when it empties the
    // folder.
    WriteBytes(kept, "the older file\r\n");
    ::SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY);
    ::CreateDirectoryW((folder / L"a folder").c_str(), nullptr);
    struct Case {
        const char* name;
        std::wstring path;  // the folder the picker holds
        std::wstring file;  // the name typed
        // With a null message, the expected box text is built from the path and the name, and the
        // platform's reason follows it.
        const wchar_t* message;  // null: the platform's reason, after the path
    };
    // Four cases the file system rejects: a read-only target, a folder that does not exist, a name
    // of 304 characters (beyond the usual 255-character limit for a name), and the name of an
    // existing directory. A fifth case, the empty name, is refused by the dialog with its own
    // message.
    const Case cases[] = {
        {"a read-only file", folder.path(), L"只读.txt", nullptr},
        {"a missing folder", folder / L"不存在", L"ipconfig信息.txt", nullptr},
        {"a name the file system refuses", folder.path(), std::wstring(300, L'n') + L".txt", nullptr},
        {"the name of a folder", folder.path(), L"a folder", nullptr},
        {"no name", folder.path(), L"", L"请输入文件名"},
    };
    // Taken before any click, so failed saves can be shown to leave no entry, not even a partial
    // file.
    const std::set<std::wstring> before = EntriesOf(folder.path());
    ModalSteps steps({{kForm3, [&](HWND window) {
                           Form3& dialog = FormOf<Form3>(window);
                           for (const Case& c : cases) {
                               SCOPED_TRACE(c.name);
                               dialog.ucPickBox1.SetPath(c.path);
                               dialog.Text1.SetText(c.file);
                               // Read back after SetPath, so that the expected message uses the
                               // dialog's own form of the path, with its trailing backslash.
                               const std::wstring path = dialog.ucPickBox1.Path();
                               const size_t shown = boxes.shown().size();
                               dialog.Command1.Click();
                               EXPECT_TRUE(::IsWindowVisible(window));
                               EXPECT_EQ(dialog.Text1.Text(), c.file);
                               EXPECT_EQ(dialog.ucPickBox1.Path(), path);
                               // Without a new box, the rest of the case is skipped, so back() is
                               // never read from an older box.
                               if (boxes.shown().size() != shown + 1) {
                                   ADD_FAILURE() << "no message";
                                   continue;
                               }
                               const auto& box = boxes.shown().back();
                               EXPECT_EQ(box.title, L"提示");
                               if (c.message) {
                                   EXPECT_EQ(box.text, c.message);
                               } else {
                                   // The path as the user writes it: one backslash before the name.
                                   EXPECT_EQ(path.back(), L'\\');
                                   // rfind with position 0 is a starts-with test. The text must
                                   // begin with 无法保存文件： and a newline, then the full file name,
                                   // then a blank line.
                                   EXPECT_EQ(box.text.rfind(L"无法保存文件：\n" + path + c.file + L"\n\n", 0), 0u)
                                       << box.text;
                                   EXPECT_EQ(box.text.find(L"\\\\"), std::wstring::npos) << box.text;
                                   // "无法保存文件：" is 7 characters, and the three newlines bring the
                                   // prefix to exactly path.size() + file.size() + 10. GT
                                   // therefore requires at least one character of the platform's
                                   // reason after the prefix.
                                   EXPECT_GT(box.text.size(), path.size() + c.file.size() + 10);
                               }
                           }
                           // Nothing left behind; the read-only file as it was.
                           EXPECT_EQ(EntriesOf(folder.path()), before);
                           // The read-only file still holds its old bytes.
                           EXPECT_EQ(ReadBytes(kept), "the older file\r\n");
                           // Then a name that can be written.
                           dialog.Text1.SetText(L"好的.txt");
                           // A writable name saves the file and closes the dialog, which lets
                           // Choose return.
                           dialog.Command1.Click();
                           return true;
                       }}});
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(ReadBytes(folder / L"好的.txt"), win::ToCodePage(kCapture, 936).bytes);
}

TEST_F(SaveDialogTest, ANameTheFileSystemReadsAsSomethingElseIsRefusedBeforeAnythingIsWritten) {
    TestFolder folder(L"Tolvane 名字");
    // The reason lines used for the three groups of cases below: forbidden characters, reserved
    // device names and a trailing dot or space.
    const std::wstring characters = L"文件名不能包含下列字符：\\ / : * ? \" < > |";
    const std::wstring device = L"CON、PRN、AUX、NUL、COM1、LPT1 等是系统保留的设备名，加上扩展名也不能用作文件名。";
    const std::wstring ending = L"文件名不能以句点或空格结尾。";
    struct Case {
        std::wstring typed;
        // The expected message is "文件名“<typed>”不能使用。", a newline, then this reason.
        std::wstring reason;  // the message's second line
    };
    // Device names are matched whatever their case and even with an extension ("con.txt",
    // "com1.log"). A trailing dot or space counts as a bad ending.
    const Case cases[] = {
        {L"a:b", characters},  // would write an empty "a" with the text in a stream "b"
        {L"a?b|c.txt", characters},
        {L"<ipconfig>.txt", characters},
        {L"con.txt", device},
        {L"NUL", device},
        {L"com1.log", device},
        {L"ipconfig信息.", ending},
        {L"ipconfig信息.txt ", ending},
    };
    ModalSteps steps({{kForm3, [&](HWND window) {
                           Form3& dialog = FormOf<Form3>(window);
                           // The dialog is made active so that SendText's keystrokes reach it.
                           Activate(window);
                           dialog.ucPickBox1.SetPath(folder.path());
                           for (const Case& c : cases) {
                               SCOPED_TRACE(testing::Message() << "typed: " << c.typed);
                               // Typed over the name, then 保存 pressed, as a user does.
                               dialog.Text1.SetFocus();
                               ::SendMessageW(dialog.Text1.hwnd(), EM_SETSEL, 0, -1);
                               // EM_SETSEL from 0 to -1 selected the whole name, so the typed
                               // characters replace it as a user's typing would.
                               SendText(c.typed);
                               // Keystrokes are queued input, so the test pumps until the box
                               // holds the whole typed name.
                               EXPECT_TRUE(PumpUntil([&] { return dialog.Text1.Text() == c.typed; }));
                               const size_t shown = boxes.shown().size();
                               PressButton(window, dialog.Command1.id());
                               // The press goes through the dialog window, so the box is awaited
                               // with PumpUntil rather than checked at once.
                               if (!PumpUntil([&] { return boxes.shown().size() == shown + 1; })) {
                                   ADD_FAILURE() << "no message";
                                   continue;
                               }
                               const auto& box = boxes.shown().back();
                               EXPECT_EQ(box.text, L"文件名“" + c.typed + L"”不能使用。\n" + c.reason);
                               EXPECT_EQ(box.title, L"提示");
                               // This refusal carries the exclamation icon, unlike the plain MB_OK
                               // box that asks for a folder.
                               EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
                               // Nothing written; the dialog stays with what was typed, ready for another name.
                               EXPECT_TRUE(EntriesOf(folder.path()).empty());
                               EXPECT_TRUE(::IsWindowVisible(window));
                               EXPECT_EQ(dialog.Text1.Text(), c.typed);
                               EXPECT_EQ(dialog.ucPickBox1.Path(), folder.path() + L"\\");
                               // The focus returns to the name box, ready for another name.
                               EXPECT_EQ(::GetFocus(), dialog.Text1.hwnd());
                           }
                           // Control characters cannot be typed into the box, but can be pasted.
                           dialog.Text1.SetText(L"a\tb.txt");
                           PressButton(window, dialog.Command1.id());
                           // One box per case plus this one: 9 in all.
                           EXPECT_TRUE(PumpUntil([&] { return boxes.shown().size() == std::size(cases) + 1; }));
                           // The whole text is compared, so the control-character refusal has no
                           // "文件名“…”不能使用。" line in front.
                           EXPECT_EQ(boxes.shown().back().text, L"文件名不能包含制表符、换行符等控制字符。");
                           EXPECT_TRUE(EntriesOf(folder.path()).empty());
                           // A name that is fine is saved.
                           dialog.Text1.SetFocus();
                           ::SendMessageW(dialog.Text1.hwnd(), EM_SETSEL, 0, -1);
                           // The full-width colon is an ordinary character and not the stream
                           // separator, so this name is accepted and saved.
                           SendText(L"a：b.txt");
                           EXPECT_TRUE(PumpUntil([&] { return dialog.Text1.Text() == L"a：b.txt"; }));
                           PressButton(window, dialog.Command1.id());
                           return true;
                       }}});
    Choose(viewer->Bcwj);
    EXPECT_TRUE(steps.finished());
    // No further box was raised: the successful save added none to the 9.
    EXPECT_EQ(boxes.shown().size(), std::size(cases) + 1);
    EXPECT_EQ(EntriesOf(folder.path()), std::set<std::wstring>{L"a：b.txt"});
    EXPECT_EQ(ReadBytes(folder / L"a：b.txt"), win::ToCodePage(kCapture, 936).bytes);
}

// --- The font and colour dialog ---------------------------------------------------------------

class FontDialogTest : public ViewerDialogTest {
protected:
    // A bold red 宋体 of 12 points in the viewer.
    void GiveTheViewerABoldRedFont() {
        // Both viewer boxes get the same font and colour, so either box that is showing has this
        // look.
        for (win::Control* box : {&viewer->Text1, &viewer->Text2}) {
            box->SetFont({.face = L"宋体", .points = 12, .bold = true, .charset = GB2312_CHARSET});
            box->SetForeColor(RGB(255, 0, 0));
        }
    }
    // The three things the font dialog can change in a box: its font, its text colour and its
    // background. The defaulted == compares all three.
    struct Look {
        win::FontSpec font;
        win::OleColor fore, back;
        bool operator==(const Look&) const = default;
        // So that a failure shows the look rather than its bytes.
        friend void PrintTo(const Look& look, std::ostream* out) {
            *out << testing::PrintToString(look.font.face) << " " << look.font.points << " pt"
                 << (look.font.bold ? " bold" : "") << (look.font.italic ? " italic" : "")
                 << (look.font.underline ? " underline" : "") << (look.font.strikeout ? " strikeout" : "")
                 << " charset " << int{look.font.charset} << std::hex << ", fore 0x" << look.fore << ", back 0x"
                 << look.back << std::dec;
        }
    };
    // Reads the font and both colours from any control, so the sample and the viewer's boxes can
    // be compared directly.
    static Look LookOf(const win::Control& box) { return {box.Font(), box.ForeColor(), box.BackColor()}; }
};

TEST_F(FontDialogTest, GeometryHasItsWindowAndTableAtTheirPlaces) {
    ModalSteps steps({{kForm4, [&](HWND window) {
                           Form4& dialog = FormOf<Form4>(window);
                           const UINT dpi = win::SystemDpi();
                           EXPECT_EQ(TextOf(window), L"Form4");
                           const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
                           // All the overlapped-window style bits are set, unlike the save
                           // dialog's fixed, unresizable frame.
                           EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
                           // At 96 DPI, 6465 twips are 431 pixels and 2970 twips are 198 pixels.
                           EXPECT_EQ(ClientSize(window).cx, win::TwipsToPixels(6465, dpi));
                           EXPECT_EQ(ClientSize(window).cy, win::TwipsToPixels(2970, dpi));
                           EXPECT_EQ(::GetWindow(window, GW_OWNER), viewer->hwnd());
                           EXPECT_FALSE(OthersEnabled());

                           struct Row {
                               const win::Control* control;
                               int left, top, width, height;  // width 0: sized to its text
                               const wchar_t* text;
                           };
                           // The check boxes' rows are measured inside Frame1, since Frame1 is
                           // their parent. The combo boxes carry height 0, so only their width is
                           // compared.
                           const Row rows[] = {
                               {&dialog.Frame1, 0, 0, 1215, 1215, L"字形："},
                               {&dialog.Check2, 120, 240, 855, 180, L"加粗"},
                               {&dialog.Check3, 120, 430, 855, 255, L"倾斜"},
                               {&dialog.Check1, 120, 700, 975, 180, L"删除线"},
                               {&dialog.Check4, 120, 960, 975, 180, L"下划线"},
                               {&dialog.Label1, 1320, 0, 0, 0, L"字体颜色"},
                               {&dialog.ucPickBox1.Extender(), 1320, 240, 1575, 315, nullptr},
                               {&dialog.Label2, 1320, 600, 0, 0, L"背景颜色"},
                               {&dialog.ucPickBox2.Extender(), 1320, 840, 1575, 315, nullptr},
                               {&dialog.Label4, 120, 1320, 0, 0, L"字体大小："},
                               {&dialog.Combo3, 120, 1560, 1215, 0, nullptr},
                               {&dialog.Label5, 1440, 1320, 0, 0, L"字体"},
                               {&dialog.Combo1, 1440, 1560, 1215, 0, nullptr},
                               {&dialog.Text1, 3000, 0, 3375, 2055, L"Tolvane系列123ABC\r\n"},
                               {&dialog.Command1, 1560, 2400, 1215, 375, L"确定"},
                               {&dialog.Command2, 3240, 2400, 1215, 375, L"取消"},
                           };
                           for (const Row& row : rows) {
                               const RECT place = RectInParent(row.control->hwnd());
                               // The trace carries the row's twip position, which tells which row
                               // failed.
                               SCOPED_TRACE(testing::Message() << row.left << "," << row.top);
                               EXPECT_EQ(place.left, dialog.Px(row.left));
                               EXPECT_EQ(place.top, dialog.Px(row.top));
                               if (row.width) {
                                   EXPECT_EQ(place.right - place.left, dialog.Px(row.width));
                               }
                               if (row.height) {
                                   EXPECT_EQ(place.bottom - place.top, dialog.Px(row.height));
                               }
                               if (row.text) {
                                   EXPECT_EQ(row.control->Text(), row.text);
                               }
                           }
                           // The check boxes sit in the frame, unchecked; two have captions of their own.
                           for (const win::Control* box : {&dialog.Check1, &dialog.Check2, &dialog.Check3,
                                                           &dialog.Check4}) {
                               // The frame is each check box's parent, and each box starts
                               // unchecked whatever the viewer's font.
                               EXPECT_EQ(::GetParent(box->hwnd()), dialog.Frame1.hwnd());
                               EXPECT_EQ(box->Value(), 0);
                           }
                           // Bold and italic are set on the captions of Check2 and Check3
                           // themselves. The LOGFONT checks confirm that GDI got that weight,
                           // slant and charset.
                           const win::FontSpec bold{.face = L"宋体", .points = 9, .bold = true, .charset = GB2312_CHARSET};
                           const win::FontSpec italic{.face = L"宋体", .points = 9, .italic = true, .charset = GB2312_CHARSET};
                           EXPECT_EQ(dialog.Check2.Font(), bold);
                           EXPECT_EQ(dialog.Check3.Font(), italic);
                           EXPECT_EQ(LogFontOf(dialog.Check2).lfWeight, FW_BOLD);
                           EXPECT_TRUE(LogFontOf(dialog.Check3).lfItalic);
                           EXPECT_EQ(LogFontOf(dialog.Check2).lfCharSet, GB2312_CHARSET);
                           // The lists: sizes 1 to 100; the screen's fonts, unsorted.
                           EXPECT_EQ(dialog.Combo3.ListCount(), 100);
                           // Item i reads i + 1, so index 98 holds "99" and index 99 holds "100".
                           for (int i = 0; i < dialog.Combo3.ListCount(); ++i) EXPECT_EQ(dialog.Combo3.ListItem(i), std::to_wstring(i + 1));
                           const std::vector<std::wstring> fonts = Form4::ScreenFonts();
                           EXPECT_FALSE(fonts.empty());
                           // ScreenFonts returns no name twice, and the list holds the names in
                           // the same order as that function returns them.
                           EXPECT_EQ(std::set<std::wstring>(fonts.begin(), fonts.end()).size(), fonts.size());
                           EXPECT_EQ(dialog.Combo1.ListCount(), static_cast<int>(fonts.size()));
                           for (int i = 0; i < dialog.Combo1.ListCount() && i < static_cast<int>(fonts.size()); ++i) {
                               EXPECT_EQ(dialog.Combo1.ListItem(i), fonts[static_cast<size_t>(i)]);
                           }
                           EXPECT_FALSE(::GetWindowLongW(dialog.Combo1.hwnd(), GWL_STYLE) & CBS_SORT);
                           // The low two style bits select the combo type: CBS_DROPDOWN is an
                           // editable box with a list, as opposed to CBS_SIMPLE or
                           // CBS_DROPDOWNLIST.
                           EXPECT_EQ(::GetWindowLongW(dialog.Combo1.hwnd(), GWL_STYLE) & 3, CBS_DROPDOWN);
                           const auto sampleStyle = ::GetWindowLongW(dialog.Text1.hwnd(), GWL_STYLE);
                           EXPECT_TRUE(sampleStyle & ES_MULTILINE);
                           EXPECT_TRUE(sampleStyle & WS_HSCROLL);
                           EXPECT_TRUE(sampleStyle & WS_VSCROLL);
                           // Two colour pickers, both at black.
                           for (const tolvane::ucPickBox* picker : {&dialog.ucPickBox1, &dialog.ucPickBox2}) {
                               EXPECT_EQ(picker->DialogType(), 0);
                               // Both pickers start at colour 0, which is black, on every opening.
                               EXPECT_EQ(picker->Color(), 0);
                               EXPECT_EQ(picker->txtResult.Text(), L"颜色...");
                           }
                           dialog.Command2.Click();
                           return true;
                       }}});
    Choose(viewer->dfsdf);
    EXPECT_TRUE(steps.finished());
    EXPECT_TRUE(OthersEnabled());
    // After 取消, the focus is back in the viewer's Text1.
    EXPECT_EQ(::GetFocus(), viewer->Text1.hwnd());
}

TEST_F(FontDialogTest, TheSampleStartsAsTheViewerAndOKWithoutChangesKeepsIt) {
    GiveTheViewerABoldRedFont();
    const Look viewerLook = LookOf(viewer->Text1);
    ModalSteps steps({{kForm4, [&](HWND window) {
                           Form4& dialog = FormOf<Form4>(window);
                           // The sample takes the whole look of the viewer's Text1: face, size,
                           // weight, charset and both colours.
                           EXPECT_EQ(LookOf(dialog.Text1), viewerLook);
                           EXPECT_EQ(LogFontOf(dialog.Text1).lfWeight, FW_BOLD);
                           // The boxes do not follow the font.
                           EXPECT_EQ(dialog.Check2.Value(), 0);
                           EXPECT_EQ(dialog.Combo1.Text(), L"宋体");
                           EXPECT_EQ(dialog.Combo3.Text(), L"12");
                           // 确定 with nothing changed hands back the same look, so both viewer
                           // boxes keep it.
                           dialog.Command1.Click();
                           return true;
                       }}});
    Choose(viewer->dfsdf);
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(LookOf(viewer->Text1), viewerLook);
    EXPECT_EQ(LookOf(viewer->Text2), viewerLook);

    // A fractional size reads in the user's format.
    viewer->Text1.SetFont({.face = L"宋体", .points = 10.5, .charset = GB2312_CHARSET});
    // Only Text1 was given 10.5 points. The size box and the sample follow Text1 even though Text2
    // still has 12.
    ModalSteps again({{kForm4, [&](HWND window) {
                           Form4& dialog = FormOf<Form4>(window);
                           EXPECT_EQ(dialog.Combo3.Text(), L"10.5");
                           EXPECT_EQ(dialog.Text1.Font().points, 10.5);
                           dialog.Command2.Click();
                           return true;
                       }}});
    Choose(viewer->dfsdf);
    EXPECT_TRUE(again.finished());
}

TEST_F(FontDialogTest, ChoicesChangeTheSampleAndOKGivesBothViewerBoxesTheSameLook) {
    // The colour that the values typed into the chooser's boxes should produce.
    constexpr COLORREF kGreen = RGB(0, 160, 0);
    // Filled in the last step with the sample's look just before 确定, then compared with both
    // viewer boxes.
    Look sample{};
    ModalSteps steps({
        {kForm4,
         [&](HWND window) {
             Form4& dialog = FormOf<Form4>(window);
             Activate(window);
             // Bold on and off again; italic, strikethrough and underline on.
             for (win::Control* box : {&dialog.Check2, &dialog.Check2, &dialog.Check3, &dialog.Check1, &dialog.Check4}) {
                 // Clicked 5 pixels from the left edge at mid-height, in the frame's coordinates
                 // because the frame is the parent. Check2 is clicked twice, turning bold on and
                 // off again.
                 const RECT rect = RectInParent(box->hwnd());
                 ClickAt(::GetParent(box->hwnd()), {rect.left + 5, (rect.top + rect.bottom) / 2});
             }
             EXPECT_EQ(dialog.Check2.Value(), 0);
             const win::FontSpec font = dialog.Text1.Font();
             EXPECT_FALSE(font.bold);
             EXPECT_TRUE(font.italic);
             EXPECT_TRUE(font.strikeout);
             EXPECT_TRUE(font.underline);
             EXPECT_TRUE(LogFontOf(dialog.Text1).lfItalic);
             // The size typed: digits reach the box.
             dialog.Combo3.SetFocus();
             // The box is cleared first, so the two digits make "14" rather than being added to
             // the old size.
             dialog.Combo3.SetText(L"");
             PressKeys({'1'});
             PressKeys({'4'});
             EXPECT_EQ(dialog.Combo3.Text(), L"14");
             EXPECT_EQ(dialog.Text1.Font().points, 14);
             // A negative lfHeight asks GDI for a character height, here the pixel height of 14
             // points at the dialog's DPI.
             EXPECT_EQ(LogFontOf(dialog.Text1).lfHeight, -win::FontPixelHeight(14, dialog.dpi()));
             // A name chosen from the list with the keyboard: Down takes the next one.
             dialog.Combo1.SetFocus();
             // CB_FINDSTRINGEXACT with -1 searches from the top of the list. song is the index of
             // 宋体.
             const int song = static_cast<int>(
                 ::SendMessageW(dialog.Combo1.hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(L"宋体")));
             dialog.Combo1.SetListIndex(song);
             // Down moves the selection to index song + 1, and the sample takes that face at once.
             // The check that follows requires such an item to exist.
             PressKeys({VK_DOWN});
             const std::wstring next = dialog.Combo1.ListItem(song + 1);
             EXPECT_NE(next, L"");
             EXPECT_EQ(dialog.Combo1.Text(), next);
             EXPECT_EQ(dialog.Text1.Font().face, next);
             // The text colour from the real colour dialog.
             ::PostMessageW(dialog.ucPickBox1.cmdPick.hwnd(), BM_CLICK, 0, 0);
             return true;
         }},
        {L"#32770",
         [&](HWND chooser) {
             ::SetDlgItemTextW(chooser, 706, L"0");
             ::SetDlgItemTextW(chooser, 707, L"160");
             ::SetDlgItemTextW(chooser, 708, L"0");
             // OK takes the values typed into the chooser.
             PressButton(chooser, IDOK);
             return true;
         }},
        {kForm4,
         [&](HWND window) {
             Form4& dialog = FormOf<Form4>(window);
             // The chosen colour reaches the sample while the dialog is still open.
             EXPECT_EQ(dialog.Text1.ForeColor(), kGreen);
             // The background: the chooser is cancelled, the viewer's background stays.
             ::PostMessageW(dialog.ucPickBox2.cmdPick.hwnd(), BM_CLICK, 0, 0);
             return true;
         },
         /*sameWindow=*/true},
        {L"#32770",
         [&](HWND chooser) {
             // A cancelled chooser leaves the background picker where it was.
             PressButton(chooser, IDCANCEL);
             return true;
         }},
        {kForm4,
         [&](HWND window) {
             Form4& dialog = FormOf<Form4>(window);
             // The sample keeps the viewer's background, and the green text colour is still there.
             EXPECT_EQ(dialog.Text1.BackColor(), viewer->Text1.BackColor());
             EXPECT_EQ(dialog.Text1.ForeColor(), kGreen);
             sample = LookOf(dialog.Text1);
             dialog.Command1.Click();
             return true;
         },
         /*sameWindow=*/true},
    });
    Choose(viewer->dfsdf);
    EXPECT_TRUE(steps.finished());
    // 确定 gives Text1 and Text2 the same look as the sample.
    EXPECT_EQ(LookOf(viewer->Text1), sample);
    EXPECT_EQ(LookOf(viewer->Text2), sample);
    // Switching word wrap shows the same look.
    ::SendMessageW(viewer->hwnd(), WM_COMMAND, MAKEWPARAM(viewer->sdasde.id(), 0), 0);
    // The sdasde command switches word wrap and shows the unwrapped Text2.
    ASSERT_TRUE(viewer->Text2.Visible());
    // The two boxes are compared through their LOGFONTs field by field. The face name goes through
    // std::wstring because lfFaceName is a character array.
    const LOGFONTW wrapped = LogFontOf(viewer->Text1);
    const LOGFONTW unwrapped = LogFontOf(viewer->Text2);
    EXPECT_EQ(std::wstring(wrapped.lfFaceName), std::wstring(unwrapped.lfFaceName));
    EXPECT_EQ(wrapped.lfHeight, unwrapped.lfHeight);
    EXPECT_EQ(wrapped.lfItalic, unwrapped.lfItalic);
    EXPECT_EQ(wrapped.lfUnderline, unwrapped.lfUnderline);
    EXPECT_EQ(wrapped.lfStrikeOut, unwrapped.lfStrikeOut);
    EXPECT_EQ(wrapped.lfWeight, unwrapped.lfWeight);
}

TEST_F(FontDialogTest, ACancelledColourChooserChangesNothingAndAChosenColourApplies) {
    GiveTheViewerABoldRedFont();
    const Look viewerLook = LookOf(viewer->Text1);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    // How the user leaves the real colour chooser: Cancel; OK on the colour
    // it starts with (black, at the first choice of this opening); or blue
    // typed into its "Blue" box, then OK.
    enum class Answer { Cancel, Black, Blue };
    // One answer to the chooser and the sample's look expected after it.
    struct Use {
        Answer answer;
        // A cancel answer leaves the picker's last colour in place.
        std::optional<COLORREF> then;  // the sample's colour afterwards; nothing: still the viewer's
    };
    struct Case {
        const char* name;
        bool textColour;  // ucPickBox1, else ucPickBox2 (background)
        std::vector<Use> uses;
    };
    // Cancel keeps the viewer's colour, OK on black sets 0, typing 255 into the blue box sets
    // kBlue, and a final Cancel keeps kBlue. A cancel therefore keeps the picker's last choice
    // rather than going back to the viewer's colour.
    const std::vector<Use> chosenThenCancelled = {
        {Answer::Cancel, std::nullopt}, {Answer::Black, 0}, {Answer::Blue, kBlue}, {Answer::Cancel, kBlue}};
    const Case cases[] = {
        {"text colour cancelled", true, {{Answer::Cancel, std::nullopt}}},
        {"background cancelled", false, {{Answer::Cancel, std::nullopt}}},
        {"text colour chosen, then cancelled", true, chosenThenCancelled},
        {"background chosen, then cancelled", false, chosenThenCancelled},
    };
    // A constexpr local, so the captureless chooser lambdas below can use it without capturing it.
    constexpr int kBlueBox = 708;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chooses the picker the case is about: ucPickBox1 for the text colour, ucPickBox2 for the
        // background.
        const auto picker = [&](Form4& dialog) -> tolvane::ucPickBox& {
            return c.textColour ? dialog.ucPickBox1 : dialog.ucPickBox2;
        };
        // The look the sample should have with the picker's colour `colour`.
        const auto lookWith = [&](std::optional<COLORREF> colour) {
            // Starts from the viewer's look and replaces only the colour the case picks. For
            // example, the text colour with kBlue gives viewerLook with fore set to RGB(0, 0,
            // 255).
            Look look = viewerLook;
            if (colour) (c.textColour ? look.fore : look.back) = *colour;
            return look;
        };
        // The first step opens the chooser from the dialog. Each use then adds one or two chooser
        // steps and one step back on the same Form4.
        std::vector<ModalSteps::Step> steps = {{kForm4, [&](HWND window) {
                                                    Activate(window);
                                                    ::PostMessageW(picker(FormOf<Form4>(window)).cmdPick.hwnd(),
                                                                   BM_CLICK, 0, 0);
                                                    return true;
                                                }}};
        for (size_t i = 0; i < c.uses.size(); ++i) {
            const Use use = c.uses[i];
            // On the last use the dialog step presses 确定; otherwise it opens the chooser again.
            const bool last = i + 1 == c.uses.size();
            if (use.answer == Answer::Blue) {
                // Typing and OK are two steps on the same chooser. The OK step returns false until
                // the box reads "255", so OK waits for the typed text to arrive.
                steps.push_back({L"#32770", [](HWND chooser) {
                                     HWND blue = ::GetDlgItem(chooser, kBlueBox);
                                     ::SetFocus(blue);
                                     ::SendMessageW(blue, EM_SETSEL, 0, -1);
                                     SendText(L"255");
                                     return true;
                                 }});
                steps.push_back({L"#32770",
                                 [](HWND chooser) {
                                     if (TextOf(::GetDlgItem(chooser, kBlueBox)) != L"255") return false;
                                     PressButton(chooser, IDOK);
                                     return true;
                                 },
                                 /*sameWindow=*/true});
            } else {
                // use is copied into the lambda because the steps run inside Choose, after this
                // loop's local variable has gone.
                steps.push_back({L"#32770", [use](HWND chooser) {
                                     PressButton(chooser, use.answer == Answer::Cancel ? IDCANCEL : IDOK);
                                     return true;
                                 }});
            }
            steps.push_back({kForm4,
                             [&, use, last](HWND window) {
                                 Form4& dialog = FormOf<Form4>(window);
                                 // After each answer, the sample's look shows the colour that
                                 // answer should have left.
                                 EXPECT_EQ(LookOf(dialog.Text1), lookWith(use.then));
                                 if (last) {
                                     dialog.Command1.Click();  // 确定
                                 } else {
                                     ::PostMessageW(picker(dialog).cmdPick.hwnd(), BM_CLICK, 0, 0);
                                 }
                                 return true;
                             },
                             /*sameWindow=*/true});
        }
        ModalSteps run(std::move(steps));
        Choose(viewer->dfsdf);
        EXPECT_TRUE(run.finished());
        // "确定" gives the viewer the sample's look: its own again after a cancel.
        const Look expected = lookWith(c.uses.back().then);
        EXPECT_EQ(LookOf(viewer->Text1), expected);
        EXPECT_EQ(LookOf(viewer->Text2), expected);
        // Both colours are reset, so the next case starts from viewerLook again. The font was not
        // changed by any case.
        for (win::Control* box : {&viewer->Text1, &viewer->Text2}) {
            box->SetForeColor(viewerLook.fore);
            box->SetBackColor(viewerLook.back);
        }
    }
}

TEST_F(FontDialogTest, TheSizeBoxTakesDigitsOnlyAndKeepsTheSizeForTextItCannotTake) {
    ModalSteps steps({{kForm4, [&](HWND window) {
                           Form4& dialog = FormOf<Form4>(window);
                           Activate(window);
                           // Reads the sample's point size at the moment of the call.
                           const auto points = [&] { return dialog.Text1.Font().points; };
                           // With no font set by the test, the size box starts at "9".
                           EXPECT_EQ(dialog.Combo3.Text(), L"9");
                           dialog.Combo3.SetFocus();
                           // Letters, Backspace and Enter never reach the box.
                           for (WORD key : {WORD('A'), WORD(VK_BACK), WORD(VK_RETURN), WORD(VK_SPACE)}) {
                               PressKeys({key});
                               EXPECT_EQ(dialog.Combo3.Text(), L"9") << key;
                           }
                           PressKeys({VK_SHIFT, '1'});  // "!"
                           EXPECT_EQ(dialog.Combo3.Text(), L"9");
                           // Delete still edits; digits typed over the selection.
                           PressKeys({VK_HOME});
                           PressKeys({VK_DELETE});
                           EXPECT_EQ(dialog.Combo3.Text(), L"");
                           EXPECT_EQ(points(), 9);  // an empty box changes nothing
                           // Two digits typed into the empty box give 20 points.
                           PressKeys({'2'});
                           PressKeys({'0'});
                           EXPECT_EQ(points(), 20);
                           // 0, too large, and pasted letters keep the size.
                           for (const wchar_t* text : {L"0", L"99999", L"abc", L"12pt"}) {
                               // The trace shows the first character's code, which tells the four
                               // texts apart.
                               SCOPED_TRACE(testing::Message() << static_cast<int>(text[0]));
                               EXPECT_TRUE(::OpenClipboard(window));
                               ::EmptyClipboard();
                               // The byte count includes the terminating null. For example, "0" is
                               // 2 wchar_t, or 4 bytes. CF_UNICODETEXT data must be in a
                               // GMEM_MOVEABLE block, which the system owns once SetClipboardData
                               // succeeds.
                               const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
                               HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
                               memcpy(::GlobalLock(memory), text, bytes);
                               ::GlobalUnlock(memory);
                               ::SetClipboardData(CF_UNICODETEXT, memory);
                               ::CloseClipboard();
                               dialog.Combo3.SetFocus();
                               ::SendMessageW(dialog.Combo3.hwnd(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
                               HWND edit = ::GetWindow(dialog.Combo3.hwnd(), GW_CHILD);
                               ::SendMessageW(edit, WM_PASTE, 0, 0);
                               // Lets the notifications from the paste run before the box and the
                               // size are read.
                               Pump(50);
                               EXPECT_EQ(dialog.Combo3.Text(), text);
                               EXPECT_EQ(points(), 20);
                           }
                           // "100" from the list, with the keyboard.
                           dialog.Combo3.SetFocus();
                           // Index 98 holds "99", so Down moves to "100", the largest size in the
                           // list.
                           dialog.Combo3.SetListIndex(98);
                           PressKeys({VK_DOWN});
                           EXPECT_EQ(dialog.Combo3.Text(), L"100");
                           EXPECT_EQ(points(), 100);
                           dialog.Command2.Click();
                           return true;
                       }}});
    Choose(viewer->dfsdf);
    EXPECT_TRUE(steps.finished());
}

TEST_F(FontDialogTest, CancelAndTheCloseBoxLeaveTheViewerAsItWasAndEachOpeningStartsAfresh) {
    GiveTheViewerABoldRedFont();
    const Look text1 = LookOf(viewer->Text1);
    const Look text2 = LookOf(viewer->Text2);
    // A way of leaving the dialog without 确定. The captureless lambdas convert to plain function
    // pointers.
    struct Way {
        const char* name;
        void (*close)(Form4&);
    };
    const Way ways[] = {
        {"取消", [](Form4& dialog) { dialog.Command2.Click(); }},
        {"the close box", [](Form4& dialog) { ::SendMessageW(dialog.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ModalSteps steps({{kForm4, [&](HWND window) {
                               Form4& dialog = FormOf<Form4>(window);
                               // Each opening starts unchecked and at black, even after the
                               // previous way changed the check boxes.
                               EXPECT_EQ(dialog.Check1.Value(), 0);
                               EXPECT_EQ(dialog.ucPickBox1.Color(), 0);
                               dialog.Check1.Click();
                               dialog.Check3.Click();
                               // The CBN_EDITCHANGE notification is sent by hand, so the dialog
                               // reacts as if "Arial" had been typed. The sample then shows the
                               // new face.
                               dialog.Combo1.SetText(L"Arial");
                               ::SendMessageW(window, WM_COMMAND,
                                              MAKEWPARAM(dialog.Combo1.id(), CBN_EDITCHANGE),
                                              reinterpret_cast<LPARAM>(dialog.Combo1.hwnd()));
                               EXPECT_EQ(dialog.Text1.Font().face, L"Arial");
                               EXPECT_TRUE(dialog.Text1.Font().italic);
                               way.close(dialog);
                               return true;
                           }}});
        Choose(viewer->dfsdf);
        EXPECT_TRUE(steps.finished());
        // Neither way changed either viewer box.
        EXPECT_EQ(LookOf(viewer->Text1), text1);
        EXPECT_EQ(LookOf(viewer->Text2), text2);
        EXPECT_TRUE(OthersEnabled());
    }
}

TEST_F(FontDialogTest, TabGoesRoundEveryPartBothWaysAndEnterPressesTheFocusedButton) {
    GiveTheViewerABoldRedFont();
    const Look text1 = LookOf(viewer->Text1);
    std::vector<HWND> forth, back;
    ModalSteps steps({{kForm4, [&](HWND window) {
                           Form4& dialog = FormOf<Form4>(window);
                           Activate(window);
                           // Tabbing starts from Check2, the first part in the table.
                           dialog.Check2.SetFocus();
                           // The parts in the order of the form's table; a combo box takes the focus in its edit.
                           const auto edit = [](const win::Control& combo) {
                               HWND inside = ::FindWindowExW(combo.hwnd(), nullptr, L"Edit", nullptr);
                               return inside ? inside : combo.hwnd();
                           };
                           // Thirteen stops, ending on Check2 again, so thirteen Tabs go once
                           // round the whole dialog.
                           const std::vector<HWND> expected = {
                               dialog.Check3.hwnd(), dialog.Check1.hwnd(), dialog.Check4.hwnd(),
                               dialog.ucPickBox1.txtResult.hwnd(), dialog.ucPickBox1.cmdPick.hwnd(),
                               dialog.ucPickBox2.txtResult.hwnd(), dialog.ucPickBox2.cmdPick.hwnd(),
                               edit(dialog.Combo3), edit(dialog.Combo1), dialog.Text1.hwnd(),
                               dialog.Command1.hwnd(), dialog.Command2.hwnd(), dialog.Check2.hwnd()};
                           for (size_t i = 0; i < expected.size(); ++i) {
                               PressKeys({VK_TAB});
                               forth.push_back(::GetFocus());
                           }
                           EXPECT_EQ(forth, expected);
                           for (size_t i = 0; i < expected.size(); ++i) {
                               PressKeys({VK_SHIFT, VK_TAB});
                               back.push_back(::GetFocus());
                           }
                           // Shift+Tab from Check2 visits Command2 down to Check3 and then Check2.
                           // This is the list without its last element, reversed, with Check2
                           // added at the end.
                           std::vector<HWND> reversed(expected.rbegin() + 1, expected.rend());
                           reversed.push_back(expected.back());
                           EXPECT_EQ(back, reversed);
                           // Esc in the sample closes nothing; Enter on 取消 presses it.
                           dialog.Text1.SetFocus();
                           PressKeys({VK_ESCAPE});
                           EXPECT_TRUE(::IsWindowVisible(window));
                           dialog.Check1.SetFocus();
                           // Space toggles the focused Check1 on, which strikes through the
                           // sample.
                           PressKeys({VK_SPACE});
                           EXPECT_EQ(dialog.Check1.Value(), 1);
                           dialog.Command2.SetFocus();
                           // Enter presses the focused 取消, which closes the dialog and drops the
                           // struck-through sample.
                           PressKeys({VK_RETURN});
                           return true;
                       }}});
    Choose(viewer->dfsdf);
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(LookOf(viewer->Text1), text1);  // cancelled: the struck-through sample was not taken
    EXPECT_TRUE(OthersEnabled());
}

}  // namespace
