// The picker control placed on a window of the tests' own and driven for
// real: its properties' effects on its parts, its layouts, its events and
// their order, the check of typed entries, the Down arrow, its looks and its
// picture buttons under the pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "picker/pick_platform.h"
#include "picker/portable/pick_text.h"
#include "picker_host.h"
#include "support.h"
#include "win/dialogs.h"
#include "win/dpi.h"

using namespace testing_support;
using tolvane::ButtonState;
using tolvane::ucPickBox;

namespace tolvane {

// A state by its name in a test's message.
void PrintTo(ButtonState state, std::ostream* out) {
    constexpr const char* kNames[] = {"Normal", "Hot", "Pressed", "Disabled"};
    *out << kNames[static_cast<int>(state)];
}

}  // namespace tolvane

namespace {

// The stored settings the program's own dialogs keep for their pickers.
std::wstring DialogSettings(int32_t dialogType) { return tolvane::picker::DialogPickerSettings(dialogType); }

// A picker on a window of the tests' own, its events and property marks recorded.
class PickerFixture : public ::testing::Test {
protected:
    void Make(std::wstring settings = {}, int width = 2400, int height = 315) {
        host = std::make_unique<PickerHost>(std::move(settings));
        ASSERT_TRUE(host->Create(width, height));
        picker = &host->ucPickBox1;
        log = std::make_unique<EventLog>(*picker);
        picker->PropertyChanged = [this](std::wstring_view key) { marks.emplace_back(key); };
        Activate(host->hwnd());
    }
    void TearDown() override { host.reset(); }

    // Types into the field with real keys, then presses Enter.
    void Type(const std::wstring& text) {
        TypeOnly(text);
        if (HasFatalFailure()) return;
        PressKeys({VK_RETURN});
    }
    void TypeOnly(const std::wstring& text) {
        picker->txtResult.SetFocus();
        picker->txtResult.SetText(L"");
        for (wchar_t c : text) {
            if (c == L'&') {
                PressKeys({VK_SHIFT, '7'});
            } else {
                const SHORT key = ::VkKeyScanW(c);
                if (HIBYTE(key) & 1) {
                    PressKeys({VK_SHIFT, LOBYTE(key)});
                } else {
                    PressKeys({LOBYTE(key)});
                }
            }
        }
        ASSERT_EQ(picker->txtResult.Text(), text);
    }
    static bool IsFlat(const win::Control& box) {
        return !(::GetWindowLongW(box.hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    }
    int Px(int twips) const { return host->Px(twips); }
    RECT PlaceOf(const win::Control& part) const { return RectInParent(part.hwnd()); }

    std::unique_ptr<PickerHost> host;
    ucPickBox* picker = nullptr;
    std::unique_ptr<EventLog> log;
    std::vector<std::wstring> marks;
};

class PickerTest : public PickerFixture {
protected:
    // The field's check speaks through message boxes: answered here, never shown.
    MessageBoxes boxes;
};

TEST_F(PickerTest, ANewOneShowsTheColourCaptionWithPushButtons) {
    Make();
    EXPECT_EQ(picker->DialogType(), 0);
    EXPECT_EQ(picker->txtResult.Text(), L"颜色...");
    EXPECT_TRUE(picker->cmdPick.Visible());
    EXPECT_EQ(picker->cmdPick.Text(), L"...");
    EXPECT_FALSE(picker->cmdDrop.Visible());
    EXPECT_FALSE(picker->pbPick.Visible());
    EXPECT_FALSE(picker->BorderVisible());
    EXPECT_EQ(picker->Tooltip(picker->cmdPick), L"单击此处选择颜色.");
    EXPECT_EQ(picker->Tooltip(picker->cmdDrop), L"Click Here to View Selected Files.");
    EXPECT_EQ(picker->cmdDrop.Text(), L"u");
    EXPECT_EQ(picker->cmdDrop.Font().face, L"Marlett");
    EXPECT_EQ(ucPickBox::Version(), L"2.0.200");
    EXPECT_EQ(picker->State(), ButtonState::Normal);
    // A new one is not enabled by its settings, yet its parts work.
    EXPECT_FALSE(picker->Enabled());
    EXPECT_TRUE(picker->txtResult.Enabled());
}

TEST_F(PickerTest, ItLoadsTheSettingsItsHostKeepsAndSavesThemBack) {
    Make(DialogSettings(1));
    EXPECT_EQ(picker->DialogType(), 1);
    EXPECT_EQ(picker->txtResult.Text(), L"文件夹...");
    EXPECT_TRUE(picker->txtResult.ReadOnly());
    EXPECT_EQ(picker->Tooltip(picker->cmdPick), L"单击此处选择文件夹.");
    EXPECT_EQ(picker->Filters(), L"Supported files|*.*|All Files (*.*)");
    // The stored text reads back to the same values.
    const std::wstring saved = picker->SavedSettings();
    PickerHost again(saved);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.ucPickBox1.SavedSettings(), saved);
}

TEST_F(PickerTest, PropertiesActOnTheParts) {
    Make();
    picker->SetAppearance(0);
    EXPECT_TRUE(IsFlat(picker->txtResult));
    EXPECT_TRUE(::GetWindowLongW(picker->cmdPick.hwnd(), GWL_STYLE) & BS_FLAT);
    EXPECT_TRUE(::GetWindowLongW(picker->cmdPick.hwnd(), GWL_STYLE) & WS_TABSTOP);
    picker->SetAppearance(1);
    EXPECT_FALSE(IsFlat(picker->txtResult));

    picker->SetDialogType(9);
    EXPECT_EQ(picker->DialogType(), 5);
    EXPECT_EQ(picker->txtResult.Text(), L"打印机...");
    EXPECT_EQ(picker->Tooltip(picker->cmdPick), L"单击此处选择打印机.");
    picker->SetDialogType(-2);
    EXPECT_EQ(picker->DialogType(), 0);
    picker->SetDialogMsg(7, L"x");
    EXPECT_EQ(picker->DialogMsg(5), L"x");
    EXPECT_FALSE(picker->DialogMsg(6).has_value());
    EXPECT_FALSE(picker->SetToolTipTexts(6, L"y"));

    picker->SetUseDialogText(false);
    EXPECT_EQ(picker->txtResult.Text(), L"");
    picker->SetUseDialogText(true);
    EXPECT_EQ(picker->txtResult.Text(), L"颜色...");

    picker->SetForeColor(0x0000FF);
    picker->SetBackColor(0x00FF00);
    EXPECT_EQ(picker->txtResult.ForeColor(), 0x0000FFu);
    EXPECT_EQ(picker->txtResult.BackColor(), 0x00FF00u);

    // With the folder type, a path assigned shows as the caption, shortened to the field.
    picker->SetDialogType(1);
    marks.clear();
    picker->SetPath(L"C:\\windows");
    EXPECT_EQ(picker->Path(), L"C:\\windows\\");
    EXPECT_EQ(picker->txtResult.Text(), L"C:\\windows\\");
    // The caption first, then the path (painting the field marks its back colour too).
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front(), L"DialogMsg1");
    EXPECT_EQ(marks.back(), L"Path");
    const std::wstring longPath = L"C:\\Program Files\\Tolvane\\Some Application\\Data\\Settings\\file.txt";
    picker->SetPath(longPath);
    EXPECT_NE(picker->txtResult.Text(), picker->Path());
    EXPECT_NE(picker->txtResult.Text().find(L"..."), std::wstring::npos);

    picker->SetEnabled(false);
    EXPECT_FALSE(picker->txtResult.Enabled());
    EXPECT_FALSE(picker->cmdPick.Enabled());
    EXPECT_EQ(picker->State(), ButtonState::Disabled);
    picker->SetEnabled(true);
    EXPECT_EQ(picker->State(), ButtonState::Normal);
    EXPECT_EQ(marks.back(), L"Enabled");
}

TEST_F(PickerTest, ResetGoesOnPastAStepThatFailsAndTellsOfIt) {
    Make();
    picker->SetAppearance(0);
    picker->SetBackColor(0x00FF00);
    picker->SetForeColor(0x0000FF);
    // A host whose handler throws when Appearance or ForeColor is marked
    // changed: those two steps fail at their end, and each next step still runs.
    picker->PropertyChanged = [](std::wstring_view key) {
        if (key == L"Appearance" || key == L"ForeColor") {
            throw std::runtime_error("host of " + std::string(key.begin(), key.end()));
        }
    };
    picker->Reset();
    EXPECT_EQ(TakeReportedLines(), (std::vector<std::wstring>{L"ucPickBox Reset: Appearance | host of Appearance",
                                                         L"ucPickBox Reset: ForeColor | host of ForeColor"}));
    EXPECT_FALSE(IsFlat(picker->txtResult));
    EXPECT_EQ(picker->txtResult.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(picker->txtResult.ForeColor(), 0u);
    EXPECT_EQ(picker->DialogMsg(0), L"颜色...");
}

TEST_F(PickerTest, GeometryTheClassicLayoutKeepsAMinimumSize) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    for (const Case c : {Case{1000, 200, 1455, 315}, Case{2400, 500, 2400, 500}}) {
        SCOPED_TRACE(c.height);
        Make({}, c.width, c.height);
        const win::Control& self = picker->Extender();
        EXPECT_EQ(self.Width(), c.expectedWidth);
        EXPECT_EQ(self.Height(), c.expectedHeight);
        const RECT place = RectInParent(self.hwnd());
        EXPECT_EQ(place.right - place.left, Px(c.expectedWidth));
        // The field fills the control; "..." sits at its right edge, inside the 3-D border.
        EXPECT_EQ(picker->txtResult.Width(), picker->ScaleWidth());
        EXPECT_EQ(picker->cmdPick.Left(), c.expectedWidth - picker->cmdPick.Width() - 30);
        EXPECT_EQ(picker->cmdPick.Top(), 30);
        EXPECT_EQ(picker->cmdPick.Height(), c.expectedHeight - 30);
        EXPECT_EQ(picker->cmdDrop.Left(), picker->cmdPick.Left() - picker->cmdDrop.Width() + 10);
        host.reset();
    }
}

TEST_F(PickerTest, TheFieldsKeysComeAsEventsByReference) {
    Make();
    picker->txtResult.SetFocus();
    picker->txtResult.SetText(L"");
    log->lines.clear();
    PressKeys({'A'});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"KeyDown 65", "KeyPress 97", "KeyUp 65"}));
    EXPECT_EQ(picker->txtResult.Text(), L"a");
    log->replaceKey = 'z';
    PressKeys({'B'});
    EXPECT_EQ(picker->txtResult.Text(), L"az");
    log->replaceKey = -1;  // 0: swallowed
    PressKeys({'C'});
    EXPECT_EQ(picker->txtResult.Text(), L"az");
    // The field has its whole text selected when it gets the focus.
    host->Text1.SetFocus();
    picker->txtResult.SetText(L"abc");
    log->replaceKey = 0;
    PressKeys({VK_SHIFT, VK_TAB});
    EXPECT_EQ(::GetFocus(), picker->cmdPick.hwnd());
    picker->txtResult.SetFocus();
    EXPECT_EQ(picker->txtResult.SelStart(), 0);
    EXPECT_EQ(picker->txtResult.SelLength(), 3);
}

TEST_F(PickerTest, TabGoesThroughTheFieldAndItsButtonAndOn) {
    Make();
    host->Text1.SetFocus();
    PressKeys({VK_TAB});
    EXPECT_EQ(::GetFocus(), picker->txtResult.hwnd());
    PressKeys({VK_TAB});
    EXPECT_EQ(::GetFocus(), picker->cmdPick.hwnd());
    PressKeys({VK_TAB});
    EXPECT_EQ(::GetFocus(), host->Text1.hwnd());
}

TEST_F(PickerTest, TypedColoursAreCheckedAndTakenAsNumbers) {
    Make();
    log->lines.clear();
    const size_t before0 = boxes.shown().size();
    Type(L"255");
    EXPECT_EQ(picker->txtResult.Text(), L"&HFF");
    EXPECT_EQ(picker->Color(), 255);
    EXPECT_EQ(log->Count("ColorChanged"), 0);

    // As typed when the field does not show the colour text, the back colour translated.
    picker->SetUseDialogText(false);
    picker->SetUseDialogColor(true);
    Type(L"&H80000005");
    EXPECT_EQ(picker->Color(), static_cast<int32_t>(0x80000005));
    EXPECT_EQ(picker->txtResult.BackColor(), ::GetSysColor(COLOR_WINDOW));
    picker->SetUseDialogText(true);
    picker->SetUseDialogColor(false);

    const int32_t before = picker->Color();
    Type(L"abc");
    ASSERT_EQ(boxes.shown().size(), before0 + 1);
    EXPECT_EQ(boxes.shown().back().text, L"The Value Entered is Invalid!");
    EXPECT_EQ(boxes.shown().back().title, L"ucPickBox");
    EXPECT_EQ(boxes.shown().back().flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(picker->txtResult.Text(), ucPickBox::LongToHexColor(before));
    EXPECT_EQ(picker->Color(), before);

    // Too large for 32 bits, empty, or the caption: left alone without a word.
    for (const wchar_t* text : {L"99999999999", L""}) {
        picker->txtResult.SetText(text);
        picker->txtResult.SetFocus();
        PressKeys({VK_RETURN});
        EXPECT_EQ(picker->txtResult.Text(), text);
    }
    EXPECT_EQ(boxes.shown().size(), before0 + 1);
    EXPECT_EQ(picker->Color(), before);
    EXPECT_EQ(log->Count("ColorChanged"), 0);
}

TEST_F(PickerTest, AssigningAColourGoesThroughTheField) {
    Make();
    log->lines.clear();
    picker->SetColor(static_cast<int32_t>(0x8000000F));
    const auto face = static_cast<int32_t>(::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(picker->txtResult.Text(), tolvane::picker::HexColorText(face));
    EXPECT_EQ(picker->Color(), face);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"ColorChanged " + std::to_string(static_cast<int32_t>(0x8000000F))}));
    // Without the field showing it, nothing is stored; the event still comes.
    picker->SetUseDialogText(false);
    picker->SetColor(5);
    EXPECT_EQ(picker->Color(), face);
    EXPECT_EQ(log->Count("ColorChanged"), 2);
}

TEST_F(PickerTest, TypedFileNamesMustExist) {
    Make();
    wchar_t self[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        picker->SetDialogType(type);
        const size_t shown = boxes.shown().size();
        Type(L"C:\\nowhere\\missing.txt");
        ASSERT_EQ(boxes.shown().size(), shown + 1);
        EXPECT_EQ(boxes.shown().back().text, L"The Name Entered is Invalid!");
        EXPECT_EQ(picker->txtResult.Text(), L"C:\\nowhere\\missing.txt");
        picker->txtResult.SetText(self);
        picker->txtResult.SetFocus();
        PressKeys({VK_RETURN});
        EXPECT_EQ(boxes.shown().size(), shown + 1);
        EXPECT_EQ(picker->Filename(1), std::wstring(self));
        EXPECT_EQ(picker->FileCount(), 0);  // nothing else changes
    }
    const size_t shown = boxes.shown().size();
    for (int type : {1, 2, 5}) {
        picker->SetDialogType(type);
        picker->txtResult.SetReadOnly(false);
        picker->txtResult.SetText(L"anything at all");
        picker->txtResult.SetFocus();
        PressKeys({VK_RETURN});
    }
    EXPECT_EQ(boxes.shown().size(), shown);
}

// The check with the platform's own message box, which takes the focus from
// the field: losing the focus must not check the entry a second time while
// the first check's message is up.
using PickerMessageTest = PickerFixture;

TEST_F(PickerMessageTest, TheEntryCheckSaysItOnceWhicheverWayItRuns) {
    Make();
    const std::wstring missing = L"C:\\nowhere\\missing.txt";
    enum class By { Enter, Tab, AssigningColor };
    struct Case {
        const char* name;
        int type;
        By by;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"colour, Enter", 0, By::Enter, L"The Value Entered is Invalid!"},
        {"colour, Tab", 0, By::Tab, L"The Value Entered is Invalid!"},
        {"file to open, Enter", 3, By::Enter, L"The Name Entered is Invalid!"},
        {"file to save, Enter", 4, By::Enter, L"The Name Entered is Invalid!"},
        // The colour's "&H" text is no file name; the field has the focus.
        {"file to open, Color assigned", 3, By::AssigningColor, L"The Name Entered is Invalid!"},
    };
    // Every box that shows is read and answered with OK; a second one would be too.
    std::vector<std::wstring> said;
    const auto answerBoxes = [&] {
        const ModalSteps::Step readAndOk{L"#32770", [&](HWND box) {
                                             said.push_back(MessageBoxText(box));
                                             PostButtonClick(box, IDOK);
                                             return true;
                                         }};
        return std::make_unique<ModalSteps>(std::vector<ModalSteps::Step>{readAndOk, readAndOk});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker->SetDialogType(c.type);
        TypeOnly(c.type == 0 ? L"abc" : missing);
        said.clear();
        {
            const auto answers = answerBoxes();
            switch (c.by) {
            case By::Enter:
                PressKeys({VK_RETURN});
                break;
            case By::Tab:
                PressKeys({VK_TAB});
                break;
            case By::AssigningColor:
                picker->SetColor(255);
                break;
            }
            // Boxes show inside the key's handling: once one is answered, all are.
            EXPECT_TRUE(PumpUntil([&] { return answers->done() > 0; }));
        }
        EXPECT_EQ(said, std::vector<std::wstring>{c.message});
        // The focus is back where the key left it.
        EXPECT_EQ(::GetFocus(), (c.by == By::Tab ? picker->cmdPick : picker->txtResult).hwnd());
        if (c.type != 0 && c.by != By::Tab) {
            // The field is as before: leaving it checks the name again, once.
            said.clear();
            const auto answers = answerBoxes();
            PressKeys({VK_TAB});
            EXPECT_TRUE(PumpUntil([&] { return answers->done() > 0; }));
            EXPECT_EQ(said, std::vector<std::wstring>{c.message});
            EXPECT_EQ(::GetFocus(), picker->cmdPick.hwnd());
        }
    }
}

TEST_F(PickerTest, TheDownArrowOpensTheListOfChosenFiles) {
    Make();
    picker->SetDialogType(3);
    picker->SetMultiSelect(true);
    for (const wchar_t* entry : {L"C:\\Dir\\a.txt", L"C:\\Dir\\b.txt", L"C:\\Dir\\c.txt"}) {
        picker->cmbMultiSel.AddItem(entry);
    }
    picker->txtResult.SetFocus();
    log->lines.clear();
    PressKeys({VK_DOWN});
    EXPECT_EQ(picker->txtResult.Text(), L"C:\\Dir\\a.txt");
    EXPECT_TRUE(::SendMessageW(picker->cmbMultiSel.hwnd(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(picker->cmbMultiSel.HasFocus());
    EXPECT_EQ(log->Count("KeyDown"), 1);
    // Up from the first entry goes back to the field. (Leaving the field
    // checked its name: these are not files, so it said so.)
    PressKeys({VK_UP});
    EXPECT_TRUE(picker->txtResult.HasFocus());
    EXPECT_EQ(boxes.shown().size(), 1u);

    // In any other mode the key is only an event.
    picker->SetMultiSelect(false);
    picker->cmbMultiSel.AddItem(L"C:\\Dir\\d.txt");
    picker->txtResult.SetText(L"typed");
    picker->txtResult.SetFocus();
    PressKeys({VK_DOWN});
    EXPECT_EQ(picker->txtResult.Text(), L"typed");
    EXPECT_TRUE(picker->txtResult.HasFocus());
}

// --- Looks and pointer tracking --------------------------------------------------------

// A registry value set for the life of the guard, then put back as it was.
class RegistryValue {
public:
    RegistryValue(const wchar_t* key, const wchar_t* name, const wchar_t* value) : key_(key), name_(name) {
        wchar_t old[256] = L"";
        DWORD size = sizeof old;
        had_ = ::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
        old_ = old;
        Set(value);
    }
    ~RegistryValue() {
        if (had_) {
            Set(old_.c_str());
        } else {
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, name_);
        }
    }

private:
    void Set(const wchar_t* value) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, key_, name_, REG_SZ, value,
                          static_cast<DWORD>((::wcslen(value) + 1) * sizeof(wchar_t)));
    }
    const wchar_t* key_;
    const wchar_t* name_;
    bool had_ = false;
    std::wstring old_;
};

// Runs the XP program beside this one; its exit code.
DWORD RunPickerOnXp(const std::wstring& style) {
    const std::wstring program = TestProgramFolder() + L"\\tolvane_picker_xp.exe";
    std::wstring line = L"tolvane_picker_xp.exe " + style;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return 255;
    }
    win::UniqueHandle thread(process.hThread);
    win::UniqueHandle child(process.hProcess);
    ::WaitForSingleObject(child.get(), 60000);
    DWORD code = 255;
    ::GetExitCodeProcess(child.get(), &code);
    return code;
}

TEST(PickerOnXpTest, TheDesktopStyleChoosesTheLookAndTheLayout) {
    // Wine reports Windows XP to that one program.
    RegistryValue xp(L"Software\\Wine\\AppDefaults\\tolvane_picker_xp.exe", L"Version", L"winxp");
    EXPECT_EQ(RunPickerOnXp(L"Blue"), 0u);
    // With the visual style off, the style service fails: still the pictures.
    RegistryValue off(L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", L"ThemeActive", L"0");
    EXPECT_EQ(RunPickerOnXp(L"UxTheme_Error"), 0u);
}

class PickerLookTest : public PickerTest {
protected:
    // The picture shown by a box: its cell index in the strip (state, +4 for the drop arrow).
    int CellOf(const win::Control& box) const {
        const win::Picture picture = box.Picture();
        const int width = picture.cell.right - picture.cell.left;
        return width ? picture.cell.left / width : -1;
    }
};

TEST_F(PickerLookTest, PictureLooksShowTheirPicturesAndADisabledState) {
    Make();
    struct Case {
        int theme;
        int32_t border;
    };
    for (const Case c : {Case{2, 0xB99D7F}, Case{3, 0x69A18B}, Case{4, 0xB99D7F}}) {
        SCOPED_TRACE(c.theme);
        picker->SetTheme(c.theme);
        // Without a desktop style the pictures sit in the classic layout.
        EXPECT_TRUE(picker->pbPick.Visible());
        EXPECT_FALSE(picker->cmdPick.Visible());
        EXPECT_TRUE(picker->BorderVisible());
        EXPECT_EQ(picker->BorderColour(), c.border);
        EXPECT_EQ(CellOf(picker->pbPick), 0);
        EXPECT_EQ(picker->BackColor(), 0xFFFFFF);
        EXPECT_EQ(picker->txtResult.Width(), picker->ScaleWidth());
        picker->SetEnabled(false);
        EXPECT_EQ(CellOf(picker->pbPick), 3);
        EXPECT_EQ(picker->BorderColour(), 0xC0C0C0);
        picker->SetEnabled(true);
        EXPECT_EQ(CellOf(picker->pbPick), 0);
        EXPECT_EQ(picker->BorderColour(), c.border);
    }
    picker->SetTheme(1);
    EXPECT_TRUE(picker->cmdPick.Visible());
    EXPECT_FALSE(picker->pbPick.Visible());
    EXPECT_FALSE(picker->BorderVisible());
    // A look that does not exist leaves the parts as they are.
    picker->SetTheme(7);
    EXPECT_TRUE(picker->cmdPick.Visible());
}

TEST_F(PickerLookTest, ThePictureButtonLightsUpUnderTheRealPointer) {
    Make();
    picker->SetTheme(2);
    const RECT box = PlaceOf(picker->pbPick);
    log->lines.clear();
    // Each move over it is a MouseEnter; it shows its hot picture.
    for (int step = 0; step < 3; ++step) {
        MovePointer(picker->hwnd(), {box.left + 4 + 3 * step, box.top + 5 + 2 * step});
    }
    EXPECT_EQ(picker->State(), ButtonState::Hot);
    EXPECT_EQ(CellOf(picker->pbPick), 1);
    EXPECT_GE(log->Count("MouseEnter"), 3);
    EXPECT_EQ(log->Count("MouseLeave"), 0);
    // Onto the field: one MouseLeave, the normal picture again, no more entering.
    const RECT field = PlaceOf(picker->txtResult);
    MovePointer(picker->hwnd(), {field.left + 10, (field.top + field.bottom) / 2});
    PumpUntil([&] { return log->Count("MouseLeave") > 0; }, 2000);
    // No second one is to come: nothing asks any more to be told when the
    // pointer leaves the picture.
    TRACKMOUSEEVENT tracking{sizeof tracking, TME_QUERY};
    ASSERT_TRUE(::TrackMouseEvent(&tracking));
    EXPECT_FALSE((tracking.dwFlags & TME_LEAVE) && tracking.hwndTrack == picker->pbPick.hwnd());
    PumpQueued();
    EXPECT_EQ(log->Count("MouseLeave"), 1);
    EXPECT_EQ(log->lines.back(), "MouseLeave");
    EXPECT_EQ(picker->State(), ButtonState::Normal);
    EXPECT_EQ(CellOf(picker->pbPick), 0);
}

TEST_F(PickerLookTest, APressShowsThePressedPictureUntilThePointerMoves) {
    Make();
    picker->SetTheme(3);
    const RECT box = PlaceOf(picker->pbPick);
    // A press as the platform delivers it: the pressed picture.
    ::SendMessageW(picker->pbPick.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(picker->State(), ButtonState::Pressed);
    EXPECT_EQ(CellOf(picker->pbPick), 2);
    ::SendMessageW(picker->pbPick.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(picker->State(), ButtonState::Hot);
    ::ReleaseCapture();
    (void)box;
}

TEST_F(PickerLookTest, AReleasedPictureButtonIsHotOverItAndNormalOffIt) {
    Make();
    picker->SetTheme(2);
    // "..." picks a colour: the chooser, cancelled at once, notes the button's state.
    std::vector<ButtonState> atPick;
    const win::Seam<BOOL(CHOOSECOLORW&)>::Override chooser(win::ChooseColorDialog, [&](CHOOSECOLORW&) -> BOOL {
        atPick.push_back(picker->State());
        return FALSE;
    });
    const RECT box = PlaceOf(picker->pbPick);
    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const RECT field = PlaceOf(picker->txtResult);
    struct Case {
        const char* name;
        bool dragOff;
        ButtonState after;
        int cell;
        std::vector<ButtonState> picks;
    };
    const Case cases[] = {
        {"released over it: it is hot again before its click picks", false, ButtonState::Hot, 1, {ButtonState::Hot}},
        {"dragged off onto the field and released there: no click", true, ButtonState::Normal, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atPick.clear();
        PressLeft(picker->hwnd(), centre);
        EXPECT_EQ(picker->State(), ButtonState::Pressed);
        EXPECT_EQ(CellOf(picker->pbPick), 2);
        if (c.dragOff) MovePointer(picker->hwnd(), {field.left + 10, centre.y});
        ReleaseLeft();
        EXPECT_TRUE(PumpUntil([&] { return picker->State() == c.after; }));
        EXPECT_EQ(CellOf(picker->pbPick), c.cell);
        EXPECT_EQ(atPick, c.picks);
    }
}

TEST_F(PickerLookTest, ThePointerOverTheFieldOrTheControlsOwnSurfacePutsALitButtonBack) {
    Make();
    picker->SetTheme(2);
    const auto light = [&] {
        ::SendMessageW(picker->pbPick.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        return picker->State() == ButtonState::Hot && CellOf(picker->pbPick) == 1;
    };
    const struct {
        const char* name;
        HWND window;
    } places[] = {{"the field", picker->txtResult.hwnd()}, {"the control's own surface", picker->hwnd()}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // A move there: the normal picture, and no MouseEnter or MouseLeave.
        ASSERT_TRUE(light());
        log->lines.clear();
        ::SendMessageW(place.window, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        EXPECT_EQ(picker->State(), ButtonState::Normal);
        EXPECT_EQ(CellOf(picker->pbPick), 0);
        EXPECT_EQ(log->Count("MouseEnter") + log->Count("MouseLeave"), 0);
        // Told that the pointer left it: the normal picture, and one MouseLeave.
        ASSERT_TRUE(light());
        log->lines.clear();
        ::SendMessageW(place.window, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(picker->State(), ButtonState::Normal);
        EXPECT_EQ(CellOf(picker->pbPick), 0);
        EXPECT_EQ(log->Count("MouseLeave"), 1);
    }
}

TEST_F(PickerLookTest, DesktopChangesShowTheNormalPicturesAgain) {
    Make();
    picker->SetTheme(2);
    picker->SetEnabled(false);
    ASSERT_EQ(CellOf(picker->pbPick), 3);
    ::SendMessageW(host->hwnd(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(picker->State(), ButtonState::Normal);
    EXPECT_EQ(CellOf(picker->pbPick), 0);
    picker->SetEnabled(true);
    ::SendMessageW(host->hwnd(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(CellOf(picker->pbPick), 0);
}

// The pixels of a rectangle of what `source` shows, 0xRRGGBB, top row first.
std::vector<std::uint32_t> PixelsOf(HDC source, RECT area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    win::UniqueBitmap canvas(::CreateDIBSection(source, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    win::UniqueDC copy(::CreateCompatibleDC(source));
    if (!canvas || !copy) return {};
    {
        win::Select selected(copy.get(), canvas.get());
        ::BitBlt(copy.get(), 0, 0, width, height, source, area.left, area.top, SRCCOPY);
    }
    ::GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + static_cast<size_t>(width) * height);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

TEST_F(PickerLookTest, ANewDpiGivesTheBoxesTheSameCellsOfTheStripsDrawnForIt) {
    Make();
    // The disabled pictures, then a look that painting leaves as it is: only
    // the new strips can give the boxes their pictures at the new DPI.
    picker->SetTheme(2);
    picker->SetEnabled(false);
    picker->SetTheme(7);
    ASSERT_EQ(CellOf(picker->pbPick), 3);
    ASSERT_EQ(CellOf(picker->pbDrop), 7);

    const UINT to = host->dpi() == 144 ? 96 : 144;
    RECT window{};
    ::GetWindowRect(host->hwnd(), &window);
    RECT suggested{window.left, window.top, window.left + ::MulDiv(window.right - window.left, to, host->dpi()),
                   window.top + ::MulDiv(window.bottom - window.top, to, host->dpi())};
    ::SendMessageW(host->hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(picker->dpi(), to);

    // Each box holds the same cell of the strip drawn for the new DPI, a bitmap alive.
    const int cellWidth = win::TwipsToPixels(255, to), cellHeight = win::TwipsToPixels(285, to);
    for (const win::Control* box : {&picker->pbPick, &picker->pbDrop}) {
        BITMAP strip{};
        ASSERT_TRUE(::GetObjectW(box->Picture().bitmap, sizeof strip, &strip));
        EXPECT_EQ(strip.bmWidth, 8 * cellWidth);
        EXPECT_EQ(strip.bmHeight, cellHeight);
    }
    EXPECT_EQ(CellOf(picker->pbPick), 3);
    EXPECT_EQ(CellOf(picker->pbDrop), 7);

    // And "..." paints it, in the middle of its box.
    HWND box = picker->pbPick.hwnd();
    ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const SIZE client = ClientSize(box);
    const RECT shown{(client.cx - cellWidth) / 2, (client.cy - cellHeight) / 2, (client.cx - cellWidth) / 2 + cellWidth,
                     (client.cy - cellHeight) / 2 + cellHeight};
    std::vector<std::uint32_t> painted;
    {
        win::ClientDC dc(box);
        painted = PixelsOf(dc.get(), shown);
    }
    win::ClientDC screen(nullptr);
    win::UniqueDC strip(::CreateCompatibleDC(screen.get()));
    win::Select selected(strip.get(), picker->pbPick.Picture().bitmap);
    const std::vector<std::uint32_t> cell = PixelsOf(strip.get(), picker->pbPick.Picture().cell);
    ASSERT_EQ(cell.size(), static_cast<size_t>(cellWidth) * cellHeight);
    EXPECT_TRUE(painted == cell);
}

TEST_F(PickerLookTest, MovesOverTheFieldAreToldWhenBothCoordinatesChange) {
    Make();
    // The control works the position out from where the pointer is when the
    // field hears of a move. The positions are given exactly here: the real
    // pointer under Wine can go back to where it was for a while.
    POINT pointer{};
    const win::Seam<BOOL(POINT*)>::Override exactly(tolvane::picker::PointerOnScreen, [&](POINT* at) {
        *at = pointer;
        return TRUE;
    });
    const auto moveTo = [&](POINT client) {
        pointer = client;
        ::ClientToScreen(picker->hwnd(), &pointer);
        ::SendMessageW(picker->txtResult.hwnd(), WM_MOUSEMOVE, 0, 0);
    };
    const RECT field = PlaceOf(picker->txtResult);
    const POINT start{field.left + 20, field.top + 8};
    moveTo(start);
    log->lines.clear();
    moveTo({start.x + 15, start.y});  // straight sideways
    moveTo(start);
    moveTo({start.x, start.y + 3});  // straight down
    moveTo(start);
    EXPECT_EQ(log->Count("MouseMove"), 0);
    moveTo({start.x + 30, start.y + 6});
    EXPECT_EQ(log->Count("MouseMove"), 1);
    // The position is the control's own, in twips, held to the field.
    moveTo({-5, -5});
    EXPECT_EQ(picker->PointerX(), 0);
    EXPECT_EQ(picker->PointerY(), 0);
    moveTo({field.right + 40, field.bottom + 40});
    EXPECT_EQ(picker->PointerX(), picker->txtResult.Width());
    EXPECT_EQ(picker->PointerY(), picker->txtResult.Height());
}

}  // namespace

// --- The subclassing unit -------------------------------------------------------------------

namespace {

// Records the calls of the message callback.
class CallLog : public tolvane::SubclassClient {
public:
    struct Call {
        bool before;
        UINT msg;
    };
    std::vector<Call> calls;
    bool handleBefore = false;

private:
    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND&, UINT& uMsg, WPARAM&,
                        LPARAM&) override {
        calls.push_back({bBefore, uMsg});
        if (bBefore && handleBefore) {
            bHandled = true;
            lReturn = 42;
        }
    }
};

TEST(WindowSubclasserTest, TablesDecideWhichMessagesReachTheCallbackBeforeOrAfter) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const auto original = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
    CallLog log;
    {
        tolvane::WindowSubclasser subclasser(log);
        ASSERT_EQ(subclasser.Subclass(window), 0);
        subclasser.AddMessages(window, WM_USER + 1, tolvane::MsgWhen::Both);
        subclasser.AddMessages(window, WM_USER + 1, tolvane::MsgWhen::After);  // once only
        subclasser.AddMessages(window, WM_USER + 2, tolvane::MsgWhen::After);
        EXPECT_EQ(subclasser.TablesOf(window).afterCount, 2);
        EXPECT_EQ(subclasser.TablesOf(window).beforeCount, 1);

        ::SendMessageW(window, WM_USER + 1, 0, 0);
        ::SendMessageW(window, WM_USER + 2, 0, 0);
        ::SendMessageW(window, WM_USER + 3, 0, 0);  // not registered
        ASSERT_EQ(log.calls.size(), 3u);
        EXPECT_TRUE(log.calls[0].before);
        EXPECT_FALSE(log.calls[1].before);
        EXPECT_EQ(log.calls[2].msg, static_cast<UINT>(WM_USER + 2));

        // Handled before: the window's own procedure and the after call are skipped.
        log.calls.clear();
        log.handleBefore = true;
        EXPECT_EQ(::SendMessageW(window, WM_USER + 1, 0, 0), 42);
        EXPECT_EQ(log.calls.size(), 1u);
        log.handleBefore = false;

        // -1: every message after; removed again, none.
        log.calls.clear();
        subclasser.AddMessages(window, tolvane::kAllMessages, tolvane::MsgWhen::After);
        ::SendMessageW(window, WM_USER + 7, 0, 0);
        EXPECT_EQ(log.calls.size(), 1u);
        subclasser.RemoveMessages(window, tolvane::kAllMessages, tolvane::MsgWhen::After);
        subclasser.RemoveMessages(window, WM_USER + 1, tolvane::MsgWhen::Before);
        log.calls.clear();
        ::SendMessageW(window, WM_USER + 1, 0, 0);
        EXPECT_TRUE(log.calls.empty());
    }
    // At the end of its life the window has its own procedure back.
    EXPECT_EQ(::GetWindowLongPtrW(window, GWLP_WNDPROC), original);
    ::DestroyWindow(window);
}

}  // namespace
