// The toolkit's controls on a small form of the tests' own, with every kind
// of control and a control of our own, driven with real keys and pointer.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support.h"
#include "win/dpi.h"
#include "win/font.h"
#include "win/form.h"
#include "win/user_control.h"

using namespace testing_support;
using win::Kind;

namespace {

// A control of our own built from two parts: a text box and a button.
class PathBox : public win::UserControl {
public:
    // Destroys the window while Text1 and Command1, the parts made in OnCreate, are still alive.
    // The members are destroyed only after this body runs, and the base destructor runs after
    // them.
    ~PathBox() override { Destroy(); }

    win::Control Text1, Command1;
    // Each WM_NOTIFY that reaches this control is recorded as the part it came from and its code.
    // WmNotifyReachesTheContainerOfTheControl reads this record to see which container handled a
    // notification.
    std::vector<std::pair<win::Control*, UINT>> notified;

protected:
    const wchar_t* ClassName() const override { return L"WinTestPathBox"; }
    // The two parts sit side by side with a 60-unit gap between them, from 1500 to 1560. The
    // background test reads a pixel in that gap to see this control's own face colour.
    bool OnCreate() override {
        CreateControls({
            {&Text1, Kind::TextBox, 0, 0, 1500, 315},
            {&Command1, Kind::Button, 1560, 0, 900, 315, L"..."},
        });
        return true;
    }
    // Returns 42, which differs from the form's 41, so the result of SendMessage alone shows which
    // container answered a part's notification.
    LRESULT OnNotify(win::Control& from, NMHDR& header) override {
        notified.emplace_back(&from, header.code);
        return 42;
    }
};

// Every new kind in one table; the tab order differs from the table's.
class ToolkitForm : public win::Form {
public:
    ~ToolkitForm() override { Destroy(); }

    bool Create() {
        // Client size and control positions are in the table's units, which form.Px converts to
        // pixels. The tabIndex values give the tab order Command1, Custom1, Text2, Combo2, Text1,
        // Check1, with Combo1 after them; the page, the picture and the label are not stops.
        const Design design{
            .className = L"WinTestToolkitForm",
            .caption = L"控件",
            .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
            .clientWidth = 6000,
            .clientHeight = 3600,
        };
        // clang-format off
        std::vector<win::ControlDef> controls = {
            {&Text1,    Kind::TextBox,   120,  120, 1500,  300, L"",     nullptr, {.tabIndex = 4}},
            {&Check1,   Kind::CheckBox, 1800,  120, 1500,  300, L"粗体", nullptr, {.tabIndex = 5}},
            {&Combo1,   Kind::ComboBox,  120,  600, 1500,  300, L"",     nullptr, {}},
            {&Combo2,   Kind::ComboList,1800,  600, 1500,  300, L"",     nullptr, {.tabIndex = 3}},
            {&Frame1,   Kind::Page,      120, 1080, 3200, 1000, L"字形：", nullptr, {}},
            {&Text2,    Kind::TextBox,   120,  360, 1500,  300, L"",     &Frame1, {.tabIndex = 2}},
            {&Picture1, Kind::Picture,  3600,  120,  600,  600, L"",     nullptr, {}},
            {&Custom1,  Kind::Custom,    120, 2280, 2520,  315, L"",     nullptr, {.tabIndex = 1}},
            {&Command1, Kind::Button,   3600, 1080, 1200,  375, L"确定", nullptr, {.tabIndex = 0}},
            {&Label1,   Kind::Label,    3600, 1680, 1200,  180, L"标签", nullptr, {}},
        };
        // clang-format on
        if (!CreateForm(design, std::move(controls), nullptr)) return false;
        // These three faces are list indices 0 to 2; the combo test picks index 1 by keyboard and
        // index 2, 楷体, by pointer.
        for (const wchar_t* face : {L"宋体", L"黑体", L"楷体"}) Combo1.AddItem(face);
        // Sizes are stored as text, so the list-only combo's clicks carry strings such as "10.5".
        for (const wchar_t* size : {L"9", L"10.5", L"12"}) Combo2.AddItem(size);
        return true;
    }

    // These controls get their windows from CreateForm through the pointers in the table above.
    win::Control Text1, Check1, Combo1, Combo2, Frame1, Text2, Picture1, Command1, Label1;
    PathBox Custom1;

    // Fields are copied at the moment the handler runs, so a test can check what the handler saw
    // and not the state afterwards.
    struct Click {
        win::Control* from;
        std::wstring text;  // the control's text as the handler reads it
        // Holds -1 for every control that is not a check box.
        int value;          // a check box's value then
    };
    struct Mouse {
        char what;  // 'D'own, 'M'ove, 'U'p
        win::Control* from;
        win::MouseArgs args;
    };
    std::vector<Click> clicks;
    // One entry per change event, in arrival order, with duplicates kept so counts can be checked.
    std::vector<win::Control*> changes;
    std::vector<Mouse> mouse;
    std::vector<std::pair<win::Control*, UINT>> notified;
    // Optional hooks; while empty, the key events pass through untouched. Tests set a hook around
    // a key press and clear it straight after.
    std::function<void(win::Control&, wchar_t&)> keyPress;
    std::function<void(win::Control&, int&, int)> keyDown;

protected:
    // Records the sender's text and, for a check box, its value as read inside the handler.
    void OnClick(win::Control& from) override {
        clicks.push_back({&from, from.Text(), from.kind() == Kind::CheckBox ? from.Value() : -1});
    }
    void OnChange(win::Control& from) override { changes.push_back(&from); }
    void OnKeyPress(win::Control& from, wchar_t& key) override {
        if (keyPress) keyPress(from, key);
    }
    void OnKeyDown(win::Control& from, int& keyCode, int shift) override {
        if (keyDown) keyDown(from, keyCode, shift);
    }
    void OnMouseDown(win::Control& from, win::MouseArgs& args) override { mouse.push_back({'D', &from, args}); }
    void OnMouseMove(win::Control& from, win::MouseArgs& args) override { mouse.push_back({'M', &from, args}); }
    void OnMouseUp(win::Control& from, win::MouseArgs& args) override { mouse.push_back({'U', &from, args}); }
    // Returns 41 to whoever sent the WM_NOTIFY; see PathBox's 42.
    LRESULT OnNotify(win::Control& from, NMHDR& header) override {
        notified.emplace_back(&from, header.code);
        return 41;
    }
};

// Real key strokes: `keys` all pressed, or all released, handled before this returns.
void Hold(const std::vector<WORD>& keys, bool up) {
    // Builds one keyboard INPUT per key, all down or all up, and injects them in a single
    // SendInput call so they arrive in the given order.
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Lets the injected keys be handled before the caller goes on to press the pointer.
    Pump(100);
}

// Real pointer input at a point of `hwnd`, with the MOUSEEVENTF_* button flags given.
void Pointer(HWND hwnd, POINT client, DWORD buttons) {
    ::ClientToScreen(hwnd, &client);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute input is scaled to 0..65535 across the primary screen and then raised by one; for
    // example, x = 960 on a 1920-pixel-wide screen gives MulDiv(960, 65536, 1920) = 32768, and
    // 32769 is sent.
    input.mi.dx = ::MulDiv(client.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = ::MulDiv(client.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
    // A single event moves the pointer to the point and applies the button flags there; passing 0
    // for buttons gives a plain move.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    ::SendInput(1, &input, sizeof input);
    // Pumps so the pointer message is handled before the next step reads the recorded events.
    Pump(100);
}

// Returns client coordinates; a client area of 80 × 20 gives (40, 10).
POINT CentreOf(HWND hwnd) {
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    return {rect.right / 2, rect.bottom / 2};
}

// Returns CLR_INVALID when GetObjectW cannot read the handle, for example a zero LRESULT. A
// comparison with an expected colour then fails.
COLORREF BrushColour(LRESULT brush) {
    LOGBRUSH logBrush{};
    if (!::GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof logBrush, &logBrush)) return CLR_INVALID;
    return logBrush.lbColor;
}

// Forces any pending paint first, so the pixel read is the window's current drawing and not what
// it showed before the last change.
COLORREF PixelOf(HWND hwnd, POINT client) {
    ::UpdateWindow(hwnd);
    win::ClientDC dc(hwnd);
    return ::GetPixel(dc.get(), client.x, client.y);
}

// Returns null when GetComboBoxInfo fails.
HWND EditOf(const win::Control& combo) {
    COMBOBOXINFO info{sizeof info};
    return ::GetComboBoxInfo(combo.hwnd(), &info) ? info.hwndItem : nullptr;
}

class ToolkitFormTest : public ::testing::Test {
protected:
    // SendInput goes to the foreground window, so every key and pointer test depends on the form
    // being foreground. The assertion stops a test early when it is not.
    void SetUp() override {
        ASSERT_TRUE(form.Create());
        form.Show();
        ::SetForegroundWindow(form.hwnd());
        Pump(100);
        ASSERT_EQ(::GetForegroundWindow(), form.hwnd());
    }
    void TearDown() override {
        // Pumps after destroying so messages left from the destroyed form are handled before the
        // next test makes its own form.
        form.Destroy();
        Pump(20);
    }
    // Whether the keyboard focus is in `control` (or in a part of it, as a combo's text part).
    static bool Holds(const win::Control& control) {
        // IsChild covers windows inside the control, such as a combo's text part or a part of the
        // control of our own.
        HWND focus = ::GetFocus();
        return focus && (focus == control.hwnd() || ::IsChild(control.hwnd(), focus));
    }

    ToolkitForm form;
};

// --- Keyboard navigation ---------------------------------------------------------

TEST_F(ToolkitFormTest, TabFollowsTheTabIndexIntoTheOwnControlsPartsAndOutAgain) {
    // The order starts and ends on Command1, showing that Tab wraps around. Custom1 adds two
    // stops, one per part, and Combo1, with no tabIndex, comes after every numbered stop.
    const win::Control* order[] = {&form.Command1,       &form.Custom1.Text1, &form.Custom1.Command1,
                                   &form.Text2,          &form.Combo2,        &form.Text1,
                                   &form.Check1,         &form.Combo1,        &form.Command1};
    // The form starts on its first stop.
    ASSERT_TRUE(Holds(form.Command1));
    // Starts at 1 because stop 0 is checked before the loop.
    for (size_t i = 1; i < std::size(order); ++i) {
        PressKeys({VK_TAB});
        EXPECT_TRUE(Holds(*order[i])) << "Tab to stop " << i;
    }
    // Walks back from the last stop, 8, to 1; each Shift+Tab must land on the stop before it.
    for (size_t i = std::size(order) - 1; i > 0; --i) {
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_TRUE(Holds(*order[i - 1])) << "Shift+Tab back to " << i - 1;
    }
}

TEST_F(ToolkitFormTest, TabSkipsADisabledControlAndTheOwnControlHandsTheFocusToItsFirstPart) {
    // Focusing the extender puts the focus in its first part, and HasFocus still reports true
    // while a part holds it.
    form.Custom1.Extender().SetFocus();
    EXPECT_TRUE(Holds(form.Custom1.Text1));
    EXPECT_TRUE(form.Custom1.Extender().HasFocus());

    // By the tab order, Tab from Custom1.Command1 would reach Text2; with Text2 disabled it must
    // go on to Combo2.
    form.Text2.SetEnabled(false);
    EXPECT_FALSE(form.Text2.Enabled());
    form.Custom1.Command1.SetFocus();
    PressKeys({VK_TAB});
    EXPECT_TRUE(Holds(form.Combo2));

    // A disabled control of our own takes none of its parts' stops.
    form.Text2.SetEnabled(true);
    // Tab from Command1 would otherwise enter Custom1.Text1; with the extender disabled, both
    // parts are passed over and Text2 is reached.
    form.Custom1.Extender().SetEnabled(false);
    form.Command1.SetFocus();
    PressKeys({VK_TAB});
    EXPECT_TRUE(Holds(form.Text2));
    form.Custom1.Extender().SetEnabled(true);
}

// --- Check boxes -----------------------------------------------------------------

TEST_F(ToolkitFormTest, ACheckBoxClickTogglesBetweenClearAndTickedAndAGreyedOneBecomesTicked) {
    struct Case {
        int before;
        LRESULT shown;  // BM_GETCHECK before the click
        int after;
    };
    // A value of 2 is the greyed state, shown as BST_INDETERMINATE. A click takes 0 to 1, 1 to 0
    // and 2 to 1, so greyed never becomes clear.
    const Case cases[] = {{0, BST_UNCHECKED, 1}, {1, BST_CHECKED, 0}, {2, BST_INDETERMINATE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        form.Check1.SetValue(c.before);
        EXPECT_EQ(form.Check1.Value(), c.before);
        EXPECT_EQ(::SendMessageW(form.Check1.hwnd(), BM_GETCHECK, 0, 0), c.shown);
        form.clicks.clear();
        ClickAt(form.Check1.hwnd(), CentreOf(form.Check1.hwnd()));
        EXPECT_EQ(form.Check1.Value(), c.after);
        ASSERT_EQ(form.clicks.size(), 1u);
        EXPECT_EQ(form.clicks[0].from, &form.Check1);
        EXPECT_EQ(form.clicks[0].value, c.after);  // the handler sees the new value
    }
    // Disabled, it takes no click.
    form.Check1.SetEnabled(false);
    form.clicks.clear();
    ClickAt(form.Check1.hwnd(), CentreOf(form.Check1.hwnd()));
    // The last case left the value at 1, so a click that was wrongly taken would show here as 0.
    EXPECT_EQ(form.Check1.Value(), 1);
    EXPECT_TRUE(form.clicks.empty());
}

// --- Keys --------------------------------------------------------------------------

TEST_F(ToolkitFormTest, KeyPressTakesTheCharacterByReferenceInTextBoxesAndTheComboTextPart) {
    struct Case {
        const char* name;
        win::Control* box;
        std::function<void(wchar_t&)> handler;
        std::wstring text;
        size_t changes;
    };
    // Swallowed cases expect no change event because nothing reaches the box; the other cases
    // expect exactly one.
    const Case cases[] = {
        {"unchanged", &form.Text1, [](wchar_t&) {}, L"a", 1},
        {"changed", &form.Text1, [](wchar_t& key) { if (key == L'a') key = L'b'; }, L"b", 1},
        {"swallowed", &form.Text1, [](wchar_t& key) { key = 0; }, L"", 0},
        {"combo unchanged", &form.Combo1, [](wchar_t&) {}, L"a", 1},
        {"combo changed", &form.Combo1, [](wchar_t& key) { if (key == L'a') key = L'b'; }, L"b", 1},
        {"combo swallowed", &form.Combo1, [](wchar_t& key) { key = 0; }, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.box->SetText(L"");
        c.box->SetFocus();
        Pump(20);
        std::vector<std::pair<win::Control*, wchar_t>> seen;
        // Records the key before the case's handler can alter it, so seen always holds the 'a'
        // that was typed.
        form.keyPress = [&](win::Control& from, wchar_t& key) {
            seen.emplace_back(&from, key);
            c.handler(key);
        };
        form.changes.clear();
        // 'A' pressed without Shift arrives as the character 'a'.
        PressKeys({'A'});
        // Cleared before any assertion can return, so the form never keeps a hook that refers to
        // this iteration's locals.
        form.keyPress = nullptr;
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, c.box);
        EXPECT_EQ(seen[0].second, L'a');
        EXPECT_EQ(c.box->Text(), c.text);
        EXPECT_EQ(form.changes.size(), c.changes);
        for (win::Control* changed : form.changes) EXPECT_EQ(changed, c.box);
    }
}

TEST_F(ToolkitFormTest, KeyDownSeesTheShiftStateAndASwallowedKeyNeverReachesTheBox) {
    form.Text1.SetText(L"abc");
    form.Text1.SetFocus();
    form.Text1.SetSelection(0, 0);
    std::vector<std::pair<int, int>> seen;
    // Ignores other controls and the modifier keys themselves, so only Delete and End are
    // recorded. Setting key to 0 swallows the key.
    form.keyDown = [&](win::Control& from, int& key, int shift) {
        if (&from != &form.Text1 || key == VK_SHIFT || key == VK_CONTROL) return;
        seen.emplace_back(key, shift);
        if (key == VK_DELETE) key = 0;
    };
    PressKeys({VK_DELETE});
    EXPECT_EQ(form.Text1.Text(), L"abc");
    // The shift value adds Shift = 1 and Ctrl = 2, so End held with both is seen as 3.
    PressKeys({VK_SHIFT, VK_CONTROL, VK_END});
    form.keyDown = nullptr;
    const std::vector<std::pair<int, int>> expected = {{VK_DELETE, 0}, {VK_END, 3}};
    EXPECT_EQ(seen, expected);
    // Shift+Ctrl+End reached the box and selected to the end.
    EXPECT_EQ(form.Text1.SelLength(), 3);
}

// --- Combo boxes ---------------------------------------------------------------------

TEST_F(ToolkitFormTest, ChoosingFromTheListClicksWithTheChoiceAlreadyTheText) {
    // With the keyboard, in the editable combo and in the list-only one.
    for (win::Control* combo : {&form.Combo1, &form.Combo2}) {
        SCOPED_TRACE(::testing::Message() << combo->id());
        // Starting at index 0, Down moves to index 1, and the click must already report item 1 as
        // the text.
        combo->SetListIndex(0);
        combo->SetFocus();
        Pump(20);
        form.clicks.clear();
        PressKeys({VK_DOWN});
        ASSERT_EQ(form.clicks.size(), 1u);
        EXPECT_EQ(form.clicks[0].from, combo);
        EXPECT_EQ(combo->ListIndex(), 1);
        EXPECT_EQ(form.clicks[0].text, combo->ListItem(1));
    }
    // With the pointer, from the list dropped down.
    form.Combo1.SetText(L"仿宋");
    form.Combo1.SetFocus();
    ::SendMessageW(form.Combo1.hwnd(), CB_SHOWDROPDOWN, TRUE, 0);
    Pump(50);
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(form.Combo1.hwnd(), &info));
    ASSERT_TRUE(::IsWindowVisible(info.hwndList));
    RECT item{};
    ::SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    form.clicks.clear();
    ClickAt(info.hwndList, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    // Only the last click is checked, since the pointer may produce more than one.
    ASSERT_FALSE(form.clicks.empty());
    EXPECT_EQ(form.clicks.back().from, &form.Combo1);
    EXPECT_EQ(form.clicks.back().text, L"楷体");
    EXPECT_EQ(form.Combo1.Text(), L"楷体");
}

// --- Pictures ------------------------------------------------------------------------

TEST_F(ToolkitFormTest, APictureShowsItsCellAndIsClickedByPressAndReleaseOverIt) {
    // Two 16 × 16 cells: red, then blue.
    win::ClientDC screen(nullptr);
    // A 32 × 16 strip compatible with the screen holds two 16 × 16 cells.
    win::UniqueBitmap strip(::CreateCompatibleBitmap(screen.get(), 32, 16));
    {
        win::UniqueDC dc(::CreateCompatibleDC(screen.get()));
        // The inner block ends the drawing DC's scope before the strip is handed to the picture.
        win::Select selected(dc.get(), strip.get());
        const RECT red{0, 0, 16, 16}, blue{16, 0, 32, 16};
        win::UniqueBrush redBrush(::CreateSolidBrush(RGB(255, 0, 0))), blueBrush(::CreateSolidBrush(RGB(0, 0, 255)));
        ::FillRect(dc.get(), &red, redBrush.get());
        ::FillRect(dc.get(), &blue, blueBrush.get());
    }
    HWND box = form.Picture1.hwnd();
    const POINT centre = CentreOf(box);
    // Blue is shown first and red second, so the second pass proves that changing the cell
    // repaints the control.
    for (const auto& [cell, colour] : {std::pair{RECT{16, 0, 32, 16}, RGB(0, 0, 255)},
                                       std::pair{RECT{0, 0, 16, 16}, RGB(255, 0, 0)}}) {
        const win::Picture picture{strip.get(), cell};
        form.Picture1.SetPicture(picture);
        EXPECT_TRUE(form.Picture1.Picture() == picture);
        EXPECT_EQ(PixelOf(box, centre), colour);
        // Around the cell, the container's background.
        EXPECT_EQ(PixelOf(box, {1, 1}), ::GetSysColor(COLOR_BTNFACE));
    }

    form.clicks.clear();
    ClickAt(box, centre);
    ASSERT_EQ(form.clicks.size(), 1u);
    EXPECT_EQ(form.clicks[0].from, &form.Picture1);

    // Pressed over it, released elsewhere: no click. The release carries its
    // place: under Wine a late echo of an earlier move may put the pointer back.
    form.clicks.clear();
    // Presses over the picture, moves 80 pixels away and releases there. Only a press and a
    // release both over the control count as a click.
    PressLeft(box, centre);
    const POINT outside{centre.x + 80, centre.y + 80};
    Pointer(box, outside, 0);
    Pointer(box, outside, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(form.clicks.empty());
    // The release must also end the pointer capture taken at the press.
    EXPECT_EQ(::GetCapture(), nullptr);
    // Clears the picture before the strip is destroyed at the end of the test.
    form.Picture1.SetPicture({});
}

TEST_F(ToolkitFormTest, TheFormAndTheOwnControlPaintTheButtonFaceUnlessGivenAColour) {
    const RECT frame = RectInParent(form.Frame1.hwnd());
    // This point is 4 pixels right of the page, still within its height. No control lies there:
    // the button and the label start at 3600.
    const POINT free{frame.right + 4, frame.bottom - 4};  // no control lies there
    EXPECT_EQ(PixelOf(form.hwnd(), free), ::GetSysColor(COLOR_BTNFACE));
    const RECT part = RectInParent(form.Custom1.Text1.hwnd());
    // One pixel past the text part's right edge falls in the gap before the button, where only the
    // control of our own paints.
    EXPECT_EQ(PixelOf(form.Custom1.hwnd(), {part.right + 1, 1}), ::GetSysColor(COLOR_BTNFACE));
    // Only the form is recoloured; the control of our own was checked before this point.
    form.SetBackColor(RGB(0, 128, 0));
    EXPECT_EQ(PixelOf(form.hwnd(), free), RGB(0, 128, 0));
}

// --- Mouse events --------------------------------------------------------------------

// Under Wine, a key held down with SendInput counts as released again once
// the pointer really moves (the X server knows of no key held): the shift
// state is checked on presses and releases in one place, and on a move
// through a posted message.
TEST_F(ToolkitFormTest, MouseEventsCarryTheButtonAndTheShiftState) {
    // Picks the Picture1 events of one kind ('D', 'M' or 'U') from all recorded mouse events.
    HWND box = form.Picture1.hwnd();
    const POINT at{10, 12};
    const auto events = [&](char what) {
        std::vector<win::MouseArgs> found;
        for (const auto& event : form.mouse) {
            if (event.from == &form.Picture1 && event.what == what) found.push_back(event.args);
        }
        return found;
    };

    struct Press {
        DWORD down, up;
        std::vector<WORD> held;
        int button, shift;
    };
    // Button codes are left = 1, right = 2 and middle = 4; shift codes add Shift = 1 and Ctrl = 2.
    const Press presses[] = {
        {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {}, 1, 0},
        {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {VK_SHIFT}, 2, 1},
        {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, {VK_CONTROL}, 4, 2},
        {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {VK_SHIFT, VK_CONTROL}, 1, 3},
    };
    for (const Press& c : presses) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button << ", shift " << c.shift);
        // Moves to the point before holding the keys, so no real move happens while they are down;
        // see the Wine note above.
        Pointer(box, at, 0);
        Hold(c.held, false);
        form.mouse.clear();
        Pointer(box, at, c.down);
        Pointer(box, at, c.up);
        // Releases the held keys so the next case starts with none down.
        Hold(c.held, true);
        const auto downs = events('D');
        const auto ups = events('U');
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        for (const win::MouseArgs& args : {downs[0], ups[0]}) {
            EXPECT_EQ(args.button, c.button);
            EXPECT_EQ(args.shift, c.shift);
            EXPECT_EQ(args.at.x, at.x);
            EXPECT_EQ(args.at.y, at.y);
        }
    }

    // A move tells the buttons held.
    struct Move {
        DWORD down, up;
        int buttons;
    };
    // While moving, the buttons are a bit mask: left and right held together give 1 | 2 = 3.
    const Move moves[] = {
        {0, 0, 0},
        {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
        {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 2},
        {MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP, 3},
    };
    for (const Move& c : moves) {
        SCOPED_TRACE(::testing::Message() << "buttons " << c.buttons);
        Pointer(box, at, c.down);
        form.mouse.clear();
        Pointer(box, {at.x + 5, at.y + 1}, 0);
        // Read before the release, because the release event also moves the pointer and may add a
        // move with no buttons held.
        const auto moved = events('M');
        Pointer(box, {at.x + 5, at.y + 1}, c.up);
        // Under Wine a move may come late for where the press was: the one
        // to look at is the move to the new place.
        const auto there = std::find_if(moved.begin(), moved.end(), [&](const win::MouseArgs& m) {
            return m.at.x == at.x + 5 && m.at.y == at.y + 1;
        });
        ASSERT_NE(there, moved.end());
        EXPECT_EQ(there->button, c.buttons);
    }

    // Shift and Ctrl held during a move.
    BYTE saved[256]{}, keys[256]{};
    ASSERT_TRUE(::GetKeyboardState(saved));
    std::copy(std::begin(saved), std::end(saved), keys);
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    form.mouse.clear();
    ::PostMessageW(box, WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL | MK_MBUTTON, MAKELPARAM(7, 8));
    MSG msg;
    while (::PeekMessageW(&msg, box, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) win::Dispatch(msg);
    ::SetKeyboardState(saved);
    const auto moved = events('M');
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].button, 4);
    EXPECT_EQ(moved[0].shift, 3);
    EXPECT_EQ(moved[0].at.x, 7);
    EXPECT_EQ(moved[0].at.y, 8);
}

// --- Run-time properties -----------------------------------------------------------

TEST_F(ToolkitFormTest, AReadOnlyBoxKeepsItsTextWhateverIsTyped) {
    // While the box is read-only, End, X and Backspace must neither alter the text nor raise a
    // change event.
    form.Text1.SetText(L"固定");
    form.Text1.SetReadOnly(true);
    EXPECT_TRUE(form.Text1.ReadOnly());
    form.Text1.SetFocus();
    form.changes.clear();
    PressKeys({VK_END});
    PressKeys({'X'});
    PressKeys({VK_BACK});
    EXPECT_EQ(form.Text1.Text(), L"固定");
    EXPECT_TRUE(form.changes.empty());

    form.Text1.SetReadOnly(false);
    EXPECT_FALSE(form.Text1.ReadOnly());
    // The caret is still at the end from the earlier End, so the lowercase x is appended.
    PressKeys({'X'});
    EXPECT_EQ(form.Text1.Text(), L"固定x");
    EXPECT_EQ(form.changes.size(), 1u);
}

TEST_F(ToolkitFormTest, BordersAreNoneFlatOr3D) {
    win::Control& box = form.Text1;
    const auto style = [&] { return ::GetWindowLongW(box.hwnd(), GWL_STYLE) & WS_BORDER; };
    const auto exStyle = [&] { return ::GetWindowLongW(box.hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE; };
    struct Step {
        const char* name;
        std::function<void()> action;
        bool flat, border;
        LONG wsBorder, clientEdge;
    };
    // Flat and border are kept apart: flatness is remembered while there is no border. A flat
    // border shows as WS_BORDER, a 3-D one as WS_EX_CLIENTEDGE, and no border as neither.
    const Step steps[] = {
        {"as made", [] {}, false, true, 0, WS_EX_CLIENTEDGE},
        {"flat", [&] { box.SetFlat(true); }, true, true, WS_BORDER, 0},
        {"none", [&] { box.SetBorder(false); }, true, false, 0, 0},
        {"back, still flat", [&] { box.SetBorder(true); }, true, true, WS_BORDER, 0},
        {"3-D", [&] { box.SetFlat(false); }, false, true, 0, WS_EX_CLIENTEDGE},
        {"none again", [&] { box.SetBorder(false); }, false, false, 0, 0},
        {"made flat while it has none", [&] { box.SetFlat(true); }, true, false, 0, 0},
        {"back, flat", [&] { box.SetBorder(true); }, true, true, WS_BORDER, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(box.Flat(), step.flat);
        EXPECT_EQ(box.HasBorder(), step.border);
        EXPECT_EQ(style(), step.wsBorder);
        EXPECT_EQ(exStyle(), step.clientEdge);
    }
    // A push button is flat by its own style.
    form.Command1.SetFlat(true);
    // A push button shows flatness through BS_FLAT, not through its border styles.
    EXPECT_TRUE(::GetWindowLongW(form.Command1.hwnd(), GWL_STYLE) & BS_FLAT);
    EXPECT_TRUE(form.Command1.Flat());
    form.Command1.SetFlat(false);
    EXPECT_FALSE(form.Command1.Flat());
}

TEST_F(ToolkitFormTest, ColoursAnswerTheControlsPaintingAsRgbOrSystemColours) {
    struct Case {
        const char* name;
        win::Control* control;
        HWND from;     // the window asking
        HWND askedOf;  // the window it asks: its parent
        UINT msg;
        win::OleColor fore, back;
        COLORREF text, background;
    };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // As the expected columns show, 0x8000000F is answered with the button face and 0x80000005
    // with the window colour, just as SystemColour(COLOR_HIGHLIGHT) gives the highlight.
    const Case cases[] = {
        {"RGB", &form.Text1, form.Text1.hwnd(), form.hwnd(), WM_CTLCOLOREDIT, RGB(1, 2, 3), RGB(250, 240, 230),
         RGB(1, 2, 3), RGB(250, 240, 230)},
        {"system colours", &form.Text1, form.Text1.hwnd(), form.hwnd(), WM_CTLCOLOREDIT,
         win::SystemColour(COLOR_HIGHLIGHT), 0x8000000F, highlight, face},
        {"a label", &form.Label1, form.Label1.hwnd(), form.hwnd(), WM_CTLCOLORSTATIC, RGB(200, 0, 0),
         0x8000000F, RGB(200, 0, 0), face},
        {"a box on a page", &form.Text2, form.Text2.hwnd(), form.Frame1.hwnd(), WM_CTLCOLOREDIT, RGB(0, 0, 128),
         RGB(255, 255, 0), RGB(0, 0, 128), RGB(255, 255, 0)},
        {"a combo's text part", &form.Combo1, EditOf(form.Combo1), form.Combo1.hwnd(), WM_CTLCOLOREDIT,
         RGB(0, 100, 0), 0x80000005, RGB(0, 100, 0), ::GetSysColor(COLOR_WINDOW)},
    };
    win::UniqueDC dc(::CreateCompatibleDC(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->SetForeColor(c.fore);
        c.control->SetBackColor(c.back);
        EXPECT_EQ(c.control->ForeColor(), c.fore);
        EXPECT_EQ(c.control->BackColor(), c.back);
        ::SetTextColor(dc.get(), RGB(9, 9, 9));
        ::SetBkColor(dc.get(), RGB(9, 9, 9));
        // Sends the colour message to the parent, as the control itself would, with the DC and the
        // asking window. The brush it returns must match the background colour.
        const LRESULT brush = ::SendMessageW(c.askedOf, c.msg, reinterpret_cast<WPARAM>(dc.get()),
                                             reinterpret_cast<LPARAM>(c.from));
        EXPECT_EQ(::GetTextColor(dc.get()), c.text);
        EXPECT_EQ(::GetBkColor(dc.get()), c.background);
        EXPECT_EQ(BrushColour(brush), c.background);
    }
    // No colour set: the platform's own.
    form.Text1.SetForeColor(win::kNoColor);
    form.Text1.SetBackColor(win::kNoColor);
    ::SetTextColor(dc.get(), RGB(9, 9, 9));
    const LRESULT brush = ::SendMessageW(form.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.get()),
                                         reinterpret_cast<LPARAM>(form.Text1.hwnd()));
    EXPECT_EQ(BrushColour(brush), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(::GetTextColor(dc.get()), ::GetSysColor(COLOR_WINDOWTEXT));
}

// Also run on the 144 DPI screen.
TEST_F(ToolkitFormTest, GeometryFontsTakeFractionalPointSizesAndWholeChineseFaces) {
    struct Size {
        double points;
        int at96, at144;
    };
    // Pixel height is points × dpi / 72, rounded. For example, 9.75 pt is 13 at 96 and 19.5 → 20
    // at 144; 10.5 pt is 14 and 21; 9 pt is 12 and 18.
    const Size sizes[] = {{9.75, 13, 20}, {10.5, 14, 21}, {9, 12, 18}};
    const UINT dpi = form.dpi();
    ASSERT_EQ(dpi, SessionDpi());
    // Only 96 and 144 have expected heights in the table.
    ASSERT_TRUE(dpi == 96 || dpi == 144) << dpi;
    for (const Size& size : sizes) {
        for (win::Control* control : {&form.Text1, &form.Combo1, &form.Label1}) {
            SCOPED_TRACE(::testing::Message() << size.points << " pt, control " << control->id());
            // The whole face name must come back in the LOGFONT, along with the bold weight.
            const win::FontSpec font{.face = L"方正兰亭超细黑简体", .points = size.points, .bold = true};
            control->SetFont(font);
            EXPECT_EQ(control->Font(), font);
            const auto handle = reinterpret_cast<HFONT>(::SendMessageW(control->hwnd(), WM_GETFONT, 0, 0));
            LOGFONTW logFont{};
            ASSERT_TRUE(::GetObjectW(handle, sizeof logFont, &logFont));
            // A negative lfHeight asks for character height rather than cell height, so the
            // expected pixel count is negated.
            EXPECT_EQ(logFont.lfHeight, -(dpi == 96 ? size.at96 : size.at144));
            EXPECT_EQ(std::wstring(logFont.lfFaceName), L"方正兰亭超细黑简体");
            EXPECT_EQ(logFont.lfWeight, FW_BOLD);
        }
        // FontPixelHeight is checked at both DPIs, whatever the screen in use is.
        EXPECT_EQ(win::FontPixelHeight(size.points, 96), size.at96);
        EXPECT_EQ(win::FontPixelHeight(size.points, 144), size.at144);
    }
    // A control without a font of its own has its container's.
    EXPECT_EQ(form.Text2.Font(), win::DefaultFont());
}

TEST_F(ToolkitFormTest, SelectionIsReadAndSet) {
    win::Control& box = form.Text1;
    box.SetText(L"字形测试文本");
    struct Step {
        const char* name;
        std::function<void()> action;
        int start, length;
    };
    // The text has six characters. A selection past the end is clipped: start 4 with length 100
    // gives length 2.
    const Step steps[] = {
        {"a range", [&] { box.SetSelection(1, 3); }, 1, 3},
        {"all", [&] { box.SelectAll(); }, 0, 6},
        {"a caret at the end", [&] { box.SetSelection(6, 0); }, 6, 0},
        {"past the end", [&] { box.SetSelection(4, 100); }, 4, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(box.SelStart(), step.start);
        EXPECT_EQ(box.SelLength(), step.length);
    }
    // Typing replaces the selection.
    box.SetFocus();
    // Selects 测试; the typed x replaces it and leaves the caret after it, at 3.
    box.SetSelection(2, 2);
    PressKeys({'X'});
    EXPECT_EQ(box.Text(), L"字形x文本");
    EXPECT_EQ(box.SelStart(), 3);
}

// A click on the disabled box leaves the focus on Command1, so the typed X never reaches the box.
TEST_F(ToolkitFormTest, EnabledIsReadAndSetAndADisabledBoxTakesNeitherFocusNorKeys) {
    form.Text1.SetText(L"");
    form.Text1.SetEnabled(false);
    EXPECT_FALSE(form.Text1.Enabled());
    EXPECT_FALSE(::IsWindowEnabled(form.Text1.hwnd()));
    form.Command1.SetFocus();
    ClickAt(form.Text1.hwnd(), CentreOf(form.Text1.hwnd()));
    EXPECT_TRUE(Holds(form.Command1));
    PressKeys({'X'});
    EXPECT_EQ(form.Text1.Text(), L"");

    form.Text1.SetEnabled(true);
    EXPECT_TRUE(form.Text1.Enabled());
    ClickAt(form.Text1.hwnd(), CentreOf(form.Text1.hwnd()));
    EXPECT_TRUE(Holds(form.Text1));
    PressKeys({'X'});
    EXPECT_EQ(form.Text1.Text(), L"x");
}

// --- Notifications and windows --------------------------------------------------------

TEST_F(ToolkitFormTest, WmNotifyReachesTheContainerOfTheControl) {
    struct Case {
        const char* name;
        win::Control* from;
        HWND sentTo;
        LRESULT answer;
        std::vector<std::pair<win::Control*, UINT>>* seen;
    };
    // Text2's notification goes to its page, and the form answers it with 41. A part's
    // notification goes to Custom1, which answers with 42.
    const Case cases[] = {
        {"the form's own", &form.Text1, form.hwnd(), 41, &form.notified},
        {"through a page", &form.Text2, form.Frame1.hwnd(), 41, &form.notified},
        {"a part of our own control", &form.Custom1.Text1, form.Custom1.hwnd(), 42, &form.Custom1.notified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.notified.clear();
        form.Custom1.notified.clear();
        // The header names the sender's window, its id and NM_CLICK, as a control fills it.
        NMHDR header{c.from->hwnd(), static_cast<UINT_PTR>(c.from->id()), NM_CLICK};
        EXPECT_EQ(::SendMessageW(c.sentTo, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)), c.answer);
        ASSERT_EQ(c.seen->size(), 1u);
        EXPECT_EQ(c.seen->at(0).first, c.from);
        EXPECT_EQ(c.seen->at(0).second, static_cast<UINT>(NM_CLICK));
        // Exactly one of the two handlers may see each notification.
        EXPECT_EQ(form.notified.size() + form.Custom1.notified.size(), 1u);
    }
}

TEST_F(ToolkitFormTest, AWindowsObjectIsFoundOnlyForOurOwnWindows) {
    // FromHandle gives the object only for windows made by the toolkit's own classes.
    EXPECT_EQ(win::Window::FromHandle(form.hwnd()), &form);
    EXPECT_EQ(win::Window::FromHandle(form.Custom1.hwnd()), &form.Custom1);
    EXPECT_EQ(form.Custom1.Extender().hwnd(), form.Custom1.hwnd());
    EXPECT_EQ(win::Window::FromHandle(nullptr), nullptr);
    // Standard controls, our pages and pictures are windows of no object.
    for (const win::Control* control : {&form.Text1, &form.Combo1, &form.Frame1, &form.Picture1}) {
        EXPECT_EQ(win::Window::FromHandle(control->hwnd()), nullptr) << control->id();
    }
    EXPECT_EQ(win::Window::FromHandle(EditOf(form.Combo1)), nullptr);
    // A dialog, as a message box is.
    HWND dialog = ::CreateWindowExW(0, L"#32770", L"提示", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, form.hwnd(),
                                    nullptr, win::Instance(), nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(win::Window::FromHandle(dialog), nullptr);
    ::DestroyWindow(dialog);
    // A control of the container is found by its window, a part only by its own container.
    EXPECT_EQ(form.Find(form.Text2.hwnd()), &form.Text2);
    // The form finds its control of our own through its extender, but never that control's parts.
    EXPECT_EQ(form.Find(form.Custom1.hwnd()), &form.Custom1.Extender());
    EXPECT_EQ(form.Find(form.Custom1.Text1.hwnd()), nullptr);
}

TEST_F(ToolkitFormTest, APageHoldsItsControlsUnderItsCaption) {
    EXPECT_EQ(TextOf(form.Frame1.hwnd()), L"字形：");
    EXPECT_EQ(::GetParent(form.Text2.hwnd()), form.Frame1.hwnd());
    const RECT page = RectInParent(form.Frame1.hwnd());
    const RECT box = RectInParent(form.Text2.hwnd());
    // Text2's position is its table position within the page, because the page is its parent.
    EXPECT_EQ(box.left, form.Px(120));
    EXPECT_EQ(box.top, form.Px(360));
    EXPECT_EQ(page.left, form.Px(120));
    EXPECT_EQ(page.top, form.Px(1080));
    // Its caption is drawn in the font the page was given.
    EXPECT_NE(::SendMessageW(form.Frame1.hwnd(), WM_GETFONT, 0, 0), 0);
}

}  // namespace
