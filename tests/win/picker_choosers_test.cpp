// The picker's file, font and print choosers opened for real under Wine and
// answered as a user would (names typed into the file choosers, entries
// chosen in the font chooser, the input box and the message boxes answered
// with real keys), and the list of chosen files behind the drop button.
// The seams stand in only where Wine cannot give the result: a confirmed
// print chooser, face names Wine does not list, sizes in half points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "../e2e/screen.h"
#include "picker/portable/file_choice.h"
#include "picker/portable/pick_text.h"
#include "picker_host.h"
#include "support.h"
#include "win/dialogs.h"
#include "win/dpi.h"
#include "win/input_box.h"

using namespace testing_support;
using tolvane::ucPickBox;
using tolvane::picker::PropertyStore;
using tolvane::picker::PropertyValue;
using tolvane::picker::StoredFont;

namespace {

// Controls of the common dialogs.
constexpr int kNameBox = 0x47c;    // the file choosers' name (cmb13)
constexpr int kFilterBox = 0x470;  // their file types (cmb1)
constexpr int kFaceBox = 0x470;    // the font chooser's faces (cmb1), styles, sizes, colours
constexpr int kStyleBox = 0x471;
constexpr int kSizeBox = 0x472;
constexpr int kColourBox = 0x473;
constexpr int kUnderline = 0x411;

constexpr wchar_t kMissingExtension[] = L"The File Extension is Missing!\r\nPlease Enter a Valid Extension Below...";
constexpr wchar_t kInvalidExtension[] =
    L"     The File Extension is Invalid!\r\n\r\nFile will be saved with \".txt\" extension.";

using Step = ModalSteps::Step;

// A file chooser's answer: `text` typed as the name, then OK. A folder
// opens it; several names in quotes choose them in the folder shown, the
// chooser the step before went into (`sameWindow`).
Step Name(std::wstring text, bool sameWindow = false) {
    return {L"#32770",
            [text](HWND dialog) {
                SetDialogText(dialog, kNameBox, text);
                PostButtonClick(dialog, IDOK);
                return true;
            },
            sameWindow};
}
// A step on the next common dialog or message box.
Step OnDialog(std::function<void(HWND)> act) {
    return {L"#32770", [act = std::move(act)](HWND dialog) {
                act(dialog);
                return true;
            }};
}
Step Press(int button) {
    return {L"#32770", [button](HWND dialog) {
                PostButtonClick(dialog, button);
                return true;
            }};
}
// The input box answered with real keys: `typed`, then Enter (or Esc).
Step Answer(std::wstring typed, WORD key = VK_RETURN) {
    return {win::InputBoxClass(), [typed, key](HWND box) {
                ::SetForegroundWindow(box);
                SendText(typed);
                SendKeys({key});
                return true;
            }};
}

// Whether this thread has taken the release of every key and button pressed.
bool NoKeyHeld() {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    return std::none_of(std::begin(keys), std::end(keys), [](BYTE key) { return key & 0x80; });
}

// Whether the screenshots are wanted: the folder they go to.
std::wstring ShotsFolder() {
    wchar_t folder[MAX_PATH] = L"";
    return ::GetEnvironmentVariableW(L"TOLVANE_PICKER_SHOTS", folder, MAX_PATH) ? folder : L"";
}

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override { Make(); }
    void TearDown() override { host.reset(); }

    void Make(std::wstring settings = {}) {
        host.reset();
        host = std::make_unique<PickerHost>(std::move(settings));
        ASSERT_TRUE(host->Create(5400, 315));
        picker = &host->ucPickBox1;
        log = std::make_unique<EventLog>(*picker);
        picker->PropertyChanged = [this](std::wstring_view key) { marks.emplace_back(key); };
        Activate(host->hwnd());
    }

    // Runs `pick` (Show_Open...) while `steps` answer what it shows; true
    // when every step ran.
    bool Pick(void (ucPickBox::*show)(), std::vector<Step> steps) {
        return PickBy([&] { (picker->*show)(); }, std::move(steps));
    }
    // The same with "..." clicked.
    bool PickWithButton(std::vector<Step> steps) {
        return PickBy([&] { picker->cmdPick.Click(); }, std::move(steps));
    }
    bool PickBy(const std::function<void()>& pick, std::vector<Step> steps) {
        ModalSteps answers(std::move(steps));
        log->lines.clear();
        marks.clear();
        pick();
        // The release of a key that closed a box comes after the box: the
        // pick is over once this thread has taken every release.
        PumpUntil(NoKeyHeld, 3000);
        PumpQueued();
        return answers.finished();
    }

    // The marks set, without those of the type set by Show_... and of painting.
    std::vector<std::wstring> Marks() const {
        std::vector<std::wstring> kept;
        for (const std::wstring& mark : marks) {
            if (mark != L"BackColor" && mark != L"DialogType") kept.push_back(mark);
        }
        return kept;
    }
    // Texts shortened as the control shortens them: for the field (less the
    // buttons shown) and for the list.
    std::wstring ShownInField(const std::wstring& name, bool withDrop) const {
        const int width =
            picker->txtResult.Width() - picker->cmdPick.Width() - (withDrop ? picker->cmdDrop.Width() : 0) - 40;
        return picker->TrimPathByLen(name, static_cast<int16_t>(width));
    }
    std::wstring ShownInList(const std::wstring& name) const {
        return picker->TrimPathByLen(name, static_cast<int16_t>(picker->txtResult.Width() - 40));
    }
    std::vector<std::wstring> ListEntries() const {
        std::vector<std::wstring> entries;
        for (int i = 0; i < picker->cmbMultiSel.ListCount(); ++i) entries.push_back(picker->cmbMultiSel.ListItem(i));
        return entries;
    }
    bool ListDropped() const { return ::SendMessageW(picker->cmbMultiSel.hwnd(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // Whether the list that is down is drawn where it is: the screen shows
    // dark text there (the entries not chosen) once the drawing reaches it.
    bool ListShowsOnScreen() const {
        COMBOBOXINFO info{sizeof info};
        if (!::GetComboBoxInfo(picker->cmbMultiSel.hwnd(), &info) || !::IsWindowVisible(info.hwndList)) return false;
        return PumpUntil([&] {
            const std::vector<RGBQUAD> pixels = OnScreen(info.hwndList);
            return std::any_of(pixels.begin(), pixels.end(),
                               [](const RGBQUAD& p) { return p.rgbRed + p.rgbGreen + p.rgbBlue < 200; });
        }, 3000);
    }
    // Where the line round the control does not show in `colour` on the
    // screen: each side with how many of its pixels differ, and the first of
    // them; empty when the line shows whole.
    std::string BorderGaps(COLORREF colour) const {
        const std::vector<RGBQUAD> pixels = OnScreen(picker->hwnd());
        RECT client{};
        ::GetClientRect(picker->hwnd(), &client);
        const int width = client.right, height = client.bottom;
        if (pixels.size() != static_cast<size_t>(width) * height || width < 2 || height < 2) return "not on screen";
        const auto at = [&](int x, int y) {
            const RGBQUAD p = pixels[static_cast<size_t>(y) * width + x];
            return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
        };
        struct Side {
            const char* name;
            POINT from;
            int dx, dy, length;
        };
        const Side sides[] = {{"top", {0, 0}, 1, 0, width},
                              {"bottom", {0, height - 1}, 1, 0, width},
                              {"left", {0, 0}, 0, 1, height},
                              {"right", {width - 1, 0}, 0, 1, height}};
        std::string gaps;
        for (const Side& side : sides) {
            int wrong = 0;
            std::string first;
            for (int i = 0; i < side.length; ++i) {
                const int x = side.from.x + i * side.dx, y = side.from.y + i * side.dy;
                const COLORREF seen = at(x, y);
                if (seen == colour) continue;
                if (wrong++ == 0) {
                    first = " from " + std::to_string(x) + "," + std::to_string(y) + " (" +
                            std::to_string(GetRValue(seen)) + "," + std::to_string(GetGValue(seen)) + "," +
                            std::to_string(GetBValue(seen)) + ")";
                }
            }
            if (wrong) gaps += std::string(side.name) + ": " + std::to_string(wrong) + " of " +
                               std::to_string(side.length) + first + "; ";
        }
        return gaps;
    }
    // The client area of a window as the screen shows it, top row first.
    static std::vector<RGBQUAD> OnScreen(HWND window) {
        RECT area{};
        ::GetClientRect(window, &area);
        ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (width <= 0 || height <= 0) return {};
        std::vector<RGBQUAD> pixels(static_cast<size_t>(width) * height);
        win::ClientDC screen(nullptr);
        win::UniqueDC memory(::CreateCompatibleDC(screen.get()));
        win::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.get(), width, height));
        {
            win::Select select(memory.get(), bitmap.get());
            ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
        }
        BITMAPINFOHEADER header{sizeof header, width, -height, 1, 32, BI_RGB};
        ::GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), pixels.data(),
                    reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
        return pixels;
    }
    void Shot(const std::wstring& name) const {
        const std::wstring folder = ShotsFolder();
        if (folder.empty()) return;
        // Only when pictures are asked for, and no check: a picture for
        // people, with nothing to compare it to that would tell when the
        // screen shows the last drawing. A moment's pumping lets it get there.
        Pump(300);
        tour::Capture(tour::Around(host->hwnd(), 12), folder + L"\\" + name + L".bmp");
    }

    // Three files in a folder whose name has Chinese characters and a space.
    ScratchFolder folder{L"选择 文件 "};
    const std::wstring report = folder.File(L"报告 一.txt");
    const std::wstring bFile = folder.File(L"b file.txt");
    const std::wstring cDoc = folder.File(L"c.doc");
    std::unique_ptr<PickerHost> host;
    ucPickBox* picker = nullptr;
    std::unique_ptr<EventLog> log;
    std::vector<std::wstring> marks;
};

const std::vector<std::string> kFileEvents = {"PathChanged", "Click", "MouseDown 1"};

std::vector<std::string> Without(std::vector<std::string> lines, const std::string& line) {
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    return lines;
}

// --- File to open --------------------------------------------------------------------------------

TEST_F(ChooserTest, OpeningOneFileTakesItsFullPathAsItIs) {
    picker->SetDefaultExt(L".txt");
    ASSERT_TRUE(Pick(&ucPickBox::Show_Open, {Name(cDoc)}));
    EXPECT_EQ(picker->Filename(1), cDoc);  // no default extension on one file
    EXPECT_EQ(picker->FileCount(), 1);
    EXPECT_EQ(picker->Path(), folder.path());
    EXPECT_EQ(Marks(), (std::vector<std::wstring>{L"Path", L"Filename"}));  // FileCount without a mark
    EXPECT_EQ(log->lines, kFileEvents);
    EXPECT_FALSE(picker->cmdDrop.Visible());
    EXPECT_FALSE(picker->pbDrop.Visible());
    EXPECT_EQ(picker->cmbMultiSel.ListCount(), 0);
    EXPECT_EQ(picker->txtResult.Text(), ShownInField(cDoc, false));
    EXPECT_TRUE(picker->txtResult.HasFocus());
}

TEST_F(ChooserTest, OpeningSeveralFilesListsThemBehindTheDropButton) {
    picker->SetMultiSelect(true);
    picker->SetDefaultExt(L".txt");
    picker->SetFilters(L"");
    std::wstring firstFilter;
    const Step toTheFolder = OnDialog([&](HWND dialog) {
        wchar_t text[64] = L"";
        ::SendDlgItemMessageW(dialog, kFilterBox, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        firstFilter = text;
        SetDialogText(dialog, kNameBox, folder.path());
        PostButtonClick(dialog, IDOK);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Open, {toTheFolder, Name(L"\"报告 一.txt\" \"b file.txt\" \"c.doc\"", true)}));
    // No filters: the chooser offered the default ones, which the control keeps.
    EXPECT_EQ(firstFilter, L"Supported Files");
    EXPECT_EQ(picker->Filters(), L"Supported Files|*.*|All Files (*.*)");

    EXPECT_EQ(picker->Path(), folder.path());
    EXPECT_EQ(picker->FileCount(), 3);
    EXPECT_EQ(picker->Filename(1), report);
    EXPECT_EQ(picker->Filename(2), bFile);
    EXPECT_EQ(picker->Filename(3), cDoc + L".txt");  // the default extension on each name
    EXPECT_EQ(picker->Filename(4), std::nullopt);
    EXPECT_EQ(Marks(), (std::vector<std::wstring>{L"Path", L"FileCount", L"Filename"}));
    EXPECT_EQ(log->lines, kFileEvents);
    EXPECT_EQ(ListEntries(),
              (std::vector<std::wstring>{ShownInList(report), ShownInList(bFile), ShownInList(cDoc + L".txt")}));
    EXPECT_TRUE(picker->cmdDrop.Visible());
    EXPECT_FALSE(picker->pbDrop.Visible());
    EXPECT_EQ(picker->txtResult.Text(), ShownInField(report, true));
    EXPECT_TRUE(picker->txtResult.HasFocus());
    Shot(L"picker-classic-drop");

    // Painting again leaves the drop button where the pick put it.
    picker->Refresh(0);
    picker->Refresh(1);
    picker->SetEnabled(true);
    picker->SetTheme(1);
    EXPECT_TRUE(picker->cmdDrop.Visible());
    // A look with pictures in this layout keeps the push button too.
    picker->SetTheme(2);
    EXPECT_TRUE(picker->cmdDrop.Visible());
    EXPECT_TRUE(picker->pbPick.Visible());
    Shot(L"picker-blue-classic-layout-drop");
    // The type set again hides it and empties the list.
    picker->SetDialogType(3);
    EXPECT_FALSE(picker->cmdDrop.Visible());
    EXPECT_EQ(picker->cmbMultiSel.ListCount(), 0);
}

TEST_F(ChooserTest, TheFilterChosenLastIsOfferedAgainAndFiltersKeepTheirBars) {
    picker->SetMultiSelect(true);
    picker->SetDefaultExt(L"");  // stored as "."
    picker->SetFilters(L"文本|*.txt|全部|*.*");
    const Step allFilesInTheFolder = OnDialog([&](HWND dialog) {
        EXPECT_TRUE(ChooseComboEntry(dialog, kFilterBox, L"全部"));
        SetDialogText(dialog, kNameBox, folder.path());
        PostButtonClick(dialog, IDOK);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Open, {allFilesInTheFolder, Name(L"\"b file.txt\" \"c.doc\"", true)}));
    EXPECT_EQ(picker->Filename(2), cDoc);  // "." is no extension to add
    EXPECT_EQ(picker->Filters(), L"文本|*.txt|全部|*.*");

    // One file with MultiSelect: its folder, one entry, the drop button.
    LRESULT offered = -1;
    const Step oneFile = OnDialog([&](HWND dialog) {
        offered = ::SendDlgItemMessageW(dialog, kFilterBox, CB_GETCURSEL, 0, 0);
        SetDialogText(dialog, kNameBox, report);
        PostButtonClick(dialog, IDOK);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Open, {oneFile}));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(picker->FileCount(), 1);
    EXPECT_EQ(picker->Filename(1), report);
    EXPECT_EQ(picker->Path(), folder.path());
    EXPECT_EQ(ListEntries(), std::vector<std::wstring>{ShownInList(report)});
    EXPECT_TRUE(picker->cmdDrop.Visible());
    EXPECT_EQ(Marks(), (std::vector<std::wstring>{L"Path", L"FileCount", L"Filename"}));
}

TEST_F(ChooserTest, NothingChangesWhenTheChoiceIsCancelledTooManyOrTooLong) {
    picker->SetDialogType(3);
    picker->SetMultiSelect(true);
    ASSERT_TRUE(PickWithButton({Name(folder.path()), Name(L"\"b file.txt\" \"c.doc\"", true)}));
    ASSERT_EQ(picker->FileCount(), 2);
    const std::wstring path = picker->Path();
    const std::vector<std::wstring> entries = ListEntries();
    const std::wstring shown = picker->txtResult.Text();

    // 201 files are more than a pick takes; 26 names of 90 characters do not fit the buffer.
    ScratchFolder many(L"多 ");
    std::wstring manyNames;
    for (int i = 0; i < 201; ++i) {
        const std::wstring name = L"f" + std::to_wstring(1000 + i);
        many.File(name);
        manyNames += L"\"" + name + L"\" ";
    }
    ScratchFolder longer(L"长 ");
    std::wstring longNames;
    for (int i = 0; i < 26; ++i) {
        const std::wstring name = std::to_wstring(10 + i) + std::wstring(88, L'n');
        longer.File(name);
        longNames += L"\"" + name + L"\" ";
    }
    const std::vector<Step> choices[] = {
        {Press(IDCANCEL)},
        {Name(many.path()), Name(manyNames, true)},
        {Name(longer.path()), Name(longNames, true)},
    };
    for (const std::vector<Step>& steps : choices) {
        SCOPED_TRACE(steps.size());
        // "..." clicked: the list stays as it was (only the type's setter empties it).
        ASSERT_TRUE(PickWithButton(steps));
        EXPECT_EQ(picker->FileCount(), 2);
        EXPECT_EQ(picker->Filename(1), bFile);
        EXPECT_EQ(picker->Filename(2), cDoc);
        EXPECT_EQ(picker->Path(), path);
        EXPECT_EQ(ListEntries(), entries);
        EXPECT_EQ(picker->txtResult.Text(), shown);
        EXPECT_EQ(Marks(), std::vector<std::wstring>{});
        // The press and release of the click, then the pick's own events.
        EXPECT_EQ(log->lines,
                  (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "PathChanged", "Click", "MouseDown 1"}));
        // Every pick starts with the drop button hidden.
        EXPECT_FALSE(picker->cmdDrop.Visible());
    }
}

// --- File to save --------------------------------------------------------------------------------

TEST_F(ChooserTest, ASavedNameAlwaysHasAnExtension) {
    struct Case {
        std::wstring defaultExt, typed;
        std::vector<Step> answers;  // to the input box and the message box
        std::wstring saved;
    };
    // The message box about an invalid extension, answered with `button`.
    const auto boxAnswer = [](int button) {
        return OnDialog([button](HWND box) {
            EXPECT_EQ(MessageBoxText(box), kInvalidExtension);
            EXPECT_EQ(TextOf(box), L"ucPickBox");
            EXPECT_NE(::GetDlgItem(box, IDCANCEL), nullptr);
            PostButtonClick(box, button);
        });
    };
    const Case cases[] = {
        {L".txt", L"report", {}, L"report.txt"},        // the chooser adds the default
        {L".html", L"page.html", {}, L"page.html"},     // not page.html.html
        {L".txt", L"page.html", {}, L"page.html.txt"},  // the default extension is put on
        {L"", L"report.js", {}, L"report.js"},          // an extension of two letters is one
        {L"", L"report", {Answer(L"txt")}, L"report.txt"},
        {L"", L"report", {Answer(L".txt")}, L"report.txt"},
        {L"", L"report", {Answer(L".js")}, L"report.js"},  // not report..js
        {L"", L"report", {Answer(L""), boxAnswer(IDOK)}, L"report.txt"},
        {L"", L"report", {Answer(L"", VK_ESCAPE), boxAnswer(IDCANCEL), Answer(L"文本")}, L"report.文本"},
        {L"", L"report", {Answer(L"t?t"), boxAnswer(IDOK)}, L"report.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved.size() << " " << c.answers.size());
        picker->SetDefaultExt(c.defaultExt);
        std::vector<Step> steps = {Name(folder.path() + c.typed)};
        steps.insert(steps.end(), c.answers.begin(), c.answers.end());
        ASSERT_TRUE(Pick(&ucPickBox::Show_Save, steps));
        const std::wstring saved = folder.path() + c.saved;
        EXPECT_EQ(picker->Filename(1), saved);
        EXPECT_EQ(picker->Filename(2), std::nullopt);
        EXPECT_EQ(picker->FileCount(), 1);
        EXPECT_EQ(picker->Path(), folder.path());
        EXPECT_EQ(Marks(), (std::vector<std::wstring>{L"Filename", L"Path", L"FileCount"}));
        // (Enter released after the input box has gone reaches the field.)
        EXPECT_EQ(Without(log->lines, "KeyUp 13"), kFileEvents);
        EXPECT_EQ(picker->txtResult.Text(), ShownInField(saved, false));
        EXPECT_TRUE(picker->txtResult.HasFocus());
        EXPECT_FALSE(picker->cmdDrop.Visible());
    }
}

TEST_F(ChooserTest, TheInputBoxAsksInTheMiddleOfTheHostWindow) {
    picker->SetDefaultExt(L"");
    // The host at a known place: its corner at 300, 200 on the screen, and
    // its inside 6000 x 2000 twips, 400 x 133 pixels at 96 DPI.
    ASSERT_EQ(win::DpiOf(host->hwnd()), 96u);
    ::SetWindowPos(host->hwnd(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window{};
    ::GetWindowRect(host->hwnd(), &window);
    ASSERT_EQ(window.left, 300);
    ASSERT_EQ(window.top, 200);
    ASSERT_EQ(ClientSize(host->hwnd()).cx, 400);
    ASSERT_EQ(ClientSize(host->hwnd()).cy, 133);
    std::wstring prompt, title;
    RECT place{};
    // The input box looked at and closed, which the message box answers with ".txt".
    const Step lookAndClose{win::InputBoxClass(), [&](HWND box) {
                                title = TextOf(box);
                                prompt = TextOf(::FindWindowExW(box, nullptr, L"Static", nullptr));
                                EXPECT_EQ(TextOf(::FindWindowExW(box, nullptr, L"Edit", nullptr)), L"");
                                ::GetWindowRect(box, &place);
                                ::PostMessageW(box, WM_CLOSE, 0, 0);
                                return true;
                            }};
    ASSERT_TRUE(Pick(&ucPickBox::Show_Save, {Name(folder.path() + L"report"), lookAndClose, Press(IDOK)}));
    EXPECT_EQ(prompt, kMissingExtension);
    EXPECT_EQ(title, L"ucPickBox");
    // The box's corner goes left of and above the middle of the host's
    // inside. Worked out by hand in twips (15 to the pixel at 96 DPI; \ is
    // whole-number division):
    //   left: host's left 300 px = 4500, + inner width 6000 \ 2 = 3000, - 2700
    //         = 4800 twips = 320 px;
    //   top:  host's top 200 px = 3000, + inner height 133 px = 1995 \ 2 = 997,
    //         - 800 = 3197 twips = 213.1, so 213 px.
    EXPECT_EQ(place.left, 320);
    EXPECT_EQ(place.top, 213);
    EXPECT_EQ(picker->Filename(1), folder.path() + L"report.txt");
}

TEST_F(ChooserTest, ACancelledSaveChangesNothing) {
    picker->SetDefaultExt(L".txt");
    ASSERT_TRUE(Pick(&ucPickBox::Show_Save, {Name(folder.path() + L"first")}));
    ASSERT_EQ(picker->Filename(1), folder.path() + L"first.txt");
    const std::wstring shown = picker->txtResult.Text();
    ASSERT_TRUE(Pick(&ucPickBox::Show_Save, {Press(IDCANCEL)}));
    EXPECT_EQ(picker->Filename(1), folder.path() + L"first.txt");
    EXPECT_EQ(picker->FileCount(), 1);
    EXPECT_EQ(picker->Path(), folder.path());
    EXPECT_EQ(Marks(), std::vector<std::wstring>{});
    EXPECT_EQ(log->lines, kFileEvents);
}

// --- The list of chosen files ----------------------------------------------------------------

TEST_F(ChooserTest, TheDropListAnswersRealClicksAndKeys) {
    picker->SetMultiSelect(true);
    ASSERT_TRUE(
        Pick(&ucPickBox::Show_Open, {Name(folder.path()), Name(L"\"报告 一.txt\" \"b file.txt\" \"c.doc\"", true)}));
    ASSERT_EQ(picker->cmbMultiSel.ListCount(), 3);
    const std::vector<std::wstring> entries = ListEntries();
    log->lines.clear();

    // A click on the drop button drops the list down.
    const RECT drop = RectInParent(picker->cmdDrop.hwnd());
    ClickAt(picker->hwnd(), {(drop.left + drop.right) / 2, (drop.top + drop.bottom) / 2});
    PumpUntil([&] { return ListDropped(); }, 2000);
    EXPECT_TRUE(ListDropped());
    EXPECT_EQ(log->Count("DropClick"), 1);
    EXPECT_TRUE(ListShowsOnScreen());
    Shot(L"picker-classic-list");

    // A click on an entry puts its text in the field.
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(picker->cmbMultiSel.hwnd(), &info));
    RECT item{};
    ::SendMessageW(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ClickAt(info.hwndList, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    PumpUntil([&] { return !ListDropped(); }, 2000);
    EXPECT_FALSE(ListDropped());
    EXPECT_EQ(picker->txtResult.Text(), entries[1]);

    // Down from the field: the first entry, the list down, the focus in it;
    // the arrows go through it, Up from the first entry goes back.
    // (The pointer out of the way: over a list that is down, it chooses.)
    const RECT below = RectInParent(host->Text1.hwnd());
    MovePointer(host->hwnd(), {below.right - 5, below.bottom - 5});
    picker->txtResult.SetFocus();
    PressKeys({VK_DOWN});
    EXPECT_EQ(picker->txtResult.Text(), entries[0]);
    EXPECT_TRUE(ListDropped());
    EXPECT_TRUE(ListShowsOnScreen());
    EXPECT_TRUE(picker->cmbMultiSel.HasFocus());
    PressKeys({VK_DOWN});
    EXPECT_EQ(picker->txtResult.Text(), entries[1]);
    PressKeys({VK_DOWN});
    EXPECT_EQ(picker->txtResult.Text(), entries[2]);
    PressKeys({VK_UP});
    PressKeys({VK_UP});
    EXPECT_EQ(picker->txtResult.Text(), entries[0]);
    EXPECT_TRUE(picker->cmbMultiSel.HasFocus());
    PressKeys({VK_UP});
    EXPECT_TRUE(picker->txtResult.HasFocus());
    EXPECT_FALSE(ListDropped());

    // The drop button while the list is down sends the focus to the field, which closes it.
    picker->txtResult.SetFocus();
    PressKeys({VK_DOWN});
    ASSERT_TRUE(ListDropped());
    log->lines.clear();
    ::SendMessageW(picker->hwnd(), WM_COMMAND, MAKEWPARAM(picker->cmdDrop.id(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(picker->cmdDrop.hwnd()));
    EXPECT_TRUE(picker->txtResult.HasFocus());
    EXPECT_FALSE(ListDropped());
    EXPECT_EQ(log->lines, std::vector<std::string>{"DropClick"});
}

// --- Fonts ---------------------------------------------------------------------------------------

// The font chooser's entry for a style: regular, bold...
bool ChooseWeight(HWND dialog, LONG weight) {
    HWND styles = ::GetDlgItem(dialog, kStyleBox);
    const int count = static_cast<int>(::SendMessageW(styles, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT data = ::SendMessageW(styles, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        if (LOWORD(data) == weight && HIWORD(data) == 0) {
            ::SendMessageW(styles, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kStyleBox, CBN_SELCHANGE), reinterpret_cast<LPARAM>(styles));
            return true;
        }
    }
    return false;
}

bool ChooseColour(HWND dialog, COLORREF colour) {
    HWND colours = ::GetDlgItem(dialog, kColourBox);
    const int count = static_cast<int>(::SendMessageW(colours, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (static_cast<COLORREF>(::SendMessageW(colours, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == colour) {
            ::SendMessageW(colours, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kColourBox, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(colours));
            return true;
        }
    }
    return false;
}

TEST_F(ChooserTest, TheFirstFontPickStartsFromArial8AndACancelKeepsIt) {
    CHOOSEFONTW offered{};
    LOGFONTW logFont{};
    {
        // What the chooser is given, as the platform would see it.
        win::Seam<BOOL(CHOOSEFONTW&)>::Override look(win::ChooseFontDialog, [&](CHOOSEFONTW& block) {
            offered = block;
            logFont = *block.lpLogFont;
            return FALSE;
        });
        ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {}));
    }
    EXPECT_EQ(offered.hwndOwner, host->hwnd());
    EXPECT_NE(offered.hDC, nullptr);
    EXPECT_EQ(offered.Flags, 0x12143u);
    EXPECT_EQ(offered.iPointSize, 80);
    EXPECT_EQ(offered.nSizeMin, 8);
    EXPECT_EQ(offered.nSizeMax, 72);
    EXPECT_EQ(offered.rgbColors, 0u);
    EXPECT_EQ(std::wstring(logFont.lfFaceName), L"Arial");
    EXPECT_EQ(logFont.lfWeight, 400);
    EXPECT_EQ(logFont.lfCharSet, 0);
    EXPECT_EQ(logFont.lfHeight, -::MulDiv(80, static_cast<int>(win::DpiOf(host->hwnd())), 720));

    // The real chooser, cancelled.
    ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {Press(IDCANCEL)}));
    ASSERT_TRUE(picker->Font().has_value());
    EXPECT_EQ(picker->Font()->face, L"Arial");
    EXPECT_EQ(picker->Font()->points, 8);
    EXPECT_EQ(picker->Font()->weight, 400);
    EXPECT_EQ(picker->FontColor(), 0);
    EXPECT_EQ(picker->txtResult.Text(), L"字体...");
    EXPECT_EQ(log->lines, (std::vector<std::string>{"FontChanged", "Click", "MouseDown 1"}));
}

TEST_F(ChooserTest, AChosenFontBecomesTheControlsWithItsColour) {
    std::vector<std::wstring> reported;
    picker->Events.FontChanged = [&](std::wstring& name) {
        reported.push_back(name);
        name = L"changed by the host";  // a copy: the field keeps its text
    };
    const Step serifBold12RedUnderlined = OnDialog([](HWND dialog) {
        EXPECT_TRUE(ChooseComboEntry(dialog, kFaceBox, L"Liberation Serif"));
        EXPECT_TRUE(ChooseWeight(dialog, FW_BOLD));
        EXPECT_TRUE(ChooseComboEntry(dialog, kSizeBox, L"12"));
        EXPECT_TRUE(ChooseColour(dialog, 0x0000FF));
        ::CheckDlgButton(dialog, kUnderline, BST_CHECKED);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kUnderline, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kUnderline)));
        PostButtonClick(dialog, IDOK);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {serifBold12RedUnderlined}));
    ASSERT_TRUE(picker->Font().has_value());
    EXPECT_EQ(picker->Font()->face, L"Liberation Serif");
    EXPECT_EQ(picker->Font()->points, 12);
    EXPECT_EQ(picker->Font()->weight, 700);
    EXPECT_TRUE(picker->Font()->underline);
    EXPECT_FALSE(picker->Font()->italic);
    EXPECT_EQ(picker->Font()->charset, 0);
    EXPECT_EQ(picker->FontColor(), 0x0000FF);
    EXPECT_EQ(picker->txtResult.Text(), L"Liberation Serif");
    EXPECT_EQ(reported, std::vector<std::wstring>{L"Liberation Serif"});
    EXPECT_TRUE(picker->txtResult.HasFocus());
    EXPECT_EQ(::GetActiveWindow(), host->hwnd());

    // A Chinese face name goes to the chooser and comes back whole.
    const Step chineseFace = OnDialog([](HWND dialog) {
        EXPECT_TRUE(ChooseComboEntry(dialog, kFaceBox, L"文泉驿微米黑"));
        PostButtonClick(dialog, IDOK);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {chineseFace}));
    EXPECT_EQ(picker->Font()->face, L"文泉驿微米黑");
    EXPECT_EQ(picker->txtResult.Text(), L"文泉驿微米黑");
    std::wstring faceShown;
    const Step lookAtTheFace = OnDialog([&](HWND dialog) {
        faceShown = TextOf(::GetDlgItem(dialog, kFaceBox));
        PostButtonClick(dialog, IDCANCEL);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {lookAtTheFace}));
    EXPECT_EQ(faceShown, L"文泉驿微米黑");
    // Without the field showing the pick, the event carries the field's text: empty.
    picker->SetUseDialogText(false);
    reported.clear();
    ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {Press(IDOK)}));
    EXPECT_EQ(reported, std::vector<std::wstring>{L""});
}

TEST_F(ChooserTest, FontResultsMapSizesWeightsAndFaceNamesWhole) {
    struct Case {
        std::wstring face;
        INT tenths;
        LONG weight;
        BYTE italic, underline, strikeOut;
        COLORREF colour;
        double points;
        int32_t storedWeight;
    };
    const Case cases[] = {
        {L"宋体", 105, 400, 0, 0, 0, 0x00FF00, 10, 400},      // 10.5 points: 10, and 400 is not bold
        {L"微软雅黑", 115, 401, 1, 0, 1, 0xFF0000, 12, 700},  // 11.5: 12; 401 is bold
        {L"Arial", 125, 700, 0, 1, 0, 0x000000, 12, 700},
    };
    std::wstring offeredFace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        win::Seam<BOOL(CHOOSEFONTW&)>::Override answer(win::ChooseFontDialog, [&](CHOOSEFONTW& block) {
            offeredFace = block.lpLogFont->lfFaceName;
            LOGFONTW& font = *block.lpLogFont;
            std::wcscpy(font.lfFaceName, c.face.c_str());
            font.lfWeight = c.weight;
            font.lfItalic = c.italic;
            font.lfUnderline = c.underline;
            font.lfStrikeOut = c.strikeOut;
            block.iPointSize = c.tenths;
            block.rgbColors = c.colour;
            return TRUE;
        });
        ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {}));
        ASSERT_TRUE(picker->Font().has_value());
        EXPECT_EQ(picker->Font()->face, c.face);
        EXPECT_EQ(picker->Font()->points, c.points);
        EXPECT_EQ(picker->Font()->weight, c.storedWeight);
        EXPECT_EQ(picker->Font()->italic, c.italic != 0);
        EXPECT_EQ(picker->Font()->underline, c.underline != 0);
        EXPECT_EQ(picker->Font()->strikethrough, c.strikeOut != 0);
        EXPECT_EQ(picker->FontColor(), static_cast<int32_t>(c.colour));
        EXPECT_EQ(picker->txtResult.Text(), c.face);
    }
    // Each opening offers the font chosen last, its name whole.
    EXPECT_EQ(offeredFace, L"微软雅黑");

    // A face name longer than a font can have opens nothing; the event still comes.
    int opened = 0;
    win::Seam<BOOL(CHOOSEFONTW&)>::Override count(win::ChooseFontDialog, [&](CHOOSEFONTW&) {
        ++opened;
        return FALSE;
    });
    PropertyStore store;
    store.Write(L"Font", PropertyValue::Font(StoredFont{.face = std::wstring(32, L'长'), .points = 9}), PropertyValue());
    Make(store.ToText());
    ASSERT_TRUE(Pick(&ucPickBox::Show_Font, {}));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(picker->Font()->face, std::wstring(32, L'长'));
    EXPECT_EQ(log->lines, (std::vector<std::string>{"FontChanged", "Click", "MouseDown 1"}));
}

// --- Printers ------------------------------------------------------------------------------------

TEST_F(ChooserTest, APrintChooserWithoutAPrinterCountsAsCancelled) {
    std::wstring said;
    std::vector<std::wstring> reported;
    picker->Events.PrintStatus = [&](std::wstring& status) { reported.push_back(status); };
    // Wine has no printer here: its chooser says so in a message box and gives 0.
    const Step readAndOk = OnDialog([&](HWND box) {
        said = MessageBoxText(box);
        PostButtonClick(box, IDOK);
    });
    ASSERT_TRUE(Pick(&ucPickBox::Show_Printer, {readAndOk}));
    EXPECT_FALSE(said.empty());
    EXPECT_FALSE(picker->PrintStatus());
    EXPECT_EQ(picker->txtResult.Text(), picker->PrintStatusMsg(0));
    EXPECT_EQ(reported, std::vector<std::wstring>{picker->PrintStatusMsg(0)});
    EXPECT_EQ(picker->PrinterText(), L"False");
    EXPECT_EQ(Marks(), std::vector<std::wstring>{});
    EXPECT_TRUE(picker->txtResult.HasFocus());
}

TEST_F(ChooserTest, AConfirmedPrintChooserKeepsItsHandlesForTheNextOpening) {
    HGLOBAL mode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
    HGLOBAL names = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    std::vector<PRINTDLGW> offered;
    BOOL confirm = TRUE;
    HDC made = nullptr;
    win::Seam<BOOL(PRINTDLGW&)>::Override chooser(win::PrintDialog, [&](PRINTDLGW& block) {
        offered.push_back(block);
        if (!block.hDevMode) {
            block.hDevMode = mode;
            block.hDevNames = names;
        }
        if (block.Flags & PD_RETURNDC) block.hDC = made = ::CreateCompatibleDC(nullptr);
        return confirm;
    });
    picker->Events.PrintStatus = [&](std::wstring& status) {
        log->lines.push_back("PrintStatus");
        status += L"!";  // the message itself
    };
    ASSERT_TRUE(Pick(&ucPickBox::Show_Printer, {}));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].lStructSize, sizeof(PRINTDLGW));
    EXPECT_EQ(offered[0].hwndOwner, host->hwnd());
    EXPECT_EQ(offered[0].Flags, static_cast<DWORD>(PD_SELECTION | PD_NONETWORKBUTTON));
    EXPECT_TRUE(picker->PrintStatus());
    EXPECT_EQ(picker->PrinterText(), L"1");
    EXPECT_EQ(Marks(), std::vector<std::wstring>{L"Printer"});
    EXPECT_EQ(picker->PrintStatusMsg(1), L"打印已完成...!");
    EXPECT_EQ(picker->txtResult.Text(), L"打印已完成...");
    EXPECT_EQ(log->lines, (std::vector<std::string>{"PrintStatus", "Click", "MouseDown 1"}));

    // Cancelled the next time: what the chooser left is offered again.
    confirm = FALSE;
    ASSERT_TRUE(Pick(&ucPickBox::Show_Printer, {}));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].hDevMode, mode);
    EXPECT_EQ(offered[1].hDevNames, names);
    EXPECT_FALSE(picker->PrintStatus());
    EXPECT_EQ(picker->PrinterText(), L"1");
    EXPECT_EQ(picker->PrintStatusMsg(0), L"打印已取消...!");
    EXPECT_EQ(Marks(), std::vector<std::wstring>{});

    // A device context the flags ask for is not kept.
    picker->SetPrinterFlags(PD_RETURNDC);
    ASSERT_TRUE(Pick(&ucPickBox::Show_Printer, {}));
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[2].Flags, static_cast<DWORD>(PD_RETURNDC));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(::GetObjectType(made), 0u);
    // The handles go with the control.
    EXPECT_NE(::GlobalFlags(mode), static_cast<UINT>(GMEM_INVALID_HANDLE));
    host.reset();
    EXPECT_EQ(::GlobalFlags(mode), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(::GlobalFlags(names), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

// --- The picture layout ---------------------------------------------------------------------------

// Runs this program's tests `filter` once more as a program that Wine
// reports as Windows XP, whose visual style gives the picture layout.
// Returns its exit code.
DWORD RunAsWindowsXp(const std::wstring& filter) {
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    ScratchFolder place(L"xp ");
    const std::wstring copy = place.path() + L"tolvane_xp_tests.exe";
    if (!::CopyFileW(self, copy.c_str(), FALSE)) return 1000 + ::GetLastError();
    const wchar_t key[] = L"Software\\Wine\\AppDefaults\\tolvane_xp_tests.exe";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Version", REG_SZ, L"winxp", sizeof L"winxp");
    std::wstring line = L"\"" + copy + L"\" --gtest_filter=" + filter;
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    DWORD code = 2000;
    if (::CreateProcessW(copy.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        PumpUntil([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 100000);
        ::GetExitCodeProcess(process.hProcess, &code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
    ::DeleteFileW(copy.c_str());
    return code;
}

TEST_F(ChooserTest, InThePictureLayoutThePickShowsTheDropPicture) {
    if (!ucPickBox::IsWinXP()) {
        host.reset();
        EXPECT_EQ(RunAsWindowsXp(L"ChooserTest.InThePictureLayoutThePickShowsTheDropPicture"), 0u);
        return;
    }
    ASSERT_NE(ucPickBox::CurrentThemeName(), L"None");
    picker->SetMultiSelect(true);
    picker->SetDefaultExt(L".txt");
    ASSERT_TRUE(picker->pbPick.Visible());
    ASSERT_TRUE(
        Pick(&ucPickBox::Show_Open, {Name(folder.path()), Name(L"\"报告 一.txt\" \"b file.txt\" \"c.doc\"", true)}));
    EXPECT_TRUE(picker->pbDrop.Visible());
    EXPECT_FALSE(picker->cmdDrop.Visible());
    EXPECT_EQ(picker->cmbMultiSel.ListCount(), 3);
    EXPECT_EQ(picker->txtResult.Text(), ShownInField(report, true));
    // Painting (a hover over the pictures) leaves it shown.
    const RECT box = RectInParent(picker->pbDrop.hwnd());
    MovePointer(picker->hwnd(), {box.left + 4, box.top + 5});
    EXPECT_TRUE(picker->pbDrop.Visible());
    Shot(L"picker-picture-drop");
    // A real click on the picture drops the list down.
    log->lines.clear();
    ClickAt(picker->hwnd(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    PumpUntil([&] { return ListDropped(); }, 2000);
    EXPECT_TRUE(ListDropped());
    EXPECT_EQ(log->Count("DropClick"), 1);
    EXPECT_TRUE(ListShowsOnScreen());
    Shot(L"picker-picture-list");
    // The classic look takes the pictures away, the drop picture with them.
    picker->SetTheme(1);
    EXPECT_FALSE(picker->pbDrop.Visible());
    EXPECT_FALSE(picker->cmdDrop.Visible());
    picker->SetTheme(0);
    EXPECT_FALSE(picker->pbDrop.Visible());
}

// The list of chosen files stays out of sight until it is used, so that the
// look's border shows whole round the control, at the screen's DPI.
TEST_F(ChooserTest, GeometryInThePictureLayoutTheBorderShowsWholeWhileTheListIsClosed) {
    if (!ucPickBox::IsWinXP()) {
        host.reset();
        EXPECT_EQ(RunAsWindowsXp(L"ChooserTest.GeometryInThePictureLayoutTheBorderShowsWholeWhileTheListIsClosed"), 0u);
        return;
    }
    ASSERT_NE(ucPickBox::CurrentThemeName(), L"None");
    ASSERT_EQ(host->dpi(), SessionDpi());
    constexpr COLORREF kBlueBorder = 0xB99D7F;
    picker->SetTheme(2);
    // The pointer out of the way: no hot picture, no tooltip, no choice in a list that is down.
    const RECT below = RectInParent(host->Text1.hwnd());
    const auto pointerAway = [&] { MovePointer(host->hwnd(), {below.right - 5, below.bottom - 5}); };
    const auto borderWhole = [&] {
        std::string gaps;
        PumpUntil([&] { return (gaps = BorderGaps(kBlueBorder)).empty(); }, 3000);
        return gaps;
    };
    pointerAway();
    EXPECT_FALSE(picker->cmbMultiSel.Visible());
    EXPECT_EQ(borderWhole(), "");
    Shot(L"picker-picture-border");

    // After a pick of several files: the drop picture shows, the list does not.
    picker->SetMultiSelect(true);
    ASSERT_TRUE(
        Pick(&ucPickBox::Show_Open, {Name(folder.path()), Name(L"\"报告 一.txt\" \"b file.txt\" \"c.doc\"", true)}));
    ASSERT_EQ(picker->cmbMultiSel.ListCount(), 3);
    const std::vector<std::wstring> entries = ListEntries();
    EXPECT_TRUE(picker->pbDrop.Visible());
    EXPECT_FALSE(picker->cmbMultiSel.Visible());
    pointerAway();
    EXPECT_EQ(borderWhole(), "");
    // Tab from the field goes on, past the list out of sight.
    picker->txtResult.SetFocus();
    PressKeys({VK_TAB});
    EXPECT_EQ(::GetFocus(), host->Text1.hwnd());

    // The Down arrow shows the list down; Enter chooses and closes it, and it goes out of sight.
    picker->txtResult.SetFocus();
    PressKeys({VK_DOWN});
    EXPECT_TRUE(ListDropped());
    EXPECT_TRUE(picker->cmbMultiSel.Visible());
    EXPECT_TRUE(ListShowsOnScreen());
    PressKeys({VK_DOWN});
    PressKeys({VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return !ListDropped() && !picker->cmbMultiSel.Visible(); }, 2000));
    EXPECT_EQ(picker->txtResult.Text(), entries[1]);
    EXPECT_TRUE(picker->txtResult.HasFocus());
    EXPECT_EQ(borderWhole(), "");

    // A click on the drop picture shows it down; a click on an entry chooses it and closes it.
    const RECT box = RectInParent(picker->pbDrop.hwnd());
    ClickAt(picker->hwnd(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    EXPECT_TRUE(PumpUntil([&] { return ListDropped(); }, 2000));
    EXPECT_TRUE(ListShowsOnScreen());
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(picker->cmbMultiSel.hwnd(), &info));
    RECT item{};
    ::SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    ClickAt(info.hwndList, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    EXPECT_TRUE(PumpUntil([&] { return !ListDropped() && !picker->cmbMultiSel.Visible(); }, 2000));
    EXPECT_EQ(picker->txtResult.Text(), entries[2]);
    pointerAway();
    EXPECT_EQ(borderWhole(), "");
}

}  // namespace
