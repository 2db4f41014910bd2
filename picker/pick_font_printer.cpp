// The font and print choosers of ucPickBox. A chosen font becomes the
// control's Font and FontColor; the print chooser only collects the user's
// choices (the control prints nothing) and reports whether they were confirmed.
#include <cmath>
#include <cwchar>

#include "picker/pick_steps.h"
#include "picker/ucPickBox.h"
#include "portable/decimal_conversion.h"
#include "win/dialogs.h"

namespace tolvane {
namespace {

// The font chooser's flags when the control has none of its own.
constexpr DWORD kFontFlags =
    CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
// The print chooser's.
constexpr DWORD kPrinterFlags = PD_SELECTION | PD_NONETWORKBUTTON;
// The control gives the choosers no hook and no template of its own.
constexpr DWORD kFontNoHookOrTemplate =
    ~static_cast<DWORD>(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_ENABLETEMPLATEHANDLE);
constexpr DWORD kPrinterNoHookOrTemplate =
    ~static_cast<DWORD>(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE |
                        PD_ENABLEPRINTTEMPLATEHANDLE | PD_ENABLESETUPTEMPLATEHANDLE);

}  // namespace

// --- Font -----------------------------------------------------------------------------------------

void ucPickBox::FontBranch() {
    const Steps steps(L"ucPickBox font pick");
    // The first pick starts from Arial 8 in black.
    steps.Attempt(L"the first font", [&] {
        if (s_.Font) return;
        s_.Font = picker::StoredFont{.face = L"Arial", .points = 8, .weight = FW_NORMAL, .charset = ANSI_CHARSET};
        s_.FontColor = 0;
    });
    FontResult result;
    steps.Attempt(L"the font chooser", [&] {
        if (s_.Font) result = ShowFont(*s_.Font, s_.FontColor);
    });
    if (!result.Cancelled) {
        // A new font of the name, size and style chosen, with a new font's
        // weight and character set.
        steps.Attempt(L"storing the font", [&] {
            s_.Font = picker::StoredFont{.face = result.Name,
                                         .points = static_cast<double>(result.Size),
                                         .weight = result.Bold ? FW_BOLD : FW_NORMAL,
                                         .charset = ANSI_CHARSET,
                                         .italic = result.Italic,
                                         .underline = result.Underline,
                                         .strikethrough = result.Strikethrough};
        });
        steps.Attempt(L"the field's text", [&] {
            if (s_.UseDialogText) txtResult.SetText(result.Name);
        });
        steps.Attempt(L"focus to the field", [&] { FocusField(); });
    }
    // Also when cancelled; a copy of the field's text, which the host may change freely.
    steps.Attempt(L"FontChanged", [&] {
        std::wstring fontName = txtResult.Text();
        Raise(Events.FontChanged, fontName);
    });
}

FontResult ucPickBox::ShowFont(const picker::StoredFont& font, int32_t colour) {
    // A face name has room for 31 characters; a longer one opens nothing.
    if (font.face.size() >= LF_FACESIZE) return {};
    HWND host = HostWindow();
    win::ClientDC dc(host);
    const int tenths = static_cast<int>(std::nearbyint(font.points * 10));

    logFont_ = LOGFONTW{};
    // The chooser opens at the font's size (with a height of 0 it shows none).
    logFont_.lfHeight = -::MulDiv(tenths, ::GetDeviceCaps(dc.get(), LOGPIXELSY), 720);
    logFont_.lfWeight = font.weight;
    logFont_.lfItalic = font.italic;
    logFont_.lfUnderline = font.underline;
    logFont_.lfStrikeOut = font.strikethrough;
    logFont_.lfCharSet = static_cast<BYTE>(font.charset);
    std::wmemcpy(logFont_.lfFaceName, font.face.c_str(), font.face.size() + 1);

    fontBlock_.lStructSize = sizeof fontBlock_;
    fontBlock_.hwndOwner = host;
    fontBlock_.hDC = dc.get();
    fontBlock_.lpLogFont = &logFont_;
    fontBlock_.iPointSize = tenths;
    fontBlock_.Flags = (s_.FontFlags != 0 ? static_cast<DWORD>(s_.FontFlags) : kFontFlags) & kFontNoHookOrTemplate;
    fontBlock_.rgbColors = static_cast<COLORREF>(colour);
    fontBlock_.lCustData = 0;
    fontBlock_.lpfnHook = nullptr;
    fontBlock_.nSizeMin = 8;
    fontBlock_.nSizeMax = 72;
    const BOOL chosen = win::ChooseFontDialog(fontBlock_);
    fontBlock_.hDC = nullptr;  // released with `dc`
    if (!chosen) return {};

    FontResult result;
    result.Bold = logFont_.lfWeight > FW_NORMAL;
    result.Italic = logFont_.lfItalic != 0;
    result.Underline = logFont_.lfUnderline != 0;
    result.Strikethrough = logFont_.lfStrikeOut != 0;
    result.Colour = static_cast<int32_t>(fontBlock_.rgbColors);
    s_.FontColor = result.Colour;
    result.Size = picker::WholePoints(fontBlock_.iPointSize);
    result.Name.assign(logFont_.lfFaceName, ::wcsnlen(logFont_.lfFaceName, LF_FACESIZE));
    result.Cancelled = false;
    return result;
}

// --- Printer --------------------------------------------------------------------------------------

void ucPickBox::PrinterBranch() {
    const Steps steps(L"ucPickBox printer pick");
    int32_t result = 0;
    steps.Attempt(L"the printer chooser", [&] { result = ShowPrinter(); });
    const size_t message = result != 0 ? 1 : 0;
    if (result != 0) {
        steps.Attempt(L"storing the printer", [&] {
            s_.PrinterText = WholeNumberText(result);
            Mark(L"Printer");
        });
    }
    steps.Attempt(L"the field's text", [&] {
        if (s_.UseDialogText) txtResult.SetText(s_.PrintStatusMsg[message]);
    });
    steps.Attempt(L"focus to the field", [&] { FocusField(); });
    steps.Attempt(L"the print status", [&] { s_.PrintStatus = result != 0; });
    // The message itself: a handler that changes its argument changes the control's message.
    steps.Attempt(L"PrintStatus", [&] { Raise(Events.PrintStatus, s_.PrintStatusMsg[message]); });
}

int32_t ucPickBox::ShowPrinter() {
    printBlock_.lStructSize = sizeof printBlock_;
    printBlock_.hwndOwner = HostWindow();
    const DWORD flags =
        (s_.PrinterFlags != 0 ? static_cast<DWORD>(s_.PrinterFlags) : kPrinterFlags) & kPrinterNoHookOrTemplate;
    printBlock_.Flags = flags;
    // Asking for the default printer takes no handles in; otherwise the ones
    // the chooser left last time are offered again. The chooser may free or
    // replace them: the control owns what it gives back.
    if (flags & PD_RETURNDEFAULT) {
        printDevMode_.reset();
        printDevNames_.reset();
    }
    printBlock_.hDevMode = printDevMode_.release();
    printBlock_.hDevNames = printDevNames_.release();
    printBlock_.hDC = nullptr;
    const BOOL result = win::PrintDialog(printBlock_);
    printDevMode_.reset(printBlock_.hDevMode);
    printDevNames_.reset(printBlock_.hDevNames);
    // A device context asked for by the flags: the control prints nothing with it.
    if (printBlock_.hDC) {
        ::DeleteDC(printBlock_.hDC);
        printBlock_.hDC = nullptr;
    }
    return result;
}

}  // namespace tolvane
