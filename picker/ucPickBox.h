// ucPickBox: a text field with a "..." button that opens a chooser of the
// kind DialogType sets (a colour, a folder, a font, a file to open or to save,
// a printer) and shows what was picked. The buttons are standard push buttons
// or pictures in the Blue, HomeStead or Metallic look of the desktop's style;
// after a pick of several files a drop button lists them. A host places it
// with a row of its table and binds to its sixteen events.
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "picker/pick_subclass.h"
#include "picker/portable/file_choice.h"
#include "picker/portable/pick_settings.h"
#include "win/handles.h"
#include "win/user_control.h"

namespace tolvane {

// The state the picture buttons are painted in.
enum class ButtonState { Normal = 0, Hot = 1, Pressed = 2, Disabled = 3 };

// What a chooser gave back (the private choosers' result records).
struct ColorResult {
    int32_t Colour = 0;
    bool Cancelled = true;
};

// What the font chooser gave back.
struct FontResult {
    std::wstring Name;
    bool Cancelled = true;
    bool Bold = false;
    bool Italic = false;
    int16_t Size = 0;  // whole points
    bool Underline = false;
    bool Strikethrough = false;
    int32_t Colour = 0;
};

// The events, in the order hosts count them. Arguments by reference stay by
// reference: a handler that changes KeyAscii changes the character the field
// receives. A key is a UTF-16 code unit here, so any character can be typed.
struct ucPickBoxEvents {
    std::function<void()> Click;
    std::function<void(int32_t& NewColor)> ColorChanged;
    std::function<void()> DblClick;  // never raised
    std::function<void()> DropClick;
    std::function<void(std::wstring& FontName)> FontChanged;
    std::function<void(int& KeyCode, int& Shift)> KeyDown;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int& KeyCode, int& Shift)> KeyUp;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseDown;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseMove;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseUp;
    std::function<void()> PathChanged;
    std::function<void(std::wstring& Status)> PrintStatus;
    std::function<void()> MouseEnter;
    std::function<void()> MouseLeave;
    std::function<void(std::wstring sStatus)> Status;  // never raised
};

class ucPickBox : public win::UserControl, private SubclassClient {
public:
    // `storedSettings`: the settings text its host keeps for it (empty: a
    // control placed anew).
    explicit ucPickBox(std::wstring storedSettings = {});
    ~ucPickBox() override;

    ucPickBoxEvents Events;
    // Called with the key of each persisted value a property write changes.
    std::function<void(std::wstring_view key)> PropertyChanged;

    // Parts.
    win::Control txtResult, cmdPick, cmdDrop, pbPick, pbDrop, cmbMultiSel;

    // --- Properties -------------------------------------------------------
    int32_t Appearance() const { return s_.Appearance; }
    void SetAppearance(int32_t value);
    int32_t BackColor() const { return s_.BackColor; }
    void SetBackColor(int32_t value);
    int32_t Color() const { return s_.Color; }
    void SetColor(int32_t value);
    int32_t ColorFlags() const { return s_.ColorFlags; }
    void SetColorFlags(int32_t value);
    const std::wstring& DefaultExt() const { return s_.DefaultExt; }
    void SetDefaultExt(std::wstring_view value);
    // Reading an index outside 0 to 5 is an error: nothing.
    std::optional<std::wstring> DialogMsg(int32_t lType) const { return s_.DialogMsgAt(lType); }
    void SetDialogMsg(int32_t lType, std::wstring_view value);
    int32_t DialogType() const { return s_.DialogType; }
    void SetDialogType(int32_t value);
    bool Enabled() const { return s_.Enabled; }
    void SetEnabled(bool value);
    int32_t FileCount() const { return s_.FileCount; }
    int32_t FileFlags() const { return s_.FileFlags; }
    void SetFileFlags(int32_t value);
    std::optional<std::wstring> Filename(int32_t index) const { return s_.FilenameAt(index); }
    const std::wstring& Filters() const { return s_.Filters; }
    void SetFilters(std::wstring_view value);
    int32_t FolderFlags() const { return s_.FolderFlags; }
    void SetFolderFlags(int32_t value);
    int32_t FontColor() const { return s_.FontColor; }
    int32_t FontFlags() const { return s_.FontFlags; }
    void SetFontFlags(int32_t value);
    const std::optional<picker::StoredFont>& Font() const { return s_.Font; }
    int32_t ForeColor() const { return s_.ForeColor; }
    void SetForeColor(int32_t value);
    HDC hDC() const;
    HWND hWnd() const { return hwnd(); }
    static bool IsWinXP();
    bool MultiSelect() const { return s_.MultiSelect; }
    void SetMultiSelect(bool value);
    std::wstring Path() const;
    void SetPath(std::wstring_view sNewPath);
    int32_t PrinterFlags() const { return s_.PrinterFlags; }
    void SetPrinterFlags(int32_t value);
    bool PrintStatus() const { return s_.PrintStatus; }
    void SetPrintStatus(bool value);
    const std::wstring& PrintStatusMsg(int32_t index) const { return s_.PrintStatusMsgAt(index); }
    void SetPrintStatusMsg(int32_t index, std::wstring_view value);
    int32_t Theme() const { return s_.Theme; }
    void SetTheme(int32_t value);
    std::optional<std::wstring> ToolTipTexts(int32_t lType) const { return s_.ToolTipTextAt(lType); }
    // False (nothing stored) for an index outside 0 to 5.
    bool SetToolTipTexts(int32_t lType, std::wstring_view value);
    bool UseAutoForeColor() const { return s_.UseAutoForeColor; }
    void SetUseAutoForeColor(bool value);
    bool UseDialogColor() const { return s_.UseDialogColor; }
    void SetUseDialogColor(bool value);
    bool UseDialogText() const { return s_.UseDialogText; }
    void SetUseDialogText(bool value);
    static std::wstring Version() { return std::wstring(picker::kPickBoxVersion); }

    // Run-time state.
    ButtonState State() const { return state_; }
    const std::wstring& PrinterText() const { return s_.PrinterText; }
    const std::wstring& SavedColorText() const { return s_.SavedColorText; }
    int PointerX() const { return pointerX_; }
    int PointerY() const { return pointerY_; }
    // ShapeBorder: whether the line round the control shows, and its colour.
    bool BorderVisible() const { return borderVisible_; }
    int32_t BorderColour() const { return borderColor_; }

    // --- Methods ------------------------------------------------------------
    void Refresh(int index = 0);
    void Reset();
    void Show_FolderBrowse();
    void Show_Font();
    void Show_Open();
    void Show_Save();
    void Show_Printer();
    // Runs the folder chooser; the folder chosen, or "" when cancelled or the
    // item has no file-system path.
    std::wstring ShowFolderBrowse(const std::wstring& Title = L"请选择文件夹:");
    static std::wstring ExtractFilename(std::wstring_view sFilename);
    static std::wstring ExtractPath(std::wstring_view sFilename);
    static bool FileExists(const std::wstring& sFilename);
    static std::wstring QualifyPath(std::wstring_view sPath);
    // Shortened to `iTextWidth` twips as drawn in `sFont` at `iFontSize` points.
    std::wstring TrimPathByLen(std::wstring_view sInput, int16_t iTextWidth, std::wstring_view sReplaceString = L"...",
                               const std::wstring& sFont = L"MS Sans Serif", int16_t iFontSize = 8) const;
    static std::wstring LongToHexColor(int32_t lNewColor);
    static int32_t TranslateColor(int32_t lColor);

    // The settings its host keeps for it, as text (what a form file holds).
    std::wstring SavedSettings() const;

    // The visual-style name: "None", "UxTheme_Error" or the colour scheme's name.
    static std::wstring CurrentThemeName();

    void ApplyDpi(UINT dpi) override;

protected:
    const wchar_t* ClassName() const override { return L"ucPickBox"; }
    UINT ClassStyle() const override { return CS_DBLCLKS | CS_OWNDC; }
    bool OnCreate() override;
    void OnResize() override;
    void OnPaint(HDC dc) override;
    void OnClick(win::Control& from) override;
    void OnCommand(win::Control& from, WORD code) override;
    void OnGotFocus(win::Control& from) override;
    void OnLostFocus(win::Control& from) override;
    void OnKeyDown(win::Control& from, int& keyCode, int shift) override;
    void OnKeyUp(win::Control& from, int& keyCode, int shift) override;
    void OnKeyPress(win::Control& from, wchar_t& key) override;
    void OnMouseDown(win::Control& from, win::MouseArgs& args) override;
    void OnMouseMove(win::Control& from, win::MouseArgs& args) override;
    void OnMouseUp(win::Control& from, win::MouseArgs& args) override;
    LRESULT OnControlMessage(win::Control& control, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                             const win::NextHook& next) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    enum class Look { None, Classic, Blue, HomeStead, Metallic };

    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND& lng_hWnd, UINT& uMsg, WPARAM& wParam,
                        LPARAM& lParam) override;

    // What the picture buttons' state changes on (ButtonsHear).
    enum class ButtonInput {
        MoveOver,     // the pointer moved over a picture button
        Leave,        // the platform told a picture button that the pointer left it
        Press,        // the left button went down on a picture button
        ReleaseOver,  // the left button came up over the picture button it went down on
        ReleaseOff,   // ... or off it
        MoveOff,      // the pointer moved over the field or the control's own surface
        LeaveOff,     // the platform told the field or that surface that the pointer left it
        Enable,
        Disable,
        DesktopChange,  // the desktop's colours or visual style changed
    };
    // The one place where the picture buttons' state changes. `index`: the
    // button the input is for, 0 "..." and 1 the drop arrow.
    void ButtonsHear(ButtonInput input, int index = -1);

    // Layout and drawing.
    void Layout();
    void PaintButton(const std::wstring& themeName, int index);
    void SetButtonStyle(win::Control& button, int32_t appearance);
    Look LookFor(const std::wstring& themeName) const;
    int PictureHeightTwips() const;
    win::Picture PictureOf(Look look, int index, int state) const;
    // Cell `cell` (0-7) of strip `strip` (Blue, HomeStead, Metallic).
    win::Picture StripCell(size_t strip, int cell) const;
    // The strips for the control's DPI; the boxes keep the cells they show.
    void LoadPictures();
    std::pair<int, int> GetPointerPosition() const;
    void RaiseMouse(const std::function<void(int&, int&, float&, float&)>& event, win::MouseArgs& args,
                    bool isMove);

    // Entry check and keys.
    void CheckEntry();

    // The pick action and its choosers (pick_choosers.cpp).
    void PickAction();
    void ColorBranch();
    void FolderBranch();
    void FontBranch();
    void OpenBranch(const std::wstring& themeName);
    void SaveBranch();
    void PrinterBranch();
    ColorResult ShowColor();
    static int CALLBACK BrowseCallback(HWND chooser, UINT msg, LPARAM lParam, LPARAM control);
    void ShowList(bool show);
    void HideList();
    bool IsListDropped() const;
    void cmdDrop_Click();
    void cmbMultiSel_Click();
    void cmbMultiSel_CloseUp();
    void SetUpTracking();
    // The file, font and printer choosers (pick_files.cpp, pick_font_printer.cpp).
    void PrepareFileBlock(bool open);
    void ReleaseFileBuffers();
    picker::FileResult ShowOpen();
    picker::FileResult ShowSave();
    std::wstring AskForExtension(const std::wstring& name);
    POINT InputBoxPlace() const;
    void SetFileCount(int32_t n);
    FontResult ShowFont(const picker::StoredFont& font, int32_t colour);
    int32_t ShowPrinter();
    void FocusField();

    void Mark(std::wstring_view key);
    // `path` shortened for the field: its width less the buttons and
    // `extraTwips`; nothing when that width is beyond what TrimPathByLen takes.
    std::optional<std::wstring> FieldText(std::wstring_view path, int extraTwips = 0) const;
    HWND HostWindow() const;

    picker::PickSettings s_;
    std::wstring storedSettings_;
    bool newInstance_;
    ButtonState state_ = ButtonState::Normal;
    int32_t classicBackColor_ = 0xFFFFFF;
    int32_t borderColor_ = 0xB99D7F;
    bool borderVisible_ = false;
    int pointerX_ = 0, pointerY_ = 0;
    int lastMoveX_ = 0, lastMoveY_ = 0;
    CHOOSECOLORW colorBlock_{};
    std::array<COLORREF, 16> customColors_{};
    // The choosers' blocks, kept for the instance's life: what the platform
    // leaves in them (the filter used last, the printer's device mode and
    // names) is offered again at the next opening.
    OPENFILENAMEW fileBlock_{};
    std::wstring filterBuffer_, fileBuffer_, fileTitleBuffer_, defaultExtBuffer_;
    CHOOSEFONTW fontBlock_{};
    LOGFONTW logFont_{};
    PRINTDLGW printBlock_{};
    win::UniqueGlobal printDevMode_, printDevNames_;
    // The drop button a multi-select pick showed; painting leaves it shown.
    enum class Drop { None, Button, Picture };
    Drop dropShown_ = Drop::None;
    bool focusFieldPending_ = false;  // a release on cmdDrop sends the focus to the field
    bool checkingEntry_ = false;      // the entry check is under way (its message may be up)
    std::array<win::UniqueBitmap, 3> pictures_;  // Blue, HomeStead, Metallic strips at the control's DPI
    int pictureCellWidth_ = 17, pictureCellHeight_ = 19;
    bool trackingAvailable_ = false;
    WindowSubclasser subclasser_{*this};
};

}  // namespace tolvane
