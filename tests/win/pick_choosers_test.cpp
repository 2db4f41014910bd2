// The picker's "..." action on the platform's real choosers under Wine: the
// colour dialog and the shell's folder browser, answered from a timer as a
// user would answer them, with the events in their order after every pick.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "picker/portable/pick_text.h"
#include "picker_host.h"
#include "support.h"
#include "win/dialogs.h"
#include "win/handles.h"

using namespace testing_support;
using tolvane::ucPickBox;

namespace {

using Lines = std::vector<std::string>;

// The colour dialog's boxes for red, green and blue, and its "add to custom colours".
constexpr int kRedBox = 706, kGreenBox = 707, kBlueBox = 708, kAddCustom = 712;

// Builds the picker's settings for one dialog type; these tests pass 0 when they want the colour
// chooser and 1 when they want the folder browser, as the cases below show.
std::wstring DialogSettings(int32_t dialogType) { return tolvane::picker::DialogPickerSettings(dialogType); }

// Reads a control's text by its id; the colour steps read the red, green and blue boxes this way
// to learn which colour the chooser opened with.
std::wstring BoxText(HWND dialog, int id) { return TextOf(::GetDlgItem(dialog, id)); }

// Writing a box's text stands in for the user typing one colour component; the picked colour then
// follows the typed values, as the orange and teal checks show.
void SetBoxText(HWND dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }

// A folder of the test's own on drive C:, gone afterwards. (Under Wine the
// browser sometimes stops short of a folder deep in the user's profile when
// it selects it, at "root".)
class TestFolder {
public:
    // A failed create is not checked: if the folder is left over from an earlier run, the existing
    // folder is used as it is.
    explicit TestFolder(const std::wstring& name) : path_(L"C:\\" + name) {
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    // RemoveDirectoryW only removes an empty folder, and the tests never put anything in this one.
    ~TestFolder() { ::RemoveDirectoryW(path_.c_str()); }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Each call to Make builds a new host. `picker` points into that host, so the case loops, which
// call Make once per case, replace the host, the log and the picker together.
class ColourAndFolderChooserTest : public ::testing::Test {
protected:
    // The log and the PropertyChanged hook are attached before Activate, so anything raised from
    // then on is recorded; tests clear `lines` and `marks` when they want to see only a later
    // pick.
    void Make(std::wstring settings) {
        host = std::make_unique<PickerHost>(std::move(settings));
        ASSERT_TRUE(host->Create());
        picker = &host->ucPickBox1;
        log = std::make_unique<EventLog>(*picker);
        // Keeps every property key the picker reports as changed, in order, duplicates included;
        // Marked searches this list.
        picker->PropertyChanged = [this](std::wstring_view key) { marks.emplace_back(key); };
        Activate(host->hwnd());
    }
    // Presses "..." with the real pointer; the chooser's modal loop runs
    // until the steps have answered it.
    void PressPick() {
        // Focus is put on "..." first, so that after a cancelled pick "focus where it was" means
        // the button itself.
        picker->cmdPick.SetFocus();
        const RECT rect = RectInParent(picker->cmdPick.hwnd());
        // Clicks the middle of "..." in the picker's coordinates: a button with left 100, right
        // 120, top 4 and bottom 24 is clicked at (110, 14).
        ClickAt(picker->hwnd(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        // Handles whatever the click left in the queue once the chooser's modal loop has returned.
        Pump(50);
    }
    // The events of the pick: those after the release of the press on "...".
    Lines PickEvents() const {
        // The first "MouseUp 1" ends the press on "...". If there is no such line, the whole log
        // is returned.
        const auto release = std::find(log->lines.begin(), log->lines.end(), "MouseUp 1");
        return release == log->lines.end() ? log->lines : Lines(release + 1, log->lines.end());
    }
    bool Marked(const wchar_t* key) const { return std::find(marks.begin(), marks.end(), key) != marks.end(); }

    MessageBoxes boxes;
    std::unique_ptr<PickerHost> host;
    ucPickBox* picker = nullptr;
    std::unique_ptr<EventLog> log;
    std::vector<std::wstring> marks;
};

// --- Colour ---------------------------------------------------------------------------------

TEST_F(ColourAndFolderChooserTest, TheColourChooserKeepsItsColourAndCustomColoursFromOneOpeningToTheNext) {
    Make(DialogSettings(0));
    // Sees each block the control hands the real chooser.
    std::vector<CHOOSECOLORW> blocks;
    std::vector<std::vector<COLORREF>> customAtOpening;
    // Copies every block before the real chooser sees it, so the owner, the flags and the 16
    // custom colours can be checked later. The custom colours are copied at this point because the
    // chooser writes into that array.
    win::Seam<BOOL(CHOOSECOLORW&)>::Override spy(win::ChooseColorDialog, [&](CHOOSECOLORW& block) {
        blocks.push_back(block);
        customAtOpening.emplace_back(block.lpCustColors, block.lpCustColors + 16);
        return ::ChooseColorW(&block);
    });

    // First opening: the user mixes orange, adds it to the custom colours and presses OK.
    bool hostDisabled = false;
    std::wstring startingColour;
    {
        ModalSteps steps({{L"#32770", [&](HWND dialog) {
                               // Read from inside the running chooser: the host must be disabled
                               // while the chooser is up, and enabled again afterwards.
                               hostDisabled = !::IsWindowEnabled(host->hwnd());
                               startingColour = BoxText(dialog, kRedBox) + L"," + BoxText(dialog, kGreenBox) + L"," +
                                                BoxText(dialog, kBlueBox);
                               SetBoxText(dialog, kRedBox, L"255");
                               SetBoxText(dialog, kGreenBox, L"128");
                               SetBoxText(dialog, kBlueBox, L"0");
                               ::SendMessageW(::GetDlgItem(dialog, kAddCustom), BM_CLICK, 0, 0);
                               PressButton(dialog, IDOK);
                               // Returning true marks this step as done. The folder steps return
                               // false so that they are tried again until the browser shows the
                               // folder they wait for.
                               return true;
                           }}});
        PressPick();
        // finished() only becomes true once every step has returned true, so a chooser that never
        // appeared fails here.
        ASSERT_TRUE(steps.finished());
    }
    constexpr int32_t kOrange = 0x0080FF;  // RGB(255, 128, 0)
    EXPECT_TRUE(hostDisabled);
    EXPECT_EQ(startingColour, L"0,0,0");
    EXPECT_EQ(picker->Color(), kOrange);
    // 33023 is 0x80FF, the orange, in decimal. After the release, the log holds ColorChanged
    // first, then Click, then MouseDown.
    EXPECT_EQ(PickEvents(), (Lines{"ColorChanged 33023", "Click", "MouseDown 1"}));
    EXPECT_TRUE(Marked(L"Color"));
    // The text form is &H followed by the hex without leading zeros, so 0x0080FF is shown as
    // &H80FF.
    EXPECT_EQ(picker->txtResult.Text(), L"&H80FF");
    EXPECT_EQ(picker->SavedColorText(), L"&H80FF");
    EXPECT_TRUE(::IsWindowEnabled(host->hwnd()));
    // After OK the focus moves to the result field. After a cancel it stays on "...".
    EXPECT_EQ(::GetFocus(), picker->txtResult.hwnd());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].lStructSize, sizeof(CHOOSECOLORW));
    EXPECT_EQ(blocks[0].hwndOwner, host->hwnd());
    // These are the flags used when the host has set no colour flags of its own; the switches test
    // shows that the host's own flags replace them.
    EXPECT_EQ(blocks[0].Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR));
    // On the first opening, all 16 custom slots hold the same fill value.
    EXPECT_EQ(customAtOpening[0], std::vector<COLORREF>(16, 0xFEFEFEFE));

    // The colour is set to something else in between; the second opening
    // still starts from orange and offers it among the custom colours. The
    // user cancels it.
    picker->SetColor(0x123456);
    const int32_t before = picker->Color();
    // Cleared so that PickEvents and Marked only see the second pick.
    log->lines.clear();
    marks.clear();
    {
        ModalSteps steps({{L"#32770", [&](HWND dialog) {
                               startingColour = BoxText(dialog, kRedBox) + L"," + BoxText(dialog, kGreenBox) + L"," +
                                                BoxText(dialog, kBlueBox);
                               PressButton(dialog, IDCANCEL);
                               return true;
                           }}});
        PressPick();
        ASSERT_TRUE(steps.finished());
    }
    EXPECT_EQ(startingColour, L"255,128,0");
    ASSERT_EQ(blocks.size(), 2u);
    // The chooser is handed orange, not 0x123456: it starts from the last picked colour, not from
    // the colour set with SetColor.
    EXPECT_EQ(blocks[1].rgbResult, static_cast<COLORREF>(kOrange));
    std::vector<COLORREF> expectedCustom(16, 0xFEFEFEFE);
    // The colour added with "add to custom colours" is in slot 0, and the other slots keep the
    // fill value.
    expectedCustom[0] = kOrange;
    EXPECT_EQ(customAtOpening[1], expectedCustom);
    EXPECT_EQ(picker->Color(), before);
    // Even after a cancel, ColorChanged is raised, with the unchanged colour. The Color property
    // is not reported as changed.
    EXPECT_EQ(PickEvents(), (Lines{"ColorChanged " + std::to_string(before), "Click", "MouseDown 1"}));
    EXPECT_FALSE(Marked(L"Color"));
    // Cancelled, the focus is where it was.
    EXPECT_EQ(::GetFocus(), picker->cmdPick.hwnd());
}

TEST_F(ColourAndFolderChooserTest, AChosenColourReachesTheFieldAsItsSwitchesSay) {
    struct Case {
        const char* name;
        int32_t colorFlags;
        bool useDialogText, useDialogColor, useAutoForeColor;
        DWORD flagsGiven;
    };
    const Case cases[] = {
        {"defaults", 0, true, false, false, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR},
        {"own flags, colour and inverse text", CC_RGBINIT | CC_ANYCOLOR, true, true, true, CC_RGBINIT | CC_ANYCOLOR},
        {"no text", 0, false, true, false, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR},
        {"inverse text without the colour", 0, true, false, true, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR},
    };
    // The typed values 0, 128 and 128 give this value, because red is the low byte.
    constexpr int32_t kTeal = 0x808000;  // RGB(0, 128, 128)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so one case's switches and field colours do not carry over to
        // the next.
        Make(DialogSettings(0));
        // 0 leaves the default flags in place; any other value is passed to the chooser unchanged,
        // as the "own flags" case shows.
        picker->SetColorFlags(c.colorFlags);
        picker->SetUseDialogText(c.useDialogText);
        picker->SetUseDialogColor(c.useDialogColor);
        picker->SetUseAutoForeColor(c.useAutoForeColor);
        const std::wstring textBefore = picker->txtResult.Text();
        const win::OleColor backBefore = picker->txtResult.BackColor();
        const win::OleColor foreBefore = picker->txtResult.ForeColor();
        DWORD flags = 0;
        win::Seam<BOOL(CHOOSECOLORW&)>::Override spy(win::ChooseColorDialog, [&](CHOOSECOLORW& block) {
            flags = block.Flags;
            return ::ChooseColorW(&block);
        });
        ModalSteps steps({{L"#32770", [&](HWND dialog) {
                               SetBoxText(dialog, kRedBox, L"0");
                               SetBoxText(dialog, kGreenBox, L"128");
                               SetBoxText(dialog, kBlueBox, L"128");
                               PressButton(dialog, IDOK);
                               return true;
                           }}});
        PressPick();
        ASSERT_TRUE(steps.finished());
        EXPECT_EQ(flags, c.flagsGiven);
        EXPECT_EQ(picker->Color(), kTeal);
        // The text is written only when useDialogText is set; otherwise the field keeps its
        // earlier text.
        EXPECT_EQ(picker->txtResult.Text(), c.useDialogText ? L"&H808000" : textBefore);
        EXPECT_EQ(picker->txtResult.BackColor(), c.useDialogColor ? static_cast<win::OleColor>(kTeal) : backBefore);
        // The inverse text colour needs both switches: 0x808000 ^ 0xFFFFFF gives 0x7F7FFF. With
        // useAutoForeColor alone, the text colour is left as it was.
        EXPECT_EQ(picker->txtResult.ForeColor(), c.useDialogColor && c.useAutoForeColor
                                                     ? static_cast<win::OleColor>(kTeal ^ 0xFFFFFF)
                                                     : foreBefore);
    }
}

TEST_F(ColourAndFolderChooserTest, EveryStepOfThePickRunsOnItsOwn) {
    Make(DialogSettings(0));
    // The chooser fails; the host's handlers throw: the events still come, in their order.
    win::Seam<BOOL(CHOOSECOLORW&)>::Override failing(win::ChooseColorDialog, [](CHOOSECOLORW&) -> BOOL {
        throw std::runtime_error("no chooser");
    });
    std::vector<std::string> seen;
    picker->Events.ColorChanged = [&](int32_t&) {
        seen.push_back("ColorChanged");
        throw std::runtime_error("host");
    };
    picker->Events.Click = [&] {
        seen.push_back("Click");
        throw std::runtime_error("host");
    };
    picker->Events.MouseDown = [&](int&, int&, float&, float&) { seen.push_back("MouseDown"); };
    // A MouseUp clears the list, so only what comes after the press on "..." is compared below.
    picker->Events.MouseUp = [&](int&, int&, float&, float&) { seen.clear(); };  // the press on "..." ends
    const int32_t before = picker->Color();
    PressPick();
    // Every event still arrives, in order, even though the chooser and the handlers before it
    // threw.
    EXPECT_EQ(seen, (Lines{"ColorChanged", "Click", "MouseDown"}));
    // With no chooser result, the colour stays as it was.
    EXPECT_EQ(picker->Color(), before);
    EXPECT_TRUE(::IsWindow(host->hwnd()));
    // Each step that failed is told, by its name, with what went wrong.
    EXPECT_EQ(TakeReportedLines(), (std::vector<std::wstring>{L"ucPickBox colour pick: the colour chooser | no chooser",
                                                         L"ucPickBox colour pick: ColorChanged | host",
                                                         L"ucPickBox pick: Click | host"}));
}

// --- Folder ---------------------------------------------------------------------------------

TEST_F(ColourAndFolderChooserTest, TheFolderChooserOpensAtTheStoredFolderAndOKChoosesOne) {
    // Non-ASCII names, so that the path goes through the browser and back without losing
    // characters.
    TestFolder stored(L"Tolvane 选择"), other(L"Tolvane 另一个");
    Make(DialogSettings(1));
    picker->SetPath(stored.path());
    // An existing plain folder is stored with a trailing backslash added.
    ASSERT_EQ(picker->Path(), stored.path() + L"\\");
    log->lines.clear();
    marks.clear();

    // The browser comes up with the stored folder selected, and its OK takes it.
    bool hostDisabled = false;
    {
        ModalSteps steps({{L"#32770", [&](HWND browser) {
                               // The browser may not show the selection yet when the step first
                               // runs. Returning false lets the step be tried again within the 5 s
                               // wait below.
                               if (SelectedFolderName(browser) != L"Tolvane 选择") return false;
                               hostDisabled = !::IsWindowEnabled(host->hwnd());
                               EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(browser, IDOK)));
                               PressButton(browser, IDOK);
                               return true;
                           }}});
        PressPick();
        // PumpUntil rather than a single check, because the step may need several tries before it
        // finishes.
        ASSERT_TRUE(PumpUntil([&] { return steps.finished(); }, 5000)) << "the stored folder was never selected";
    }
    EXPECT_TRUE(hostDisabled);
    EXPECT_EQ(picker->Path(), stored.path() + L"\\");
    EXPECT_TRUE(Marked(L"Path"));
    // No event of its own: no PathChanged.
    EXPECT_EQ(PickEvents(), (Lines{"Click", "MouseDown 1"}));
    EXPECT_TRUE(::IsWindowEnabled(host->hwnd()));
    // Unlike an OK in the colour chooser, an OK in the folder browser leaves the focus on "...".
    EXPECT_EQ(::GetFocus(), picker->cmdPick.hwnd());

    // The user picks another folder in the browser.
    {
        ModalSteps steps({{L"#32770", [&](HWND browser) {
                               // The step waits for the stored folder, then moves the selection by
                               // path (wParam TRUE means lParam is a path string) and checks that
                               // the browser now shows the other folder.
                               if (SelectedFolderName(browser) != L"Tolvane 选择") return false;
                               ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                                              reinterpret_cast<LPARAM>(other.path().c_str()));
                               if (SelectedFolderName(browser) != L"Tolvane 另一个") return false;
                               PressButton(browser, IDOK);
                               return true;
                           }}});
        PressPick();
        ASSERT_TRUE(PumpUntil([&] { return steps.finished(); }, 5000));
    }
    EXPECT_EQ(picker->Path(), other.path() + L"\\");
    // The field shows the folder, shortened to fit when it must.
    const std::wstring shown = picker->txtResult.Text();
    // The field shows either the whole path or a shortened form with "..." in it, but the folder's
    // own name must always appear.
    EXPECT_TRUE(shown == picker->Path() || shown.find(L"...") != std::wstring::npos) << shown;
    EXPECT_NE(shown.find(L"Tolvane 另一个"), std::wstring::npos) << shown;
}

TEST_F(ColourAndFolderChooserTest, CancellingTheFolderChooserWithNoFolderLeavesTheProgramsFolder) {
    Make(DialogSettings(1));
    const std::wstring text = picker->txtResult.Text();
    // A new picker with no folder reports only the trailing backslash.
    ASSERT_EQ(picker->Path(), L"\\");
    {
        ModalSteps steps({{L"#32770", [&](HWND browser) {
                               PressButton(browser, IDCANCEL);
                               return true;
                           }}});
        PressPick();
        ASSERT_TRUE(PumpUntil([&] { return steps.finished(); }, 5000));
    }
    // After a cancel with no folder, Path becomes the test program's folder. The field text and
    // the marks stay untouched, so nothing is reported as changed.
    EXPECT_EQ(picker->Path(), TestProgramFolder() + L"\\");
    EXPECT_EQ(picker->txtResult.Text(), text);
    EXPECT_FALSE(Marked(L"Path"));
    EXPECT_EQ(PickEvents(), (Lines{"Click", "MouseDown 1"}));
}

TEST_F(ColourAndFolderChooserTest, TheFolderChoosersFlagsLetAFolderBeChosen) {
    // "Browse for computer", once the default, greys OK for every folder: the
    // default now returns file-system folders; flags of the host's own stay.
    struct Case {
        const char* name;
        int32_t folderFlags;
        UINT flagsGiven;
        bool okEnabled;
    };
    const Case cases[] = {
        {"default", 0, BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS, true},
        {"browse for computer", BIF_NEWDIALOGSTYLE | BIF_BROWSEFORCOMPUTER, BIF_NEWDIALOGSTYLE | BIF_BROWSEFORCOMPUTER,
         false},
    };
    TestFolder stored(L"Tolvane 标志");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(DialogSettings(1));
        picker->SetFolderFlags(c.folderFlags);
        picker->SetPath(stored.path());
        UINT flags = 0;
        // Besides the flags, this checks the browser's owner, that no root is given, and the title
        // the picker passes.
        win::Seam<LPITEMIDLIST(BROWSEINFOW&)>::Override spy(win::BrowseForFolderDialog, [&](BROWSEINFOW& info) {
            flags = info.ulFlags;
            EXPECT_EQ(info.hwndOwner, host->hwnd());
            EXPECT_EQ(info.pidlRoot, nullptr);
            EXPECT_EQ(std::wstring(info.lpszTitle), L"请选择文件夹:");
            return ::SHBrowseForFolderW(&info);
        });
        bool okEnabled = false;
        ModalSteps steps({{L"#32770", [&](HWND browser) {
                               if (SelectedFolderName(browser) != L"Tolvane 标志") return false;
                               okEnabled = ::IsWindowEnabled(::GetDlgItem(browser, IDOK)) != FALSE;
                               // Posted rather than pressed, so the step returns before the
                               // browser handles the cancel.
                               PostButtonClick(browser, IDCANCEL);
                               return true;
                           }}});
        PressPick();
        ASSERT_TRUE(PumpUntil([&] { return steps.finished(); }, 5000));
        EXPECT_EQ(flags, c.flagsGiven);
        // With "browse for computer", OK stays greyed even on a real folder, which is why the
        // default flags no longer include it.
        EXPECT_EQ(okEnabled, c.okEnabled);
    }
}

TEST_F(ColourAndFolderChooserTest, ShowFolderBrowseGivesTheFolderOrNothingForAnItemWithoutAPath) {
    TestFolder stored(L"Tolvane 直接");
    // Type 0 is used here, yet ShowFolderBrowse still opens the browser, and the type is checked
    // afterwards to be unchanged.
    Make(DialogSettings(0));
    // Any item can be chosen with the new style alone.
    picker->SetFolderFlags(BIF_NEWDIALOGSTYLE);
    picker->SetPath(stored.path());
    const std::wstring text = picker->txtResult.Text();
    log->lines.clear();

    // The host calls it directly: the folder as the platform gives it, no trailing backslash.
    std::wstring chosen;
    {
        ModalSteps steps({{L"#32770", [&](HWND browser) {
                               if (SelectedFolderName(browser) != L"Tolvane 直接") return false;
                               PressButton(browser, IDOK);
                               return true;
                           }}});
        // The title is given explicitly here; the second call below uses the default title.
        chosen = picker->ShowFolderBrowse(L"标题");
        ASSERT_TRUE(steps.finished());
    }
    // The path comes back as the platform gives it, without the trailing backslash that Path adds.
    EXPECT_EQ(chosen, stored.path());

    // "My Computer" has no file-system path.
    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
    win::UniqueItemList computerList(computer);
    {
        ModalSteps steps({{L"#32770", [&](HWND browser) {
                               // Once the stored folder shows, the selection moves to the My
                               // Computer item by its item id list (wParam FALSE), because that
                               // item has no path that could be passed.
                               if (SelectedFolderName(browser) != L"Tolvane 直接") return false;
                               ::SendMessageW(browser, BFFM_SETSELECTIONW, FALSE,
                                              reinterpret_cast<LPARAM>(computerList.get()));
                               // Selected, it has no name of its own here.
                               if (SelectedFolderName(browser) == L"Tolvane 直接") return false;
                               PressButton(browser, IDOK);
                               return true;
                           }}});
        chosen = picker->ShowFolderBrowse();
        ASSERT_TRUE(steps.finished());
    }
    // An item without a file-system path gives an empty string.
    EXPECT_EQ(chosen, L"");
    // None of it touches the type, the field or the events.
    EXPECT_EQ(picker->DialogType(), 0);
    EXPECT_EQ(picker->txtResult.Text(), text);
    // A direct call raises no events at all.
    EXPECT_TRUE(log->lines.empty());
}

// --- The Show_ methods ------------------------------------------------------------------------

TEST_F(ColourAndFolderChooserTest, EachShowMethodSetsItsTypeAndEndsWithClickThenMouseDown) {
    Make(DialogSettings(0));
    // Whatever chooser a type opens is cancelled.
    ModalSteps cancelAll({{L"#32770", [](HWND dialog) {
                               PostButtonClick(dialog, IDCANCEL);
                               return false;
                           }}});
    struct Case {
        void (ucPickBox::*show)();
        int32_t type;
    };
    const Case cases[] = {{&ucPickBox::Show_FolderBrowse, 1},
                          {&ucPickBox::Show_Font, 2},
                          {&ucPickBox::Show_Open, 3},
                          {&ucPickBox::Show_Save, 4},
                          {&ucPickBox::Show_Printer, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // An entry in the list and a visible drop button, so the test can see that each Show
        // method clears both.
        picker->cmbMultiSel.AddItem(L"C:\\a.txt");
        picker->cmdDrop.SetVisible(true);
        log->lines.clear();
        marks.clear();
        (picker->*c.show)();
        EXPECT_EQ(picker->DialogType(), c.type);
        EXPECT_TRUE(Marked(L"DialogType"));
        EXPECT_EQ(picker->cmbMultiSel.ListCount(), 0);
        EXPECT_FALSE(picker->cmdDrop.Visible());
        ASSERT_GE(log->lines.size(), 2u);
        // Whatever else a chooser raises, the last two events are Click and then MouseDown, and
        // Click is raised only once.
        EXPECT_EQ(Lines(log->lines.end() - 2, log->lines.end()), (Lines{"Click", "MouseDown 1"}));
        EXPECT_EQ(log->Count("Click"), 1);
    }
}

}  // namespace
