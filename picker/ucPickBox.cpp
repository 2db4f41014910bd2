#include "picker/ucPickBox.h"

#include <oleacc.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <cmath>
#include <initializer_list>

#include "picker/pick_platform.h"
#include "picker/pick_steps.h"
#include "picker/portable/colour_entry.h"
#include "picker/portable/pick_text.h"
#include "resources/resource.h"
#include "win/app.h"
#include "win/redraw.h"
#include "win/twips.h"

namespace tolvane {
namespace {

using win::Kind;

enum Font { kPartsFont = 0, kMarlett = 1 };

constexpr wchar_t kTitle[] = L"ucPickBox";
constexpr int kBorderLine = 1;  // ShapeBorder's line, in pixels
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kDisabledBorder = 0xC0C0C0;

// The picture strips: one bitmap per look and scale, eight cells side by
// side ("..." in states 0-3, then the drop arrow), drawn for these DPIs.
constexpr UINT kPictureDpis[] = {96, 120, 144, 192};
constexpr int kPictureIds[] = {IDB_PICKER_BLUE, IDB_PICKER_HOMESTEAD, IDB_PICKER_METALLIC};

// Whether a file is there, as the settings ask it. A lambda rather than the
// function's address, for the reason win/seam.h gives.
constexpr auto kFileOnDisk = [](const std::wstring& name) { return picker::FileExists(name); };

// What a screen reader calls "..." (button or picture) for each chooser, by
// DialogType: what it opens. Its tooltip says so too when the host gives none.
constexpr const wchar_t* kPickNames[] = {L"选择颜色...", L"浏览...", L"选择字体...", L"浏览...", L"浏览...",
                                         L"选择打印机..."};
constexpr wchar_t kDropName[] = L"查看选定的文件";
constexpr wchar_t kDropTip[] = L"Click Here to View Selected Files.";
constexpr wchar_t kListName[] = L"选定的文件";

}  // namespace

ucPickBox::ucPickBox(std::wstring storedSettings)
    : storedSettings_(std::move(storedSettings)), newInstance_(storedSettings_.empty()) {}

ucPickBox::~ucPickBox() {
    // End of life: the watched windows get their own procedures back, then go.
    subclasser_.UnsubclassAll();
    Destroy();
}

// --- Creation ----------------------------------------------------------------------

bool ucPickBox::OnCreate() {
    SetStyle(win::kNoColor, {win::DefaultFont(), {.face = L"Marlett", .points = 9.75, .charset = SYMBOL_CHARSET}});
    // Earlier rows lie in front: the picture buttons over the text field, the
    // list of chosen files under it, out of sight until it drops down (shown,
    // it would cover the border of the picture looks). Tab goes field, "...",
    // drop button.
    // clang-format off
    std::vector<win::ControlDef> parts = {
        {&pbPick,      Kind::Picture,  1200, 15,  255,  285, L"",                nullptr, {.hidden = true}},
        {&pbDrop,      Kind::Picture,   965, 15,  255,  285, L"",                nullptr, {.hidden = true, .tooltip = kDropTip, .name = kDropName}},
        {&cmdPick,     Kind::Button,   1180, 20,  275,  275, L"...",             nullptr, {.tabIndex = 1}},
        {&cmdDrop,     Kind::Button,    915, 20,  275,  275, L"u",               nullptr, {.font = kMarlett, .hidden = true, .tooltip = kDropTip, .tabIndex = 2, .name = kDropName}},
        {&txtResult,   Kind::TextBox,     0,  0, 1455,  315, L"Locate Color...", nullptr, {.tabIndex = 0}},
        {&cmbMultiSel, Kind::ComboList,   0,  0, 1455,  315, L"",                nullptr, {.hidden = true, .name = kListName}},
    };
    // clang-format on
    CreateControls(std::move(parts));
    // A screen reader reads the field by the name its host gives the control
    // (the label before it in the host's table); the pictures as the buttons
    // they stand for.
    txtResult.SetAccessibleNameFrom(Extender());
    pbPick.SetAccessibleRole(ROLE_SYSTEM_PUSHBUTTON);
    pbDrop.SetAccessibleRole(ROLE_SYSTEM_PUSHBUTTON);
    LoadPictures();

    // Creation: the custom colours start as RGB(254, 254, 254), then Reset.
    customColors_.fill(0xFEFEFEFE);
    Reset();
    if (newInstance_) {
        s_.InitNewInstance();
    } else {
        s_.ReadProperties(picker::PropertyStore::FromText(storedSettings_));
    }
    SetUpTracking();
    Layout();
    // The host window takes the keyboard once its control has loaded.
    if (HWND host = HostWindow(); ::IsWindowVisible(host)) ::SetFocus(host);
    return true;
}

void ucPickBox::ApplyDpi(UINT dpi) {
    UserControl::ApplyDpi(dpi);
    LoadPictures();
    Layout();
}

void ucPickBox::LoadPictures() {
    // The strip drawn for this DPI, else the largest that fits the box.
    const int boxHeight = Px(285);
    size_t scale = 0;
    for (size_t i = 0; i < std::size(kPictureDpis); ++i) {
        if (win::TwipsToPixels(285, kPictureDpis[i]) <= boxHeight) scale = i;
    }
    std::array<win::UniqueBitmap, 3> strips;
    for (size_t look = 0; look < strips.size(); ++look) {
        strips[look].reset(static_cast<HBITMAP>(
            ::LoadImageW(win::Instance(), MAKEINTRESOURCEW(kPictureIds[look] + static_cast<int>(scale)), IMAGE_BITMAP,
                         0, 0, LR_DEFAULTCOLOR)));
    }
    // Which cell of which strip each box shows now (a look the painting
    // leaves alone keeps its pictures).
    struct Shown {
        size_t strip;
        int cell;
    };
    win::Control* const boxes[] = {&pbPick, &pbDrop};
    std::array<std::optional<Shown>, 2> shown;
    for (size_t b = 0; b < shown.size(); ++b) {
        const win::Picture picture = boxes[b]->Picture();
        for (size_t strip = 0; strip < pictures_.size(); ++strip) {
            if (picture.bitmap && picture.bitmap == pictures_[strip].get()) {
                shown[b] = Shown{strip, picture.cell.left / pictureCellWidth_};
            }
        }
    }
    pictures_.swap(strips);  // `strips` holds the old ones from here on
    BITMAP info{};
    if (pictures_[0] && ::GetObjectW(pictures_[0].get(), sizeof info, &info)) {
        pictureCellWidth_ = info.bmWidth / 8;
        pictureCellHeight_ = info.bmHeight;
    }
    // The boxes show the same cells of the new strips before the old ones go.
    for (size_t b = 0; b < shown.size(); ++b) {
        if (shown[b]) boxes[b]->SetPicture(StripCell(shown[b]->strip, shown[b]->cell));
    }
}

void ucPickBox::SetUpTracking() {
    trackingAvailable_ = true;
    const bool useUser32 = HasExport("TrackMouseEvent", L"user32.dll");
    if (!useUser32 && !HasExport("_TrackMouseEvent", L"comctl32.dll")) {
        trackingAvailable_ = false;
        return;
    }
    // The control's own window is watched: desktop changes, and the pointer
    // over its own surface. Its parts are not: the toolkit hooks each of them
    // already and hands their messages to OnControlMessage; a second hook
    // would hand the picker the same messages twice.
    subclasser_.Subclass(hwnd());
    subclasser_.AddMessages(hwnd(), 1, MsgWhen::Before);  // the folder chooser's "initialised"
    for (UINT msg : {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_SYSCOLORCHANGE, WM_THEMECHANGED}) {
        subclasser_.AddMessages(hwnd(), static_cast<int>(msg), MsgWhen::After);
    }
}

HWND ucPickBox::HostWindow() const { return ::GetAncestor(hwnd(), GA_ROOT); }

void ucPickBox::Mark(std::wstring_view key) {
    if (PropertyChanged) PropertyChanged(key);
}

std::wstring ucPickBox::SavedSettings() const {
    picker::PropertyStore store;
    s_.WriteProperties(store);
    return store.ToText();
}

// --- Properties ----------------------------------------------------------------------

void ucPickBox::SetAppearance(int32_t value) {
    const std::wstring_view key = s_.SetAppearance(value);
    txtResult.SetFlat(value != 1);
    SetButtonStyle(cmdPick, value);
    // The drop button takes the style out of sight: it shows only after a pick of several files.
    cmdDrop.SetFlat(value != 1);
    cmdDrop.SetVisible(false);
    if (dropShown_ == Drop::Button) dropShown_ = Drop::None;
    Layout();
    Mark(key);
}

void ucPickBox::SetBackColor(int32_t value) {
    const std::wstring_view key = s_.SetBackColor(value);
    classicBackColor_ = value;
    txtResult.SetBackColor(static_cast<win::OleColor>(value));
    Mark(key);
}

void ucPickBox::SetColor(int32_t value) {
    if (s_.UseDialogText) txtResult.SetText(LongToHexColor(value));
    CheckEntry();
    int32_t assigned = value;
    Raise(Events.ColorChanged, assigned);
}

void ucPickBox::SetColorFlags(int32_t value) { Mark(s_.SetColorFlags(value)); }
void ucPickBox::SetDefaultExt(std::wstring_view value) { Mark(s_.SetDefaultExt(value)); }

void ucPickBox::SetDialogMsg(int32_t lType, std::wstring_view value) {
    Mark(s_.SetDialogMsg(lType, value));
    Refresh(0);
}

void ucPickBox::SetDialogType(int32_t value) {
    const std::wstring_view key = s_.SetDialogType(value);
    cmdDrop.SetVisible(false);
    pbDrop.SetVisible(false);
    dropShown_ = Drop::None;
    cmbMultiSel.ClearList();
    Mark(key);
    Refresh(0);
}

void ucPickBox::SetEnabled(bool value) {
    const std::wstring_view key = s_.SetEnabled(value);
    ::EnableWindow(hwnd(), value);
    for (const win::Control* part : {&txtResult, &cmdPick, &cmdDrop}) part->SetEnabled(value);
    ButtonsHear(value ? ButtonInput::Enable : ButtonInput::Disable);
    Mark(key);
}

void ucPickBox::SetFileFlags(int32_t value) { Mark(s_.SetFileFlags(value)); }
void ucPickBox::SetFilters(std::wstring_view value) { Mark(s_.SetFilters(value)); }
void ucPickBox::SetFolderFlags(int32_t value) { Mark(s_.SetFolderFlags(value)); }
void ucPickBox::SetFontFlags(int32_t value) { Mark(s_.SetFontFlags(value)); }

void ucPickBox::SetForeColor(int32_t value) {
    const std::wstring_view key = s_.SetForeColor(value);
    txtResult.SetForeColor(static_cast<win::OleColor>(value));
    Mark(key);
}

// The control's own surface: its class keeps one device context.
HDC ucPickBox::hDC() const { return ::GetDC(hwnd()); }

bool ucPickBox::IsWinXP() {
    OSVERSIONINFOW version{sizeof version};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = ::GetVersionExW(&version);
#pragma GCC diagnostic pop
    return known == 1 && version.dwBuildNumber >= 2600 && version.dwMinorVersion == 1 &&
           version.dwMajorVersion == 5 && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

void ucPickBox::SetMultiSelect(bool value) { Mark(s_.SetMultiSelect(value)); }

std::wstring ucPickBox::Path() const { return s_.QualifiedPath(kFileOnDisk); }

void ucPickBox::SetPath(std::wstring_view sNewPath) {
    const std::wstring_view key = s_.SetPath(sNewPath, kFileOnDisk);
    // The current type's caption shows the path, shortened to the field.
    if (const std::optional<std::wstring> text = FieldText(Path())) SetDialogMsg(s_.DialogType, *text);
    Mark(key);
}

void ucPickBox::SetPrinterFlags(int32_t value) { Mark(s_.SetPrinterFlags(value)); }
void ucPickBox::SetPrintStatus(bool value) { Mark(s_.SetPrintStatus(value)); }
void ucPickBox::SetPrintStatusMsg(int32_t index, std::wstring_view value) {
    Mark(s_.SetPrintStatusMsg(index, value));
}

void ucPickBox::SetTheme(int32_t value) {
    const std::wstring_view key = s_.SetTheme(value);
    Layout();
    Mark(key);
}

bool ucPickBox::SetToolTipTexts(int32_t lType, std::wstring_view value) {
    const std::optional<std::wstring_view> key = s_.SetToolTipText(lType, value);
    if (!key) return false;
    Mark(*key);
    Refresh(0);
    return true;
}

void ucPickBox::SetUseAutoForeColor(bool value) {
    Mark(s_.SetUseAutoForeColor(value));
    Refresh(0);
}

void ucPickBox::SetUseDialogColor(bool value) {
    Mark(s_.SetUseDialogColor(value));
    Refresh(0);
}

void ucPickBox::SetUseDialogText(bool value) {
    Mark(s_.SetUseDialogText(value));
    Refresh(0);
}

// --- Methods -----------------------------------------------------------------------

void ucPickBox::Reset() {
    const Steps steps(L"ucPickBox Reset");
    // The stored defaults; the three values that are property writes then
    // take their effects on the parts (each on its own: one that fails is skipped).
    s_.Reset();
    steps.Attempt(L"Appearance", [&] { SetAppearance(1); });
    steps.Attempt(L"BackColor", [&] { SetBackColor(kWhite); });
    steps.Attempt(L"ForeColor", [&] { SetForeColor(0); });
}

std::wstring ucPickBox::ExtractFilename(std::wstring_view sFilename) { return picker::ExtractFilename(sFilename); }
std::wstring ucPickBox::ExtractPath(std::wstring_view sFilename) { return picker::ExtractPath(sFilename); }
bool ucPickBox::FileExists(const std::wstring& sFilename) { return picker::FileExists(sFilename); }
std::wstring ucPickBox::QualifyPath(std::wstring_view sPath) {
    return picker::QualifyPath(sPath, kFileOnDisk);
}
std::wstring ucPickBox::LongToHexColor(int32_t lNewColor) { return picker::LongToHexColor(lNewColor); }
int32_t ucPickBox::TranslateColor(int32_t lColor) { return picker::TranslateColor(lColor); }

std::wstring ucPickBox::TrimPathByLen(std::wstring_view sInput, int16_t iTextWidth, std::wstring_view sReplaceString,
                                      const std::wstring& sFont, int16_t iFontSize) const {
    // Measured on the control's own surface in the font asked for, in twips.
    win::UniqueFont font = win::CreateFontFor({.face = sFont, .points = static_cast<double>(iFontSize),
                                               .charset = DEFAULT_CHARSET},
                                              dpi());
    win::ClientDC dc(hwnd());
    win::Select selected(dc.get(), font.get());
    const UINT surfaceDpi = dpi();
    const picker::TextMeasure measure = [&](std::wstring_view text) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
        return static_cast<float>(size.cx) * win::kTwipsPerInch / static_cast<float>(surfaceDpi);
    };
    return picker::TrimPathByLen(sInput, iTextWidth, sReplaceString, measure);
}

std::optional<std::wstring> ucPickBox::FieldText(std::wstring_view path, int extraTwips) const {
    const std::optional<int16_t> width =
        picker::RoundTextWidth(txtResult.Width() - cmdPick.Width() - extraTwips - 40);
    if (!width) return std::nullopt;
    return TrimPathByLen(path, *width);
}

std::wstring ucPickBox::CurrentThemeName() {
    if (!IsWinXP()) return L"None";
    wchar_t file[255] = L"";
    wchar_t colour[255] = L"";
    if (::GetCurrentThemeName(file, 255, colour, 255, nullptr, 0) != S_OK) return L"UxTheme_Error";
    std::wstring name(colour, ::wcsnlen(colour, 255));
    const size_t first = name.find_first_not_of(L' ');
    if (first == std::wstring::npos) return L"None";
    name = name.substr(first, name.find_last_not_of(L' ') - first + 1);
    return name;
}

// --- Layout and drawing ---------------------------------------------------------------

ucPickBox::Look ucPickBox::LookFor(const std::wstring& themeName) const {
    switch (s_.Theme) {
    case 0:
        if (themeName == L"None") return Look::Classic;
        if (themeName == L"HomeStead") return Look::HomeStead;
        if (themeName == L"Metallic") return Look::Metallic;
        return Look::Blue;
    case 1:
        return Look::Classic;
    case 2:
        return Look::Blue;
    case 3:
        return Look::HomeStead;
    case 4:
        return Look::Metallic;
    default:
        return Look::None;
    }
}

int ucPickBox::PictureHeightTwips() const { return Twips(pictureCellHeight_); }

win::Picture ucPickBox::StripCell(size_t strip, int cell) const {
    return {pictures_[strip].get(),
            {cell * pictureCellWidth_, 0, (cell + 1) * pictureCellWidth_, pictureCellHeight_}};
}

win::Picture ucPickBox::PictureOf(Look look, int index, int state) const {
    const size_t strip = look == Look::HomeStead ? 1 : look == Look::Metallic ? 2 : 0;
    return StripCell(strip, index * 4 + state);
}

void ucPickBox::Layout() {
    if (!ControlsMade()) return;
    // The height of "g" in the control's font sets the field's in the picture layout.
    int h = 0;
    {
        win::ClientDC dc(txtResult.hwnd());
        win::Select font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(txtResult.hwnd(), WM_GETFONT, 0, 0)));
        SIZE g{};
        ::GetTextExtentPoint32W(dc.get(), L"g", 1, &g);
        h = Twips(g.cy);
    }
    win::SuspendRedraw still(hwnd());
    win::Control& self = Extender();
    if (self.Width() <= 1455) self.SetWidth(1455);
    const std::wstring themeName = CurrentThemeName();
    const int pictureHeight = PictureHeightTwips();
    const int line = Twips(kBorderLine);
    if (themeName != L"None" && s_.Theme != 1) {
        if (self.Height() != pictureHeight + 30) self.SetHeight(pictureHeight + 30);
        txtResult.Move(2 * line, ScaleHeight() / 2 - h / 2, ScaleWidth() - 3 * line, h);
        Container::SetBackColor(kWhite);
    } else {
        if (self.Height() <= 315) self.SetHeight(315);
        txtResult.Move(0, 0, ScaleWidth(), ScaleHeight());
        Container::SetBackColor(win::SystemColour(COLOR_BTNFACE));
    }
    const int width = self.Width();
    const int height = self.Height();
    if (s_.Appearance == 1) {
        cmdPick.Move(width - cmdPick.Width() - 30, txtResult.Top() + 30, cmdPick.Width(), height - 30);
    } else {
        cmdPick.Move(width - cmdPick.Width(), txtResult.Top(), cmdPick.Width(), txtResult.Height());
    }
    pbPick.Move(width - pbPick.Width() - 15, height / 2 - pictureHeight / 2, pbPick.Width(), pictureHeight);
    cmbMultiSel.Move(0, s_.Appearance == 1 ? 0 : 10, txtResult.Width(), cmbMultiSel.Height());
    cmdDrop.Move(cmdPick.Left() - cmdDrop.Width() + (s_.Appearance == 1 ? 10 : 20), cmdPick.Top(), cmdPick.Width(),
                 cmdPick.Height());
    pbDrop.Move(pbPick.Left() - pbDrop.Width() + 20, pbPick.Top(), pbPick.Width(), pbPick.Height());
    Refresh(0);
    Refresh(1);
}

void ucPickBox::SetButtonStyle(win::Control& button, int32_t appearance) {
    // Flat or 3-D; it stays a tab stop, so the keyboard still reaches it.
    button.SetFlat(appearance != 1);
    button.SetVisible(true);
}

void ucPickBox::PaintButton(const std::wstring& themeName, int index) {
    win::SuspendRedraw still(hwnd());
    borderVisible_ = true;
    const Look look = LookFor(themeName);
    if (look == Look::Classic) {
        SetBackColor(classicBackColor_);
        borderVisible_ = false;
        // The pictures go with a picture look; a drop picture shown goes too.
        pbDrop.SetVisible(false);
        if (dropShown_ == Drop::Picture) dropShown_ = Drop::None;
        pbPick.SetVisible(false);
        SetButtonStyle(cmdPick, s_.Appearance);
        cmdDrop.SetFlat(s_.Appearance != 1);
        txtResult.SetBorder(true);
        txtResult.SetFlat(s_.Appearance != 1);
        cmdPick.SetVisible(true);
        // The drop button shows only after a pick of several files; then it stays.
        cmdDrop.SetVisible(dropShown_ == Drop::Button);
    } else if (look != Look::None) {
        SetBackColor(kWhite);
        pbPick.SetVisible(true);
        txtResult.SetFlat(true);
        txtResult.SetBorder(false);
        cmdPick.SetVisible(false);
        cmdDrop.SetVisible(dropShown_ == Drop::Button);
        borderColor_ = look == Look::HomeStead ? 0x69A18B : 0xB99D7F;
        const int state = static_cast<int>(state_);
        win::Control& box = index == 0 ? pbPick : pbDrop;
        const win::Picture picture = PictureOf(look, index, state);
        if (!(box.Picture() == picture)) box.SetPicture(picture);
        if (state_ == ButtonState::Disabled) borderColor_ = kDisabledBorder;
    }
    win::Repaint(pbPick.hwnd(), nullptr, false);
    win::Repaint(pbDrop.hwnd(), nullptr, false);
    win::Repaint(hwnd());
}

void ucPickBox::Refresh(int index) {
    if (!ControlsMade()) return;
    const std::wstring themeName = CurrentThemeName();
    const int32_t type = s_.DialogType;
    // Folders and fonts are only chosen, never typed.
    txtResult.SetReadOnly(type == picker::kPickFolder || type == picker::kPickFont);
    PaintButton(themeName, index);

    const auto show = [this](const std::wstring& text) {
        if (txtResult.Text() != text) txtResult.SetText(text);
    };
    const std::wstring caption = s_.DialogMsgAt(type).value_or(L"");
    switch (type) {
    case picker::kPickColor:
        if (s_.UseDialogText) {
            show(s_.SavedColorText.empty() ? caption : s_.SavedColorText);
        } else {
            s_.SavedColorText = txtResult.Text();
            show(L"");
        }
        txtResult.SetBackColor(static_cast<win::OleColor>(s_.UseDialogColor ? s_.Color : s_.BackColor));
        txtResult.SetForeColor(
            static_cast<win::OleColor>(s_.UseAutoForeColor ? (s_.Color ^ 0xFFFFFF) : s_.ForeColor));
        break;
    case picker::kPickFolder:
    case picker::kPickFont:
        show(s_.UseDialogText ? caption : L"");
        break;
    case picker::kPickOpen:
        if (!s_.UseDialogText) {
            show(L"");
        } else if (s_.Path.empty() || txtResult.Text().substr(0, 3) != s_.Path.substr(0, 3)) {
            show(caption);
        }
        break;
    case picker::kPickSave:
        show(s_.UseDialogText ? caption : L"");
        break;
    case picker::kPickPrinter:
        txtResult.SetEnabled(true);
        show(s_.UseDialogText ? caption : L"");
        break;
    default:
        break;
    }
    // "..." says what it opens, to a screen reader and in its tooltip.
    const wchar_t* name = kPickNames[std::clamp<int32_t>(type, picker::kPickColor, picker::kPickPrinter)];
    cmdPick.SetAccessibleName(name);
    pbPick.SetAccessibleName(name);
    std::wstring tip = s_.ToolTipTextAt(type).value_or(L"");
    if (tip.empty()) tip = name;
    SetTooltip(cmdPick, tip);
    SetTooltip(pbPick, tip);
}

void ucPickBox::OnPaint(HDC dc) {
    if (!borderVisible_) return;
    // ShapeBorder: a line round the whole control.
    RECT rect{};
    ::GetClientRect(hwnd(), &rect);
    win::UniquePen pen(::CreatePen(PS_SOLID, kBorderLine, static_cast<COLORREF>(borderColor_)));
    win::Select selectedPen(dc, pen.get());
    win::Select brush(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void ucPickBox::OnResize() { Layout(); }

// --- Pointer ---------------------------------------------------------------------------

std::pair<int, int> ucPickBox::GetPointerPosition() const {
    POINT at{};
    picker::PointerOnScreen(&at);
    ::ScreenToClient(hwnd(), &at);
    const int edge = s_.Appearance == 1 ? 2 : 1;
    const int x = std::clamp(static_cast<int>(at.x) - edge, 0, Px(txtResult.Width()));
    const int y = std::clamp(static_cast<int>(at.y) - edge, 0, Px(txtResult.Height()));
    return {Twips(x), Twips(y)};
}

void ucPickBox::RaiseMouse(const std::function<void(int&, int&, float&, float&)>& event, win::MouseArgs& args,
                           bool isMove) {
    const auto [x, y] = GetPointerPosition();
    pointerX_ = x;
    pointerY_ = y;
    if (isMove) {
        // A move is told only when both coordinates have changed.
        if (x == lastMoveX_ || y == lastMoveY_) return;
    }
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    Raise(event, args.button, args.shift, fx, fy);
    if (isMove) {
        lastMoveX_ = x;
        lastMoveY_ = y;
    }
}

void ucPickBox::OnMouseDown(win::Control& from, win::MouseArgs& args) {
    if (!(from == txtResult || from == cmdPick || from == cmdDrop || from == pbPick || from == pbDrop)) return;
    RaiseMouse(Events.MouseDown, args, false);
}

void ucPickBox::OnMouseMove(win::Control& from, win::MouseArgs& args) {
    if (from == cmbMultiSel) return;
    RaiseMouse(Events.MouseMove, args, true);
}

void ucPickBox::OnMouseUp(win::Control& from, win::MouseArgs& args) {
    if (from == cmbMultiSel) return;
    if (from == pbDrop) {
        txtResult.SetFocus();
    } else if (from == cmdDrop) {
        // Once the button has taken its click (a push button that loses the
        // focus while it is pressed gives none): on the click, before the
        // list drops down, or after the release when there is no click.
        focusFieldPending_ = true;
        RunLater([this] {
            if (std::exchange(focusFieldPending_, false)) txtResult.SetFocus();
        });
    }
    RaiseMouse(Events.MouseUp, args, false);
}

// The messages of the windows the subclassing watches: the control's own
// window, and the folder chooser through its callback.
void ucPickBox::zSubclass_Proc(bool bBefore, bool&, LRESULT&, HWND& lng_hWnd, UINT& uMsg, WPARAM&, LPARAM&) {
    switch (uMsg) {
    case 1:  // the folder chooser is ready: it opens at the stored path
        if (bBefore) {
            ::SendMessageW(lng_hWnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(s_.Path.c_str()));
        }
        break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        if (lng_hWnd == hwnd()) ButtonsHear(ButtonInput::DesktopChange);
        break;
    case WM_MOUSEMOVE:
        if (lng_hWnd == hwnd()) ButtonsHear(ButtonInput::MoveOff);
        break;
    case WM_MOUSELEAVE:
        if (lng_hWnd == hwnd()) ButtonsHear(ButtonInput::LeaveOff);
        break;
    default:
        break;
    }
}

// --- The picture buttons ---------------------------------------------------------------------
//
// "..." and the drop arrow, shown as pictures, work as four-state picture
// buttons (Normal, Hot, Pressed, Disabled), with one state for both, which
// paints them: hot on a move over one, the platform asked to tell when the
// pointer leaves it (TrackMouseEvent); normal when it does, or when the
// pointer moves over the field or the control's own surface; pressed when
// the left button goes down on one, back when it comes up; disabled with the
// control; normal again when the desktop changes.

LRESULT ucPickBox::OnControlMessage(win::Control& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                    const win::NextHook& next) {
    const int button = control == pbPick ? 0 : control == pbDrop ? 1 : -1;
    if (button < 0 && !(control == txtResult)) {
        return UserControl::OnControlMessage(control, hwnd, msg, wParam, lParam, next);
    }
    // A press or a release shows in the picture before the part raises its
    // MouseDown or MouseUp (and before a release makes a click).
    if (button >= 0 && (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)) ButtonsHear(ButtonInput::Press, button);
    if (button >= 0 && msg == WM_LBUTTONUP) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ButtonsHear(::PtInRect(&client, at) ? ButtonInput::ReleaseOver : ButtonInput::ReleaseOff, button);
    }
    const LRESULT result = UserControl::OnControlMessage(control, hwnd, msg, wParam, lParam, next);
    // Moves and leaves once the part has handled them, so that its MouseMove
    // comes before MouseEnter; nothing once the part is gone (a host's handler
    // may close the window). Without the platform's leave notices the pointer
    // is not followed at all.
    if ((msg == WM_MOUSEMOVE || msg == WM_MOUSELEAVE) && ::IsWindow(hwnd) && trackingAvailable_) {
        if (button >= 0) {
            ButtonsHear(msg == WM_MOUSEMOVE ? ButtonInput::MoveOver : ButtonInput::Leave, button);
        } else {
            ButtonsHear(msg == WM_MOUSEMOVE ? ButtonInput::MoveOff : ButtonInput::LeaveOff);
        }
    }
    return result;
}

void ucPickBox::ButtonsHear(ButtonInput input, int index) {
    // The state becomes `state`, and the buttons listed are painted in it.
    const auto become = [this](ButtonState state, std::initializer_list<int> buttons) {
        state_ = state;
        for (int button : buttons) Refresh(button);
    };
    switch (input) {
    case ButtonInput::MoveOver:
        if (state_ != ButtonState::Hot) become(ButtonState::Hot, {index});
        // Asked again at every move: the platform drops a request made while
        // the pointer is off the button (dragged off with the button held).
        RequestLeaveNotice(index == 0 ? pbPick.hwnd() : pbDrop.hwnd());
        Raise(Events.MouseEnter);
        break;
    case ButtonInput::Leave:
        become(ButtonState::Normal, {index});
        Raise(Events.MouseLeave);
        break;
    case ButtonInput::Press:
        become(ButtonState::Pressed, {index});
        break;
    case ButtonInput::ReleaseOver:
    case ButtonInput::ReleaseOff: {
        // Back from pressed (or hot, dragged off): hot over the button, else normal.
        const ButtonState back = input == ButtonInput::ReleaseOver ? ButtonState::Hot : ButtonState::Normal;
        if ((state_ == ButtonState::Pressed || state_ == ButtonState::Hot) && state_ != back) become(back, {index});
        break;
    }
    case ButtonInput::MoveOff:
        if (state_ != ButtonState::Normal) become(ButtonState::Normal, {0, 1});
        break;
    case ButtonInput::LeaveOff:
        if (state_ != ButtonState::Normal) become(ButtonState::Normal, {0, 1});
        Raise(Events.MouseLeave);
        break;
    case ButtonInput::Enable:
    case ButtonInput::DesktopChange:
        become(ButtonState::Normal, {0, 1});
        break;
    case ButtonInput::Disable:
        become(ButtonState::Disabled, {0, 1});
        break;
    }
}

// --- Keys and the entry check -------------------------------------------------------------

void ucPickBox::OnGotFocus(win::Control& from) {
    if (from == txtResult) txtResult.SelectAll();
}

void ucPickBox::OnLostFocus(win::Control& from) {
    // A field going away with its window (hidden first) is not checked:
    // no message box while the window closes.
    if (from == txtResult && ::IsWindowVisible(txtResult.hwnd())) CheckEntry();
}

void ucPickBox::OnKeyDown(win::Control& from, int& keyCode, int shift) {
    if (from == cmbMultiSel) {
        // Up from the first entry goes back to the field.
        if (keyCode == VK_UP && cmbMultiSel.ListIndex() == 0) txtResult.SetFocus();
        return;
    }
    if (!(from == txtResult)) return;
    if (keyCode == VK_RETURN) {
        CheckEntry();
    } else if (keyCode == VK_DOWN && s_.DialogType == picker::kPickOpen && s_.MultiSelect &&
               cmbMultiSel.ListCount() > 0) {
        cmbMultiSel.SetListIndex(0);
        cmbMultiSel_Click();
        // The list shows, and takes the focus before it drops down: a list
        // that is down when its combo box takes the focus is not drawn (under Wine).
        cmbMultiSel.SetVisible(true);
        cmbMultiSel.SetFocus();
        ShowList(true);
    } else if (keyCode == VK_F4) {
        // The keyboard's way to the chooser, also when "..." is a picture.
        PickAction();
    }
    int theShift = shift;
    Raise(Events.KeyDown, keyCode, theShift);
}

void ucPickBox::OnKeyUp(win::Control& from, int& keyCode, int shift) {
    if (!(from == txtResult)) return;
    int theShift = shift;
    Raise(Events.KeyUp, keyCode, theShift);
}

void ucPickBox::OnKeyPress(win::Control& from, wchar_t& key) {
    if (!(from == txtResult)) return;
    int keyAscii = key;
    Raise(Events.KeyPress, keyAscii);
    key = static_cast<wchar_t>(keyAscii);
}

void ucPickBox::CheckEntry() {
    // Its message box takes the focus from the field, and the field losing
    // the focus checks it: one check at a time, so the message shows once.
    if (!ControlsMade() || checkingEntry_) return;
    checkingEntry_ = true;
    const struct Checked {
        bool& checking;
        ~Checked() { checking = false; }
    } checked{checkingEntry_};
    const auto invalid = [this](const wchar_t* message) {
        win::ShowMessageBox(HostWindow(), message, kTitle, MB_OK | MB_ICONEXCLAMATION);
    };
    const std::wstring text = txtResult.Text();
    switch (s_.DialogType) {
    case picker::kPickColor: {
        if (text.empty() || text == s_.DialogMsgAt(0).value_or(L"")) return;
        const picker::ColourEntry entry = picker::ReadColourEntry(text);
        if (entry.kind == picker::ColourEntry::Kind::TooLarge) return;  // left alone, without a word
        if (entry.kind == picker::ColourEntry::Kind::NotNumeric) {
            invalid(L"The Value Entered is Invalid!");
            txtResult.SetText(picker::HexColorText(TranslateColor(s_.Color)));
            return;
        }
        if (s_.UseDialogText) txtResult.SetText(picker::HexColorText(TranslateColor(entry.value)));
        // The text as it now stands gives the colour.
        const picker::ColourEntry now = picker::ReadColourEntry(txtResult.Text());
        if (now.kind != picker::ColourEntry::Kind::Value) return;
        if (s_.UseDialogColor) txtResult.SetBackColor(static_cast<win::OleColor>(TranslateColor(now.value)));
        s_.Color = now.value;
        return;
    }
    case picker::kPickOpen:
    case picker::kPickSave: {
        if (text.empty()) return;
        const std::wstring candidate =
            text.find(L"...") != std::wstring::npos ? s_.FilenameAt(1).value_or(L"") : text;
        if (text == s_.DialogMsgAt(s_.DialogType).value_or(L"")) return;
        // The name the last pick gave is the control's own: a file to save
        // need not exist yet.
        if (!s_.Filenames.empty() && !candidate.empty() && candidate == s_.Filenames[0]) return;
        if (FileExists(candidate)) {
            if (s_.Filenames.empty()) s_.Filenames.emplace_back();
            s_.Filenames[0] = candidate;
        } else {
            invalid(L"The Name Entered is Invalid!");
        }
        return;
    }
    default:
        return;  // folders, fonts and printers take any text
    }
}

// --- Events of the parts -------------------------------------------------------------------

void ucPickBox::OnClick(win::Control& from) {
    if (from == cmdPick || from == pbPick) {
        PickAction();
    } else if (from == cmdDrop || from == pbDrop) {
        if (std::exchange(focusFieldPending_, false)) txtResult.SetFocus();
        cmdDrop_Click();
    } else if (from == cmbMultiSel) {
        cmbMultiSel_Click();
    }
}

void ucPickBox::OnCommand(win::Control& from, WORD code) {
    if (from == cmbMultiSel && code == CBN_CLOSEUP) cmbMultiSel_CloseUp();
}

LRESULT ucPickBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = UserControl::HandleMessage(msg, wParam, lParam);
    // Each time the control shows, both buttons are painted afresh.
    if (msg == WM_SHOWWINDOW && wParam) {
        Refresh(0);
        Refresh(1);
    }
    return result;
}

// --- The multi-select list -------------------------------------------------------------------

bool ucPickBox::IsListDropped() const { return ::SendMessageW(cmbMultiSel.hwnd(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

void ucPickBox::ShowList(bool show) {
    if (show) cmbMultiSel.SetVisible(true);  // it drops down where it shows
    ::SendMessageW(cmbMultiSel.hwnd(), CB_SHOWDROPDOWN, show, 0);
}

void ucPickBox::HideList() {
    if (IsListDropped()) return;  // down again meanwhile
    // Out of sight it cannot keep the keyboard: the field, which shows the choice, takes it.
    if (cmbMultiSel.HasFocus()) txtResult.SetFocus();
    cmbMultiSel.SetVisible(false);
}

void ucPickBox::cmdDrop_Click() {
    if (!IsListDropped()) {
        ShowList(true);
    } else {
        txtResult.SetFocus();  // which closes the list
    }
    Raise(Events.DropClick);
}

void ucPickBox::cmbMultiSel_Click() {
    const int index = cmbMultiSel.ListIndex();
    if (index >= 0) txtResult.SetText(cmbMultiSel.ListItem(index));
}

void ucPickBox::cmbMultiSel_CloseUp() {
    // Hidden once the combo box is through with closing it, not in the middle of that.
    RunLater([this] { HideList(); });
}

}  // namespace tolvane
