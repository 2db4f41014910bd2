#include "viewer/Form4.h"

#include <utility>

#include "portable/decimal_conversion.h"
#include "viewer/Form2.h"
#include "viewer/portable/dialog_values.h"
#include "win/handles.h"

namespace tolvane {
namespace {

using win::Kind;

// Fonts of the dialog: [0] its own, then the captions of 加粗 and 倾斜.
enum Font { kForm = 0, kBold = 1, kItalic = 2 };

// The decimal separator of the user's number format.
wchar_t DecimalSeparator() {
    wchar_t separator[4] = L"";
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) < 2) return L'.';
    return separator[0];
}

}  // namespace

Form4::Form4(Form2& viewer) : viewer_(viewer) {
    ucPickBox1.Events.Click = [this] { ucPickBox1_Click(); };
    ucPickBox2.Events.Click = [this] { ucPickBox2_Click(); };
    // A picker marks its colour changed only when its chooser gave one.
    ucPickBox1.PropertyChanged = [this](std::wstring_view key) {
        if (key == L"Color") textColourChosen_ = true;
    };
    ucPickBox2.PropertyChanged = [this](std::wstring_view key) {
        if (key == L"Color") backColourChosen_ = true;
    };
}

bool Form4::Create(HWND owner) {
    const Design design{
        .className = L"TolvaneForm4",
        .caption = L"Form4",
        .style = WS_OVERLAPPEDWINDOW,
        .clientWidth = 6465,
        .clientHeight = 2970,
        .fonts = {win::DefaultFont(), {.face = L"宋体", .points = 9, .bold = true, .charset = GB2312_CHARSET},
                  {.face = L"宋体", .points = 9, .italic = true, .charset = GB2312_CHARSET}},
    };
    constexpr DWORD kBothScrollBars = WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL;
    // clang-format off
    std::vector<win::ControlDef> controls = {
        {&Frame1,     Kind::Page,        0,    0, 1215, 1215, L"字形："},
        {&Check2,     Kind::CheckBox,  120,  240,  855,  180, L"加粗",   &Frame1, {.font = kBold}},
        {&Check3,     Kind::CheckBox,  120,  430,  855,  255, L"倾斜",   &Frame1, {.font = kItalic}},
        {&Check1,     Kind::CheckBox,  120,  700,  975,  180, L"删除线", &Frame1},
        {&Check4,     Kind::CheckBox,  120,  960,  975,  180, L"下划线", &Frame1},
        {&Label1,     Kind::Label,    1320,    0,    0,    0, L"字体颜色"},
        {&ucPickBox1, Kind::Custom,   1320,  240, 1575,  315},
        {&Label2,     Kind::Label,    1320,  600,    0,    0, L"背景颜色"},
        {&ucPickBox2, Kind::Custom,   1320,  840, 1575,  315},
        {&Label4,     Kind::Label,     120, 1320,    0,    0, L"字体大小：", nullptr, {.transparent = true}},
        {&Combo3,     Kind::ComboBox,  120, 1560, 1215,  300},
        {&Label5,     Kind::Label,    1440, 1320,    0,    0, L"字体"},
        {&Combo1,     Kind::ComboBox, 1440, 1560, 1215,  300},
        {&Text1,      Kind::TextArea, 3000,    0, 3375, 2055, L"Tolvane系列123ABC\r\n", nullptr, {.style = kBothScrollBars, .name = L"字体预览"}},
        {&Command1,   Kind::Button,   1560, 2400, 1215,  375, L"确定"},
        {&Command2,   Kind::Button,   3240, 2400, 1215,  375, L"取消"},
    };
    // clang-format on
    if (!CreateForm(design, std::move(controls), owner)) return false;
    std::vector<std::wstring> sizes;
    for (int size = 1; size <= 100; ++size) sizes.push_back(WholeNumberText(size));
    Combo3.AddItems(sizes);
    Form_Load();
    return true;
}

std::vector<std::wstring> Form4::ScreenFonts() {
    std::vector<std::wstring> names;
    win::ClientDC screen(nullptr);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;  // every face, once for each of its character sets
    ::EnumFontFamiliesExW(
        screen.get(), &all,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) -> int {
            reinterpret_cast<std::vector<std::wstring>*>(list)->emplace_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&names), 0);
    return viewer::DistinctNames(names);
}

void Form4::CopyFontAndColours(const win::Control& from, win::Control& to) {
    // The font moves as one: name (with the character set that goes with
    // it), size and the four styles.
    to.SetFont(from.Font());
    to.SetForeColor(from.ForeColor());
    to.SetBackColor(from.BackColor());
}

void Form4::Form_Load() {
    Combo1.AddItems(ScreenFonts());
    CopyFontAndColours(viewer_.Text1, Text1);
    // Setting the texts applies them to the sample again, as typing would:
    // the sample stays as it is.
    Combo1.SetText(viewer_.Text1.Font().face);
    Combo1_Change();
    Combo3.SetText(viewer::FontSizeText(static_cast<float>(Text1.Font().points), DecimalSeparator()));
    Combo3_Change();
}

void Form4::SetSampleFont(const win::FontSpec& font) {
    if (!(font == Text1.Font())) Text1.SetFont(font);
}

// --- Styles ---------------------------------------------------------------------------------

// A box that is greyed (2) sets its style off, as a clear one does.
void Form4::SetSampleStyle(bool win::FontSpec::*style, const win::Control& box) {
    win::FontSpec font = Text1.Font();
    font.*style = box.Value() == 1;
    SetSampleFont(font);
}

void Form4::Check1_Click() { SetSampleStyle(&win::FontSpec::strikeout, Check1); }
void Form4::Check2_Click() { SetSampleStyle(&win::FontSpec::bold, Check2); }
void Form4::Check3_Click() { SetSampleStyle(&win::FontSpec::italic, Check3); }
void Form4::Check4_Click() { SetSampleStyle(&win::FontSpec::underline, Check4); }

// --- Name and size --------------------------------------------------------------------------

void Form4::Combo1_Change() {
    const std::wstring name = Combo1.Text();
    if (name.empty()) return;
    win::FontSpec font = Text1.Font();
    if (font.face == name) return;
    // The name as typed, installed or not. Any character set then: one kept
    // from the previous face would let the platform pick a face of that set
    // instead of the one named.
    font.face = name;
    font.charset = DEFAULT_CHARSET;
    SetSampleFont(font);
}

void Form4::Combo1_Click() { Combo1_Change(); }

void Form4::Combo3_Change() {
    const std::wstring text = Combo3.Text();
    if (text.empty()) return;
    // Text that is no size the box takes (pasted letters, 0, too large) keeps the size it had.
    const std::optional<float> size = viewer::ReadFontSize(text, DecimalSeparator());
    if (!size) return;
    win::FontSpec font = Text1.Font();
    font.points = *size;
    SetSampleFont(font);
}

void Form4::Combo3_Click() { Combo3_Change(); }

void Form4::Combo3_KeyPress(wchar_t& KeyAscii) {
    // Digits only: every other character, Backspace and Enter too, is dropped.
    if (KeyAscii < L'0' || KeyAscii > L'9') KeyAscii = 0;
}

// --- Colours --------------------------------------------------------------------------------

// A picker raises Click after a cancelled chooser too, when its Color is
// still black or an earlier choice: only a colour chosen now is taken, so
// that cancelling leaves the sample as it is.
void Form4::ucPickBox1_Click() {
    if (std::exchange(textColourChosen_, false)) Text1.SetForeColor(static_cast<win::OleColor>(ucPickBox1.Color()));
}

void Form4::ucPickBox2_Click() {
    if (std::exchange(backColourChosen_, false)) Text1.SetBackColor(static_cast<win::OleColor>(ucPickBox2.Color()));
}

// --- Buttons --------------------------------------------------------------------------------

void Form4::Command1_Click() {
    CopyFontAndColours(Text1, viewer_.Text1);
    CopyFontAndColours(Text1, viewer_.Text2);
    EndModal(IDOK);
}

void Form4::Command2_Click() { EndModal(IDCANCEL); }

// --- Events ---------------------------------------------------------------------------------

void Form4::OnClick(win::Control& from) {
    if (from == Check1) Check1_Click();
    else if (from == Check2) Check2_Click();
    else if (from == Check3) Check3_Click();
    else if (from == Check4) Check4_Click();
    else if (from == Combo1) Combo1_Click();
    else if (from == Combo3) Combo3_Click();
    else if (from == Command1) Command1_Click();
    else if (from == Command2) Command2_Click();
}

void Form4::OnChange(win::Control& from) {
    if (from == Combo1) Combo1_Change();
    else if (from == Combo3) Combo3_Change();
}

void Form4::OnKeyPress(win::Control& from, wchar_t& key) {
    if (from == Combo3) Combo3_KeyPress(key);
}

}  // namespace tolvane
